// The X11 id of an SDL window, and button presses sent through the X
// server's test extension from this process. Kept apart: the X11 headers
// define macros that clash with the test framework's names.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

unsigned long X11WindowId(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return static_cast<unsigned long>(info.info.x11.window);
}

// Presses or releases a button at once (xdotool takes milliseconds to
// start). The libraries are the ones xdotool itself runs on.
bool X11FakeButton(SDL_Window* window, unsigned button, bool press) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    static void* test_extension = dlopen("libXtst.so.6", RTLD_NOW);
    static void* xlib = dlopen("libX11.so.6", RTLD_NOW);
    if (!test_extension || !xlib) return false;
    using FakeButton = int (*)(Display*, unsigned, int, unsigned long);
    using Flush = int (*)(Display*);
    auto fake = reinterpret_cast<FakeButton>(dlsym(test_extension, "XTestFakeButtonEvent"));
    auto flush = reinterpret_cast<Flush>(dlsym(xlib, "XFlush"));
    if (!fake || !flush || !fake(info.info.x11.display, button, press ? 1 : 0, 0)) return false;
    flush(info.info.x11.display);
    return true;
}
