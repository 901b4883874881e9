// Save fountains and save barriers: a touch saves once, the lock closes the
// save room's barrier and the next barrier room's, a right-click saves only
// from close by with a clear line.

#include "tests/flow/FlowTestSupport.h"

namespace hnl {
void hnl_Object_save_fountain_Mouse_5(CObjectInstance* self, CObjectInstance* other);
}

namespace {

using hnl::Value;

constexpr double FOUNTAIN_X = 600, FOUNTAIN_Y = 700;

class Fountains : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        StartFlow();
        Set(Control(), hnl::savename, "save_slot2");
        Create(hnl::guy, 1500, 700);
        GiveStartingState();
        GoTo("room_save1");
    }
    size_t Closed() const { return Instances(hnl::save_barrier).size(); }
    size_t Open() const { return Instances(hnl::save_barrier_marker).size(); }
    int SavePlays() const {
        int plays = 0;
        for (const AudioPlayRecord& play : Plays())
            if (play.sound == hnl::snd_save.Index()) plays++;
        return plays;
    }
    void MovePlayer(double x, double y) {
        Set(Player(), hnl::x, x);
        Set(Player(), hnl::y, y);
    }
    void Touch() { MovePlayer(FOUNTAIN_X, FOUNTAIN_Y); }
    void RightClick() {
        CObjectInstance* fountain = First(hnl::save_fountain);
        hnl::hnl_Object_save_fountain_Mouse_5(fountain, fountain);
    }
    std::string Slot() const { return ReadSave("save_slot2.ini"); }
};

TEST_F(Fountains, ATouchSavesOnceAndClosesTheSaveRoomsBarrier) {
    Step(1);
    EXPECT_EQ(Closed(), 0u) << "with no lock the barrier opens";
    EXPECT_EQ(Open(), 1u);
    EXPECT_FALSE(SaveExists("save_slot2.ini"));

    Set(Hud(), hnl::hp, 61);
    Touch();
    Step(1);
    ASSERT_TRUE(SaveExists("save_slot2.ini"));
    EXPECT_NE(Slot().find("hud.hp=61.000000"), std::string::npos);
    EXPECT_NE(Slot().find("persistent_control.block_back_to_save_room=2.000000"), std::string::npos);
    EXPECT_EQ(SavePlays(), 1);
    for (const AudioPlayRecord& play : Plays())
        if (play.sound == hnl::snd_save.Index()) {
            EXPECT_EQ(play.x, 0) << "the save sound plays at the listener";
        }

    // Still touching: the lock closes the barrier and the fountain refuses.
    Set(Hud(), hnl::hp, 5);
    Step(3);
    EXPECT_EQ(Closed(), 1u);
    EXPECT_EQ(Open(), 0u);
    EXPECT_EQ(Get(Control(), hnl::block_back_to_save_room), 1);
    EXPECT_NE(Slot().find("hud.hp=61.000000"), std::string::npos);
    EXPECT_EQ(SavePlays(), 1);
    RightClick();
    EXPECT_EQ(SavePlays(), 1) << "a closed barrier refuses the right-click too";
}

// The lock is worth two barrier rooms: the save room's and the next one's.
// The third opens, and so does the save room when it is visited again.
TEST_F(Fountains, TheLockClosesTwoBarrierRooms) {
    Touch();
    Step(2);
    ASSERT_EQ(SavePlays(), 1);
    MovePlayer(1500, 700);
    GoTo("room1_1tunnel");
    Step(1);
    EXPECT_EQ(Closed(), 1u) << "the next barrier room stays closed";
    EXPECT_EQ(Get(Control(), hnl::block_back_to_save_room), 0);
    GoTo("room_fish_save");
    Step(1);
    EXPECT_EQ(Closed(), 0u) << "the third opens";
    EXPECT_EQ(Open(), 1u);

    GoTo("room_save1");
    Step(1);
    EXPECT_EQ(Closed(), 0u) << "the save room, kept as it was left, opens again";
    Touch();
    Step(1);
    EXPECT_EQ(SavePlays(), 2) << "and its fountain saves again";
}

// A right-click saves from at most 120 pixels with no block in the way.
TEST_F(Fountains, ARightClickSavesOnlyFromCloseBy) {
    const struct {
        const char* what;
        double dx;
        bool wall;
        bool saves;
    } cases[] = {
        {"exactly 120 pixels", -120, false, true},
        {"121 pixels", -121, false, false},
        {"100 pixels through a wall", -100, true, false},
    };
    int saves = 0;
    for (const auto& c : cases) {
        Set(Control(), hnl::block_back_to_save_room, 0);
        MovePlayer(FOUNTAIN_X + c.dx, FOUNTAIN_Y);
        if (c.wall) Create(hnl::block, FOUNTAIN_X - 55, FOUNTAIN_Y - 18);
        RightClick();
        if (c.saves) saves++;
        EXPECT_EQ(SavePlays(), saves) << c.what;
        EXPECT_EQ(Get(Control(), hnl::block_back_to_save_room), c.saves ? 2 : 0) << c.what;
    }
}

// The research count runs while the cursor rests on the fountain with the
// player within 600 pixels, and starts again when either leaves.
TEST_F(Fountains, TheCursorRestingOnTheFountainCountsTowardsItsCard) {
    CObjectInstance* pointer = First(hnl::cursor);
    ASSERT_NE(pointer, nullptr);
    Set(First(hnl::save_fountain), hnl::inspect_distance, 600);
    const struct {
        const char* what;
        double cursor_x, player_x;
        int steps;
        int count;  // the count afterwards
    } cases[] = {
        {"resting on it", FOUNTAIN_X, FOUNTAIN_X + 300, 3, 3},
        {"still there", FOUNTAIN_X, FOUNTAIN_X + 300, 2, 5},
        {"moved away", FOUNTAIN_X + 200, FOUNTAIN_X + 300, 1, 0},
        {"back, the player too far", FOUNTAIN_X, FOUNTAIN_X + 700, 2, 0},
    };
    for (const auto& c : cases) {
        Set(First(hnl::cursor), hnl::x, c.cursor_x);
        Set(First(hnl::cursor), hnl::y, FOUNTAIN_Y);
        MovePlayer(c.player_x, FOUNTAIN_Y - 200);
        Step(c.steps);
        EXPECT_EQ(Get(First(hnl::save_fountain), hnl::hover_counter), c.count) << c.what;
    }
}

// A progress point counts once, except the first after a load.
TEST_F(Fountains, TheFirstProgressPointAfterALoadIsNotCounted) {
    hnl::Frame frame(Hud(), Hud());
    hnl::self[hnl::swag_vars][36] = 4;
    hnl::self[hnl::kill_progress_points] = 1;
    Create(hnl::progress_point, 0, 0);
    EXPECT_EQ(Value(hnl::self[hnl::swag_vars][36]), 4);
    EXPECT_EQ(Value(hnl::self[hnl::kill_progress_points]), 0);
    Create(hnl::progress_point, 0, 0);
    Create(hnl::progress_point, 0, 0);
    EXPECT_EQ(Value(hnl::self[hnl::swag_vars][36]), 6);
    EXPECT_EQ(Instances(hnl::progress_point).size(), 0u) << "each lives for its Create only";
}

// Sent away, the figure fades by 0.07 a step and leaves a vase 35 pixels
// below it in the step its alpha falls under 0.05.
TEST_F(Fountains, TheStoryFigureFadesAndLeavesAVase) {
    Create(hnl::vask, 300, 300);
    EXPECT_EQ(Value(hnl::hud[hnl::swag_vars][22]), 0);
    Set(First(hnl::vask), hnl::shoo, 1);
    Step(1);
    EXPECT_NEAR(Get(First(hnl::vask), hnl::image_alpha).Real(), 0.73, 1e-6);
    Step(9);
    ASSERT_NE(First(hnl::vask), nullptr);
    EXPECT_EQ(Instances(hnl::vase_generic).size(), 0u);
    Step(1);
    EXPECT_EQ(First(hnl::vask), nullptr);
    ASSERT_EQ(Instances(hnl::vase_generic).size(), 1u);
    EXPECT_NEAR(Get(First(hnl::vase_generic), hnl::y).Real(), 300 - 10 * 0.25 + 35, 1e-3)
        << "it hovered up 0.25 pixels a step before";
}

TEST_F(Fountains, BirdSpittersWaitForTheDoorsAndStopAtTwoHundred) {
    Create(hnl::bird_spitter, 100, 100);
    Step(30);
    EXPECT_EQ(Instances(hnl::rawbird).size(), 0u) << "idle until the doors open";
    Set(First(hnl::bird_spitter), hnl::go_forth_my_children, 1);
    Step(30);
    EXPECT_GT(Instances(hnl::rawbird).size(), 0u);
    while (Instances(hnl::rawbird).size() < 200) Create(hnl::rawbird, 0, 0);
    Set(Hud(), hnl::view_shake_long, 0);
    Step(30);
    EXPECT_EQ(Instances(hnl::rawbird).size(), 200u);
    EXPECT_EQ(Get(Hud(), hnl::view_shake_long), 0);
}

}  // namespace
