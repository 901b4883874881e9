// Helmets lying in the world: breaking, wearing and swapping.
#include "tests/items/ItemsGame.h"

namespace {

using hnl::Value;

class HelmetsTest : public ItemsTest {
protected:
    bool Is(CObjectInstance* instance, const hnl::Object& object) {
        return Real(instance, hnl::object_index) == object.index;
    }
    void Destroy(CObjectInstance* instance) {
        On(instance, [] {
            hnl::instance_destroy();
            return Value();
        });
    }
    void Breaking();
    void Wearing();
    void Armour();
};

// Worn out below 0.05 a helmet breaks in the next End Step while the player
// exists; at 0.05 it stays whole, and a cowboy hat never breaks.
void HelmetsTest::Breaking() {
    struct Case {
        const hnl::Object* helmet;
        double hp;
        const hnl::Object* after;
    };
    const Case cases[] = {
        {&hnl::gold_helmet, 0.05, &hnl::gold_helmet},     {&hnl::gold_helmet, 0, &hnl::gold_helmet_broken},
        {&hnl::sgol_helmet, 0.04, &hnl::sgol_helmet_broken}, {&hnl::cwraith_helmet, 0, &hnl::cwraith_helmet_broken},
        {&hnl::cowboy_helmet, 0, &hnl::cowboy_helmet},
    };
    std::vector<CObjectInstance*> made;
    double at = 300;
    for (const Case& c : cases) {
        CObjectInstance* helmet = Create(*c.helmet, at, 600);
        Set(helmet, hnl::hp, c.hp);
        made.push_back(helmet);
        at += 150;
    }
    Step(1);
    for (size_t k = 0; k < made.size(); k++) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Is(made[k], *cases[k].after));
        EXPECT_EQ(Real(made[k], hnl::already_researched), 0);
    }
    // Without the player nothing breaks.
    for (CObjectInstance* helmet : made) Destroy(helmet);
    CObjectInstance* guy = First(hnl::guy);
    Destroy(guy);
    Step(1);
    CObjectInstance* alone = Create(hnl::mine_helmet, 300, 600);
    Set(alone, hnl::hp, 0);
    Step(2);
    EXPECT_TRUE(Is(alone, hnl::mine_helmet));
    Destroy(alone);
    Step(1);
}

// A right press acts from the helmet's sixth step on: it drops the worn
// helmet with its hit points and wears the clicked one with its own and
// full adhesion; the first night-vision helmet shows its cue and every one
// switches night vision on.
void HelmetsTest::Wearing() {
    CObjectInstance* guy = Player(700, 1300);
    for (int k = 0; k < 9; k++) Put(k, "empty", 0);
    SetHud(hnl::helmet, "gold_helmet");
    SetHud(hnl::helmet_hp, 42);
    On(hud, [] {
        hnl::self[hnl::slots][9] = "gold_helmet";
        hnl::self[hnl::quantities][9] = 1;
        hnl::self[hnl::seen_array][0] = 0;
        return Value();
    });
    SetHud(hnl::night_vision, 0);
    CObjectInstance* helmet = Create(hnl::cwraith_helmet, 760, 1300);
    Set(helmet, hnl::hp, 61);
    Set(helmet, hnl::counter, 5);
    Perform(helmet, 6, 5);
    EXPECT_EQ(Text(hud, hnl::helmet), "gold_helmet");
    Set(helmet, hnl::counter, 6);
    size_t cues = PlaysOf(hnl::snd_popup);
    Perform(helmet, 6, 5);
    EXPECT_EQ(Text(hud, hnl::helmet), "cwraith_helmet");
    EXPECT_EQ(HudReal(hnl::helmet_hp), 61);
    EXPECT_EQ(HudReal(hnl::adhesion), HudReal(hnl::cwraith_helmet_adhesion_max));
    EXPECT_EQ(HudReal(hnl::adhesion_max), HudReal(hnl::cwraith_helmet_adhesion_max));
    EXPECT_EQ(HudReal(hnl::night_vision), 1);
    EXPECT_EQ(PlaysOf(hnl::snd_popup), cues + 1);
    EXPECT_EQ(On(hud, [] { return Value(hnl::self[hnl::slots][9]); }).ToText(), "cwraith_helmet");
    std::vector<CObjectInstance*> dropped = Instances(hnl::gold_helmet);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(Real(dropped[0], hnl::hp), 42);
    (void)guy;
}

// A right press on armour from its sixth step on swaps it for the worn one.
void HelmetsTest::Armour() {
    SetHud(hnl::armor, "armor_med");
    On(hud, [] {
        hnl::self[hnl::slots][10] = "armor_med";
        hnl::self[hnl::quantities][10] = 1;
        return Value();
    });
    CObjectInstance* gold = Create(hnl::armor_gold, 760, 1300);
    Set(gold, hnl::counter, 5);
    Perform(gold, 6, 5);
    EXPECT_EQ(Text(hud, hnl::armor), "armor_med");
    Set(gold, hnl::counter, 6);
    Perform(gold, 6, 5);
    EXPECT_EQ(Text(hud, hnl::armor), "armor_gold");
    EXPECT_EQ(On(hud, [] { return Value(hnl::self[hnl::slots][10]); }).ToText(), "armor_gold");
    EXPECT_EQ(Instances(hnl::armor_med).size(), 1u);
    EXPECT_TRUE(Instances(hnl::armor_gold).empty());
}

TEST_F(HelmetsTest, HelmetsBreakWhenWornOutAndSwapWhenWorn) {
    Begin();
    Player(700, 1300);
    Breaking();
    Wearing();
    Armour();
}

}  // namespace
