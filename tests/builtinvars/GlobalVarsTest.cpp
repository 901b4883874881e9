// The global variables: script arguments, the room and its layers and
// views, score, lives and health with their events, the transition kind,
// directories, input, captions, time, the current event and errors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Base/Error_Main.h"
#include "Files/Base/Event_Current.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/LoadSave.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Events.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Script/Script_Main.h"
#include "Files/Support/Support_File.h"
#include "Files/Variable/Variable_BuiltinInit.h"
#include "Platform/MemoryManager.h"
#include "tests/builtinvars/BuiltinVarsFixture.h"

namespace {

using Lines = std::vector<std::string>;

class GlobalVars : public BuiltinVars {};

// The event belongs to the step from above 0 to 0 or below, not to the value itself: 3 to 0 logs
// one line, while 0 to 0 and 0 to -2 log none.
TEST_F(GlobalVars, LivesAndHealthPerformTheirEventsOnlyWhenTheyRunOut) {
    CObjectInstance* a = Instance_Create(OBJ_WATCHER, 0, 0);
    ASSERT_NE(a, nullptr);
    std::string id = "#" + std::to_string(a->id);
    ASSERT_TRUE(Set("lives", 3));
    EXPECT_TRUE(EventLog().empty());
    ASSERT_TRUE(Set("lives", 0));
    EXPECT_EQ(EventLog(), Lines{"no lives " + id});
    ASSERT_TRUE(Set("lives", 0));   // already out: nothing
    ASSERT_TRUE(Set("lives", -2));  // still out: nothing
    EXPECT_EQ(EventLog().size(), 1u);
    ASSERT_TRUE(Set("lives", 2.5));  // rounded, halves to even
    EXPECT_EQ(Get("lives"), 2);

    // Empties the log of the lives event, so that the comparison below sees the health event
    // alone.
    EventLog().clear();
    ASSERT_TRUE(Set("health", 10));
    // Goes from 10 to -5 without ever storing 0, which still counts as running out.
    ASSERT_TRUE(Set("health", -5));
    EXPECT_EQ(EventLog(), Lines{"no health " + id});
    EXPECT_EQ(Get("health"), -5);  // stored unchanged
    ASSERT_TRUE(Set("health", 0.25));
    EXPECT_EQ(Get("health"), 0.25);
    // Rounded like lives, halves to even: 10.5 becomes 10, not 11.
    ASSERT_TRUE(Set("score", 10.5));
    EXPECT_EQ(Get("score"), 10);
}

TEST_F(GlobalVars, TheTransitionKindIsLoggedAndStaysZero) {
    testing::internal::CaptureStdout();
    // The write reports success although the 5 is dropped; the logged line is the only sign of it.
    ASSERT_TRUE(Set("transition_kind", 5));
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn "
                       "SV_TransitionKind() .\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(Get("transition_kind"), 0);
    ASSERT_TRUE(Set("transition_steps", 0));  // at least 1
    EXPECT_EQ(Get("transition_steps"), 1);
}

// A refused speed leaves the old one in force and records an error without stopping the game. An
// accepted one is rounded to a whole number, so 59.5 reads back as 60.
TEST_F(GlobalVars, TheRoomSpeedMustStayAboveZeroAndPersistenceIsAFlag) {
    Run_Room->speed = 30;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Set("room_speed", 0));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Get("room_speed"), 30);
    ASSERT_NE(Error_Last, nullptr);
    EXPECT_NE(std::strstr(Error_Last, "Trying to set the room speed to a value <= 0."), nullptr);
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_NONE);  // not an aborting report
    ASSERT_TRUE(Set("room_speed", 59.5));
    EXPECT_EQ(Get("room_speed"), 60);

    // The flag is not a test for nonzero: -1 gives 0, while 0.6 gives 1.
    ASSERT_TRUE(Set("room_persistent", -1));
    EXPECT_EQ(Get("room_persistent"), 0);
    ASSERT_TRUE(Set("room_persistent", 0.6));
    EXPECT_EQ(Get("room_persistent"), 1);
    ASSERT_TRUE(SetText("room_caption", "Cellar"));
    EXPECT_EQ(GetText("room_caption"), "Cellar");
    EXPECT_EQ(Get("room_width"), 640);

    // Going to a room is a request acted on after the stage.
    ASSERT_TRUE(Set("room", 0.4));
    // 0.4 rounds to room 0, and the request holds that room number itself. Room 0 is therefore a
    // real request, and "no request" has to be compared with ROOM_REQUEST_NONE, not with 0.
    EXPECT_EQ(Run_RoomRequest, 0);
    EXPECT_EQ(Get("room_first"), 0);
    EXPECT_EQ(Get("room_last"), 0);
}

// Valid indexes run from 0 to instance_count - 1, here 0 and 1. Outside them the answer is -4;
// there is no falling back to the first entry as with layers and views.
TEST_F(GlobalVars, InstanceIdWalksTheActiveListFromItsHead) {
    CObjectInstance* low = Instance_Create(OBJ_WATCHER, 0, 0);
    CObjectInstance* high = Instance_Create(OBJ_WATCHER, 0, 0);
    ASSERT_TRUE(low && high);
    EXPECT_EQ(Get("instance_count"), 2);
    EXPECT_EQ(Get("instance_id", nullptr, 0), low->id);
    EXPECT_EQ(Get("instance_id", nullptr, 1), high->id);
    EXPECT_EQ(Get("instance_id", nullptr, 2), -4);   // the index instance_count
    EXPECT_EQ(Get("instance_id", nullptr, -1), -4);
    Instance_Destroy(low);  // still counted until the purge
    EXPECT_EQ(Get("instance_count"), 2);
}

// Indexes 0 to 7 select their own layer or view. Others select number 0 for reading and writing
// alike, so a write to layer 9 changes layer 0 and reads back through 9.
TEST_F(GlobalVars, LayersAndViewsOutsideTheEightSelectTheFirst) {
    ASSERT_TRUE(Set("background_x", 12.5, nullptr, 9));
    EXPECT_EQ(Run_Room->backgrounds[0].x, 12.5f);
    EXPECT_EQ(Get("background_x", nullptr, 9), 12.5);
    ASSERT_TRUE(Set("view_xview", 33.5, nullptr, 8));
    // View positions are whole numbers, so 33.5 becomes 34, whereas the layer's x above keeps its
    // fraction.
    EXPECT_EQ(Run_Room->views[0].viewX, 34);
    EXPECT_EQ(Get("view_xview", nullptr, -3), 34);
    ASSERT_TRUE(Set("view_wport", 320, nullptr, 7));
    EXPECT_EQ(Run_Room->views[7].portWidth, 320);
    ASSERT_TRUE(Set("view_angle", 0.1, nullptr, 2));
    // The angle is stored as a float, so the exact comparison needs 0.1f widened to double; a
    // plain 0.1 would differ.
    EXPECT_EQ(Get("view_angle", nullptr, 2), static_cast<double>(0.1f));
    EXPECT_EQ(Get("view_surface_id", nullptr, 3), -1);
    ASSERT_TRUE(Set("view_visible", 0.6, nullptr, 1));
    EXPECT_EQ(Get("view_visible", nullptr, 1), 1);
    ASSERT_TRUE(Set("background_htiled", 0.4, nullptr, 5));
    EXPECT_EQ(Get("background_htiled", nullptr, 5), 0);
    ASSERT_TRUE(Set("background_color", 255, nullptr));
    EXPECT_EQ(Run_Room->colour, 255u);

    // The size of the background a layer names; 0 when it names none.
    int32_t background = Background_AddEmpty();
    Background_Get(background)->width = 48;
    Background_Get(background)->height = 24;
    ASSERT_TRUE(Set("background_index", background, nullptr, 4));
    EXPECT_EQ(Get("background_width", nullptr, 4), 48);
    EXPECT_EQ(Get("background_height", nullptr, 4), 24);
    EXPECT_EQ(Get("background_width", nullptr, 6), 0);
    Background_Shutdown();

    // Without a current room the variables read 0 and writes change nothing.
    CRoom* room = Run_Room;
    // The pointer is kept aside and put back below, since the room is still needed after this
    // block. Only EXPECT is used in between: a failing ASSERT would return before the room is
    // restored.
    Run_Room = nullptr;
    EXPECT_EQ(Get("view_xview", nullptr, 0), 0);
    EXPECT_TRUE(Set("view_xview", 5, nullptr, 0));
    EXPECT_EQ(Get("instance_count"), 0);
    Run_Room = room;
}

// The arguments and their count are globals, filled by hand here as a running script would find
// them. The test clears both at its end so that no values are left for the next one.
TEST_F(GlobalVars, ArgumentsReadTheRunningScriptsValues) {
    ScriptArguments_Count = 2;
    ScriptValue* first = &ScriptArguments[0];
    // Releases what the entry held before it is overwritten with a fresh value.
    Value_Free(first);
    *first = ScriptValue{};
    first->real = 7;
    EXPECT_EQ(Get("argument", nullptr, 0), 7);
    EXPECT_EQ(Get("argument0"), 7);
    EXPECT_EQ(Get("argument_count"), 2);
    ASSERT_TRUE(Set("argument", 9, nullptr, 20));  // outside 0..15: entry 0
    EXPECT_EQ(ScriptArguments[0].real, 9);
    // Writing is not bound by argument_count: entry 3 is set while the count is 2.
    ASSERT_TRUE(Set("argument3", 4));
    EXPECT_EQ(ScriptArguments[3].real, 4);

    // argument0 with an index reads an element of an array argument.
    ScriptValue element{};
    element.real = 42;
    // Turns argument 1 into an array whose element 2 is 42, so the index given with argument1
    // selects the element, not the argument.
    Value_SetElement(&ScriptArguments[1], &element, 2);
    EXPECT_EQ(Get("argument1", nullptr, 2), 42);

    // Reading past argument_count stops the game with the fatal report.
    testing::internal::CaptureStderr();
    // With a count of 2, index 2 is the first one not provided. The read itself still succeeds and
    // yields a real 0; the stop is made through the room request checked below.
    EXPECT_EQ(Get("argument", nullptr, 2), 0);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(Error_Last, nullptr);
    EXPECT_NE(std::strstr(Error_Last, "illegal access of argument, argument is not provided to script"), nullptr);
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_ABORT);

    Action_Relative = true;
    EXPECT_EQ(Get("argument_relative"), 1);
    Action_Relative = false;
    EXPECT_EQ(Get("argument_relative"), 0);
    ScriptArguments_Count = 0;
    Arguments_Free();
}

TEST_F(GlobalVars, DirectoriesComeFromTheFileLocations) {
    // WorkingDirectory_Init acts once until it is reset, so a directory set earlier would make the
    // calls below do nothing.
    WorkingDirectory_Reset();
    testing::internal::CaptureStdout();
    WorkingDirectory_Init("/games/tarn/game.hgd");
    WorkingDirectory_Init("/elsewhere/other.hgd");  // only the first call acts
    std::string log = testing::internal::GetCapturedStdout();
    // The directory is the game file's path up to and including its last separator. The backslash
    // path further down is cut in the same way.
    EXPECT_EQ(GetText("working_directory"), "/games/tarn/");
    std::string rule(73, '#');
    EXPECT_EQ(log, rule + "\n####!!!!$$$$$$ pwd - /games/tarn/\n" + rule + "\n");
    WorkingDirectory_Reset();
    testing::internal::CaptureStdout();
    WorkingDirectory_Init("C:\\games\\game.hgd");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(GetText("working_directory"), "C:\\games\\");
    LoadSave_SetWorkingDirectory(nullptr);
    WorkingDirectory_Reset();

    char* temp = File_GetTempDirectory();
    EXPECT_EQ(GetText("temp_directory"), temp ? temp : "");
    // The caller owns the returned text and must free it. A null result is expected to read as an
    // empty string.
    Memory_Free(temp);
    std::string program = GetText("program_directory");
    EXPECT_FALSE(program.empty());
    // Unlike working_directory, this one has no slash at its end.
    EXPECT_NE(program.back(), '/');
    EXPECT_EQ(GetText("game_guid"), "");
}

TEST_F(GlobalVars, KeyboardTextsAndCaptions) {
    IO_SetLastChar('q');
    ASSERT_TRUE(SetText("keyboard_lastchar", ""));  // an empty text changes nothing
    EXPECT_EQ(GetText("keyboard_lastchar"), "q");
    ASSERT_TRUE(SetText("keyboard_lastchar", "abc"));
    EXPECT_EQ(GetText("keyboard_lastchar"), "a");
    // The accented letter takes two bytes in UTF-8, and both must survive the write and the read.
    ASSERT_TRUE(SetText("keyboard_string", "h\xC3\xA9llo"));
    EXPECT_EQ(GetText("keyboard_string"), "h\xC3\xA9llo");
    ASSERT_TRUE(Set("keyboard_lastkey", 65.5));
    EXPECT_EQ(Get("keyboard_lastkey"), 66);
    ASSERT_TRUE(Set("mouse_lastbutton", 2));
    EXPECT_EQ(Get("mouse_lastbutton"), 2);
    // The input state is shared by the tests, so the characters, key and button set above are
    // wiped.
    std::memset(&InputState, 0, sizeof InputState);

    EXPECT_EQ(GetText("caption_lives"), "Lives: ");
    ASSERT_TRUE(SetText("caption_lives", "Ships: "));
    EXPECT_EQ(GetText("caption_lives"), "Ships: ");
    ASSERT_TRUE(Set("caption_lives", 3));  // a number holds no text
    EXPECT_EQ(GetText("caption_lives"), "");
    // Cleared first so that each write shows its own effect: setting show_lives leaves the flag
    // alone, setting show_score raises it.
    Run_Globals.captionSet = false;
    ASSERT_TRUE(Set("show_lives", 1));
    EXPECT_FALSE(Run_Globals.captionSet);
    ASSERT_TRUE(Set("show_score", 0));
    EXPECT_EQ(Get("show_score"), 0);
    EXPECT_TRUE(Run_Globals.captionSet);  // kept by a game save
    ASSERT_TRUE(Set("cursor_sprite", 4));
    EXPECT_EQ(Run_Globals.cursorSprite, 4);
}

TEST_F(GlobalVars, TimeEventsAndErrors) {
    // The clock's values change from run to run, so only their bounds are checked: months count
    // from 1, weekdays from 0.
    EXPECT_GE(Get("current_year"), 2024);
    double month = Get("current_month"), weekday = Get("current_weekday");
    EXPECT_TRUE(month >= 1 && month <= 12);
    EXPECT_TRUE(weekday >= 0 && weekday <= 6);
    EXPECT_EQ(Get("secure_mode"), 0);
    EXPECT_EQ(Get("os_type"), 0);
    EXPECT_EQ(Get("os_browser"), -1);
    EXPECT_EQ(Get("browser_width"), 640);  // before the display is made

    // The record is filled by hand, with a different value in each field, so that a variable
    // reading the wrong field would be noticed.
    Event_Current.kind = EVENT_OTHER;
    Event_Current.number = 6;
    Event_Current.objectIndex = 3;
    Event_Current.actionIndex = 2;
    EXPECT_EQ(Get("event_type"), EVENT_OTHER);
    EXPECT_EQ(Get("event_number"), 6);
    EXPECT_EQ(Get("event_object"), 3);
    EXPECT_EQ(Get("event_action"), 2);

    // Here 0.5 already counts as true and 0.4 does not. Rounding halves to even, as lives does,
    // would have turned 0.5 into 0.
    ASSERT_TRUE(Set("error_occurred", 0.5));
    EXPECT_EQ(Get("error_occurred"), 1);
    ASSERT_TRUE(Set("error_occurred", 0.4));
    EXPECT_EQ(Get("error_occurred"), 0);
    ASSERT_TRUE(SetText("error_last", "broken"));
    EXPECT_EQ(GetText("error_last"), "broken");
    ASSERT_TRUE(Set("error_last", 1));  // a value without text clears it
    // Clearing leaves a null pointer, not an empty text, yet the variable still reads as "".
    EXPECT_EQ(Error_Last, nullptr);
    EXPECT_EQ(GetText("error_last"), "");
}

}  // namespace
