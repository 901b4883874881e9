// The input state: the keyboard and the mouse as the game reads them, frozen
// for one step, and the incoming copy that the window's message handlers
// write into between steps. The start of every step folds the incoming copy
// into the step state (or, during playback, reads the step state from the
// recording), so that messages never change the state a step is reading.
//
// Key codes are virtual-key codes 0..255 (the window reports the left and
// right Shift, Ctrl and Alt keys as 160/161, 162/163 and 164/165 besides the
// plain 16, 17 and 18). Mouse buttons are 1 left, 2 right, 3 middle; five
// mouse devices exist, and only device 0 receives input on this platform.
#pragma once

#include <cstdint>

constexpr int IO_KEY_COUNT = 256;
constexpr int IO_MOUSE_DEVICES = 5;
constexpr int IO_MOUSE_BUTTONS = 3;
constexpr int IO_STRING_UNITS = 1025;  // the keyboard string with its terminator
constexpr int IO_STRING_MAX = 1024;    // characters it can hold
// UTF-8 form of the keyboard string: three bytes a character and the terminator.
constexpr int IO_STRING_UTF8_SIZE = IO_STRING_MAX * 3 + 1;

// The step state. Button tables are device-major: entry device * 3 + button - 1.
struct InputStateRecord {
    uint8_t keyDown[IO_KEY_COUNT];
    uint8_t keyPressed[IO_KEY_COUNT];
    uint8_t keyReleased[IO_KEY_COUNT];
    int32_t lastKey;     // keyboard_lastkey
    int32_t currentKey;  // keyboard_key: the key whose down message came last and is still down
    uint16_t lastChar;   // keyboard_lastchar
    char16_t keyboardString[IO_STRING_UNITS];
    int32_t lastButton[IO_MOUSE_DEVICES];
    int32_t currentButton[IO_MOUSE_DEVICES];
    uint8_t buttonDown[IO_MOUSE_DEVICES * IO_MOUSE_BUTTONS];
    uint8_t buttonPressed[IO_MOUSE_DEVICES * IO_MOUSE_BUTTONS];
    uint8_t buttonReleased[IO_MOUSE_DEVICES * IO_MOUSE_BUTTONS];
    uint8_t wheelUp[IO_MOUSE_DEVICES];
    uint8_t wheelDown[IO_MOUSE_DEVICES];
    int32_t mouseX[IO_MOUSE_DEVICES];  // window client coordinates
    int32_t mouseY[IO_MOUSE_DEVICES];
    int32_t cursorX, cursorY;              // the system cursor on the desktop at the start of the step
    int32_t windowMouseX, windowMouseY;    // device 0's position as the window-mouse built-ins read it
};

// What the message handlers write (device 0 only for the mouse). A key or
// button released before any step took its press stays down and pressed
// for the next step, with its release waiting: the take applies it
// afterwards, so the step after sees the release.
struct InputIncomingRecord {
    uint8_t keyDown[IO_KEY_COUNT];
    uint8_t keyPressed[IO_KEY_COUNT];
    uint8_t keyReleased[IO_KEY_COUNT];
    uint8_t keyReleaseWaiting[IO_KEY_COUNT];
    int32_t lastKey;
    int32_t currentKey;
    uint8_t lastChar;
    char16_t keyboardString[IO_STRING_UNITS];
    int32_t lastButton;
    int32_t currentButton;
    uint8_t buttonDown[IO_MOUSE_BUTTONS];
    uint8_t buttonPressed[IO_MOUSE_BUTTONS];
    uint8_t buttonReleased[IO_MOUSE_BUTTONS];
    uint8_t buttonReleaseWaiting[IO_MOUSE_BUTTONS];
    uint8_t wheelUp, wheelDown;
    uint32_t mouseX, mouseY;  // the low and high 16 bits of the last mouse-move message
};

extern InputStateRecord InputState;
extern InputIncomingRecord InputIncoming;
// The keyboard string's length in characters, shared by both copies.
extern int32_t IO_KeyboardStringLength;
// Every key code that a key message reports goes through this map first.
extern int32_t IO_KeyMap[IO_KEY_COUNT];
// device_mouse_dbclick_enable only stores it.
extern bool IO_DoubleClickEnabled;

// Start-up and shutdown. IO_Init runs once after the window exists: it
// clears the state, resets the key map, opens the recording or playback file
// named by the start-up switches and makes the virtual-key table.
void IO_Init();
void IO_Shutdown();

// Once per step: clears the step's pressed, released and wheel flags, then
// takes the incoming copy (with the game pads and the virtual keys) or reads
// the recorded step; while recording, writes the step out.
void IO_StartStep();
void IO_TakeIncoming();

// Clears the keyboard string, every key flag and device 0's buttons and
// wheel in both copies, so that the keys and buttons that closed a dialog do
// not reach the game. Devices 1..4 keep their state.
void IO_Clear();

// The window's message handlers; they write the incoming copy only.
// Modifier bits: 1 Shift, 2 Alt, 4 Ctrl.
void IO_OnKeyDown(int32_t code, uint32_t modifiers, int32_t repeat);
void IO_OnKeyUp(int32_t code, uint32_t modifiers);
void IO_OnChar(uint32_t code);
void IO_OnMouseDown(int32_t button, int32_t x, int32_t y);
void IO_OnMouseUp(int32_t button, int32_t x, int32_t y);
void IO_OnWheelUp(uint32_t modifiers, int32_t x, int32_t y, bool* handled);
void IO_OnWheelDown(uint32_t modifiers, int32_t x, int32_t y, bool* handled);
void IO_OnMouseMove(uint32_t x, uint32_t y);

// State accessors. Every index is range-tested: out of range reads 0 and
// writes nothing.
uint16_t IO_GetLastChar();
void IO_SetLastChar(uint8_t character);
// The keyboard string as UTF-8, in a buffer the input module owns (valid
// until the next call).
const char* IO_GetKeyboardString();
void IO_SetKeyboardString(const char* text);
int32_t IO_GetLastKey();
void IO_SetLastKey(int32_t key);
int32_t IO_GetKey();
void IO_SetKey(int32_t key);
bool IO_KeyDown(int32_t code);
bool IO_KeyPressed(int32_t code);
bool IO_KeyReleased(int32_t code);
void IO_ClearKey(int32_t code);
void IO_ClearKeys();
int32_t IO_GetMouseLastButton(int32_t device);
int32_t IO_GetMouseButton(int32_t device);
void IO_SetMouseLastButton(int32_t button, int32_t device);
void IO_SetMouseButton(int32_t button, int32_t device);
bool IO_MouseDown(int32_t button, int32_t device);
bool IO_MousePressed(int32_t button, int32_t device);
bool IO_MouseReleased(int32_t button, int32_t device);
void IO_ClearMouseButton(int32_t button, int32_t device);
bool IO_WheelUp(int32_t device);
bool IO_WheelDown(int32_t device);
// A device's mouse position in window client coordinates (0 outside 0..4).
int32_t IO_MouseWindowX(int32_t device);
int32_t IO_MouseWindowY(int32_t device);
int32_t IO_GetKeyMap(int32_t code);
void IO_SetKeyMap(int32_t code, int32_t value);
void IO_ResetKeyMap();

// The check rules of the built-ins: key 0 means no key down, 1 any key,
// 2..255 that key, anything else false; a button of -1 means any of 1..3,
// 0 none of them, 1..3 that button, anything else false.
bool Keyboard_Check(int32_t code);
bool Keyboard_CheckPressed(int32_t code);
bool Keyboard_CheckReleased(int32_t code);
bool IO_MouseCheckButton(int32_t device, int32_t button);
bool IO_MouseCheckButtonPressed(int32_t device, int32_t button);
bool IO_MouseCheckButtonReleased(int32_t device, int32_t button);
