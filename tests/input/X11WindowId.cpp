// The X11 id of an SDL window. Kept apart: the X11 headers define macros
// that clash with the test framework's names.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

unsigned long X11WindowId(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return static_cast<unsigned long>(info.info.x11.window);
}
