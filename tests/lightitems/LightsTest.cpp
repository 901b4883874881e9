// Torches and glowsticks lying in the world.
#include "tests/items/ItemsGame.h"

#include <cmath>
#include <utility>
#include <vector>

#include "Files/Graphics/Graphics_WindowView.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Collision.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Messages.h"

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
    struct TorchSweep {
        const char* what;
        double player_x;
        int pointer_step;  // window pixels a step, to the right
        bool walk;         // to the left, the pointer held
    };
    std::vector<int> Sweep(const TorchSweep& sweep, int click_after);
    // Frames of the main loop one after the other, without the wait for
    // each one's time.
    static void Frames(int n) {
        for (int k = 0; k < n; k++) {
            Run_FrameWork();
            OS_ProcessMessages();
        }
    }
    // Whether the frame drawn last holds the torch's "RIGHT_CLICK": a row
    // of glyphs centred on it, 30 pixels over its box.
    bool PromptOver(CObjectInstance* torch) {
        double top = Real(torch, hnl::bbox_top) - 30, middle = Real(torch, hnl::x);
        int glyphs = 0;
        for (const DrawnQuad& q : DrawnQuads())
            if (q.right - q.left < 30 && q.bottom - q.top < 30 && std::fabs(q.top - top) < 10 &&
                std::fabs(q.CentreX() - middle) < 80)
                glyphs++;
        return glyphs >= 8;
    }
    // Whether a right click in the next step lands on the torch, as the
    // runner's mouse stage tests it.
    static bool ClickLands(CObjectInstance* torch) {
        int32_t x = 0, y = 0;
        IO_MouseToRoom(IO_MouseWindowX(0), IO_MouseWindowY(0), &x, &y);
        return Instance_CollisionPoint(torch, static_cast<float>(x), static_cast<float>(y), true);
    }
};

// From the kept start: the player on the floor beside a torch standing on
// its mount, the pointer to its left (at the stick's height) and still, then
// the sweep, each frame's prompt checked against the click. With a frame
// given, a right click comes in the step after it and the sweep ends (the
// same sweep: each run starts alike). Answers the frames that showed the
// prompt.
std::vector<int> LightsTest::Sweep(const TorchSweep& sweep, int click_after) {
    constexpr double TORCH_X = 800, TORCH_Y = 1370, STICK_Y = TORCH_Y + 10;
    constexpr int FRAMES = 24;
    std::vector<int> shown;
    Begin();
    ClearSlots();
    SetHud(hnl::torch_stack, 0);
    SetHud(hnl::item_hold, 0);
    Create(hnl::guy, sweep.player_x, 1340);
    Create(hnl::torch_marker, TORCH_X, TORCH_Y - 1);
    CObjectInstance* torch = Create(hnl::torch, TORCH_X, TORCH_Y);
    PointerAt(512, 384);  // the window's middle, whatever the run before left
    Frames(12);
    // The view leans after the pointer, so it is placed again until it
    // stays; a walk starts from further right, the pointer held where his
    // steps bring it onto the torch while he is within reach.
    std::pair<int, int> at;
    for (int k = 0; k < 6; k++) {
        at = WindowAt(sweep.walk ? TORCH_X + 120 : TORCH_X - 40, STICK_Y);
        Frames(1);
    }
    Notice();
    KeepVertices();
    if (sweep.walk) IO_OnKeyDown('A', 0, 0);
    for (int k = 0; k < FRAMES; k++) {
        at.first += sweep.pointer_step;
        PointerAt(at.first, at.second);
        ClearDrawn();
        Frames(1);
        bool prompt = PromptOver(torch);
        EXPECT_EQ(prompt, ClickLands(torch)) << "frame " << k << (prompt ? ": the prompt shows" : ": no prompt");
        if (prompt) shown.push_back(k);
        if (k == click_after) {
            IO_OnMouseDown(2, at.first, at.second);
            Frames(1);
            IO_OnMouseUp(2, at.first, at.second);
            break;
        }
    }
    if (sweep.walk) IO_OnKeyUp('A', 0);
    Frames(1);
    return shown;
}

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

// The prompt is a promise: a right click made in the step after a frame
// that shows it takes the torch, and one after a frame without it finds
// nothing there. Each sweep carries the pointer over a standing torch's
// stick while the view moves: leaning after the pointer as it comes on
// slowly and as it moves on over it, and following the player as he walks
// past with the pointer held. Every frame's prompt is checked against the runner's own
// test of the click (the pointer's room point through the view of the
// frame drawn, on the torch's mask); then the sweep is played again and
// right-clicked after the last frame that showed the prompt. (The cursor
// object is a square round the pointer that trails it by the view's move
// of the last step: a prompt drawn by it showed beside the stick and behind
// a pointer moving on, where the click found nothing and said nothing.)
TEST_F(LightsTest, ARightClickWithTheTorchsPromptShowingTakesIt) {
    for (const TorchSweep& c : {TorchSweep{"the pointer moving slowly onto it", 880, 2, false},
                                TorchSweep{"the pointer moving on over it", 880, 6, false},
                                TorchSweep{"the player walking past it", 1000, 0, true}}) {
        SCOPED_TRACE(c.what);
        std::vector<int> shown = Sweep(c, -1);
        ASSERT_FALSE(shown.empty()) << "no frame showed the prompt";
        Sweep(c, shown.back());
        EXPECT_EQ(First(hnl::torch), nullptr) << "the click did not take the torch";
        EXPECT_EQ(HudReal(hnl::torch_stack), 1);
        EXPECT_EQ(SlotWord(0), "torch");
        EXPECT_EQ(Notice(), " / ");
    }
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
