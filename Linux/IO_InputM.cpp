#include "Linux/IO_InputM.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <deque>
#include <utility>

#include "Linux/Graphics_WindowM.h"

namespace {

constexpr int KEYS = 256;

// The key states as the handled messages left them (GetKeyState's view).
uint8_t KeyTable[KEYS] = {};
// Keys held down by injection, which the keyboard itself does not know.
uint8_t InjectedDown[KEYS] = {};
std::deque<std::pair<int32_t, bool>> Injected;

bool InRange(int32_t vk) { return vk >= 0 && vk < KEYS; }

int32_t ScancodeKey(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_BACKSPACE: return 8;
        case SDL_SCANCODE_TAB: return 9;
        case SDL_SCANCODE_CLEAR: return 12;
        case SDL_SCANCODE_RETURN: return 13;
        case SDL_SCANCODE_KP_ENTER: return 13;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return 16;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return 17;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT: return 18;
        case SDL_SCANCODE_PAUSE: return 19;
        case SDL_SCANCODE_CAPSLOCK: return 20;
        case SDL_SCANCODE_ESCAPE: return 27;
        case SDL_SCANCODE_SPACE: return 32;
        case SDL_SCANCODE_PAGEUP: return 33;
        case SDL_SCANCODE_PAGEDOWN: return 34;
        case SDL_SCANCODE_END: return 35;
        case SDL_SCANCODE_HOME: return 36;
        case SDL_SCANCODE_LEFT: return 37;
        case SDL_SCANCODE_UP: return 38;
        case SDL_SCANCODE_RIGHT: return 39;
        case SDL_SCANCODE_DOWN: return 40;
        case SDL_SCANCODE_PRINTSCREEN: return 44;
        case SDL_SCANCODE_INSERT: return 45;
        case SDL_SCANCODE_DELETE: return 46;
        case SDL_SCANCODE_LGUI: return 91;
        case SDL_SCANCODE_RGUI: return 92;
        case SDL_SCANCODE_APPLICATION: return 93;
        case SDL_SCANCODE_KP_MULTIPLY: return 106;
        case SDL_SCANCODE_KP_PLUS: return 107;
        case SDL_SCANCODE_KP_MINUS: return 109;
        case SDL_SCANCODE_KP_PERIOD: return 110;
        case SDL_SCANCODE_KP_DIVIDE: return 111;
        case SDL_SCANCODE_NUMLOCKCLEAR: return 144;
        case SDL_SCANCODE_SCROLLLOCK: return 145;
        case SDL_SCANCODE_SEMICOLON: return 186;
        case SDL_SCANCODE_EQUALS: return 187;
        case SDL_SCANCODE_COMMA: return 188;
        case SDL_SCANCODE_MINUS: return 189;
        case SDL_SCANCODE_PERIOD: return 190;
        case SDL_SCANCODE_SLASH: return 191;
        case SDL_SCANCODE_GRAVE: return 192;
        case SDL_SCANCODE_LEFTBRACKET: return 219;
        case SDL_SCANCODE_BACKSLASH: return 220;
        case SDL_SCANCODE_RIGHTBRACKET: return 221;
        case SDL_SCANCODE_APOSTROPHE: return 222;
        case SDL_SCANCODE_NONUSBACKSLASH: return 226;
        default: break;
    }
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) return 97 + (scancode - SDL_SCANCODE_KP_1);
    if (scancode == SDL_SCANCODE_KP_0) return 96;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return 112 + (scancode - SDL_SCANCODE_F1);
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) return 124 + (scancode - SDL_SCANCODE_F13);
    return 0;
}

// The sided code of a modifier key (160..165), 0 for any other key.
int32_t SidedKey(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_LSHIFT: return 160;
        case SDL_SCANCODE_RSHIFT: return 161;
        case SDL_SCANCODE_LCTRL: return 162;
        case SDL_SCANCODE_RCTRL: return 163;
        case SDL_SCANCODE_LALT: return 164;
        case SDL_SCANCODE_RALT: return 165;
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

void RefreshModifiers() {
    KeyTable[16] = KeyTable[160] | KeyTable[161];
    KeyTable[17] = KeyTable[162] | KeyTable[163];
    KeyTable[18] = KeyTable[164] | KeyTable[165];
}

int64_t PackPoint(int32_t x, int32_t y) {
    return static_cast<int64_t>((static_cast<uint32_t>(x) & 0xFFFF) | (static_cast<uint32_t>(y) & 0xFFFF) << 16);
}

uint32_t MouseFlags() {
    uint32_t flags = 0;
    if (KeyTable[1]) flags |= MOUSE_FLAG_LBUTTON;
    if (KeyTable[2]) flags |= MOUSE_FLAG_RBUTTON;
    if (KeyTable[4]) flags |= MOUSE_FLAG_MBUTTON;
    if (KeyTable[16]) flags |= MOUSE_FLAG_SHIFT;
    if (KeyTable[17]) flags |= MOUSE_FLAG_CONTROL;
    return flags;
}

// The character that a key typed with Ctrl or on its own gives besides the
// text the keyboard layout produces: the control keys and Ctrl+letter.
int32_t ControlCharacter(int32_t vk) {
    if (KeyTable[18]) return -1;  // Alt held: a menu key, no character
    if (vk == 8 || vk == 9 || vk == 13 || vk == 27) return vk;
    if (KeyTable[17] && vk >= 'A' && vk <= 'Z') return vk - 64;
    return -1;
}

void DispatchKey(const SDL_KeyboardEvent& key, bool down) {
    SDL_Scancode scancode = key.keysym.scancode;
    int32_t vk = InputM_VirtualKey(scancode, key.keysym.sym);
    if (vk == 0) return;
    int32_t sided = SidedKey(scancode);
    if (sided)
        KeyTable[sided] = down;
    else
        KeyTable[vk] = down;
    RefreshModifiers();
    int64_t data = 1 | static_cast<int64_t>(scancode & 0xFF) << 16;
    if (Extended(scancode)) data |= KEY_DATA_EXTENDED;
    if (down) {
        if (key.repeat) data |= KEY_DATA_PREVIOUS_DOWN;
    } else {
        data |= KEY_DATA_PREVIOUS_DOWN | KEY_DATA_TRANSITION;
    }
    bool system = KeyTable[18] || vk == 18;
    uint32_t message = down ? (system ? WINDOW_MSG_SYSKEYDOWN : WINDOW_MSG_KEYDOWN)
                            : (system ? WINDOW_MSG_SYSKEYUP : WINDOW_MSG_KEYUP);
    Window_Proc(message, static_cast<uint64_t>(vk), data);
    if (!down) return;
    if (vk == 13 && KeyTable[18] && !key.repeat) Window_Proc(WINDOW_MSG_SYSCOMMAND, SYSCOMMAND_KEYMENU, 13);
    int32_t character = ControlCharacter(vk);
    if (character >= 0) Window_Proc(WINDOW_MSG_CHAR, static_cast<uint64_t>(character), data);
}

// A typed text (UTF-8) as UTF-16 character messages.
void DispatchText(const char* text) {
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
        for (; extra > 0 && (*p & 0xC0) == 0x80; extra--) code = (code << 6) | (*p++ & 0x3F);
        if (extra > 0) continue;  // cut off
        if (code >= 0x10000) {
            code -= 0x10000;
            Window_Proc(WINDOW_MSG_CHAR, 0xD800 + (code >> 10), 1);
            Window_Proc(WINDOW_MSG_CHAR, 0xDC00 + (code & 0x3FF), 1);
        } else {
            Window_Proc(WINDOW_MSG_CHAR, code, 1);
        }
    }
}

void DispatchButton(const SDL_MouseButtonEvent& event, bool down) {
    uint32_t message;
    int32_t vk;
    switch (event.button) {
        case SDL_BUTTON_LEFT:
            message = down ? WINDOW_MSG_LBUTTONDOWN : WINDOW_MSG_LBUTTONUP;
            vk = 1;
            break;
        case SDL_BUTTON_RIGHT:
            message = down ? WINDOW_MSG_RBUTTONDOWN : WINDOW_MSG_RBUTTONUP;
            vk = 2;
            break;
        case SDL_BUTTON_MIDDLE:
            message = down ? WINDOW_MSG_MBUTTONDOWN : WINDOW_MSG_MBUTTONUP;
            vk = 4;
            break;
        default: return;
    }
    KeyTable[vk] = down;
    Window_Proc(message, MouseFlags(), PackPoint(event.x, event.y));
}

void DispatchWheel(const SDL_MouseWheelEvent& event) {
    int32_t steps = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
    if (steps > 270) steps = 270;  // the delta travels as 16 bits
    if (steps < -270) steps = -270;
    int32_t delta = steps * WHEEL_DELTA;
    int32_t x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    uint64_t wParam = MouseFlags() | (static_cast<uint64_t>(static_cast<uint16_t>(delta)) << 16);
    Window_Proc(WINDOW_MSG_MOUSEWHEEL, wParam, PackPoint(x, y));
}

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

bool InputM_KeyState(int32_t vk) { return InRange(vk) && KeyTable[vk]; }

bool InputM_AsyncKeyState(int32_t vk) {
    if (!InRange(vk)) return false;
    if (InjectedDown[vk]) return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_PumpEvents();
    if (vk == 1 || vk == 2 || vk == 4) {
        uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
        uint32_t mask = vk == 1 ? SDL_BUTTON_LMASK : vk == 2 ? SDL_BUTTON_RMASK : SDL_BUTTON_MMASK;
        return buttons & mask;
    }
    int count = 0;
    const uint8_t* keys = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count; scancode++) {
        if (!keys[scancode]) continue;
        auto code = static_cast<SDL_Scancode>(scancode);
        if (InputM_VirtualKey(scancode, SDL_GetKeyFromScancode(code)) == vk || SidedKey(code) == vk) return true;
    }
    return false;
}

bool InputM_NumLockOn() { return SDL_WasInit(SDL_INIT_VIDEO) && (SDL_GetModState() & KMOD_NUM); }

void InputM_GetCursorPos(int32_t* x, int32_t* y) {
    int cx = 0, cy = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GetGlobalMouseState(&cx, &cy);
    *x = cx;
    *y = cy;
}

void InputM_InjectKey(int32_t vk, bool down) {
    if (!InRange(vk)) return;
    InjectedDown[vk] = down;
    Injected.emplace_back(vk, down);
}

void InputM_DeliverInjected() {
    while (!Injected.empty()) {
        auto [vk, down] = Injected.front();
        Injected.pop_front();
        KeyTable[vk] = down;
        if (vk >= 160 && vk <= 165) RefreshModifiers();
        int64_t data = 1;
        if (!down) data |= KEY_DATA_PREVIOUS_DOWN | KEY_DATA_TRANSITION;
        Window_Proc(down ? WINDOW_MSG_KEYDOWN : WINDOW_MSG_KEYUP, static_cast<uint64_t>(vk), data);
    }
}

void InputM_Reset() {
    std::memset(KeyTable, 0, sizeof KeyTable);
    std::memset(InjectedDown, 0, sizeof InjectedDown);
    Injected.clear();
}
