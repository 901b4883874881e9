// The actions over instances, motion, the test actions and the globals: the
// relative flag, alarms, the exact comparison, action_inherited and the
// test actions as compiled events call them, creation, direction patterns,
// the built-ins reached by name, lives and health, the health-bar colours,
// the variable text and opening a web page.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Action/Function_Action.h"
#include "Files/Background/Background_Main.h"
#include "Files/Base/Error_Main.h"
#include "Files/Base/Random_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Events.h"
#include "Files/Option/Options_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Timer.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Platform/MemoryManager.h"
#include "tests/actions/ActionsGame.h"

namespace {

using Actions = ActionGame;

// The climb must start from the object whose event is running, not from the instance's own object.
// For a leaf instance, mid's Create would otherwise look up leaf's parent, find mid again and
// never reach base.
TEST_F(Actions, InheritedRunsTheParentOfTheObjectThatOwnsTheRunningEvent) {
    // leaf's own Create climbs to mid's, whose call climbs on to base's.
    ASSERT_NE(Instance_Create(OBJ_LEAF, 0, 0), nullptr);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"leaf create in obj_leaf", "mid create in obj_mid",
                                                    "base create in obj_base"}));
    // heir inherits mid's Create, so that event's call runs base's.
    EventLog().clear();
    // Here the instance's object has no Create of its own. Starting the climb from heir would run
    // mid's event a second time; starting from mid, its owner, goes to base.
    ASSERT_NE(Instance_Create(OBJ_HEIR, 0, 0), nullptr);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"mid create in obj_mid", "base create in obj_base"}));
    // A parent without the event: the nearest ancestor's version runs.
    EventLog().clear();
    CObjectInstance* leaf = Instance_Create(OBJ_LEAF, 0, 0);
    // Creating the leaf has just logged its Create events again; they are cleared so that only the
    // user event is compared.
    EventLog().clear();
    PerformEvent_Instance(leaf, leaf, EVENT_OTHER, 10);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"leaf user0 in obj_leaf", "base user0 in obj_base"}));
    // Outside any event there is nothing to inherit.
    EventLog().clear();
    // The record gets a valid object but no event, so having an object alone must not make the
    // action run anything.
    Event_Current = CurrentEventRecord{};
    Event_Current.objectIndex = OBJ_BASE;
    Call("action_inherited", {}, leaf);
    EXPECT_TRUE(EventLog().empty());
}

TEST_F(Actions, CompiledEventsCompareExactlyAndRunRelativeActions) {
    CObjectInstance* coder = Instance_Create(OBJ_CODER, 0, 0);
    ASSERT_NE(coder, nullptr);
    // Gives the relative actions inside the event a starting value that is not zero, so adding can
    // be told from setting.
    Instance_SetHSpeed(coder, 1);
    Action_Relative = true;  // cleared while the event runs, restored after
    PerformEvent_Instance(coder, coder, EVENT_OTHER, 10);
    EXPECT_TRUE(Action_Relative);
    EXPECT_FALSE(Coder.relativeAtStart);
    // 0.1 + 0.2 is not exactly 0.3; "abc" sorts before "abd"; 2 >= 1.
    EXPECT_EQ(Coder.answers, (std::vector<double>{0, 1, 1, 1, 0.7, 1, 0}));
    EXPECT_TRUE(Coder.ifKeptText);
    EXPECT_EQ(Coder.ifText, "kept");
    EXPECT_FLOAT_EQ(Coder.hspeedAfter, 5);  // 1 + 2 + 2
}

// Codes 1 to 4 are less, greater, less or equal, and greater or equal; any other number, such as 0
// or 7, tests equality. Texts follow the same codes by byte order.
TEST_F(Actions, CompareFollowsItsOperatorsOnTextsAndReals) {
    struct Case {
        ScriptValue a, b;
        int32_t op;
        bool expected;
    };
    // The rows with equal operands separate 1 from 3, and the 1e-12 row shows that equality has no
    // tolerance. In the \xC3\xA9 row the first byte is 195 and beats 'z' at 122; read as a signed
    // char it would be -61 and sort first.
    const Case cases[] = {
        {Real(1), Real(2), 1, true},       {Real(2), Real(2), 1, false},    {Real(3), Real(2), 2, true},
        {Real(2), Real(2), 3, true},       {Real(3), Real(2), 3, false},    {Real(2), Real(2), 4, true},
        {Real(1), Real(2), 4, false},      {Real(2), Real(2), 0, true},     {Real(2), Real(2), 7, true},
        {Real(1e-12), Real(0), 0, false},  {Text("b"), Text("a"), 2, true}, {Text("a"), Text("a"), 0, true},
        {Text("\xC3\xA9"), Text("z"), 2, true},  // bytes compare unsigned
        {Text(""), Text("a"), 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Action_Compare(&c.a, &c.b, c.op), c.expected)
            << Value_Text(&c.a) << " " << c.a.real << " op " << c.op;
    }
    // Value_Free needs values it may change and the table is const, so it is given copies. After
    // this loop the table's texts must no longer be read.
    for (const Case& c : cases) {
        ScriptValue a = c.a, b = c.b;
        Value_Free(&a);
        Value_Free(&b);
    }
    // A text against a real has no order: the action reports it and answers 0, so the branch is
    // not taken.
    EXPECT_EQ(Call("action_if_variable", {Text("a"), Real(1), Real(0)}), 0);
    EXPECT_TRUE(Reported("Cannot compare arguments."));
}

TEST_F(Actions, RelativeFlagAddsToTheCurrentValuesAndPositions) {
    CObjectInstance* self = Instance_Create(OBJ_BASE, 10, 20);
    ASSERT_NE(self, nullptr);
    Instance_SetHSpeed(self, 1);
    Instance_SetVSpeed(self, 2);
    self->friction = 0.5f;
    Action_SetGravity(self, 270, 1);
    // Runs the same calls twice. All starting values are set again on each pass, since the first
    // pass has changed them and the relative results depend on them.
    for (bool relative : {false, true}) {
        SCOPED_TRACE(relative ? "relative" : "absolute");
        Action_SetRelative(relative);
        Instance_SetPosition(self, 10, 20);
        Instance_SetHSpeed(self, 1);
        Instance_SetVSpeed(self, 2);
        self->friction = 0.5f;
        self->gravityDirection = 270, self->gravity = 1;
        self->timelinePosition = 4, self->timelineSpeed = 1;
        Call("action_set_hspeed", {Real(3)}, self);
        Call("action_set_vspeed", {Real(-1)}, self);
        Call("action_set_friction", {Real(0.25)}, self);
        Call("action_set_gravity", {Real(90), Real(0.5)}, self);
        Call("action_set_timeline_position", {Real(6)}, self);
        Call("action_set_timeline_speed", {Real(2)}, self);
        EXPECT_FLOAT_EQ(self->hspeed, relative ? 4 : 3);
        EXPECT_FLOAT_EQ(self->vspeed, relative ? 1 : -1);
        EXPECT_FLOAT_EQ(self->friction, relative ? 0.75f : 0.25f);
        // Direction and strength are added as two separate numbers, not as vectors: 270 + 90 and 1
        // + 0.5. The direction is kept as 360 and not brought back to 0.
        EXPECT_FLOAT_EQ(self->gravityDirection, relative ? 360 : 90);
        EXPECT_FLOAT_EQ(self->gravity, relative ? 1.5f : 0.5f);
        EXPECT_FLOAT_EQ(self->timelinePosition, relative ? 10 : 6);
        EXPECT_FLOAT_EQ(self->timelineSpeed, relative ? 3 : 2);
        // Must come before action_move_to, because the expected (15, 25) counts from the instance
        // still standing at (10, 20).
        CObjectInstance* made = Action_CreateObject(self, OBJ_BASE, 5, 5);
        ASSERT_NE(made, nullptr);
        EXPECT_FLOAT_EQ(made->x, relative ? 15 : 5);
        EXPECT_FLOAT_EQ(made->y, relative ? 25 : 5);
        Call("action_move_to", {Real(1), Real(2)}, self);
        EXPECT_FLOAT_EQ(self->x, relative ? 11 : 1);
        EXPECT_FLOAT_EQ(self->y, relative ? 22 : 2);
        Run_Globals.score = 10;
        // Absolute, 2.5 becomes 2; relative, 10 and 2.5 give 12. Rounding halves upwards would
        // give 3 and 13.
        Call("action_set_score", {Real(2.5)}, self);  // rounded half to even
        EXPECT_EQ(Run_Globals.score, relative ? 12 : 2);
    }
    Action_SetRelative(false);
    // action_set_relative is on from 0.5 up.
    Call("action_set_relative", {Real(0.5)});
    EXPECT_TRUE(Action_Relative);
    Call("action_set_relative", {Real(0.49)});
    EXPECT_FALSE(Action_Relative);
}

// An alarm that is not running reads -1. Adding to that would lose a step, so the relative form
// adds only to an alarm that is already counting.
TEST_F(Actions, AlarmsAdvanceOnlyWhenRunning) {
    CObjectInstance* self = Instance_Create(OBJ_BASE, 0, 0);
    Action_SetRelative(true);
    Action_SetAlarm(self, 5, 0);  // not running: set, not 5 - 1
    EXPECT_EQ(Instance_GetAlarm(self, 0), 5);
    // The alarm is now running with 5 left, so this call adds: 5 + 5.
    Action_SetAlarm(self, 5, 0);
    EXPECT_EQ(Instance_GetAlarm(self, 0), 10);
    Action_SetAlarm(self, 5, 12);  // no such alarm
    EXPECT_EQ(Instance_GetAlarm(self, 12), -1);
    Action_SetRelative(false);
    // The steps come first and the alarm number second. 2.5 steps round half to even, giving 2.
    Call("action_set_alarm", {Real(2.5), Real(3)}, self);
    EXPECT_EQ(Instance_GetAlarm(self, 3), 2);
}

// A pattern has nine places, read from the lower left to the upper right of a 3 x 3 pad. The place
// marked with '1' sets the direction, and the middle one means stop.
TEST_F(Actions, DirectionPatternsPickAMarkedDirection) {
    CObjectInstance* self = Instance_Create(OBJ_BASE, 0, 0);
    Instance_SetDirection(self, 45);
    Instance_SetSpeed(self, 3);
    Call("action_move", {Text("000000000"), Real(7)}, self);  // nothing marked: nothing changes
    EXPECT_FLOAT_EQ(self->speed, 3);
    EXPECT_FLOAT_EQ(self->direction, 45);
    // Eight characters instead of nine: the pattern is reported and the motion is left alone.
    Call("action_move", {Text("00001000"), Real(7)}, self);
    EXPECT_TRUE(Reported("Wrong argument to action_move()."));
    EXPECT_FLOAT_EQ(self->speed, 3);
    Call("action_move", {Text("000010000"), Real(7)}, self);  // the middle stops
    EXPECT_FLOAT_EQ(self->speed, 0);
    EXPECT_FLOAT_EQ(self->direction, 0);
    // Indexed by place in the pattern. Entry 4 is only a filler, since the loop skips the middle.
    const float directions[9] = {225, 270, 315, 180, 0, 0, 135, 90, 45};
    for (int place = 0; place < 9; place++) {
        if (place == 4) continue;
        std::string pattern(9, '0');
        pattern[static_cast<size_t>(place)] = '1';
        Call("action_move", {Text(pattern.c_str()), Real(2)}, self);
        EXPECT_FLOAT_EQ(self->direction, directions[place]) << pattern;
        EXPECT_FLOAT_EQ(self->speed, 2);
    }
    // The loop ended with speed 2 in direction 45. The relative move adds the speeds as plain
    // numbers, 2 + 2 = 4; adding the two motions as vectors would give about 3.7.
    Action_SetRelative(true);
    Call("action_move", {Text("000001000"), Real(2)}, self);
    EXPECT_FLOAT_EQ(self->speed, 4);
    // Too few arguments read as zeros: the empty pattern is refused.
    Error_Reset();
    Call("action_move", {}, self);
    EXPECT_TRUE(Reported("Wrong argument to action_move()."));
}

TEST_F(Actions, CreatedInstancesSeeTheirMotionInTheirCreateEvent) {
    CObjectInstance* self = Instance_Create(OBJ_BASE, 100, 100);
    EventLog().clear();
    Action_SetRelative(true);
    // The object number is cut off, not rounded: OBJ_MOVER + 0.9 still means OBJ_MOVER. The log is
    // written by the Create event, so speed and direction must be set before that event runs.
    Call("action_create_object_motion", {Real(static_cast<double>(OBJ_MOVER) + 0.9), Real(1), Real(2), Real(4), Real(90)}, self);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"created with speed 4 direction 90"}));
    ASSERT_NE(Run_Room->active.tail, nullptr);
    // A new instance is appended at the tail. Its x is 100 + 1 because the flag is relative.
    EXPECT_FLOAT_EQ(Run_Room->active.tail->x, 101);
    // y grows downwards, so direction 90, straight up, is a negative vertical speed.
    EXPECT_FLOAT_EQ(Run_Room->active.tail->vspeed, -4);
    EXPECT_EQ(Action_CreateMoving(self, 99, 0, 0, 1, 0), nullptr);
    EXPECT_TRUE(Reported("Creating instance for non-existing object: 99"));
    // None of four objects exists: nothing is made and nothing reported.
    Error_Reset();
    // Instance ids are handed out in order, so an unchanged last id shows that nothing was
    // created, not even for a moment.
    int32_t last = Room_LastInstanceId;
    Call("action_create_object_random", {Real(-1), Real(50), Real(60), Real(70), Real(0), Real(0)}, self);
    EXPECT_EQ(Room_LastInstanceId, last);
    EXPECT_EQ(Error_Last, nullptr);
    // Only one of the four numbers names an object, so the result is the same whatever the random
    // state is. A pick that could land on a missing object would make this check fail now and
    // then.
    Call("action_create_object_random", {Real(-1), Real(OBJ_MOVER), Real(60), Real(70), Real(0), Real(0)}, self);
    EXPECT_EQ(Run_Room->active.tail->objectIndex, OBJ_MOVER);
}

TEST_F(Actions, KillRunsTheDestroyEventOnce) {
    CObjectInstance* self = Instance_Create(OBJ_BASE, 0, 0);
    EXPECT_EQ(Call("action_kill_object", {}, self), 0);
    // Killing only marks the instance, so self can still be read here and handed to
    // Action_KillInstance again.
    EXPECT_TRUE(self->deleted && self->destroyDone);
    Action_KillInstance(self);  // already done: nothing more
    EXPECT_TRUE(self->deleted);
}

TEST_F(Actions, MotionAndQueryActionsReachTheInstanceCommands) {
    // Instances without sprites collide with nothing, so every place is free.
    CObjectInstance* self = Instance_Create(OBJ_BASE, 10, 20);
    // Direction 0 with a limit of 50 and nothing in the way uses the whole distance: 10 + 50 = 60.
    Call("action_move_contact", {Real(0), Real(50), Real(1)}, self);
    EXPECT_FLOAT_EQ(self->x, 60);
    Action_SetRelative(true);
    // Relative to (60, 20), the offset (0, -20) is a point straight above, hence direction 90.
    Call("action_move_point", {Real(0), Real(-20), Real(3)}, self);  // towards (60, 0)
    EXPECT_FLOAT_EQ(self->speed, 3);
    EXPECT_FLOAT_EQ(self->direction, 90);
    Action_SetRelative(false);
    // Snaps to the nearest grid line on each axis: 60 / 16 = 3.75 goes up to 4 and gives 64, 20 /
    // 16 = 1.25 goes down to 1 and gives 16.
    Call("action_snap", {Real(16), Real(16)}, self);
    EXPECT_FLOAT_EQ(self->x, 64);
    EXPECT_FLOAT_EQ(self->y, 16);
    EXPECT_EQ(Call("action_if_empty", {Real(0), Real(0), Real(1)}, self), 1);
    EXPECT_EQ(Call("action_if_collision", {Real(0), Real(0), Real(0)}, self), 0);
    EXPECT_EQ(Call("action_if_object", {Real(OBJ_BASE), Real(0), Real(0)}, self), 0);
    // Brings the number of instances to two, which the three counting tests below rely on.
    ASSERT_NE(Instance_Create(OBJ_BASE, 0, 0), nullptr);
    EXPECT_EQ(Call("action_if_number", {Real(OBJ_BASE), Real(3), Real(1)}, self), 1);  // 2 < 3
    // The last argument is the comparison code with the count on the left: code 2 asks whether 2 >
    // 2.
    EXPECT_EQ(Call("action_if_number", {Real(OBJ_BASE), Real(2), Real(2)}, self), 0);
    EXPECT_EQ(Call("action_if_number", {Real(static_cast<double>(OBJ_BASE) + 0.4), Real(2), Real(0)}, self), 1);
    // Rooms: the request goes to the frame's end.
    Call("action_another_room", {Real(0.4), Real(1)});
    EXPECT_EQ(Run_RoomRequest, 0);
    Call("action_end_game", {});
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_END_GAME);
    // The request is global and is withdrawn, so that no later code acts on the end of the game.
    Run_RoomRequest = ROOM_REQUEST_NONE;
    // Built-ins still reached by name: the window cursor and the high-score table.
    StandInCalls().clear();
    // Both calls store their sprite, so 4 remains. The second argument decides about the window's
    // own cursor: 1 gives cursor 0 and 0 gives -1.
    Call("action_set_cursor", {Real(3), Real(1)});
    Call("action_set_cursor", {Real(4), Real(0)});
    EXPECT_EQ(Run_Globals.cursorSprite, 4);
    // The box is centred: (320 - 200) / 2 = 60 and (240 - 200) / 2 = 20, which makes its far
    // corner (260, 220).
    Run_Room->width = 320, Run_Room->height = 240;  // the 200 x 200 box in the middle
    Call("action_highscore_show", {Real(1), Real(2), Real(3), Real(4), Real(5), Real(6), Real(7), Real(8), Real(9),
                                   Real(10), Real(11)});
    EXPECT_EQ(StandInCalls(), (std::vector<std::string>{"window_set_cursor(0)", "window_set_cursor(-1)",
                                                        "draw_highscore(60, 20, 260, 220)"}));
}

TEST_F(Actions, DrawingWhatDoesNotExistIsReported) {
    Call("action_draw_sprite", {Real(40), Real(0), Real(0), Real(-1)});
    EXPECT_TRUE(Reported("Trying to draw a non-existing sprite."));
    Call("action_draw_background", {Real(40), Real(0), Real(0), Real(1)});
    EXPECT_TRUE(Reported("Trying to draw a non-existing background."));
    // Cleared because the next check wants no report at all, and the two above have just been
    // recorded.
    Error_Reset();
    Call("action_draw_life_images", {Real(0), Real(0), Real(40)});  // quietly nothing
    EXPECT_EQ(Error_Last, nullptr);
    Call("action_snapshot", {Text("")});
    EXPECT_TRUE(Reported("Trying to save screen to empty image file name."));
}

TEST_F(Actions, ReplacingNeedsTheResourceAndThenTheFile) {
    Sprite_Init();
    Background_Init();
    // One sprite and one background exist, so the index after each is sure to be free.
    int32_t sprite = Sprite_AddEmpty();
    int32_t background = Background_AddEmpty();
    // The sprite and the file are both missing and the sprite is the one reported, so the resource
    // is checked before the file is looked for.
    Call("action_replace_sprite", {Real(sprite + 1), Text("nowhere.png"), Real(1)});
    EXPECT_TRUE(Reported("Trying to replace non-existing resource."));
    Call("action_replace_sprite", {Real(sprite), Text("nowhere.png"), Real(1)});
    EXPECT_TRUE(Reported("File does not exist."));
    // A path that climbs out of the game's areas gets the same report as a file that is not there.
    Call("action_replace_background", {Real(background), Text("../../etc/passwd")});
    EXPECT_TRUE(Reported("File does not exist."));  // outside the game's areas
    Call("action_replace_background", {Real(background + 1), Text("nowhere.png")});
    EXPECT_TRUE(Reported("Trying to replace non-existing resource."));
    Sprite_Shutdown();
    Background_Shutdown();
}

TEST_F(Actions, MoveRandomTakesAFreePlaceOnTheGridInTheRoom) {
    // Starts off the grid in both directions, so an action that moved nothing would fail the first
    // check.
    CObjectInstance* self = Instance_Create(OBJ_BASE, 7, 7);
    // A fixed seed keeps the twenty draws the same from run to run.
    Random_SetSeed(5);
    for (int i = 0; i < 20; i++) {
        Call("action_move_random", {Real(32), Real(48)}, self);
        EXPECT_EQ(static_cast<int>(self->x) % 32, 0);
        EXPECT_EQ(static_cast<int>(self->y) % 48, 0);
        // The remainder checks also accept negative multiples of the grid, so the bounds are
        // checked as well. The upper bounds are strict, because a place at x = width lies outside
        // the room.
        EXPECT_GE(self->x, 0);
        EXPECT_LT(self->x, Run_Room->width);
        EXPECT_GE(self->y, 0);
        EXPECT_LT(self->y, Run_Room->height);
    }
}

TEST_F(Actions, WrapMovesOnlyInTheDirectionOfMotion) {
    // Outside past the left and the top edge, with a speed that leads further out on both axes, so
    // either axis could wrap.
    CObjectInstance* self = Instance_Create(OBJ_BASE, -5, -5);
    Instance_SetHSpeed(self, -1);
    Instance_SetVSpeed(self, -1);
    Call("action_wrap", {Real(3)}, self);  // no such kind
    EXPECT_FLOAT_EQ(self->x, -5);
    Call("action_wrap", {Real(0)}, self);
    // Moved by a whole room width, -5 + width, not put on the edge. Kind 0 handles x alone, so y
    // stays at -5.
    EXPECT_FLOAT_EQ(self->x, Run_Room->width - 5.0f);
    EXPECT_FLOAT_EQ(self->y, -5);
    // Kind 2 covers both axes. x was brought inside by the call before, so only y moves now,
    // although the instance is still moving left.
    Call("action_wrap", {Real(2)}, self);
    EXPECT_FLOAT_EQ(self->y, Run_Room->height - 5.0f);
    EXPECT_FLOAT_EQ(self->x, Run_Room->width - 5.0f);  // inside: stays
}

TEST_F(Actions, LivesAndHealthRunTheirEventsWhenTheyRunOut) {
    ASSERT_NE(Instance_Create(OBJ_WATCHER, 0, 0), nullptr);
    Run_Globals.lives = 1;
    // 0.4 rounds to 0 lives. The event belongs to the change from above zero to zero, so the
    // repeated call below does not run it again.
    Call("action_set_life", {Real(0.4)});
    Call("action_set_life", {Real(0)});  // already out: not again
    EXPECT_EQ(EventLog(), std::vector<std::string>{"no more lives"});
    EventLog().clear();
    Run_Globals.health = 0;
    Call("action_set_health", {Real(-1)});  // was not above 0
    EXPECT_TRUE(EventLog().empty());
    Run_Globals.health = 5;
    Action_SetRelative(true);
    // Relative: 5 + -5 reaches exactly 0, which is enough to run the event.
    Call("action_set_health", {Real(-5)});
    EXPECT_EQ(EventLog(), std::vector<std::string>{"no more health"});
    EXPECT_EQ(Run_Globals.health, 0);
    Action_SetRelative(false);
    // The test actions compare exactly.
    Run_Globals.health = 0.3;
    // 0.1 + 0.2 gives 0.30000000000000004, which is not the stored 0.3, so equality answers 0.
    EXPECT_EQ(Call("action_if_health", {Real(0.1 + 0.2), Real(0)}), 0);
    // The global stands on the left of the comparison: 0.3 < 0.5.
    EXPECT_EQ(Call("action_if_health", {Real(0.5), Real(1)}), 1);
    Run_Globals.score = 7;
    EXPECT_EQ(Call("action_if_score", {Real(6), Real(2)}), 1);
    // 9 is no known code and so tests equality; lives is still 0 from the calls at the start.
    EXPECT_EQ(Call("action_if_life", {Real(0), Real(9)}), 1);
}

TEST_F(Actions, CaptionsAreShownWhenTheirFlagRoundsToOne) {
    Run_Globals.captionSet = false;
    // The arguments are pairs of flag and text for score, lives and health. 1.4 and 0.6 both round
    // to 1.
    Call("action_set_caption", {Real(1.4), Text("Points: "), Real(0.6), Real(0), Real(2), Text("HP ")});
    EXPECT_TRUE(Run_Globals.showScore);
    EXPECT_TRUE(Run_Globals.showLives);
    EXPECT_FALSE(Run_Globals.showHealth);  // 2 is not 1
    EXPECT_STREQ(Run_Globals.captionScore, "Points: ");
    EXPECT_STREQ(Run_Globals.captionLives, "");  // no text: emptied
    // The text is stored even though its flag leaves the health hidden.
    EXPECT_STREQ(Run_Globals.captionHealth, "HP ");
    EXPECT_TRUE(Run_Globals.captionSet);
}

TEST_F(Actions, TestActionsOnDiceAlignmentAndRooms) {
    // A die with one side or fewer must answer 1, so this needs no seed.
    for (double sides : {1.0, 0.5, -3.0}) EXPECT_EQ(Call("action_if_dice", {Real(sides)}), 1) << sides;
    CObjectInstance* self = Instance_Create(OBJ_BASE, 32, 48.0005f);
    // 48.0005 counts as a multiple of 16: the test allows a small error in the position.
    EXPECT_EQ(Call("action_if_aligned", {Real(16), Real(16)}, self), 1);
    // A spacing of 0 or less leaves its axis out. Here x is not tested and y fails, as 48 is no
    // multiple of 20; in the next call only x = 32 counts.
    EXPECT_EQ(Call("action_if_aligned", {Real(0), Real(20)}, self), 0);
    EXPECT_EQ(Call("action_if_aligned", {Real(32), Real(-1)}, self), 1);
    Instance_SetPosition(self, 33, 48);
    EXPECT_EQ(Call("action_if_aligned", {Real(16), Real(0)}, self), 0);
    // The value comes back unchanged, not turned into 0 or 1.
    EXPECT_EQ(Call("action_if", {Real(0.25)}), 0.25);
}

TEST_F(Actions, MouseTestHoldsInTheStepTheButtonIsReleased) {
    // Restarts the input, so that buttons left from another test cannot count as held.
    IO_Shutdown();
    IO_Init();
    IO_StartStep();  // the first step takes the state over
    EXPECT_EQ(Call("action_if_mouse", {Real(0)}), 1);  // no button held
    // Button 1 goes down and up between two steps. The events take effect at the next
    // IO_StartStep, and a press this short must still be seen by one step.
    IO_OnMouseDown(1, 5, 5);
    IO_OnMouseUp(1, 5, 5);
    IO_OnMouseDown(2, 5, 5);
    IO_StartStep();
    EXPECT_EQ(Call("action_if_mouse", {Real(1)}), 1);  // released in this step
    EXPECT_EQ(Call("action_if_mouse", {Real(2)}), 1);  // held
    EXPECT_EQ(Call("action_if_mouse", {Real(3)}), 0);
    EXPECT_EQ(Call("action_if_mouse", {Real(0)}), 0);  // a button is held
    IO_OnMouseUp(2, 5, 5);
    IO_StartStep();
    // The first start delivers the release of button 2, for which the test would still answer 1.
    // Only the second begins a step without that release.
    IO_StartStep();
    EXPECT_EQ(Call("action_if_mouse", {Real(1)}), 0);
    EXPECT_EQ(Call("action_if_mouse", {Real(2)}), 0);
    IO_Shutdown();
}

TEST_F(Actions, SoundsThatDoNotExistAreReportedOnlyByTheLegacySystem) {
    // The option is global. The checks below are EXPECTs, which do not leave the test, so the
    // restoring line at the end is reached.
    bool saved = Options.newAudio;
    Options.newAudio = false;
    Call("action_sound", {Real(3), Real(1)});
    EXPECT_TRUE(Reported("Trying to play non-existing sound."));
    Call("action_end_sound", {Real(3)});
    EXPECT_TRUE(Reported("Trying to stop non-existing sound."));
    EXPECT_EQ(Call("action_if_sound", {Real(3)}), 0);
    Error_Reset();
    Options.newAudio = true;  // a missing sound does nothing there
    Call("action_sound", {Real(3), Real(1)});
    Call("action_end_sound", {Real(3)});
    EXPECT_EQ(Call("action_if_sound", {Real(3)}), 0);
    EXPECT_EQ(Error_Last, nullptr);
    // Replacing checks the resource before the file.
    Call("action_replace_sound", {Real(3), Text("missing.wav")});
    EXPECT_TRUE(Reported("Trying to replace non-existing resource."));
    Options.newAudio = saved;
}

// argument0 + argument1 as a real, or argument2 when it is a text; a
// negative argument0 records an error the way a trapped one is recorded.
ScriptValue* ScrSum(CObjectInstance*, CObjectInstance*, ScriptValue* result, int argc, ScriptValue** args) {
    // The action takes six arguments and passes on the five that follow the script's number.
    EXPECT_EQ(argc, 5);
    if (args[0]->real < 0) {
        Code_ErrorFlag = true;
        // The flag and the text belong together. An old text is freed first, or replacing the
        // pointer would leak it.
        Memory_Free(Code_ErrorText);
        Code_ErrorText = String_Duplicate("scr_sum went wrong");
        return result;
    }
    if (Value_IsString(args[2])) {
        // A copy, because the caller frees the result and the arguments separately.
        Value_Copy(result, args[2]);
    } else {
        // The last argument is part of the sum, so the result also shows that the fifth argument
        // arrives: 1 + 2 + 4 = 7.
        result->real = args[0]->real + args[1]->real + args[4]->real;
    }
    return result;
}

TEST_F(Actions, ExecuteScriptRunsTheScriptWithFiveArguments) {
    const CompiledFunctionEntry entries[] = {{"scr_sum", nullptr, ScrSum}};
    Code_SetCompiledFunctions(entries, 1);
    // The record carries the same name as the compiled entry and is the first one loaded, so it is
    // script 0 in the calls below.
    const ScriptRecord records[] = {{"scr_sum", 0, nullptr}};
    Script_Load(records, 1);
    ASSERT_TRUE(Script_Prepare());
    EXPECT_EQ(Call("action_execute_script", {Real(0), Real(1), Real(2), Real(0), Real(0), Real(4)}), 7);
    int32_t id = BuiltinFunction_Find("action_execute_script");
    // Called by hand to keep the whole result value, whose type and text are checked. The
    // arguments and the result therefore have to be freed here.
    ScriptValue args[6] = {Real(0), Real(1), Real(2), Text("said"), Real(0), Real(0)};
    ScriptValue* pointers[6];
    for (int i = 0; i < 6; i++) pointers[i] = &args[i];
    ScriptValue result{};
    Function_CallBuiltin(id, nullptr, nullptr, &result, 6, pointers);
    EXPECT_TRUE(Value_IsString(&result));
    EXPECT_STREQ(Value_Text(&result), "said");
    Value_Free(&result);
    for (ScriptValue& value : args) Value_Free(&value);
    // The negative argument makes ScrSum record its error, which the action must pass on as a
    // report.
    Call("action_execute_script", {Real(0), Real(-1), Real(0), Real(0), Real(0), Real(0)});
    EXPECT_TRUE(Reported("scr_sum went wrong"));
    // A script that does not exist runs nothing.
    EXPECT_EQ(Call("action_execute_script", {Real(5), Real(1), Real(2), Real(0), Real(0), Real(4)}), 0);
    Script_Free();
    // The entries are local to this test, so they are taken out of use before they go out of
    // scope.
    Code_SetCompiledFunctions(nullptr, 0);
}

TEST_F(Actions, MessagesShowTextsWithLineBreaksAndNumbersInExponentForm) {
    // The messages go to stderr here. Capturing ends before the checks, so that a failing check
    // can print normally.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Call("action_message", {Text("one#two \\# three")}), 1);
    EXPECT_EQ(Call("action_message", {Real(3.5)}), 1);
    EXPECT_EQ(Call("action_if_question", {Text("Sure?")}), 0);  // no dialog can answer yes here
    std::string shown = testing::internal::GetCapturedStderr();
    // A plain # turns into a carriage return, while \# stands for the character itself.
    EXPECT_NE(shown.find("one\rtwo # three\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("3.500000e+00\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Sure?"), std::string::npos) << shown;
}

int64_t FakeNow = 0;
// Each reading moves the time on by 100 microseconds, so a loop that waits by reading the clock
// comes to an end without real waiting.
int64_t FakeClock() { return FakeNow += 100; }
void FakeSleep(int64_t milliseconds) { FakeNow += milliseconds * 1000; }

TEST_F(Actions, SleepWaitsTheMillisecondsInMicroseconds) {
    Timer_SetSource(FakeClock, FakeSleep);
    // Started after the source is replaced, so that the timer counts from the fake clock.
    Timer_Start();
    int64_t start = Timer_Now();
    Call("action_sleep", {Real(2.5), Real(0)});
    int64_t waited = Timer_Now() - start;
    // 2.5 milliseconds are 2500 microseconds; cutting them to 2 would fail here. The upper bound
    // leaves room for the 100 that each clock reading adds.
    EXPECT_GE(waited, 2500);
    EXPECT_LT(waited, 4000);
    start = Timer_Now();
    Call("action_sleep", {Real(std::nan("")), Real(0)});  // no wait, no undefined conversion
    Call("action_sleep", {Real(-5), Real(0)});
    // Two calls that wait for nothing cost only their clock readings, which must stay below one
    // millisecond.
    EXPECT_LT(Timer_Now() - start, 1000);
    Timer_SetSource(nullptr, nullptr);
}

TEST(ActionHealthBar, ColourCodes) {
    struct Case {
        double back, bar;
        bool show;
        uint32_t backColour, minimum, middle, maximum;
    };
    // From 2 to 18 a bar code gives one colour for all three values, the one that back code one
    // lower gives: bar 6 and back 5 are both 128. Bar codes 0 and 1 are the ones with three
    // different colours. A change to one list therefore has to keep this shift in mind.
    const Case cases[] = {
        {0, 0, false, 0, 255, 65535, 65280},
        {1, 1, true, 0, 0, 8421504, 16777215},
        {2, 2, true, 8421504, 0, 0, 0},
        {3, 3, true, 12632256, 8421504, 8421504, 8421504},
        {4, 4, true, 16777215, 12632256, 12632256, 12632256},
        {5, 5, true, 128, 16777215, 16777215, 16777215},
        {6, 6, true, 32768, 128, 128, 128},
        {7, 7, true, 32896, 32768, 32768, 32768},
        {8, 8, true, 8388608, 32896, 32896, 32896},
        {9, 9, true, 8388736, 8388608, 8388608, 8388608},
        {10, 10, true, 8421376, 8388736, 8388736, 8388736},
        {11, 11, true, 255, 8421376, 8421376, 8421376},
        {12, 12, true, 65280, 255, 255, 255},
        {13, 13, true, 65535, 65280, 65280, 65280},
        {14, 14, true, 16711680, 65535, 65535, 65535},
        {15, 15, true, 16711935, 16711680, 16711680, 16711680},
        {16, 16, true, 16776960, 16711935, 16711935, 16711935},
        {17, 17, true, 0, 16776960, 16776960, 16776960},
        {18, 18, true, 0, 0, 0, 0},
        {0.5, 2.5, true, 0, 0, 0, 0},  // not a code: black, shown from 0.5
        {-1, -1, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        HealthBarColours colours = Action_HealthBarColours(c.back, c.bar);
        EXPECT_EQ(colours.showBack, c.show) << c.back;
        EXPECT_EQ(colours.back, c.backColour) << c.back;
        EXPECT_EQ(colours.minimum, c.minimum) << c.bar;
        EXPECT_EQ(colours.middle, c.middle) << c.bar;
        EXPECT_EQ(colours.maximum, c.maximum) << c.bar;
    }
}

// The text of a whole number has no padding. Other reals take a field ten wide with two decimals,
// so 3.50 gets six spaces in front.
TEST(ActionDrawVariable, WholeRealsAsIntegersOthersWithTwoDecimals) {
    char text[64];
    ScriptValue value{};
    value.real = 3;
    Action_VariableText(&value, text, sizeof text);
    EXPECT_STREQ(text, "3");
    value.real = 3.5;
    Action_VariableText(&value, text, sizeof text);
    EXPECT_STREQ(text, "      3.50");
    value.real = -2;
    Action_VariableText(&value, text, sizeof text);
    EXPECT_STREQ(text, "-2");
    // Written out, this number has 301 digits and cannot fit the 64 characters. Only the start is
    // compared, and the text must still end inside the buffer for std::string to read it.
    value.real = 1e300;  // beyond the integers: no undefined conversion
    Action_VariableText(&value, text, sizeof text);
    EXPECT_EQ(std::string(text).substr(0, 4), "1000");
}

// A stand-in xdg-open that writes its arguments, one a line, to a file.
class ActionWebpage : public ActionGame {
protected:
    void SetUp() override {
        ActionGame::SetUp();
        // An array, not a pointer to a literal, because mkdtemp writes the chosen name over the X
        // characters.
        char pattern[] = "/tmp/hollin-actions-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        const char* path = std::getenv("PATH");
        // Copied, since the pointer from getenv need not stay valid once the test calls setenv.
        saved_path_ = path ? path : "";
    }
    void TearDown() override {
        setenv("PATH", saved_path_.c_str(), 1);
        // rmdir removes only an empty directory, so the files go first. Removing one that a test
        // never made fails and is ignored.
        std::remove((directory_ + "/xdg-open").c_str());
        std::remove((directory_ + "/arguments").c_str());
        std::remove((directory_ + "/pwned").c_str());
        rmdir(directory_.c_str());
        ActionGame::TearDown();
    }
    void InstallOpener() {
        std::ofstream script(directory_ + "/xdg-open");
        // The script sets its own PATH, because the one it inherits holds only the test's
        // directory and mv would not be found. It writes to a second name and renames that at the
        // end, so a reader that finds the file finds all of it.
        script << "#!/bin/sh\nPATH=/usr/bin:/bin\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << directory_
               << "/arguments.part\"\nmv \"" << directory_ << "/arguments.part\" \"" << directory_
               << "/arguments\"\n";
        // Closed before it is run: the text must be on file, and Linux refuses to execute a file
        // that is still open for writing.
        script.close();
        chmod((directory_ + "/xdg-open").c_str(), 0755);
    }
    // The opener runs as a separate process, so its file is polled for: at most 500 tries 10
    // milliseconds apart, about five seconds. The text given back after that equals no address and
    // makes the comparison fail.
    std::string WaitForArguments() {
        for (int i = 0; i < 500; i++) {
            std::ifstream in(directory_ + "/arguments");
            if (in) {
                std::stringstream content;
                content << in.rdbuf();
                return content.str();
            }
            usleep(10000);
        }
        return "(none)";
    }
    std::string directory_;
    std::string saved_path_;
};

TEST_F(ActionWebpage, OpensTheAddressAsOneArgumentWithoutAShell) {
    InstallOpener();
    setenv("PATH", directory_.c_str(), 1);
    // The semicolon and the space would split this address if a shell read it. The opener prints
    // one line per argument, so a single line with the whole address shows that it arrived in one
    // piece.
    std::string address = "https://example.org/?a=1;touch " + directory_ + "/pwned";
    Call("action_webpage", {Text(address.c_str())});
    EXPECT_EQ(WaitForArguments(), address + "\n");
    EXPECT_NE(access((directory_ + "/pwned").c_str(), F_OK), 0);
    EXPECT_EQ(Error_Last, nullptr);
}

// PATH holds just the new, empty directory, so the search for xdg-open fails, and that failure has
// to come back to the action as a report.
TEST_F(ActionWebpage, WithoutAnOpenerReportsTheFailure) {
    setenv("PATH", directory_.c_str(), 1);  // nothing installed there
    Call("action_webpage", {Text("https://example.org/")});
    EXPECT_TRUE(Reported("Failed to open the webpage."));
}

}  // namespace
