// The platform half of the miscellaneous built-ins: the clipboard and the
// window title through SDL, the priority through the thread's nice value.
#include <SDL2/SDL.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "Files/Base/String_Main.h"
#include "Files/Function/Function_Misc.h"
#include "Linux/Graphics_DisplayM.h"
#include "Linux/Graphics_WindowM.h"

namespace {

SDL_Window* MainWindow() {
    PlatformWindow* window = Window_Get();
    return window ? window->window : nullptr;
}

}  // namespace

bool MiscM_ClipboardHasText() { return SDL_HasClipboardText() == SDL_TRUE; }

char* MiscM_ClipboardText() {
    char* text = SDL_GetClipboardText();
    if (!text) return nullptr;
    char* copy = String_Duplicate(text);
    SDL_free(text);
    return copy;
}

void MiscM_SetClipboardText(const char* text) { SDL_SetClipboardText(text ? text : ""); }

void MiscM_SetWindowTitle(const char* text) {
    if (SDL_Window* window = MainWindow()) SDL_SetWindowTitle(window, text ? text : "");
}

uint32_t MiscM_WindowHandle() {
    SDL_Window* window = MainWindow();
    return window ? SDL_GetWindowID(window) : 0;
}

int MiscM_NiceForPriority(int32_t priority) {
    switch (priority) {
        case -3: return 19;
        case -2: return 10;
        case -1: return 5;
        case 1: return -5;
        case 2: return -10;
        case 3: return -20;
        default: return 0;
    }
}

void MiscM_SetPriority(int32_t priority) {
    // On Linux the nice value belongs to the thread: this is the main
    // thread's, which runs the game.
    auto thread = static_cast<id_t>(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, thread, MiscM_NiceForPriority(priority));
}
