/*
 * Holds the state of the one game window and stands between the platform layer and the game's
 * input. Messages in the Windows layout enter through Window_Proc, which unpacks their words and
 * calls the handlers in the Window_Input table, or updates the shared focus entry. Window_Create
 * has to run before the calls that act on the SDL window; until then those do nothing or return
 * stored values. Positions are those of the outer frame, while SDL works with the client area, so
 * they are converted by the border sizes. Changes of size or of full screen are just recorded, in
 * GR_Display and two flags.
 */
#include "Linux/Graphics_WindowM.h"

#include <SDL2/SDL.h>

#include "Files/Base/Console_Class.h"
#include "Files/Base/String_Main.h"
#include "Files/Function/Platform_Pause.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Option/Options_Main.h"
#include "Files/Run/Run_Shared.h"
#include "Files/Runner/Runner_Header.h"
#include "Files/Runner/Runner_Container.h"
#include "Linux/Graphics_DisplayM.h"
#include "Linux/IO_InputM.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"

// Raised by Window_SetSize when the size differs from the client area, and by Window_SetRectangle
// in every case. Window_Reset lowers it.
bool Window_ResizeFlag = false;
bool Window_DisplayChanged = false;
bool Window_DrawEnabled = true;
bool Window_Visible = true;
bool Window_CursorShown = true;

namespace {

// Placeholders for the handler table. The callers below invoke its entries without testing for
// null, so each entry has to point at a function, even when nobody listens.
void NoKeyDown(int32_t, uint32_t, int32_t) {}
void NoKeyUp(int32_t, uint32_t) {}
void NoCharacter(uint32_t) {}
void NoButton(int32_t, int32_t, int32_t) {}
void NoMove(uint32_t, uint32_t) {}
// Leaves the handled flag alone; it starts as false, so Window_OnMouseWheel then reports the turn
// as not handled.
void NoWheel(uint32_t, int32_t, int32_t, bool*) {}
int32_t NoMouse() { return 0; }

}  // namespace

// Filled by position, so the entries must keep the order of the members of WindowInputEvents.
WindowInputEvents Window_Input = {NoKeyDown, NoKeyUp, NoCharacter, NoButton, NoButton,
                                  NoMove,    NoWheel, NoWheel,     NoMouse,  NoMouse};

namespace {

// The size of both the cursor cache and the table of SDL kinds; Window_CursorEntry yields entries
// 0 to 14, or -1.
constexpr int CURSOR_COUNT = 15;
constexpr int CURSOR_ARROW = 0, CURSOR_NONE = 1;

struct WindowStateRecord {
    PlatformWindow* window = nullptr;
    int32_t clientWidth = 0, clientHeight = 0;
    int32_t windowWidth = 0, windowHeight = 0;
    // Owned by this record: made by String_Duplicate and released with Memory_Free.
    char* caption = nullptr;
    uint32_t colour = 0xFF000000;
    // The kind as the game asked for it, kept even if it maps to no entry. currentCursor is the
    // table entry last shown, so the two can disagree.
    int32_t cursorKind = 0;
    int32_t currentCursor = CURSOR_ARROW;
    SDL_Cursor* cursors[CURSOR_COUNT] = {};
    // The scan code of the last Shift press that was the right Shift.
    int32_t rightShiftScan = -1;
};

WindowStateRecord& State() {
    static WindowStateRecord state;
    return state;
}

SDL_Window* SdlWindow() { return State().window ? State().window->window : nullptr; }

// All four are zero when there is no window, so callers can use them without a check.
void Borders(int* top, int* left, int* bottom, int* right) {
    *top = *left = *bottom = *right = 0;
    if (SDL_Window* window = SdlWindow()) SDL_GetWindowBordersSize(window, top, left, bottom, right);
}

// A cursor of the table is made when it is first shown: reading the
// cursor theme for all of them took a noticeable part of opening the window.
SDL_Cursor* CursorOf(int32_t entry) {
    // SDL has no up-arrow or help cursor: the arrow stands in for both.
    static const SDL_SystemCursor kinds[CURSOR_COUNT] = {
        SDL_SYSTEM_CURSOR_ARROW,  SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_IBEAM,
        SDL_SYSTEM_CURSOR_SIZENESW, SDL_SYSTEM_CURSOR_SIZENS, SDL_SYSTEM_CURSOR_SIZENWSE,  SDL_SYSTEM_CURSOR_SIZEWE,
        SDL_SYSTEM_CURSOR_ARROW,  SDL_SYSTEM_CURSOR_WAIT,     SDL_SYSTEM_CURSOR_HAND,      SDL_SYSTEM_CURSOR_NO,
        SDL_SYSTEM_CURSOR_WAITARROW, SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_SIZEALL,
    };
    // A reference to the slot, so that the new cursor is kept for the next call. If creation fails
    // the slot stays null and the next showing tries again.
    SDL_Cursor*& cursor = State().cursors[entry];
    if (!cursor) cursor = SDL_CreateSystemCursor(kinds[entry]);
    return cursor;
}

// Shows a cursor table entry over the client area.
void ShowCursorEntry(int32_t entry) {
    // Recorded before the check for video, so Window_CurrentCursorEntry reports the choice even
    // when nothing can be shown.
    State().currentCursor = entry;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (entry == CURSOR_NONE) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_ShowCursor(SDL_ENABLE);
    if (SDL_Cursor* cursor = CursorOf(entry)) SDL_SetCursor(cursor);
}

// Shift gives 1, Alt 2 and Control 4, read from the virtual keys 16, 18 and 17. Control with Shift
// gives 5.
uint32_t ModifierMask() {
    uint32_t mask = 0;
    if (InputM_KeyState(16)) mask |= 1;
    if (InputM_KeyState(18)) mask |= 2;
    if (InputM_KeyState(17)) mask |= 4;
    return mask;
}

// Bits 16 to 23 of a key message hold the scan code: 0x002A0001 gives 0x2A.
int32_t ScanCode(int64_t lParam) { return static_cast<int32_t>((lParam >> 16) & 0xFF); }

void KeyDownMessage(int32_t key, int64_t lParam) {
    // The low byte carries the repeat flag: 1 when the key was already down.
    int64_t data = (lParam & ~int64_t{0xFF}) | ((lParam >> 30) & 1);
    // The generic key is reported first, then the left or right one. A first press with lParam
    // 0x002A0001 passes 0 in the low byte; a repeat, 0x402A0001, has bit 30 set and passes 1.
    Window_OnKeyDown(key, data);
    switch (key) {
        case 18: Window_OnKeyDown((lParam & KEY_DATA_EXTENDED) ? 165 : 164, data); break;
        case 17: Window_OnKeyDown((lParam & KEY_DATA_EXTENDED) ? 163 : 162, data); break;
        case 16:
            // Shift messages do not use the extended flag to tell the sides apart, so the state of
            // key 161 decides. The scan code is kept for the release, when that state can no
            // longer answer the question.
            if (InputM_KeyState(161)) {
                State().rightShiftScan = ScanCode(lParam);
                Window_OnKeyDown(161, data);
            } else {
                Window_OnKeyDown(160, data);
            }
            break;
        default: break;
    }
}

void KeyUpMessage(int32_t key, int64_t lParam) {
    Window_OnKeyUp(key);
    switch (key) {
        case 18: Window_OnKeyUp((lParam & KEY_DATA_EXTENDED) ? 165 : 164); break;
        case 17: Window_OnKeyUp((lParam & KEY_DATA_EXTENDED) ? 163 : 162); break;
        // A release whose scan code matches the remembered right Shift is reported as 161, any
        // other as 160.
        case 16: Window_OnKeyUp(ScanCode(lParam) == State().rightShiftScan ? 161 : 160); break;
        default: break;
    }
}

// Left is 1, right 2 and middle 3, the same for press and release.
int32_t ButtonOf(uint32_t message) {
    switch (message) {
        case WINDOW_MSG_LBUTTONDOWN:
        case WINDOW_MSG_LBUTTONUP: return 1;
        case WINDOW_MSG_RBUTTONDOWN:
        case WINDOW_MSG_RBUTTONUP: return 2;
        case WINDOW_MSG_MBUTTONDOWN:
        case WINDOW_MSG_MBUTTONUP: return 3;
        default: return 0;
    }
}

}  // namespace

// --- the window procedure -----------------------------------------------------

int64_t Window_Proc(uint32_t message, uint64_t wParam, int64_t lParam) {
    switch (message) {
        case WINDOW_MSG_DESTROY:
            for (int i = 4; i < 8; i++) Run_SharedSection[i] = 0;
            System_PostQuit();
            return 0;
        case WINDOW_MSG_ACTIVATE:
            // Both words are zero when the window is deactivated and no other window of the
            // application takes over.
            if (wParam == 0 && lParam == 0) OS_RaisePauseEvent();
            return 0;
        case WINDOW_MSG_SETFOCUS: Run_SharedSection[SHARED_FOCUS] = 1; return 0;
        case WINDOW_MSG_KILLFOCUS: Run_SharedSection[SHARED_FOCUS] = 0; return 0;
        case WINDOW_MSG_CLOSE:
            // The window goes away at once; the display releases it at shutdown.
            if (SDL_Window* window = SdlWindow()) SDL_HideWindow(window);
            // Runs the same steps as a real destroy message, so that closing also clears the
            // shared entries and posts the quit.
            return Window_Proc(WINDOW_MSG_DESTROY, 0, 0);
        case WINDOW_MSG_ACTIVATEAPP: Run_SharedSection[SHARED_FOCUS] = wParam != 0 ? 1 : 0; return 0;
        case WINDOW_MSG_KEYDOWN:
        case WINDOW_MSG_SYSKEYDOWN: KeyDownMessage(static_cast<int32_t>(wParam & 0xFF), lParam); return 0;
        case WINDOW_MSG_KEYUP:
        case WINDOW_MSG_SYSKEYUP: KeyUpMessage(static_cast<int32_t>(wParam & 0xFF), lParam); return 0;
        case WINDOW_MSG_CHAR: Window_Input.character(static_cast<uint32_t>(wParam & 0xFFFF)); return 0;
        case WINDOW_MSG_SYSCOMMAND:
            // The low four bits of a system command are reserved by Windows and have to be masked
            // off before comparing. A key-menu command with 13, the Enter key, is Alt+Enter.
            if ((wParam & 0xFFF0) == SYSCOMMAND_KEYMENU && lParam == 13 && Options.altEnterFullScreen)
                Window_SetFullscreen(!Window_GetFullscreen());
            return 0;
        case WINDOW_MSG_MOUSEMOVE:
            Window_Input.mouseMove(static_cast<uint32_t>(lParam & 0xFFFF),
                                   static_cast<uint32_t>((lParam >> 16) & 0xFFFF));
            return 0;
        case WINDOW_MSG_LBUTTONDOWN:
        case WINDOW_MSG_RBUTTONDOWN:
        case WINDOW_MSG_MBUTTONDOWN: Window_OnMouseDown(message, wParam, lParam); return 0;
        case WINDOW_MSG_LBUTTONUP:
        case WINDOW_MSG_RBUTTONUP:
        case WINDOW_MSG_MBUTTONUP: Window_OnMouseUp(message, wParam, lParam); return 0;
        case WINDOW_MSG_MOUSEWHEEL:
            // The high word is the signed wheel distance: 0xFF88 becomes -120, a turn downwards.
            // Without the step through int16_t it would be read as 65416, a turn upwards.
            return Window_OnMouseWheel(static_cast<uint32_t>(wParam & 0xFFFF),
                                       static_cast<int16_t>(static_cast<uint16_t>((wParam >> 16) & 0xFFFF)), lParam);
        case WINDOW_MSG_SIZING: return 0;
        default: return 0;
    }
}

void Window_OnKeyDown(int32_t key, int64_t lParam) {
    Window_Input.keyDown(key, ModifierMask(), static_cast<int32_t>(lParam & 0xFF));
}

void Window_OnKeyUp(int32_t key) { Window_Input.keyUp(key, ModifierMask()); }

// Returns 0 when a handler took the turn and 1 otherwise, including for a distance of 0, which
// calls no handler.
int64_t Window_OnMouseWheel(uint32_t keyFlags, int32_t delta, int64_t lParam) {
    if (delta == 0) return 1;
    uint32_t mask = 0;
    if (keyFlags & MOUSE_FLAG_SHIFT) mask |= 1;
    // The key flags of a wheel message have no bit for Alt, so its state is asked for separately.
    // Control with the left button held gives 4 + 8 = 12.
    if (InputM_KeyState(18)) mask |= 2;
    if (keyFlags & MOUSE_FLAG_CONTROL) mask |= 4;
    if (keyFlags & MOUSE_FLAG_LBUTTON) mask |= 8;
    if (keyFlags & MOUSE_FLAG_RBUTTON) mask |= 16;
    if (keyFlags & MOUSE_FLAG_MBUTTON) mask |= 32;
    int32_t x = static_cast<int32_t>(lParam & 0xFFFF), y = static_cast<int32_t>((lParam >> 16) & 0xFFFF);
    bool handled = false;
    if (delta > 0)
        Window_Input.wheelUp(mask, x, y, &handled);
    else
        Window_Input.wheelDown(mask, x, y, &handled);
    return handled ? 0 : 1;
}

void Window_OnMouseDown(uint32_t message, uint64_t, int64_t lParam) {
    Window_Input.mouseDown(ButtonOf(message), static_cast<int32_t>(lParam & 0xFFFF),
                           static_cast<int16_t>(static_cast<uint16_t>((lParam >> 16) & 0xFFFF)));
}

void Window_OnMouseUp(uint32_t message, uint64_t, int64_t lParam) {
    Window_Input.mouseUp(ButtonOf(message), static_cast<int32_t>(lParam & 0xFFFF),
                         static_cast<int16_t>(static_cast<uint16_t>((lParam >> 16) & 0xFFFF)));
}

// --- creation ----------------------------------------------------------------

PlatformWindow* Window_Create(int32_t width, int32_t height) {
    WindowStateRecord& s = State();
    int32_t desktopWidth = Display_GetWidth(), desktopHeight = Display_GetHeight();
    // The window is held to the desktop, unless the desktop size is unknown (0). A width of 2560
    // on a desktop of 1920 gives a window of 1920, while GR_SetGameSize below still receives 2560.
    int32_t w = desktopWidth > 0 && width > desktopWidth ? desktopWidth : width;
    int32_t h = desktopHeight > 0 && height > desktopHeight ? desktopHeight : height;
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    s.clientWidth = s.windowWidth = w;
    s.clientHeight = s.windowHeight = h;
    GR_SetGameSize(width, height);

    uint32_t info = Game_Header.infoFlags;
    uint32_t flags = 0;
    // The frame can be dragged to a new size only if the game starts in a window; full screen
    // overrides the resizable setting.
    if (!(info & GAME_INFO_FULLSCREEN) && (info & GAME_INFO_RESIZABLE)) flags |= WINDOW_RESIZABLE;
    Console_Debug->Output("AdjustWindowRectEx\n");
    Console_Debug->Output("RegisterClassEx\n");
    Console_Debug->Output("CreateWindowEx\n");
    PlatformWindow* window = DisplayM_CreateWindow(w, h, flags);
    if (!window) return nullptr;
    // Stored before the calls below, because Borders and Window_SetCaption find the window through
    // the record.
    s.window = window;
    // A game that starts in full screen has a window without a frame.
    if (info & GAME_INFO_FULLSCREEN) SDL_SetWindowBordered(window->window, SDL_FALSE);
    int top, left, bottom, right;
    // Measured after the frame may have been switched off, so that the outer size matches the
    // frame in use.
    Borders(&top, &left, &bottom, &right);
    s.windowWidth = w + left + right;
    s.windowHeight = h + top + bottom;

    Window_SetCaption(Game_Header.caption.c_str());
    if (info & GAME_INFO_SHOW_CURSOR) {
        s.cursorKind = 0;
        ShowCursorEntry(CURSOR_ARROW);
    } else {
        s.cursorKind = -1;
        ShowCursorEntry(CURSOR_NONE);
    }
    // Characters arrive as text input.
    SDL_StartTextInput();
    return window;
}

PlatformWindow* Window_Get() { return State().window; }

// Releases the caption and the cursors and forgets the window without destroying it. The handlers
// in Window_Input stay as they are.
void Window_Reset() {
    WindowStateRecord& s = State();
    if (s.caption) Memory_Free(s.caption);
    for (SDL_Cursor*& cursor : s.cursors) {
        if (cursor) SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
    // Overwrites every pointer in the record, so what it owns has to be freed before this.
    s = WindowStateRecord{};
    Window_ResizeFlag = Window_DisplayChanged = false;
    Window_DrawEnabled = Window_Visible = Window_CursorShown = true;
}

// --- sizes and places --------------------------------------------------------

int32_t Window_GetWidth() { return GR_Display.gameWidth; }
int32_t Window_GetHeight() { return GR_Display.gameHeight; }

// Asks the display while there is a window, which also refreshes the stored height. Without one it
// returns the last stored width.
int32_t Window_GetClientWidth() {
    WindowStateRecord& s = State();
    if (s.window) DisplayM_GetClientSize(s.window, &s.clientWidth, &s.clientHeight);
    return s.clientWidth;
}

int32_t Window_GetClientHeight() {
    WindowStateRecord& s = State();
    if (s.window) DisplayM_GetClientSize(s.window, &s.clientWidth, &s.clientHeight);
    return s.clientHeight;
}

int32_t Window_GetX() {
    int x = 0, y = 0, top, left, bottom, right;
    if (SDL_Window* window = SdlWindow()) SDL_GetWindowPosition(window, &x, &y);
    Borders(&top, &left, &bottom, &right);
    // SDL reports where the client area starts. With a left border of 8 and a client area at 100
    // the frame is at 92, and passing 92 to Window_SetPosition puts it back at 100.
    return x - left;
}

int32_t Window_GetY() {
    int x = 0, y = 0, top, left, bottom, right;
    if (SDL_Window* window = SdlWindow()) SDL_GetWindowPosition(window, &x, &y);
    Borders(&top, &left, &bottom, &right);
    return y - top;
}

// Records the wish and raises the flag without touching the SDL window, so Window_GetFullscreen
// gives the new value at once.
void Window_SetFullscreen(bool fullscreen) {
    GR_Display.fullscreen = fullscreen;
    Window_DisplayChanged = true;
}

bool Window_GetFullscreen() { return GR_Display.fullscreen; }

void Window_SetCaption(const char* caption) {
    WindowStateRecord& s = State();
    if (s.caption) Memory_Free(s.caption);
    // A null caption is stored as an empty one.
    s.caption = String_Duplicate(caption ? caption : "");
    if (SDL_Window* window = SdlWindow()) SDL_SetWindowTitle(window, s.caption);
}

// The pointer belongs to the record and lasts until the next Window_SetCaption or Window_Reset.
const char* Window_GetCaption() { return State().caption ? State().caption : ""; }

void Window_SetPosition(int32_t x, int32_t y) {
    SDL_Window* window = SdlWindow();
    if (!window) return;
    int top, left, bottom, right;
    Borders(&top, &left, &bottom, &right);
    SDL_SetWindowPosition(window, x + left, y + top);
}

void Window_Center() {
    SDL_Window* window = SdlWindow();
    if (!window) return;
    int w = 0, h = 0, top, left, bottom, right;
    SDL_GetWindowSize(window, &w, &h);
    Borders(&top, &left, &bottom, &right);
    // Centres the frame rather than the client area. On a desktop of 1920, a client width of 800
    // with borders of 8 on each side gives 816, so the frame goes to 552 and the client area to
    // 560.
    int32_t outerWidth = w + left + right, outerHeight = h + top + bottom;
    Window_SetPosition((Display_GetWidth() - outerWidth) / 2, (Display_GetHeight() - outerHeight) / 2);
}

void Window_SetSize(int32_t width, int32_t height) {
    GR_Display.pendingWidth = width;
    GR_Display.pendingHeight = height;
    // The pending size is stored either way, but asking for the size the client area already has
    // raises no flag.
    if (width != Window_GetClientWidth() || height != Window_GetClientHeight()) {
        Window_DisplayChanged = true;
        Window_ResizeFlag = true;
    }
}

void Window_SetRectangle(int32_t x, int32_t y, int32_t width, int32_t height) {
    Window_SetPosition(x, y);
    Window_SetSize(width, height);
    // Raises the flag even when the size is unchanged and Window_SetSize did not.
    Window_ResizeFlag = true;
}

// The top byte is forced to opaque when storing and masked off when reading: 0x12345678 is kept as
// 0xFF345678 and read back as 0x345678.
void Window_SetColour(uint32_t colour) { State().colour = (colour & 0xFFFFFF) | 0xFF000000; }
uint32_t Window_GetColour() { return State().colour & 0xFFFFFF; }

// --- cursor ------------------------------------------------------------------

int32_t Window_CursorEntry(int32_t kind) {
    // Turns the game's cursor kinds into table entries. Several kinds share one, such as -13 to
    // -18, which all give 11; an unknown kind gives -1.
    switch (kind) {
        case 0:
        case -2: return 0;
        case -1:
        case -5: return 1;
        case -3: return 2;
        case -4: return 3;
        case -6: return 4;
        case -7: return 5;
        case -8: return 6;
        case -9: return 7;
        case -10: return 8;
        case -11: return 9;
        case -12:
        case -21: return 10;
        case -13:
        case -14:
        case -15:
        case -16:
        case -17:
        case -18: return 11;
        case -19: return 12;
        case -20: return 13;
        case -22: return 14;
        default: return -1;
    }
}

void Window_SetCursor(int32_t kind) {
    State().cursorKind = kind;
    int32_t entry = Window_CursorEntry(kind);
    // An unknown kind leaves the shown cursor unchanged, although Window_GetCursor will return
    // that kind.
    if (entry >= 0) ShowCursorEntry(entry);
}

int32_t Window_GetCursor() { return State().cursorKind; }
int32_t Window_CurrentCursorEntry() { return State().currentCursor; }

// --- mouse -------------------------------------------------------------------

int32_t Window_MouseGetX() { return Window_Input.mouseX(); }
int32_t Window_MouseGetY() { return Window_Input.mouseY(); }

void Window_MouseSet(int32_t x, int32_t y) {
    // The pointer is moved only while Window_Proc has marked the window as focused, so that a game
    // in the background does not pull it away from other programs. The coordinates are relative to
    // the client area.
    if (Run_SharedSection[SHARED_FOCUS] != 1) return;
    if (SDL_Window* window = SdlWindow()) SDL_WarpMouseInWindow(window, x, y);
}
