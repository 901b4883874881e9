// Torches and glowsticks lying in the world.
#include "tests/items/ItemsGame.h"

namespace hnl {
void hnl_Object_torch_Collision_104(CObjectInstance*, CObjectInstance*);
void hnl_Object_torch_Collision_339(CObjectInstance*, CObjectInstance*);
}  // namespace hnl

namespace {

using hnl::Value;

class LightsTest : public ItemsTest {
protected:
    std::string Notice() {
        std::string text = Text(message, hnl::title) + " / " + Text(message, hnl::text);
        Set(message, hnl::title, "");
        Set(message, hnl::text, "");
        return text;
    }
    bool Alive(CObjectInstance* instance, const hnl::Object& object) {
        for (CObjectInstance* left : Instances(object))
            if (left == instance) return true;
        return false;
    }
    void ClearSlots() {
        for (int k = 0; k < 9; k++) Put(k, "empty", 0);
    }
    void Torches();
    void Glowsticks();
};

// A burning torch is taken by a right press and stacks; an unlit one is
// refused. A bullet knocks a mounted torch off in its own direction and the
// mount goes; a blast pushes it away from within 400 pixels only.
void LightsTest::Torches() {
    Player(600, 800);
    ClearSlots();
    SetHud(hnl::torch_stack, 0);
    SetHud(hnl::item_hold, 0);
    CObjectInstance* first = Create(hnl::torch, 650, 800);
    Perform(first, 6, 5);
    EXPECT_FALSE(Alive(first, hnl::torch));
    EXPECT_EQ(SlotWord(0), "torch");
    EXPECT_EQ(HudReal(hnl::torch_stack), 1);
    SetHud(hnl::current_item_index, 4);
    SetHud(hnl::item_hold, 1);
    size_t sounds = PlaysOf(hnl::snd_pick_up_item);
    Perform(Create(hnl::torch, 650, 800), 6, 5);
    EXPECT_EQ(SlotCount(0), 2);
    EXPECT_EQ(HudReal(hnl::torch_stack), 2);
    EXPECT_EQ(HudReal(hnl::current_item_index), 4);
    EXPECT_EQ(PlaysOf(hnl::snd_pick_up_item), sounds);
    SetHud(hnl::item_hold, 0);

    CObjectInstance* out = Create(hnl::torch, 650, 800);
    Set(out, hnl::lit, 0);
    Notice();
    Perform(out, 6, 5);
    EXPECT_EQ(Notice(), "Notification / Torch is no longer lit");
    EXPECT_TRUE(Alive(out, hnl::torch));

    CObjectInstance* mount = Create(hnl::torch_marker, 1000, 300);
    CObjectInstance* hung = Create(hnl::torch, 1032, 332);
    CObjectInstance* shot = Create(hnl::bullet, 900, 332);
    Set(shot, hnl::direction, 30);
    hnl::hnl_Object_torch_Collision_104(hung, shot);
    EXPECT_EQ(Real(hung, hnl::direction), 30);
    EXPECT_GE(Real(hung, hnl::speed), 8);
    EXPECT_LT(Real(hung, hnl::speed), 16);
    Step(1);
    EXPECT_FALSE(Alive(mount, hnl::torch_marker));

    struct Case {
        double dx;
        bool pushed;
    };
    for (const Case& c : {Case{399, true}, Case{400, false}}) {
        CObjectInstance* torch = Create(hnl::torch, 1500, 300);
        Set(torch, hnl::speed, 0);
        CObjectInstance* blast = Create(hnl::nadesplosion, 1500 - c.dx, 300);
        hnl::hnl_Object_torch_Collision_339(torch, blast);
        EXPECT_EQ(Real(torch, hnl::speed) >= 8, c.pushed) << c.dx;
        if (c.pushed) {
            EXPECT_NEAR(Real(torch, hnl::direction), 0, 1e-9);
        }
    }
}

// A stick joins its carried colour by touch only once it has lain for more
// than a second; a blue one taken into a free slot starts two pick-up
// sounds and sets its seen flag; an uncarried colour is never taken by
// touch.
void LightsTest::Glowsticks() {
    Player(600, 800);
    ClearSlots();
    SetHud(hnl::glowstick_stack, 0);
    SetHud(hnl::glowstick_blue_stack, 0);
    SetHud(hnl::seen_glowstick_blue, 0);
    CObjectInstance* green = Create(hnl::glowstick, 640, 800);
    Perform(green, 4, hnl::guy.index);
    EXPECT_TRUE(Alive(green, hnl::glowstick));
    size_t sounds = PlaysOf(hnl::snd_pick_up_item);
    CObjectInstance* blue = Create(hnl::glowstick_blue, 640, 800);
    Perform(blue, 6, 5);
    EXPECT_FALSE(Alive(blue, hnl::glowstick_blue));
    EXPECT_EQ(SlotWord(0), "glowstick_blue");
    EXPECT_EQ(HudReal(hnl::glowstick_blue_stack), 1);
    EXPECT_EQ(HudReal(hnl::seen_glowstick_blue), 1);
    EXPECT_EQ(PlaysOf(hnl::snd_pick_up_item), sounds + 2);
    CObjectInstance* next = Create(hnl::glowstick_blue, 640, 800);
    double second = Global(hnl::room_speed).Real();
    ASSERT_GT(second, 0);
    Set(next, hnl::counter, second);
    Perform(next, 4, hnl::guy.index);
    EXPECT_TRUE(Alive(next, hnl::glowstick_blue));
    Set(next, hnl::counter, second + 1);
    Perform(next, 4, hnl::guy.index);
    EXPECT_FALSE(Alive(next, hnl::glowstick_blue));
    EXPECT_EQ(SlotCount(0), 2);
    EXPECT_EQ(HudReal(hnl::glowstick_blue_stack), 2);
}

TEST_F(LightsTest, TorchesAndGlowsticksAreTakenKnockedAndStacked) {
    Begin();
    Torches();
    On(First(hnl::guy), [] {
        hnl::instance_destroy();
        return Value();
    });
    Step(1);
    Glowsticks();
}

}  // namespace
