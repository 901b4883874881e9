// The keyboard and mouse of the platform: SDL's events become the window
// messages the window procedure handles (key down and up with the left and
// right modifiers told apart, characters, mouse moves, buttons and the
// wheel, focus and closing), SDL's keys become virtual-key codes 0..255, and
// the key states, the cursor and key injection that the input built-ins ask
// of the system.
#pragma once

#include <cstdint>

union SDL_Event;

// The virtual-key code of an SDL key (scan code and key symbol), 0 when it
// has none. Letters follow the keyboard layout (the symbol), every other key
// its place on the keyboard (the scan code).
int32_t InputM_VirtualKey(int32_t scancode, int32_t keysym);

// Turns one SDL event into window messages and hands them to the window
// procedure; keeps the key states up to date on the way.
void InputM_DispatchEvent(const SDL_Event& event);

// The key's state as the messages handled so far leave it (a key whose down
// message has been handled and its up message not yet). 16, 17 and 18 are
// down while either of their sides is; 1, 2 and 4 are the mouse buttons.
bool InputM_KeyState(int32_t vk);
// The key's state on the keyboard now, whatever messages are still waiting.
bool InputM_AsyncKeyState(int32_t vk);
bool InputM_NumLockOn();
// The system cursor on the desktop.
void InputM_GetCursorPos(int32_t* x, int32_t* y);

// Sends a key down or up as if it came from the keyboard. It reaches only
// this program's own input: the message waits for the next message pump.
void InputM_InjectKey(int32_t vk, bool down);
// Hands the waiting injected keys to the window procedure (the message pump
// calls it first).
void InputM_DeliverInjected();

// Forgets every key state and waiting injected key.
void InputM_Reset();
