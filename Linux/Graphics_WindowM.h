// The game window: its creation on SDL, its window procedure, which turns
// the window messages into the input events of the input module (with the
// left and right modifier keys told apart), toggles full screen on Alt+Enter
// and quits when the window closes, and the caption, colour, cursor, place
// and size requests of the window built-ins.
//
// Size and full-screen requests only set flags; the next frame's device
// reset applies them (Window_DisplayChanged asks the frame loop for it).
#pragma once

#include <cstdint>

struct PlatformWindow;

// The messages of the window procedure. SDL's events are translated into
// them (Linux/IO_InputM); tests may send them directly.
enum WindowMessage : uint32_t {
    WINDOW_MSG_DESTROY = 1,
    WINDOW_MSG_ACTIVATE,     // wParam: 0 inactive, else active; lParam: the other window (0 none)
    WINDOW_MSG_SETFOCUS,
    WINDOW_MSG_KILLFOCUS,
    WINDOW_MSG_CLOSE,
    WINDOW_MSG_ACTIVATEAPP,  // wParam: 1 activated, 0 deactivated
    WINDOW_MSG_KEYDOWN,      // wParam: key code; lParam: key data (below)
    WINDOW_MSG_KEYUP,
    WINDOW_MSG_SYSKEYDOWN,
    WINDOW_MSG_SYSKEYUP,
    WINDOW_MSG_CHAR,         // wParam: one UTF-16 code unit
    WINDOW_MSG_SYSCOMMAND,   // wParam: command; lParam: for the key menu, the key
    WINDOW_MSG_MOUSEMOVE,    // lParam: x in the low 16 bits, y in the high 16 bits
    WINDOW_MSG_LBUTTONDOWN,
    WINDOW_MSG_LBUTTONUP,
    WINDOW_MSG_RBUTTONDOWN,
    WINDOW_MSG_RBUTTONUP,
    WINDOW_MSG_MBUTTONDOWN,
    WINDOW_MSG_MBUTTONUP,
    WINDOW_MSG_MOUSEWHEEL,   // wParam: key flags (low 16 bits), signed delta (high 16); lParam: position
    WINDOW_MSG_SIZING,
};

// Key data of the key messages: repeat count (bits 0-15), scan code
// (16-23), extended key (24), previous key state (30), transition (31).
constexpr int64_t KEY_DATA_EXTENDED = int64_t{1} << 24;
constexpr int64_t KEY_DATA_PREVIOUS_DOWN = int64_t{1} << 30;
constexpr int64_t KEY_DATA_TRANSITION = int64_t{1} << 31;
// The system command of the key menu (Alt with a key; lParam 13 for Enter).
constexpr uint64_t SYSCOMMAND_KEYMENU = 0xF100;
// Key flags of the mouse messages.
constexpr uint32_t MOUSE_FLAG_LBUTTON = 0x01;
constexpr uint32_t MOUSE_FLAG_RBUTTON = 0x02;
constexpr uint32_t MOUSE_FLAG_SHIFT = 0x04;
constexpr uint32_t MOUSE_FLAG_CONTROL = 0x08;
constexpr uint32_t MOUSE_FLAG_MBUTTON = 0x10;
constexpr int32_t WHEEL_DELTA = 120;

// The input module's side of the window procedure (IO_Main.h): the events
// it raises from the messages (IO_OnKeyDown and the rest) and the mouse in
// the client area as the input keeps it. The runner's start-up installs it;
// until then the messages change no input and the mouse stands at 0, 0.
struct WindowInputEvents {
    void (*keyDown)(int32_t code, uint32_t modifiers, int32_t repeat);
    void (*keyUp)(int32_t code, uint32_t modifiers);
    void (*character)(uint32_t code);
    void (*mouseDown)(int32_t button, int32_t x, int32_t y);
    void (*mouseUp)(int32_t button, int32_t x, int32_t y);
    void (*mouseMove)(uint32_t x, uint32_t y);
    void (*wheelUp)(uint32_t modifiers, int32_t x, int32_t y, bool* handled);
    void (*wheelDown)(uint32_t modifiers, int32_t x, int32_t y, bool* handled);
    int32_t (*mouseX)();
    int32_t (*mouseY)();
};
extern WindowInputEvents Window_Input;

int64_t Window_Proc(uint32_t message, uint64_t wParam, int64_t lParam);
void Window_OnKeyDown(int32_t key, int64_t lParam);
void Window_OnKeyUp(int32_t key);
int64_t Window_OnMouseWheel(uint32_t keyFlags, int32_t delta, int64_t lParam);
void Window_OnMouseDown(uint32_t message, uint64_t wParam, int64_t lParam);
void Window_OnMouseUp(uint32_t message, uint64_t wParam, int64_t lParam);

// Makes the window for the game header's default size (start-up): the size
// is limited to the desktop, the style follows the header's info flags, the
// caption is the game's, the cursor shown or hidden as the header says. Null
// when the window cannot be made.
PlatformWindow* Window_Create(int32_t width, int32_t height);
// The window, null before Window_Create.
PlatformWindow* Window_Get();
// Forgets the window (it is destroyed by the display at shutdown) and puts
// the window state back as the program starts with it.
void Window_Reset();

// The game size (the size the game draws at), not the client area.
int32_t Window_GetWidth();
int32_t Window_GetHeight();
// The client area measured now.
int32_t Window_GetClientWidth();
int32_t Window_GetClientHeight();
// The window's outer top-left on the desktop.
int32_t Window_GetX();
int32_t Window_GetY();

void Window_SetFullscreen(bool fullscreen);
bool Window_GetFullscreen();

// The caption: a UTF-8 copy (null sets the empty text); the getter never
// gives null.
void Window_SetCaption(const char* caption);
const char* Window_GetCaption();

void Window_Center();
void Window_SetPosition(int32_t x, int32_t y);
void Window_SetSize(int32_t width, int32_t height);
void Window_SetRectangle(int32_t x, int32_t y, int32_t width, int32_t height);

// The window colour (a script colour; the background around the letterboxed
// image). Stored with 0xFF in the top byte; the getter gives the low 24 bits.
void Window_SetColour(uint32_t colour);
uint32_t Window_GetColour();

// Cursor kinds are the cr_ constants: 0 and -2 arrow, -1 and -5 none, -3
// cross, -4 I-beam, -6..-9 sizing, -10 up arrow, -11 wait, -12 and -21 hand,
// -13..-18 no, -19 application starting, -20 help, -22 four-way. Other kinds
// change nothing but the stored kind.
void Window_SetCursor(int32_t kind);
int32_t Window_GetCursor();
// The cursor table entry a kind shows (0..14 in the order arrow, none,
// cross, I-beam, NE-SW, N-S, NW-SE, W-E, up arrow, wait, hand, no,
// application starting, help, four-way), -1 for a kind that has none.
int32_t Window_CursorEntry(int32_t kind);
// The table entry shown now.
int32_t Window_CurrentCursorEntry();

// The mouse in the client area as the input keeps it.
int32_t Window_MouseGetX();
int32_t Window_MouseGetY();
// Moves the pointer to a client point; nothing while the window has no focus.
void Window_MouseSet(int32_t x, int32_t y);

// Set by size requests; the device reset then keeps the window's top-left
// corner instead of centring it, and clears the flag.
extern bool Window_ResizeFlag;
// Set by every request that needs the device reset at the next frame (full
// screen, size, display_reset); the frame loop resets the device and clears it.
extern bool Window_DisplayChanged;
// draw_enable_drawevent: the step draws the room only while it is set.
extern bool Window_DrawEnabled;
// Read by window_get_visible and the mouse event stage; nothing changes it.
extern bool Window_Visible;
// 0 after window_set_cursor(cr_none), else 1.
extern bool Window_CursorShown;
