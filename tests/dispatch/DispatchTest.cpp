// The event stages of a step, run on the dispatch fixture for a few steps:
// alarms, instances made during a stage, collisions and their order, solid
// instances, the mouse-kind walk, outside-room and boundary events and the
// keyboard.
#include <string>
#include <vector>

#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Grid.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Events.h"
#include "Files/Run/Run_Main.h"
#include "tests/dispatch/DispatchGame.h"

namespace {

using Lines = std::vector<std::string>;

std::string IdText(const CObjectInstance* instance) { return "#" + std::to_string(instance->id); }

class Stages : public DispatchFixture {};

TEST_F(Stages, AlarmsCountDownOnlyWhereAnEventWaits) {
    CObjectInstance* alarmed = Make(OBJ_ALARM, 0, 0);  // Create sets alarm 0 to 3, alarm 1 to 0
    CObjectInstance* idle = Make(OBJ_IDLE, 0, 0);
    idle->alarms[2] = 5;
    Steps(5);
    // Alarm 0 fires in the third step; the alarm set to 0 never fires.
    EXPECT_EQ(EventLog(), Lines{"alarm 0 in step 3"});
    EXPECT_EQ(alarmed->alarms[0], -1);
    EXPECT_EQ(alarmed->alarms[1], -1);
    // Without an alarm event nothing is counted down.
    EXPECT_EQ(idle->alarms[2], 5);
}

TEST_F(Stages, AnInstanceMadeDuringAStageMissesThatStageOnly) {
    Make(OBJ_SPAWNER, 0, 0);
    DispatchSpawn = true;
    Steps(1);
    ASSERT_EQ(EventLog().size(), 2u);
    EXPECT_EQ(EventLog()[0], "spawner step");
    std::string spawned = EventLog()[1].substr(EventLog()[1].find('#'));
    // No Step in the step it was made in, but the End Step of that step.
    EXPECT_EQ(EventLog()[1], "spawned end step " + spawned);
    EventLog().clear();
    Steps(1);
    EXPECT_EQ(EventLog(), (Lines{"spawner step", "spawned step " + spawned, "spawned end step " + spawned}));
}

TEST_F(Stages, AMouseWalkGivesALaterObjectsEventToAnInstanceJustMade) {
    Make(OBJ_MOUSE_A, 0, 0);
    InputState.buttonDown[0] = 1;  // the left button held
    Events_Mouse();
    ASSERT_EQ(EventLog().size(), 2u);
    EXPECT_EQ(EventLog()[0], "a left");
    EXPECT_EQ(EventLog()[1].rfind("b left #", 0), 0u) << EventLog()[1];
}

TEST_F(Stages, OneCollisionEventEachWayPerPairAndStepInPairOrder) {
    int32_t box = BoxSprite(16, 16);
    CObjectInstance* first = Make(OBJ_CHILD, 0, 0, box);
    CObjectInstance* second = Make(OBJ_CHILD, 8, 8, box);
    Make(OBJ_CHILD, 150, 50, box);  // far from the others
    CObjectInstance* hitter = Make(OBJ_HITTER, 4, 4, box);
    const Lines one_step = {
        "child " + IdText(first) + " hit by " + IdText(hitter),  "hitter " + IdText(hitter) + " hits " + IdText(first),
        "child " + IdText(second) + " hit by " + IdText(hitter), "hitter " + IdText(hitter) + " hits " + IdText(second),
    };
    Steps(1);
    // The hitter's event is written against the children's parent.
    EXPECT_EQ(EventLog(), one_step);
    Steps(1);
    EXPECT_EQ(EventLog().size(), 2 * one_step.size());

    // A deleted object drops out of the stage; the stage goes on.
    EventLog().clear();
    ASSERT_TRUE(Object_Delete(OBJ_CHILD));
    Steps(1);
    EXPECT_TRUE(EventLog().empty());
}

// Through the room's spatial index (the object met has many instances) the
// collisions come in the order of the walk over every pair, solid ones going
// back and on again as they would.
TEST_F(Stages, CollisionsThroughTheIndexComeAsTheWalkBringsThem) {
    int32_t box = BoxSprite(16, 16);
    int32_t first_id = Room_LastInstanceId;
    auto play = [&](bool index) {
        InstanceGrid::SearchesOn = index;
        Room_LastInstanceId = first_id;
        EventLog().clear();
        uint32_t seed = 5;
        auto next = [&](uint32_t range) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>((seed >> 8) % range);
        };
        for (int k = 0; k < 24; k++) Make(OBJ_CHILD, next(180), next(80), box);
        for (int k = 0; k < 20; k++) Instance_SetHSpeed(Make(OBJ_HITTER, next(180), next(80), box), next(7) - 3);
        for (int k = 0; k < 20; k++) Make(OBJ_WALL, next(180), next(80), box);
        for (int k = 0; k < 20; k++) Instance_SetHSpeed(Make(OBJ_MOVER, next(180), next(80), box), next(9) - 4);
        Steps(4);
        Lines seen = EventLog();
        for (CObjectInstance* i = Run_Room->active.head; i; i = i->next)
            seen.push_back(IdText(i) + " at " + std::to_string(i->x) + "," + std::to_string(i->y));
        CRoom_ClearActive(Run_Room);
        InstanceGrid::SearchesOn = true;
        return seen;
    };
    uint64_t searches = InstanceGrid::Searches;
    Lines indexed = play(true);
    EXPECT_GT(InstanceGrid::Searches, searches);
    Lines walked = play(false);
    EXPECT_EQ(indexed, walked);
    EXPECT_GT(indexed.size(), 84u + 20u) << "too few collisions to show anything";
}

TEST_F(Stages, InstancesOfOneObjectMeetTwice) {
    int32_t box = BoxSprite(16, 16);
    CObjectInstance* a = Make(OBJ_SELF, 0, 0, box);
    CObjectInstance* b = Make(OBJ_SELF, 4, 0, box);
    Steps(1);
    EXPECT_EQ(EventLog(), (Lines{IdText(a) + " hits " + IdText(b), IdText(b) + " hits " + IdText(a),
                                 IdText(b) + " hits " + IdText(a), IdText(a) + " hits " + IdText(b)}));
}

TEST_F(Stages, SolidInstancesGoBackBeforeTheirCollisionEvent) {
    int32_t box = BoxSprite(16, 16);
    Make(OBJ_WALL, 16, 0, box);
    CObjectInstance* mover = Make(OBJ_MOVER, 0, 0, box);
    Instance_SetHSpeed(mover, 10);
    Steps(1);
    // Moved to 10 it overlapped the wall: back at 0 for the event, moved on
    // again after it and, still overlapping, back once more.
    EXPECT_EQ(EventLog(), Lines{"mover hits the wall at 0"});
    EXPECT_FLOAT_EQ(mover->x, 0);
    EXPECT_FLOAT_EQ(mover->hspeed, 10);
}

TEST_F(Stages, OutsideRoomOnceEachTimeBoundaryEveryStep) {
    CObjectInstance* point = Make(OBJ_OUTSIDE, 50, 50);  // no sprite: judged by its position
    CObjectInstance* boxed = Make(OBJ_OUTSIDE, 190, 40, BoxSprite(16, 16));  // its box crosses the right edge
    struct Case {
        float x;
        Lines expected;
    };
    const Case cases[] = {
        {50, {"boundary " + IdText(boxed)}},
        {250, {"outside room " + IdText(point), "boundary " + IdText(point), "boundary " + IdText(boxed)}},
        {250, {"boundary " + IdText(point), "boundary " + IdText(boxed)}},
        {200, {"boundary " + IdText(boxed)}},  // on the edge counts as inside
        {250, {"outside room " + IdText(point), "boundary " + IdText(point), "boundary " + IdText(boxed)}},
    };
    for (const Case& c : cases) {
        EventLog().clear();
        Instance_SetPosition(point, c.x, 50);
        Events_OutsideBoundary();
        EXPECT_EQ(EventLog(), c.expected) << "x " << c.x;
    }
}

TEST_F(Stages, KeyboardEventsForHeldPressedAndReleasedKeys) {
    Make(OBJ_KEYS, 0, 0);
    struct Case {
        int key;
        bool down, pressed, released;
        Lines expected;
    };
    const Case cases[] = {
        {65, true, true, false, {"key down", "key press", "any key"}},
        {65, true, false, false, {"key down", "any key"}},
        {65, true, false, false, {"key down", "any key"}},
        {65, false, false, true, {"key release", "no key"}},
        {65, false, false, false, {"no key"}},
        // Keys above 128 have no events of their own, but count as any key.
        {186, true, true, false, {"any key"}},
    };
    for (const Case& c : cases) {
        EventLog().clear();
        InputState = InputStateRecord{};
        InputState.keyDown[c.key] = c.down;
        InputState.keyPressed[c.key] = c.pressed;
        InputState.keyReleased[c.key] = c.released;
        Events_Keyboard();
        EXPECT_EQ(EventLog(), c.expected) << "key " << c.key;
    }
}

}  // namespace
