// The debug window's model: value texts, watches, panes, their rows and
// placement, the messages pane, the keys and the wheel, and "Debug.ini".
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Base/IniFile.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Debug/Debug_ToolImages.h"
#include "Files/Debug/Debug_Window.h"
#include "Files/Debug/Profiler_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Run/Run_State.h"
#include "Files/Variable/Value.h"
#include "Files/Variable/Variable_Main.h"
#include "Linux/Dialog_HostM.h"
#include "tests/compiler/CompilerSupport.h"
#include "tests/files/FileTestArea.h"

namespace {

// Checks the debug window through its model: the tests send commands, keys and wheel turns and
// then read the rows, panes and watches of the DebugForm behind it. The fixture runs a game in
// debug mode in an empty room and puts a scripted host in place of real dialogs, which hands out
// prepared answers and records what was shown. Values of the game reach the rows on
// DebugWindow_Refresh, so a test changes the game, refreshes and then compares. Value texts, menu
// letters and tool pictures are checked without the fixture, as they need no form.
ScriptValue Real(double real) {
    ScriptValue value{};
    value.real = real;
    return value;
}

// The decimals grow in steps of two, from none to ten, until the text holds the value. 0.125 would
// lose a digit at two decimals and gets four; 1.5e-8 needs nine and so gets ten. Pi fits none of
// them and is rounded at the tenth.
TEST(DebugValueText, RealsTakeTheShortestFormThatHoldsThem) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {3.0, "3"},          {0.5, "0.50"},       {0.125, "0.1250"},       {-2.25, "-2.25"},
        {1e-6, "0.000001"},  {2e-8, "0.00000002"}, {1.5e-8, "0.0000000150"}, {M_PI, "3.1415926536"}, {-7, "-7"},
        {2147483647.0, "2147483647"},
    };
    for (const auto& c : cases) {
        ScriptValue value = Real(c.value);
        EXPECT_EQ(Value_ToDebugText(&value), c.text) << c.value;
    }
    // Beyond the 32-bit range no short form fits; the long one is whole.
    ScriptValue huge = Real(1e300);
    std::string text = Value_ToDebugText(&huge);
    EXPECT_EQ(text.size(), 301u + 11u) << "300 zeros after the 1, a point and ten decimals";
    EXPECT_EQ(text.substr(0, 2), "10");
    ScriptValue string{};
    string.kind = VALUE_STRING;
    // A string value may carry no text at all; it has to show as empty and not be read through the
    // null pointer.
    string.text = nullptr;
    EXPECT_EQ(Value_ToDebugText(&string), "");
}

// The member `form` is only a copy of the global DebugWindow. It goes stale when a test ends the
// game, so such a test has to fetch it again after the next start.
class DebugWindowModel : public CompilerFixture {
protected:
    void SetUp() override {
        CompilerFixture::SetUp();
        UseEmptyRoom();
        Startup_Settings.debugMode = true;
        Run_Running = true;
        Run_Paused = false;
        // The host is set before the window starts, so even a dialog raised during the start would
        // go to the script.
        Dialog_SetHost(&dialogs);
        DebugWindow_StartGame();
        ASSERT_NE(DebugWindow, nullptr);
        form = DebugWindow;
    }
    void TearDown() override {
        // A test that ended the game itself may have left no window, so the global is asked here
        // and not `form`.
        if (DebugWindow) {
            DebugWindow_Close();
            DebugWindow_Delete();
        }
        Dialog_SetHost(nullptr);
        // These globals outlive the fixture and would carry a running debug game over into the
        // next test.
        Startup_Settings.debugMode = false;
        Run_Running = false;
        Run_Paused = false;
        Error_Trap = false;
        CompilerFixture::TearDown();
    }
    // A missing row makes at() throw, which fails the test instead of reading past the end of the
    // list.
    std::string Value(int row) const { return form->watchValues.rows.at(static_cast<size_t>(row)); }
    DebugPane& Pane(int i) const { return form->panes[i]; }

    FileTestArea area;
    ScriptedDialogHost dialogs;
    DebugForm* form = nullptr;
};

TEST_F(DebugWindowModel, WatchesEvaluateEveryRefreshWithoutErrorDialogs) {
    // The player stands at 40 so that a plain x, read from the watch instance, can be told from
    // the player's own x.
    CObjectInstance* player = Instance_Create(OBJ_PLAYER, 40, 8);
    DebugWindow_AddWatch("x");
    DebugWindow_AddWatch("2*3");
    DebugWindow_AddWatch("2*");
    DebugWindow_AddWatch(("(" + std::to_string(player->id) + ").x").c_str());
    // The second round shows that the broken expression spoils neither the other watches nor the
    // next refresh.
    for (int step = 0; step < 2; step++) {
        DebugWindow_Refresh();
        EXPECT_EQ(Value(0), "0") << "the watch instance stands at 0, 0";
        EXPECT_EQ(Value(1), "6");
        EXPECT_EQ(Value(2), "Unable to evaluate");
        EXPECT_EQ(Value(3), "40");
    }
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(Error_Trap);
    EXPECT_TRUE(form->shown);
    // The count is 1 for the player alone; the watch instance is left out.
    EXPECT_EQ(DebugForm_Label(form, DEBUG_LABEL_INSTANCES), "inst: 1");
}

TEST_F(DebugWindowModel, WatchCommandsAskAndTheKeysAndWheelMoveTheSelection) {
    // The fourth question is cancelled and adds no watch, which leaves three.
    dialogs.answers = {"a", "b", "c", "<cancel>"};
    for (int i = 0; i < 4; i++) DebugWindow_Command(DEBUG_CMD_ADD_WATCH);
    ASSERT_EQ(form->watches.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].caption, "Provide an expression");

    form->watchExpressions.Select(0);
    DebugWindowEvent wheel;
    wheel.focus = DebugFocus::WatchList;
    wheel.wheel = 1;  // away from the player: down
    // From row 0 the selection goes to 1 and 2, and the last two turns change nothing. The list of
    // values follows, so an expression and its value stay marked together.
    for (int i = 0; i < 4; i++) DebugWindow_OnMessage(wheel);
    EXPECT_EQ(form->watchExpressions.Selection(), 2) << "stays at the last row";
    EXPECT_EQ(form->watchValues.Selection(), 2);

    dialogs.answers = {"changed"};
    DebugWindow_Command(DEBUG_CMD_CHANGE_WATCH);
    EXPECT_EQ(dialogs.shown.back().caption, "Provide an expression.");
    EXPECT_EQ(dialogs.shown.back().buttons.at(0), "c") << "the current expression is the default";
    EXPECT_EQ(form->watches[2].expression, "changed");

    DebugWindowEvent del;
    del.kind = DebugEventKind::KeyDown;
    del.focus = DebugFocus::WatchList;
    // 46 is the key code of Delete.
    del.key = 46;
    form->watchExpressions.Select(0);
    DebugWindow_OnMessage(del);
    // A held key goes on sending KeyDown with repeat set. Of the three watches only the first
    // press takes one; the next goes after a KeyUp and a fresh press.
    del.repeat = true;
    DebugWindow_OnMessage(del);
    DebugWindow_OnMessage(del);
    EXPECT_EQ(form->watches.size(), 2u) << "holding Delete deletes one watch";
    del.kind = DebugEventKind::KeyUp;
    DebugWindow_OnMessage(del);
    del.kind = DebugEventKind::KeyDown;
    del.repeat = false;
    // Selected again so that the fresh press has a row to delete, whatever the first deletion left
    // selected.
    form->watchExpressions.Select(0);
    DebugWindow_OnMessage(del);
    EXPECT_EQ(form->watches.size(), 1u);

    DebugWindow_Command(DEBUG_CMD_CLEAR_WATCHES);
    EXPECT_TRUE(form->watches.empty());
    EXPECT_EQ(form->watchExpressions.Count(), 0);
}

// The letter comes back in upper case, or as 0 if there is none. A doubled ampersand shows as one
// and marks nothing, and one at the very end marks nothing and is dropped.
TEST(DebugMenuText, TheAmpersandMarksTheLetterAndIsNotShown) {
    const struct {
        const char* text;
        char letter;
        const char* label;
    } cases[] = {
        {"&Run", 'R', "Run"}, {"R&estart", 'E', "Restart"}, {"Stop", 0, "Stop"},
        {"Show &Global Variables", 'G', "Show Global Variables"}, {"a&&b", 0, "a&b"}, {"x&", 0, "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DebugMenu_Mnemonic(c.text), c.letter) << c.text;
        EXPECT_EQ(DebugMenu_Label(c.text), c.label) << c.text;
    }
    // Within the bar and within each menu no two letters are alike.
    std::string titles;
    // Two items with the same letter would leave one of them out of the keyboard's reach. The
    // letters are collected anew for each menu, because only one menu is open at a time.
    for (const DebugMenu& menu : DEBUG_MENUS) {
        titles += DebugMenu_Mnemonic(menu.title);
        std::string letters;
        for (int32_t i = 0; i < menu.count; i++) {
            char letter = DebugMenu_Mnemonic(menu.items[i].text);
            if (letter == 0) continue;
            EXPECT_EQ(letters.find(letter), std::string::npos) << menu.title << " " << menu.items[i].text;
            letters += letter;
        }
    }
    // The order matters too, as openMenu counts in it: 0 is the menu of R, 1 that of W and 2 that
    // of T, and -1 means that none is open.
    EXPECT_EQ(titles, "RWT");
}

TEST_F(DebugWindowModel, MenuLettersOpenTheMenusAndRunTheirItems) {
    struct Key {
        int32_t key;
        bool alt;
    };
    // The conditions capture by reference, so they see the state after the keys were sent and not
    // the state in which this table was built.
    const struct {
        const char* what;
        std::vector<Key> keys;
        std::function<bool()> happened;
    } cases[] = {
        {"Alt+T, G shows the globals", {{'T', true}, {'G', false}}, [&] { return Pane(0).visible; }},
        {"Alt+T, I shows the instances", {{'T', true}, {'I', false}}, [&] { return Pane(1).visible; }},
        {"Alt+T, M shows the messages", {{'T', true}, {'M', false}}, [&] { return Pane(2).visible; }},
        {"Alt+R, P pauses", {{'R', true}, {'P', false}}, [&] { return Run_Paused; }},
        {"Alt+W, A asks for a watch", {{'W', true}, {'A', false}}, [&] { return dialogs.shown.size() == 1; }},
        {"the item's letter may come with Alt", {{'T', true}, {'G', true}}, [&] { return Pane(0).visible; }},
        {"Alt and another menu's letter switch menus", {{'R', true}, {'T', true}, {'G', false}},
         [&] { return Pane(0).visible && !Run_Paused; }},
        {"Escape closes the menu", {{'T', true}, {27, false}, {'G', false}},
         [&] { return !Pane(0).visible && form->openMenu == -1; }},
        {"a letter without an open menu runs nothing", {{'G', false}, {'P', false}},
         [&] { return !Pane(0).visible && !Run_Paused; }},
        {"a letter no item has leaves the menu open", {{'T', true}, {'Q', false}},
         [&] { return form->openMenu == 2; }},
    };
    for (const auto& c : cases) {
        // Panes, pause, open menu and dialogs are put back before each case; left as they were, an
        // earlier case could make a later condition true or false on its own.
        for (DebugPane& pane : form->panes) DebugPane_Hide(&pane);
        Run_Paused = false;
        form->openMenu = -1;
        dialogs.shown.clear();
        // Only the watch case asks a question, and cancelling it keeps the list of watches empty
        // for the check after the loop.
        dialogs.answers = {"<cancel>"};
        for (const Key& k : c.keys) {
            DebugWindowEvent key;
            key.kind = DebugEventKind::KeyDown;
            key.focus = DebugFocus::WatchList;
            key.key = k.key;
            key.alt = k.alt;
            DebugWindow_OnMessage(key);
        }
        EXPECT_TRUE(c.happened()) << c.what;
    }
    Run_Paused = false;

    // While a menu is open it takes the keys: Delete deletes no watch.
    DebugWindow_AddWatch("x");
    form->watchExpressions.Select(0);
    // The menu is opened by its index, without Alt+W, so Delete is the only key the form gets.
    form->openMenu = 1;
    DebugWindowEvent del;
    del.kind = DebugEventKind::KeyDown;
    del.focus = DebugFocus::WatchList;
    del.key = 46;
    DebugWindow_OnMessage(del);
    EXPECT_EQ(form->watches.size(), 1u);
}

TEST_F(DebugWindowModel, EnterAndEscapeCloseThePaneThatHasTheFocus) {
    // 13 is Enter and 27 is Escape. In the second round the globals pane is still open from the
    // first, so the command has to show a pane and not toggle it.
    for (int32_t key : {13, 27}) {
        DebugWindow_Command(DEBUG_CMD_SHOW_GLOBALS);
        DebugWindow_Command(DEBUG_CMD_SHOW_INSTANCES);
        DebugWindowEvent press;
        press.kind = DebugEventKind::KeyDown;
        press.focus = DebugFocus::Pane;
        press.pane = DEBUG_PANE_INSTANCES;
        press.key = key;
        DebugWindow_OnMessage(press);
        EXPECT_FALSE(Pane(DEBUG_PANE_INSTANCES).visible) << key;
        EXPECT_TRUE(Pane(DEBUG_PANE_GLOBALS).visible) << "only the pane with the focus closes";
        // The same key is sent again with only the focus changed, so the focus alone decides
        // whether a pane closes.
        press.focus = DebugFocus::WatchList;
        DebugWindow_OnMessage(press);
        EXPECT_TRUE(Pane(DEBUG_PANE_GLOBALS).visible) << "in the form the key closes nothing";
    }
}

TEST_F(DebugWindowModel, PanesCascadeScrollAndKeepTheirSelectionInRange) {
    DebugWindow_Command(DEBUG_CMD_SHOW_GLOBALS);
    DebugWindow_Command(DEBUG_CMD_SHOW_INSTANCES);
    // A pane opens 8 pixels further right and 32 further down than the one before it, counted from
    // the form's corner: pane 0 at (8, 32) and pane 1 at (16, 64).
    EXPECT_EQ(Pane(0).windowRect.left - form->formRect.left, 8);
    EXPECT_EQ(Pane(0).windowRect.top - form->formRect.top, 32);
    EXPECT_EQ(Pane(1).windowRect.left - form->formRect.left, 16);
    EXPECT_EQ(Pane(1).windowRect.top - form->formRect.top, 64);

    DebugPane& pane = Pane(1);
    for (int i = 0; i < 40; i++) DebugList_SetRow(&pane.lists[0], i, std::to_string(i));
    pane.windowRect.bottom = pane.windowRect.top + 10 * DEBUG_ROW_HEIGHT;
    // The layout runs after the height was changed, because the page size depends on it: ten rows
    // here.
    DebugPane_Layout(&pane);
    // The codes are those of Win32 scroll bars: 0 and 1 move a line up and down, 2 and 3 a page, 6
    // and 7 go to the top and the bottom. With pages of ten rows the position runs from 2 to 12, a
    // line up to 11, a page up to 1, and the next page up stops at 0.
    const struct {
        int code;
        int position;
    } steps[] = {{1, 1}, {1, 2}, {3, 12}, {0, 11}, {2, 1}, {2, 0}, {0, 0}, {7, 33}, {1, 33}, {6, 0}};
    for (const auto& s : steps) {
        DebugPane_Scroll(&pane, s.code);
        EXPECT_EQ(pane.scrollPosition, s.position) << "code " << s.code;
        EXPECT_EQ(pane.scrollOffset, -s.position * DEBUG_ROW_HEIGHT);
    }
    // The largest position is 33, and 33 + 10 - 1 = 42, so the last page ends exactly where the
    // range does.
    EXPECT_EQ(DebugPane_ScrollMaximum(&pane) + pane.pageRows - 1, 42) << "the range is 0 to rows + 2";

    DebugWindowEvent wheel;
    wheel.focus = DebugFocus::Pane;
    wheel.pane = 1;
    // The same turn moves the selection of the watch list down, so the two directions must not be
    // exchanged.
    wheel.wheel = 1;  // away from the player: up
    DebugPane_SelectRow(&pane, 1);
    DebugWindow_OnMessage(wheel);
    DebugWindow_OnMessage(wheel);
    EXPECT_EQ(pane.lists[0].Selection(), 0) << "stays at the first row";
    DebugPane_SelectRow(&pane, 39);
    wheel.wheel = -1;
    DebugWindow_OnMessage(wheel);
    EXPECT_EQ(pane.lists[0].Selection(), 39) << "stays at the last row";
}

TEST_F(DebugWindowModel, MessagesComeNewestFirstAndCopyAsLines) {
    DebugWindow_Command(DEBUG_CMD_SHOW_MESSAGES);
    // A new message goes in at row 0, so copied text runs from the newest to the oldest, and the
    // last line ends in a newline as well.
    for (const char* line : {"one", "two", "three"}) DebugWindow_Print(line);
    DebugPane& messages = Pane(DEBUG_PANE_MESSAGES);
    ASSERT_EQ(messages.lists[0].Count(), 3);
    EXPECT_EQ(messages.lists[0].rows[0], "three");

    DebugWindowEvent copy;
    copy.kind = DebugEventKind::KeyDown;
    copy.focus = DebugFocus::Pane;
    copy.pane = DEBUG_PANE_MESSAGES;
    copy.key = 'C';
    copy.ctrl = true;
    DebugWindow_OnMessage(copy);
    EXPECT_EQ(dialogs.clipboard, "three\ntwo\none\n") << "nothing selected: every message";

    // The wheel never takes the selection past the last message.
    messages.lists[0].SetSelected(2, true);
    // In this pane a wheel of 1 moves down, as in the watch list. Row 2 is the last of three and
    // stays selected; -1 then goes up to row 1, the one row that the next copy takes.
    DebugPane_Wheel(&messages, 1);
    EXPECT_EQ(messages.lists[0].Selection(), 2);
    DebugPane_Wheel(&messages, -1);
    EXPECT_EQ(messages.lists[0].Selection(), 1);
    DebugWindow_OnMessage(copy);
    EXPECT_EQ(dialogs.clipboard, "two\n");
}

TEST_F(DebugWindowModel, InstancePanesFollowTheirInstancesAndRefreshOnlyWhatChanged) {
    std::vector<CObjectInstance*> players;
    for (int i = 0; i < 7; i++) players.push_back(Instance_Create(OBJ_PLAYER, 10.0f * i, 0));
    CObjectInstance* wall = Instance_Create(OBJ_WALL, 0, 0);

    EXPECT_FALSE(DebugWindow_OpenInstance("0", nullptr)) << "0 is no instance";
    // An object's name finds an instance as its id does, and the title shows both.
    EXPECT_TRUE(DebugWindow_OpenInstance("obj_wall", nullptr));
    EXPECT_EQ(Pane(3).instanceId, wall->id);
    EXPECT_EQ(Pane(3).title, "Instance Var: obj_wall (" + std::to_string(wall->id) + ")");
    EXPECT_TRUE(DebugWindow_OpenInstance(std::to_string(wall->id).c_str(), nullptr));
    EXPECT_TRUE(Pane(4).visible == false) << "the pane already showing it is taken again";
    // Panes 3 to 8 hold instances. The wall has pane 3 and the first five players take 4 to 8, so
    // the sixth player finds none free.
    for (int i = 0; i < 6; i++) DebugWindow_OpenInstance(std::to_string(players[i]->id).c_str(), nullptr);
    EXPECT_EQ(Pane(8).instanceId, players[5]->id) << "a seventh instance replaces the one in pane 8";

    DebugWindow_Refresh();
    DebugPane& locals = Pane(3);
    ASSERT_GE(locals.lists[0].Count(), 49);
    EXPECT_EQ(locals.lists[0].rows[0], "x");
    // The counts tell whether rows were taken out and put in again. Comparing the texts would not
    // show that, since a rewritten row reads the same.
    int64_t inserts = locals.lists[1].inserts, deletes = locals.lists[1].deletes;
    DebugWindow_Refresh();
    EXPECT_EQ(locals.lists[1].inserts, inserts) << "unchanged values touch no row";
    EXPECT_EQ(locals.lists[1].deletes, deletes);

    // Double-clicking x adds the watch of that instance's x.
    DebugPane_DoubleClick(form, &locals, 0);
    ASSERT_FALSE(form->watches.empty());
    EXPECT_EQ(form->watches.back().expression, "(" + std::to_string(wall->id) + ").x");

    // Only the rows go with the instance; the title still tells which one the pane was showing.
    std::string title = locals.title;
    Instance_Destroy(wall);
    DebugWindow_Refresh();
    EXPECT_EQ(locals.lists[0].Count(), 0) << "a destroyed instance's pane empties";
    EXPECT_EQ(locals.title, title);

    DebugWindow_Command(DEBUG_CMD_SHOW_INSTANCES);
    DebugWindow_Refresh();
    // Seven players are left after the wall is gone. The list counts instances in the game and not
    // those that have a pane.
    EXPECT_EQ(Pane(1).lists[0].Count(), 7);
    EXPECT_EQ(Pane(1).lists[1].rows[0], "obj_player");
    EXPECT_EQ(Pane(1).lists[2].rows[0], "<undefined>");
}

// A game compiled to C++ keeps its variables in numbered slots: the panes
// and the watches reach them by their names.
TEST_F(DebugWindowModel, CompiledGameVariablesShowByNameInPanesAndWatches) {
    // Slots are numbered in the order of these names: ammo is 0 and hp is 1 in an instance, and
    // level is 0 among the globals. The names are given before the player is created, and it must
    // then come with slots.
    NameSlots({"ammo", "hp"}, {"level"});
    CObjectInstance* player = Instance_Create(OBJ_PLAYER, 0, 0);
    ASSERT_TRUE(player->slots);
    player->slots[0] = Real(3);
    player->slots[1] = Real(12);
    GlobalSlots[0] = Real(0.5);
    std::string id = std::to_string(player->id);

    DebugWindow_Command(DEBUG_CMD_SHOW_GLOBALS);
    ASSERT_TRUE(DebugWindow_OpenInstance(id.c_str(), nullptr));
    DebugWindow_AddWatch(("(" + id + ").hp").c_str());
    DebugWindow_AddWatch("global.level");
    DebugWindow_Refresh();

    const DebugPane& globals = Pane(DEBUG_PANE_GLOBALS);
    ASSERT_EQ(globals.lists[0].Count(), 25) << "the 24 built-ins, then the game's global";
    EXPECT_EQ(globals.lists[0].rows[24], "level");
    EXPECT_EQ(globals.lists[1].rows[24], "0.50");
    DebugPane& locals = Pane(DEBUG_PANE_LOCALS_FIRST);
    // The built-ins fill rows 0 to 48, so slot n stands in row 49 + n and hp, slot 1, in row 50.
    ASSERT_EQ(locals.lists[0].Count(), 51) << "the 49 built-ins, then the slots in order";
    EXPECT_EQ(locals.lists[0].rows[49], "ammo");
    EXPECT_EQ(locals.lists[1].rows[49], "3");
    EXPECT_EQ(locals.lists[0].rows[50], "hp");
    EXPECT_EQ(locals.lists[1].rows[50], "12");
    EXPECT_EQ(Value(0), "12");
    EXPECT_EQ(Value(1), "0.50");

    // A value written straight into the slot has to show after one refresh, with no call that
    // announces the change.
    player->slots[1] = Real(11);
    DebugWindow_Refresh();
    EXPECT_EQ(locals.lists[1].rows[50], "11");
    // The row of a slot gives the same form of expression as a built-in's row, the id in brackets
    // and then the name, and it must evaluate like one.
    DebugPane_DoubleClick(form, &locals, 50);
    EXPECT_EQ(form->watches.back().expression, "(" + id + ").hp");
    DebugWindow_Refresh();
    EXPECT_EQ(form->watches.back().value, "11");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DebugWindowModel, DebugIniKeepsWatchesAndPanesBetweenRuns) {
    DebugWindow_Refresh();  // the first refresh reads the (missing) settings
    // The settings have been read by now, so nothing loaded later can join or replace the two
    // watches added here.
    DebugWindow_AddWatch("2*3");
    DebugWindow_AddWatch("x");
    DebugWindow_Command(DEBUG_CMD_SHOW_INSTANCES);
    DebugRect placed = Pane(1).windowRect;
    // Ending the game writes Debug.ini and removes the window, so `form` must not be used until it
    // is fetched again below.
    DebugWindow_EndGame();
    ASSERT_EQ(DebugWindow, nullptr);

    // The file is also read apart from the window, which holds its section and key names fixed; a
    // round trip alone would pass with any names.
    IniFile ini;
    ini.OpenFromString(area.Get(area.save + "Debug.ini").c_str());
    const struct {
        const char* section;
        const char* key;
        std::string value;
    } expected[] = {
        {"DebugForm", "NumWatches", "2"},
        {"DebugForm", "Watch0", "2*3"},
        {"DebugForm", "Watch1", "x"},
        {"InstancesWindow", "Visible", "true"},
        {"InstancesWindow", "InstanceID", "0"},
        {"InstancesWindow", "left", std::to_string(placed.left)},
        {"InstancesWindow", "bottom", std::to_string(placed.bottom)},
        {"GlobalsWindow", "Visible", "false"},
        {"LocalsWindow3", "Visible", "false"},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(ini.ReadString(e.section, e.key, "<missing>"), e.value) << e.section << " " << e.key;
    }
    EXPECT_EQ(ini.FindKey("GlobalsWindow", "left"), nullptr) << "hidden panes keep no placement";
    // Only the presence of this key is checked, not its value.
    EXPECT_NE(ini.FindKey("DebugForm", "FPSVisible"), nullptr);

    DebugWindow_StartGame();
    form = DebugWindow;
    // The settings come in with the first refresh and not with the start, so the watches are
    // counted only after it.
    DebugWindow_Refresh();
    ASSERT_EQ(form->watches.size(), 2u);
    EXPECT_EQ(form->watches[1].expression, "x");
    EXPECT_TRUE(Pane(1).visible);
    EXPECT_EQ(Pane(1).windowRect.left, placed.left);
    EXPECT_EQ(Pane(1).windowRect.bottom, placed.bottom);
    EXPECT_FALSE(Pane(0).visible);
}

TEST_F(DebugWindowModel, TheFpsBoxAndTheSettingFlipTheOverlay) {
    uint32_t before = DebugOverlay_Flags;
    // The flag is switched on without the box knowing. The command flips the box and makes the
    // flag follow it, so the flag stays set; flipping the flag itself would have cleared it.
    DebugOverlay_Flags |= OVERLAY_SHOW_FPS;
    DebugWindow_Command(DEBUG_CMD_DISPLAY_FPS);
    EXPECT_EQ(DebugOverlay_Flags & OVERLAY_SHOW_FPS, OVERLAY_SHOW_FPS) << "the box was unchecked: now on";
    DebugWindow_Command(DEBUG_CMD_DISPLAY_FPS);
    EXPECT_EQ(DebugOverlay_Flags & OVERLAY_SHOW_FPS, 0u);
    // The flags are global and outlive the test, so the earlier ones are put back.
    DebugOverlay_Flags = before;
}

}  // namespace

// Every tool-bar button has a picture of its own, and so has the form.
TEST(DebugToolImages, EachButtonAndTheFormHaveAPictureOfTheirOwn) {
    std::vector<std::vector<uint32_t>> images;
    for (int image = 0; image < DEBUG_TOOL_IMAGE_COUNT; image++) {
        std::vector<uint32_t> pixels;
        int ink = 0;
        for (int y = 0; y < DEBUG_TOOL_IMAGE_HEIGHT; y++) {
            for (int x = 0; x < DEBUG_TOOL_IMAGE_WIDTH; x++) {
                pixels.push_back(DebugToolImage_Pixel(image, x, y));
                // A pixel counts as drawn if it is not 0, the value that positions outside a
                // picture give as well. More than ten such pixels rule out an empty picture.
                if (pixels.back()) ink++;
            }
        }
        EXPECT_GT(ink, 10) << image;
        // The picture is compared before it joins the list, or it would meet itself. Looking only
        // at earlier pictures is enough, as each pair is still met once.
        for (size_t k = 0; k < images.size(); k++) EXPECT_NE(images[k], pixels) << image << " and " << k;
        images.push_back(pixels);
    }
    // One value out of range at a time: the image, then x, then a negative y. Each has to give 0,
    // so a caller may ask beyond the edges.
    EXPECT_EQ(DebugToolImage_Pixel(DEBUG_TOOL_IMAGE_COUNT, 0, 0), 0u);
    EXPECT_EQ(DebugToolImage_Pixel(0, DEBUG_TOOL_IMAGE_WIDTH, 0), 0u);
    EXPECT_EQ(DebugToolImage_Pixel(0, 0, -1), 0u);
    int icon = 0;
    for (int y = 0; y < DEBUG_ICON_SIZE; y++) {
        for (int x = 0; x < DEBUG_ICON_SIZE; x++) icon += DebugIcon_Pixel(x, y) != 0;
    }
    EXPECT_GT(icon, 10);
    // The form's icon follows the same rule: x may run from 0 to DEBUG_ICON_SIZE - 1, and the next
    // one gives 0.
    EXPECT_EQ(DebugIcon_Pixel(DEBUG_ICON_SIZE, 0), 0u);
}
