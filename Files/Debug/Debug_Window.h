// The runner's debug window (debug mode only): a form with the frame
// counters, the instance under the mouse and the watch list, and ten pane
// slots (globals, instances, messages, six instance-variable panes, one
// unused), remembered between runs in "Debug.ini". This is the window's
// model: what it shows, in which rows, where its panes stand and how it
// answers commands, keys and the mouse wheel. A view (Linux/Debug_WindowM)
// draws it and feeds it events; without one it works all the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptValue;
class CObjectInstance;
class IniFile;

// One list control: its rows, their item data (the row number) and the
// selected rows. Rows are rewritten only where their text changed.
struct DebugList {
    int32_t id = 0;
    std::vector<std::string> rows;
    std::vector<int32_t> itemData;
    std::vector<bool> selected;
    bool multiSelection = false;
    int64_t inserts = 0, deletes = 0;  // row changes, for tests and the view

    int32_t Count() const { return static_cast<int32_t>(rows.size()); }
    // The first selected row, or -1.
    int32_t Selection() const;
    void Select(int32_t row);  // single selection: only that row (-1: none)
    void SetSelected(int32_t row, bool on);
    void InsertRow(int32_t row, const std::string& text);
    void DeleteRow(int32_t row);
};

// Replaces the text of a row only when it differs (or adds it as the last).
void DebugList_SetRow(DebugList* list, int32_t row, const std::string& text);
// Deletes the rows from `count` on, from the bottom up.
void DebugList_Truncate(DebugList* list, int32_t count);

struct DebugRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

constexpr int32_t DEBUG_PANE_COUNT = 10;
constexpr int32_t DEBUG_PANE_GLOBALS = 0;
constexpr int32_t DEBUG_PANE_INSTANCES = 1;
constexpr int32_t DEBUG_PANE_MESSAGES = 2;
constexpr int32_t DEBUG_PANE_LOCALS_FIRST = 3;
constexpr int32_t DEBUG_PANE_LOCALS_LAST = 8;
// Pixels of one list row.
constexpr int32_t DEBUG_ROW_HEIGHT = 16;

struct DebugPane {
    DebugRect placement;     // the normal position read from "Debug.ini"; zero when none
    DebugRect windowRect;    // where the pane's window stands now
    int32_t listCount = 0;
    DebugList lists[3];      // the first leads scrolling and selection
    std::string section;     // its section in "Debug.ini"
    std::string title;
    bool window = false;     // the pane's window exists
    int32_t scrollPosition = 0;  // rows scrolled
    int32_t scrollOffset = 0;    // pixels: -scrollPosition * row height
    int32_t pageRows = 0;
    int32_t instanceId = 0;  // locals panes: the instance shown, -1 for none
    int32_t selectedRow = 0;
    bool visible = false;
    bool needsLayout = false;
    bool multiSelection = false;
};

struct DebugWatch {
    std::string expression;
    std::string value;
    bool evaluated = false;
};

// Label ids of the form.
constexpr int32_t DEBUG_LABEL_ROOM_SPEED = 1062;
constexpr int32_t DEBUG_LABEL_FPS = 1080;
constexpr int32_t DEBUG_LABEL_MOUSE_ID = 1064;
constexpr int32_t DEBUG_LABEL_INSTANCES = 1063;
constexpr int32_t DEBUG_LABEL_TEXTURE_SWAPS = 1083;
constexpr int32_t DEBUG_LABEL_VERTEX_BATCHES = 1082;

// Commands of the menu and the tool bar.
enum DebugFormCommand : int32_t {
    DEBUG_CMD_RUN = 32771,
    DEBUG_CMD_PAUSE = 32772,
    DEBUG_CMD_STEP = 32773,
    DEBUG_CMD_RESTART = 32774,
    DEBUG_CMD_STOP = 32775,
    DEBUG_CMD_ADD_WATCH = 32776,
    DEBUG_CMD_DELETE_WATCH = 32777,
    DEBUG_CMD_CLEAR_WATCHES = 32778,
    DEBUG_CMD_CHANGE_WATCH = 32779,
    DEBUG_CMD_SHOW_GLOBALS = 32786,
    DEBUG_CMD_SHOW_INSTANCE_VARIABLES = 32787,
    DEBUG_CMD_SHOW_INSTANCES = 32788,
    DEBUG_CMD_SHOW_MESSAGES = 32789,
    DEBUG_CMD_DISPLAY_FPS = 1081,
};

// The form's menu bar: three menus of items, each title and most items
// with a letter marked by '&' that chooses it from the keyboard (Alt and the
// letter open a menu; the letter of an item runs it while the menu is open).
struct DebugMenuItem {
    const char* text;
    int32_t command;
    bool separatorBefore;
};
struct DebugMenu {
    const char* title;
    const DebugMenuItem* items;
    int32_t count;
};
constexpr int32_t DEBUG_MENU_COUNT = 3;
extern const DebugMenu DEBUG_MENUS[DEBUG_MENU_COUNT];
// The letter a text marks with '&', in upper case; 0 when it marks none.
char DebugMenu_Mnemonic(const char* text);
// The text as shown: without its '&'.
std::string DebugMenu_Label(const char* text);
// Runs a menu item: closes the open menu, then runs its command.
void DebugWindow_ChooseMenuItem(int32_t menu, int32_t item);

struct DebugForm {
    std::vector<DebugWatch> watches;
    DebugList watchExpressions;  // list 1059
    DebugList watchValues;       // list 1060
    DebugPane panes[DEBUG_PANE_COUNT];
    bool settingsLoaded = false;
    bool live = false;
    bool shown = false;          // the form's window is showing
    bool displayFps = false;     // the "Display FPS" box
    CObjectInstance* watchInstance = nullptr;
    IniFile* ini = nullptr;
    DebugRect formRect{0, 0, 780, 557};  // the form's normal position
    std::string labels[6];       // by DebugForm_LabelSlot
    bool deleteHeld = false;     // a Delete press seen and not yet released
    int32_t openMenu = -1;       // the menu of the bar that is open, -1 for none
};

extern DebugForm* DebugWindow;

// Where a label's text is kept.
int32_t DebugForm_LabelSlot(int32_t label_id);
const std::string& DebugForm_Label(const DebugForm* form, int32_t label_id);

DebugForm* DebugForm_Construct();
void DebugWindow_Create(DebugForm* form);
void DebugWindow_Refresh();
void DebugWindow_Close();
// Frees the form (after DebugWindow_Close); no debug window exists afterwards.
void DebugWindow_Delete();
void DebugWindow_Show(bool show);
void DebugWindow_Print(const char* text);
void DebugWindow_AddWatch(const char* expression);
void DebugWindow_EvaluateWatches(DebugForm* form);
void DebugWindow_RefreshWatchLists(DebugForm* form);
void DebugWindow_LoadSettings(DebugForm* form);
void DebugWindow_Command(int32_t command);
// The frame loop as the commands Run, Pause, Step, Restart and Stop drive
// it (Run_Main.h): the runner's start-up installs it; until then those
// commands do nothing.
struct DebugGameControl {
    void (*start)();     // Run_Start
    void (*pause)();     // Run_Pause
    void (*step)();      // Run_DebugStep
    void (*stop)();      // Run_Stop
    int32_t (*frame)();  // Run_Frame
    void (*restart)();   // Game_Restart
    void (*endGame)();   // EndGame
};
extern DebugGameControl DebugWindow_Game;
bool DebugWindow_OpenInstance(const char* text, DebugPane* pane);
CObjectInstance* DebugWindow_FindInstance(int32_t id, const char* name);
void DebugWindow_UpdateMouseInstance(DebugForm* form);

// Events the view hands on: where the keyboard focus was, and what happened.
enum class DebugFocus { None, Form, WatchList, Pane };
enum class DebugEventKind { Wheel, KeyDown, KeyUp };
struct DebugWindowEvent {
    DebugEventKind kind = DebugEventKind::Wheel;
    DebugFocus focus = DebugFocus::None;
    int32_t pane = -1;          // with DebugFocus::Pane
    int32_t wheel = 0;          // positive: a turn away from the player
    int32_t key = 0;            // virtual-key code
    bool ctrl = false;
    bool alt = false;
    bool repeat = false;
};
// Keys: Ctrl+C in the messages pane copies messages; Delete in the watch
// lists deletes the selected watch (once per press); Enter or Escape in a
// pane closes it; Alt and a menu's letter open that menu, an item's letter
// then runs the item and Escape closes the menu.
void DebugWindow_OnMessage(const DebugWindowEvent& event);
void DebugWindow_WheelWatches(DebugForm* form, int32_t step);

// A value's text: reals in the shortest of "%d", "%.2f", "%.4f", "%.6f",
// "%.8f" that holds them, else "%10.10f"; a string its text.
std::string Value_ToDebugText(const ScriptValue* value);

// ---- panes ------------------------------------------------------------------

void DebugPane_Init(DebugPane* pane);
// The pane's lists and section as the form makes them.
void DebugPane_Setup(DebugPane* pane, int32_t index);
void DebugPane_Show(DebugForm* form, DebugPane* pane);
void DebugPane_Hide(DebugPane* pane);
void DebugPane_Place(DebugForm* form, DebugPane* pane);
void DebugPane_RequestLayout(DebugPane* pane);
void DebugPane_Layout(DebugPane* pane);
// Scroll-bar codes: 0 line up, 1 line down, 2 page up, 3 page down, 5 the
// thumb at `thumb`, 6 top, 7 bottom.
void DebugPane_Scroll(DebugPane* pane, int32_t code, int32_t thumb = 0);
int32_t DebugPane_ScrollMaximum(const DebugPane* pane);
void DebugPane_Wheel(DebugPane* pane, int32_t step);
void DebugPane_WheelMulti(DebugPane* pane, int32_t step);
void DebugPane_KeepSelectionVisible(DebugPane* pane, int32_t row);
DebugPane* DebugForm_FindLocalsPane(DebugForm* form, int32_t index);
// Selecting a row in one list of a pane selects it in the others.
void DebugPane_SelectRow(DebugPane* pane, int32_t row);
// A double click on a row of a pane (globals, instances, locals).
void DebugPane_DoubleClick(DebugForm* form, DebugPane* pane, int32_t row);

// ---- what the panes show ----------------------------------------------------

DebugPane* DebugWindow_PaneForInstance(DebugForm* form, CObjectInstance* instance);
CObjectInstance* Instance_FindLive(int32_t id);
void DebugWindow_FillGlobals(DebugForm* form, DebugPane* pane);
void DebugWindow_FillInstances(DebugPane* pane);
void DebugWindow_FillInstanceVars(DebugPane* pane, CObjectInstance* instance);
void DebugWindow_FillInstanceVarRows(DebugPane* pane);
void DebugWindow_AddMessage(const char* text);
// The selected messages (all when none is selected), each followed by a
// line feed; also put on the clipboard by DebugWindow_CopyMessages.
std::string DebugWindow_MessagesText();
void DebugWindow_CopyMessages();
