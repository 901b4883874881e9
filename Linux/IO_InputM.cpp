/*
 * Translates SDL events into Window_Proc messages and answers questions about which keys are down.
 * InputM_DispatchEvent hands each event to a Dispatch helper, which for keys and mouse buttons
 * updates KeyTable before it sends the message, so code run by the message already reads the new
 * state. InputM_KeyState reads that table, while InputM_AsyncKeyState asks SDL for the state of
 * the moment and adds the injected keys. Injection has two stages: InputM_InjectKey marks the key
 * held and queues it, and InputM_DeliverInjected later updates KeyTable and sends the message. The
 * tables and the queue are plain globals without a lock.
 */
#include "Linux/IO_InputM.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <deque>
#include <utility>

#include "Linux/Graphics_WindowM.h"

namespace {

// Size of both key tables. Codes that come from callers pass InRange before they index a table;
// the codes made by the translation below all lie under 256.
constexpr int KEYS = 256;

// The key codes of the key messages and of the key table (a letter is the
// ASCII code of its capital, a digit its own).
enum KeyCode : int32_t {
    VKEY_LBUTTON = 1,
    VKEY_RBUTTON = 2,
    VKEY_MBUTTON = 4,
    VKEY_BACK = 8,
    VKEY_TAB = 9,
    VKEY_CLEAR = 12,
    VKEY_RETURN = 13,
    VKEY_SHIFT = 16,
    VKEY_CONTROL = 17,
    VKEY_ALT = 18,
    VKEY_PAUSE = 19,
    VKEY_CAPSLOCK = 20,
    VKEY_ESCAPE = 27,
    VKEY_SPACE = 32,
    VKEY_PAGEUP = 33,
    VKEY_PAGEDOWN = 34,
    VKEY_END = 35,
    VKEY_HOME = 36,
    VKEY_LEFT = 37,
    VKEY_UP = 38,
    VKEY_RIGHT = 39,
    VKEY_DOWN = 40,
    VKEY_PRINTSCREEN = 44,
    VKEY_INSERT = 45,
    VKEY_DELETE = 46,
    VKEY_LWIN = 91,
    VKEY_RWIN = 92,
    VKEY_APPS = 93,
    VKEY_NUMPAD0 = 96,
    // Keypad 1 to 9 must stay consecutive (97 to 105), since ScancodeKey adds an offset to this
    // code.
    VKEY_NUMPAD1 = 97,
    VKEY_MULTIPLY = 106,
    VKEY_ADD = 107,
    VKEY_SUBTRACT = 109,
    VKEY_DECIMAL = 110,
    VKEY_DIVIDE = 111,
    VKEY_F1 = 112,
    VKEY_F13 = 124,
    VKEY_NUMLOCK = 144,
    VKEY_SCROLLLOCK = 145,
    // The six sided codes must stay consecutive: InputM_DeliverInjected tests the range from
    // VKEY_LSHIFT to VKEY_RALT.
    VKEY_LSHIFT = 160,
    VKEY_RSHIFT = 161,
    VKEY_LCONTROL = 162,
    VKEY_RCONTROL = 163,
    VKEY_LALT = 164,
    VKEY_RALT = 165,
    VKEY_SEMICOLON = 186,
    VKEY_EQUALS = 187,
    VKEY_COMMA = 188,
    VKEY_MINUS = 189,
    VKEY_PERIOD = 190,
    VKEY_SLASH = 191,
    VKEY_GRAVE = 192,
    VKEY_LBRACKET = 219,
    VKEY_BACKSLASH = 220,
    VKEY_RBRACKET = 221,
    VKEY_APOSTROPHE = 222,
    VKEY_EXTRA_BACKSLASH = 226,
};

// The key states as the handled messages left them (GetKeyState's view).
uint8_t KeyTable[KEYS] = {};
// Keys held down by injection, which the keyboard itself does not know.
uint8_t InjectedDown[KEYS] = {};
// Injected changes not yet delivered, oldest first: the key code and whether it goes down. Only
// codes within the tables get in, so delivery indexes them without another check.
std::deque<std::pair<int32_t, bool>> Injected;

bool InRange(int32_t vk) { return vk >= 0 && vk < KEYS; }

// Maps a physical key to its key code, 0 for a key that has none. Both sides of a modifier give
// the common code here; SidedKey tells them apart.
int32_t ScancodeKey(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_BACKSPACE: return VKEY_BACK;
        case SDL_SCANCODE_TAB: return VKEY_TAB;
        case SDL_SCANCODE_CLEAR: return VKEY_CLEAR;
        case SDL_SCANCODE_RETURN: return VKEY_RETURN;
        // Shares its code with the main Enter key; only KEY_DATA_EXTENDED in the key data
        // distinguishes the two.
        case SDL_SCANCODE_KP_ENTER: return VKEY_RETURN;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return VKEY_SHIFT;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return VKEY_CONTROL;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT: return VKEY_ALT;
        case SDL_SCANCODE_PAUSE: return VKEY_PAUSE;
        case SDL_SCANCODE_CAPSLOCK: return VKEY_CAPSLOCK;
        case SDL_SCANCODE_ESCAPE: return VKEY_ESCAPE;
        case SDL_SCANCODE_SPACE: return VKEY_SPACE;
        case SDL_SCANCODE_PAGEUP: return VKEY_PAGEUP;
        case SDL_SCANCODE_PAGEDOWN: return VKEY_PAGEDOWN;
        case SDL_SCANCODE_END: return VKEY_END;
        case SDL_SCANCODE_HOME: return VKEY_HOME;
        case SDL_SCANCODE_LEFT: return VKEY_LEFT;
        case SDL_SCANCODE_UP: return VKEY_UP;
        case SDL_SCANCODE_RIGHT: return VKEY_RIGHT;
        case SDL_SCANCODE_DOWN: return VKEY_DOWN;
        case SDL_SCANCODE_PRINTSCREEN: return VKEY_PRINTSCREEN;
        case SDL_SCANCODE_INSERT: return VKEY_INSERT;
        case SDL_SCANCODE_DELETE: return VKEY_DELETE;
        case SDL_SCANCODE_LGUI: return VKEY_LWIN;
        case SDL_SCANCODE_RGUI: return VKEY_RWIN;
        case SDL_SCANCODE_APPLICATION: return VKEY_APPS;
        case SDL_SCANCODE_KP_MULTIPLY: return VKEY_MULTIPLY;
        case SDL_SCANCODE_KP_PLUS: return VKEY_ADD;
        case SDL_SCANCODE_KP_MINUS: return VKEY_SUBTRACT;
        case SDL_SCANCODE_KP_PERIOD: return VKEY_DECIMAL;
        case SDL_SCANCODE_KP_DIVIDE: return VKEY_DIVIDE;
        case SDL_SCANCODE_NUMLOCKCLEAR: return VKEY_NUMLOCK;
        case SDL_SCANCODE_SCROLLLOCK: return VKEY_SCROLLLOCK;
        case SDL_SCANCODE_SEMICOLON: return VKEY_SEMICOLON;
        case SDL_SCANCODE_EQUALS: return VKEY_EQUALS;
        case SDL_SCANCODE_COMMA: return VKEY_COMMA;
        case SDL_SCANCODE_MINUS: return VKEY_MINUS;
        case SDL_SCANCODE_PERIOD: return VKEY_PERIOD;
        case SDL_SCANCODE_SLASH: return VKEY_SLASH;
        case SDL_SCANCODE_GRAVE: return VKEY_GRAVE;
        case SDL_SCANCODE_LEFTBRACKET: return VKEY_LBRACKET;
        case SDL_SCANCODE_BACKSLASH: return VKEY_BACKSLASH;
        case SDL_SCANCODE_RIGHTBRACKET: return VKEY_RBRACKET;
        case SDL_SCANCODE_APOSTROPHE: return VKEY_APOSTROPHE;
        case SDL_SCANCODE_NONUSBACKSLASH: return VKEY_EXTRA_BACKSLASH;
        default: break;
    }
    // These runs rely on SDL numbering the keys consecutively: SDL_SCANCODE_C is two after A and
    // gives 'A' + 2 = 67, which is 'C'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    // SDL places 0 after 9, whereas the ASCII code of '0' comes before '1', so zero cannot join
    // the run above. The keypad zero is split off for the same reason.
    if (scancode == SDL_SCANCODE_0) return '0';
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return VKEY_NUMPAD1 + (scancode - SDL_SCANCODE_KP_1);
    if (scancode == SDL_SCANCODE_KP_0) return VKEY_NUMPAD0;
    // F1 to F12 and F13 to F24 are two separate runs in SDL's numbering, though the key codes
    // continue: F12 gives 112 + 11 = 123 and F13 gives 124.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return VKEY_F1 + (scancode - SDL_SCANCODE_F1);
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) return VKEY_F13 + (scancode - SDL_SCANCODE_F13);
    return 0;
}

// The sided code of a modifier key (VKEY_LSHIFT ... VKEY_RALT), 0 for any
// other key.
int32_t SidedKey(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_LSHIFT: return VKEY_LSHIFT;
        case SDL_SCANCODE_RSHIFT: return VKEY_RSHIFT;
        case SDL_SCANCODE_LCTRL: return VKEY_LCONTROL;
        case SDL_SCANCODE_RCTRL: return VKEY_RCONTROL;
        case SDL_SCANCODE_LALT: return VKEY_LALT;
        case SDL_SCANCODE_RALT: return VKEY_RALT;
        default: return 0;
    }
}

// Keys that the keyboard reports as extended (right-hand Ctrl and Alt, the
// cursor block, keypad Enter and divide).
bool Extended(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_RCTRL:
        case SDL_SCANCODE_RALT:
        case SDL_SCANCODE_INSERT:
        case SDL_SCANCODE_DELETE:
        case SDL_SCANCODE_HOME:
        case SDL_SCANCODE_END:
        case SDL_SCANCODE_PAGEUP:
        case SDL_SCANCODE_PAGEDOWN:
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_KP_DIVIDE:
        case SDL_SCANCODE_NUMLOCKCLEAR:
        case SDL_SCANCODE_RGUI:
        case SDL_SCANCODE_LGUI:
        case SDL_SCANCODE_APPLICATION: return true;
        default: return false;
    }
}

// Derives the common Shift, Ctrl and Alt entries from the sided ones; it must run after a sided
// entry changes. With both Shift keys held, releasing the left leaves 0 | 1 = 1, so Shift still
// counts as down.
void RefreshModifiers() {
    KeyTable[VKEY_SHIFT] = KeyTable[VKEY_LSHIFT] | KeyTable[VKEY_RSHIFT];
    KeyTable[VKEY_CONTROL] = KeyTable[VKEY_LCONTROL] | KeyTable[VKEY_RCONTROL];
    KeyTable[VKEY_ALT] = KeyTable[VKEY_LALT] | KeyTable[VKEY_RALT];
}

// Packs a point as the mouse messages carry it, 16 bits for each coordinate. The masks keep a
// negative x out of the y half: (-1, 2) becomes 0x2FFFF, and the receiver has to sign-extend each
// half to get -1 back.
int64_t PackPoint(int32_t x, int32_t y) {
    return static_cast<int64_t>((static_cast<uint32_t>(x) & 0xFFFF) | (static_cast<uint32_t>(y) & 0xFFFF) << 16);
}

// Builds the flags from KeyTable, not from the live devices, so they match the messages handled so
// far.
uint32_t MouseFlags() {
    uint32_t flags = 0;
    if (KeyTable[VKEY_LBUTTON]) flags |= MOUSE_FLAG_LBUTTON;
    if (KeyTable[VKEY_RBUTTON]) flags |= MOUSE_FLAG_RBUTTON;
    if (KeyTable[VKEY_MBUTTON]) flags |= MOUSE_FLAG_MBUTTON;
    if (KeyTable[VKEY_SHIFT]) flags |= MOUSE_FLAG_SHIFT;
    if (KeyTable[VKEY_CONTROL]) flags |= MOUSE_FLAG_CONTROL;
    return flags;
}

// The character that a key typed with Ctrl or on its own gives besides the
// text the keyboard layout produces: the control keys and Ctrl+letter.
int32_t ControlCharacter(int32_t vk) {
    if (KeyTable[VKEY_ALT]) return -1;  // Alt held: a menu key, no character
    if (vk == VKEY_BACK || vk == VKEY_TAB || vk == VKEY_RETURN || vk == VKEY_ESCAPE) return vk;
    // Ctrl+A gives 65 - 64 = 1 and Ctrl+Z gives 26.
    if (KeyTable[VKEY_CONTROL] && vk >= 'A' && vk <= 'Z') return vk - 64;
    return -1;
}

// Sends one key event as a key message, followed on a press by the Alt+Enter command or a control
// character where they apply. A key without a code is dropped before it touches the table.
void DispatchKey(const SDL_KeyboardEvent& key, bool down) {
    SDL_Scancode scancode = key.keysym.scancode;
    int32_t vk = InputM_VirtualKey(scancode, key.keysym.sym);
    if (vk == 0) return;
    int32_t sided = SidedKey(scancode);
    // A modifier is stored under its sided code only; RefreshModifiers then sets the common entry.
    // Writing the common entry directly would lose a second key of the same kind that is still
    // held.
    if (sided)
        KeyTable[sided] = down;
    else
        KeyTable[vk] = down;
    RefreshModifiers();
    // Repeat count 1 with the low byte of SDL's scancode in bits 16-23. The A key, scancode 4,
    // gives 0x40001.
    int64_t data = 1 | static_cast<int64_t>(scancode & 0xFF) << 16;
    if (Extended(scancode)) data |= KEY_DATA_EXTENDED;
    if (down) {
        if (key.repeat) data |= KEY_DATA_PREVIOUS_DOWN;
    } else {
        // A release always reports that the key was down before and is now going up.
        data |= KEY_DATA_PREVIOUS_DOWN | KEY_DATA_TRANSITION;
    }
    // The second test is for the release of Alt itself: its table entry is already clear by now,
    // yet the message must still be a system one.
    bool system = KeyTable[VKEY_ALT] || vk == VKEY_ALT;
    uint32_t message = down ? (system ? WINDOW_MSG_SYSKEYDOWN : WINDOW_MSG_KEYDOWN)
                            : (system ? WINDOW_MSG_SYSKEYUP : WINDOW_MSG_KEYUP);
    Window_Proc(message, static_cast<uint64_t>(vk), data);
    if (!down) return;
    // Auto-repeat is left out, so holding Alt+Enter sends the command once instead of switching
    // full screen back and forth.
    if (vk == VKEY_RETURN && KeyTable[VKEY_ALT] && !key.repeat)
        Window_Proc(WINDOW_MSG_SYSCOMMAND, SYSCOMMAND_KEYMENU, VKEY_RETURN);
    int32_t character = ControlCharacter(vk);
    if (character >= 0) Window_Proc(WINDOW_MSG_CHAR, static_cast<uint64_t>(character), data);
}

// A typed text (UTF-8) as UTF-16 character messages.
void DispatchText(const char* text) {
    // Each pass decodes one character: the lead byte gives the first bits and the number of
    // continuation bytes, each of which adds six bits. E2 82 AC starts as 2, becomes 0x82 and then
    // 0x20AC.
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t code = *p++;
        int extra = 0;
        if (code >= 0xF0) {
            code &= 0x07;
            extra = 3;
        } else if (code >= 0xE0) {
            code &= 0x0F;
            extra = 2;
        } else if (code >= 0xC0) {
            code &= 0x1F;
            extra = 1;
        } else if (code >= 0x80) {
            continue;  // a stray continuation byte
        }
        // Stops at the first byte that is not a continuation. The terminating zero is such a byte,
        // so a sequence cut off at the end never reads past the text, and a byte that interrupts a
        // sequence is decoded afresh as the next character.
        for (; extra > 0 && (*p & 0xC0) == 0x80; extra--) code = (code << 6) | (*p++ & 0x3F);
        if (extra > 0) continue;  // cut off
        // Codes above 16 bits go out as two messages, high surrogate first. 0x1F600 leaves 0xF600,
        // which gives 0xD83D and then 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            Window_Proc(WINDOW_MSG_CHAR, 0xD800 + (code >> 10), 1);
            Window_Proc(WINDOW_MSG_CHAR, 0xDC00 + (code & 0x3FF), 1);
        } else {
            Window_Proc(WINDOW_MSG_CHAR, code, 1);
        }
    }
}

// Handles the left, right and middle buttons; others return before any state changes or message is
// sent.
void DispatchButton(const SDL_MouseButtonEvent& event, bool down) {
    uint32_t message;
    int32_t vk;
    switch (event.button) {
        case SDL_BUTTON_LEFT:
            message = down ? WINDOW_MSG_LBUTTONDOWN : WINDOW_MSG_LBUTTONUP;
            vk = VKEY_LBUTTON;
            break;
        case SDL_BUTTON_RIGHT:
            message = down ? WINDOW_MSG_RBUTTONDOWN : WINDOW_MSG_RBUTTONUP;
            vk = VKEY_RBUTTON;
            break;
        case SDL_BUTTON_MIDDLE:
            message = down ? WINDOW_MSG_MBUTTONDOWN : WINDOW_MSG_MBUTTONUP;
            vk = VKEY_MBUTTON;
            break;
        default: return;
    }
    // Must come before MouseFlags: a left press then carries MOUSE_FLAG_LBUTTON in its own
    // message, and a left release no longer does.
    KeyTable[vk] = down;
    Window_Proc(message, MouseFlags(), PackPoint(event.x, event.y));
}

void DispatchWheel(const SDL_MouseWheelEvent& event) {
    // SDL reports a flipped wheel with its sign reversed; negating it makes a positive delta mean
    // away from the user in both cases.
    int32_t steps = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
    // 270 steps give 32400, which still fits a signed 16-bit value; a large enough count would
    // wrap and turn the scroll direction round.
    if (steps > 270) steps = 270;  // the delta travels as 16 bits
    if (steps < -270) steps = -270;
    int32_t delta = steps * WHEEL_DELTA;
    int32_t x = 0, y = 0;
    // The wheel message carries the pointer's desktop position, unlike the move and button
    // messages, whose points are relative to the window.
    SDL_GetGlobalMouseState(&x, &y);
    // The cast to 16 bits first keeps the sign of a negative delta from filling the bits above:
    // one step down is -120, stored as 0xFF88 over the flags.
    uint64_t wParam = MouseFlags() | (static_cast<uint64_t>(static_cast<uint16_t>(delta)) << 16);
    Window_Proc(WINDOW_MSG_MOUSEWHEEL, wParam, PackPoint(x, y));
}

// Focus changes become three messages, in the same order both ways: application, window, then
// keyboard focus. Other window events except closing send nothing.
void DispatchWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Window_Proc(WINDOW_MSG_ACTIVATEAPP, 1, 0);
            Window_Proc(WINDOW_MSG_ACTIVATE, 1, 0);
            Window_Proc(WINDOW_MSG_SETFOCUS, 0, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The window that takes the focus belongs to another program.
            Window_Proc(WINDOW_MSG_ACTIVATEAPP, 0, 0);
            Window_Proc(WINDOW_MSG_ACTIVATE, 0, 0);
            Window_Proc(WINDOW_MSG_KILLFOCUS, 0, 0);
            break;
        case SDL_WINDOWEVENT_CLOSE: Window_Proc(WINDOW_MSG_CLOSE, 0, 0); break;
        default: break;
    }
}

}  // namespace

// Letters follow the keyboard layout, other keys their physical place. On a French layout the key
// at the Q position has the keysym 'a' and gives 'A'. When the keysym is no Latin letter, as on a
// Cyrillic layout, the scancode decides, so letter keys still get a code. Gives 0 for a key
// without one.
int32_t InputM_VirtualKey(int32_t scancode, int32_t keysym) {
    if (keysym >= SDLK_a && keysym <= SDLK_z) return 'A' + (keysym - SDLK_a);
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return ScancodeKey(static_cast<SDL_Scancode>(scancode));
}

void InputM_DispatchEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: DispatchKey(event.key, true); break;
        case SDL_KEYUP: DispatchKey(event.key, false); break;
        case SDL_TEXTINPUT: DispatchText(event.text.text); break;
        case SDL_MOUSEMOTION:
            Window_Proc(WINDOW_MSG_MOUSEMOVE, MouseFlags(), PackPoint(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN: DispatchButton(event.button, true); break;
        case SDL_MOUSEBUTTONUP: DispatchButton(event.button, false); break;
        case SDL_MOUSEWHEEL: DispatchWheel(event.wheel); break;
        case SDL_WINDOWEVENT: DispatchWindowEvent(event.window); break;
        default: break;
    }
}

// The state as of the last dispatched message; an injected key shows here only once delivered.
// Codes outside the table count as up.
bool InputM_KeyState(int32_t vk) { return InRange(vk) && KeyTable[vk]; }

// The state at this moment, which can run ahead of InputM_KeyState: pumping refreshes SDL's device
// state, but the events stay queued and KeyTable is untouched until they are dispatched.
bool InputM_AsyncKeyState(int32_t vk) {
    if (!InRange(vk)) return false;
    // Checked before SDL, so injected keys count as held even when video is not running.
    if (InjectedDown[vk]) return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_PumpEvents();
    if (vk == VKEY_LBUTTON || vk == VKEY_RBUTTON || vk == VKEY_MBUTTON) {
        uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
        uint32_t mask = vk == VKEY_LBUTTON   ? SDL_BUTTON_LMASK
                        : vk == VKEY_RBUTTON ? SDL_BUTTON_RMASK
                                             : SDL_BUTTON_MMASK;
        return buttons & mask;
    }
    int count = 0;
    const uint8_t* keys = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count; scancode++) {
        if (!keys[scancode]) continue;
        auto code = static_cast<SDL_Scancode>(scancode);
        // Two comparisons, because a held left Shift must answer to both VKEY_SHIFT and
        // VKEY_LSHIFT. Translating each held key, rather than looking up one scancode for the
        // code, also covers codes shared by several keys, such as Enter.
        if (InputM_VirtualKey(scancode, SDL_GetKeyFromScancode(code)) == vk || SidedKey(code) == vk) return true;
    }
    return false;
}

bool InputM_NumLockOn() { return SDL_WasInit(SDL_INIT_VIDEO) && (SDL_GetModState() & KMOD_NUM); }

// Gives the desktop position, or 0, 0 while video is not running. Both pointers are written
// without a check and must not be null.
void InputM_GetCursorPos(int32_t* x, int32_t* y) {
    int cx = 0, cy = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GetGlobalMouseState(&cx, &cy);
    *x = cx;
    *y = cy;
}

// The key counts as held for InputM_AsyncKeyState at once and stays so until a release is injected
// or InputM_Reset runs; delivery does not end it.
void InputM_InjectKey(int32_t vk, bool down) {
    if (!InRange(vk)) return;
    InjectedDown[vk] = down;
    Injected.emplace_back(vk, down);
}

// Sends the queued changes in the order they were injected, including those added by the messages
// it sends.
void InputM_DeliverInjected() {
    while (!Injected.empty()) {
        // Copied out and removed before the message goes out, so a handler that injects more keys
        // or delivers again finds this entry gone.
        auto [vk, down] = Injected.front();
        Injected.pop_front();
        KeyTable[vk] = down;
        if (vk >= VKEY_LSHIFT && vk <= VKEY_RALT) RefreshModifiers();
        // Injected keys carry no scancode, always use the plain key messages and send no character
        // message.
        int64_t data = 1;
        if (!down) data |= KEY_DATA_PREVIOUS_DOWN | KEY_DATA_TRANSITION;
        Window_Proc(down ? WINDOW_MSG_KEYDOWN : WINDOW_MSG_KEYUP, static_cast<uint64_t>(vk), data);
    }
}

// Forgets all key states and drops undelivered injections. No release messages are sent, so
// whatever the input events recorded elsewhere is not changed here.
void InputM_Reset() {
    std::memset(KeyTable, 0, sizeof KeyTable);
    std::memset(InjectedDown, 0, sizeof InjectedDown);
    Injected.clear();
}
