// The frame: its wait for the room's time slot, fps counting, and the step
// with its stage order, the pending lists after every stage and the early
// return on a room change.
#include <string>
#include <vector>

#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Events.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Timer.h"
#include "tests/rooms/RoomsGame.h"
#include "tests/support/GameFixture.h"

namespace {

// A clock that moves only when read (one microsecond a read) or slept on.
int64_t fake_now = 0;
int64_t sleeps = 0;
int64_t FakeClock() { return fake_now++; }
void FakeSleep(int64_t milliseconds) {
    sleeps += milliseconds;
    fake_now += milliseconds * 1000;
}

class Frame : public testing::Test {
protected:
    void SetUp() override {
        fake_now = 1000000;
        sleeps = 0;
        Timer_SetSource(FakeClock, FakeSleep);
        Timer_Start();
        Run_Timing = RunTiming{};
        Run_Paused = true;  // the frame's timing alone: no step runs
        room.speed = 30;
        Run_Room = &room;
    }
    void TearDown() override {
        Run_Room = nullptr;
        Run_Paused = false;
        Timer_SetSource(nullptr, nullptr);
    }
    // Moves the clock so that the next read gives `now`.
    static void At(int64_t now) { fake_now = now + 1000000; }

    CRoom room;
};

TEST_F(Frame, WaitsForTheRestOfTheRoomsTimeSlot) {
    At(10000);  // the step took 10,000 µs of the 33,333 of a frame at speed 30
    EXPECT_EQ(Run_Frame(), 30);
    EXPECT_EQ(Run_Timing.lastScheduledStart, 10000 + 23333);
    EXPECT_EQ(sleeps, 22);  // all but the last millisecond slept
    EXPECT_GE(Timer_Now(), 33333);

    At(33333 + 40000);  // longer than a frame: no wait, scheduled from its actual start
    sleeps = 0;
    Run_Frame();
    EXPECT_EQ(Run_Timing.lastScheduledStart, 73333);
    EXPECT_EQ(sleeps, 0);
}

TEST_F(Frame, ASpeedBelowOneCountsAsOne) {
    room.speed = 0;
    At(400000);
    EXPECT_EQ(Run_Frame(), 1);
    EXPECT_EQ(room.speed, 1);  // stored back
    EXPECT_EQ(Run_Timing.lastScheduledStart, 1000000);
}

TEST_F(Frame, AClockThatWentBackRestartsTheSchedule) {
    Run_Timing.lastScheduledStart = 5000000;
    At(100);
    Run_Frame();
    EXPECT_EQ(Run_Timing.lastScheduledStart, 100 + 33333);
}

TEST_F(Frame, CountsFramesPerWholeSecond) {
    room.speed = 100;
    std::vector<int32_t> fps;
    for (int i = 0; i < 250; i++) {
        Run_Frame();
        fps.push_back(Run_Timing.fps);
    }
    // Frame k is scheduled at (k + 1) * 10 ms: 99 of them begin in the first
    // second, 100 in each one after.
    EXPECT_EQ(fps[50], 0);  // nothing during the first second
    EXPECT_EQ(fps[150], 99);
    EXPECT_EQ(fps[249], 100);
}

TEST(Timer, WaitsAreCappedAndShortOnesOnlySpin) {
    fake_now = 0;
    sleeps = 0;
    Timer_SetSource(FakeClock, FakeSleep);
    Timer_Start();
    Timer_Wait(1999);
    EXPECT_EQ(sleeps, 0);
    EXPECT_GE(Timer_Now(), 1999);
    int64_t before = Timer_Now();
    Timer_Wait(10000000);
    EXPECT_EQ(sleeps, 2999);
    EXPECT_LT(Timer_Now() - before, 3000100);
    Timer_Wait(-5);
    Timer_SetSource(nullptr, nullptr);
}

// ---- The step ----------------------------------------------------------

class Step : public GameFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadGame(ReadFileBytes(ROOMS_CONTAINER), ROOMS_FUNCTIONS, RoomsGameFunctions()));
        RoomsLog = LogEvent;
        RoomsStepActions = StepActions{};
        UseEmptyRoom();
        ObjectLists_Build();
        marker = Instance_Create(OBJ_MARKER, 0, 0);   // depth 10
        stepper = Instance_Create(OBJ_STEPPER, 0, 0); // depth 20
        EventLog().clear();
    }
    void TearDown() override {
        RoomsLog = saved_log_;
        RoomsStepActions = StepActions{};
        GameFixture::TearDown();
    }
    CObjectInstance* marker = nullptr;
    CObjectInstance* stepper = nullptr;
    void (*saved_log_)(const std::string&) = RoomsLog;
};

TEST_F(Step, RunsTheStepStagesInOrderWithThePendingListsBetween) {
    RoomsStepActions.depthInBegin = -50;  // takes effect before the Step stage
    int32_t steps = Run_StepCount;
    Run_Step();
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"stepper begin step", "stepper step, list: obj_stepper obj_marker",
                                                     "stepper end step"}));
    EXPECT_EQ(Run_StepCount, steps + 1);
    // Every instance moved on by its image speed; without a sprite it ends
    // its animation every step and keeps counting.
    EXPECT_FLOAT_EQ(marker->imageIndex, 1);
    Run_Step();
    EXPECT_FLOAT_EQ(marker->imageIndex, 2);
}

TEST_F(Step, ARoomChangeRequestEndsTheStepAfterItsStage) {
    RoomsStepActions.requestInBegin = true;
    int32_t steps = Run_StepCount;
    Run_Step();
    EXPECT_EQ(EventLog(), std::vector<std::string>{"stepper begin step"});
    EXPECT_EQ(Run_RoomRequest, RM_TWO);
    EXPECT_EQ(Run_StepCount, steps);  // the rest of the step did not run
}

TEST_F(Step, AnInstanceCreatedInAStageMissesThatStageOnly) {
    RoomsStepActions.createInStep = OBJ_SPAWNED;
    Run_Step();
    ASSERT_EQ(EventLog().size(), 4u);
    EXPECT_EQ(EventLog()[1], "stepper step, list: obj_marker obj_stepper");
    EXPECT_EQ(EventLog()[2], "stepper end step");
    EXPECT_EQ(EventLog()[3].rfind("spawned end step", 0), 0u);
}

TEST_F(Step, DestroyedInstancesArePurgedBeforeTheRoomIsDrawn) {
    Instance_Destroy(marker);
    Run_Step();
    EXPECT_EQ(Run_Room->active.count, 1);
    EXPECT_EQ(Run_Room->active.head, stepper);
}

}  // namespace
