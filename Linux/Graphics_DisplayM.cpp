#include "Linux/Graphics_DisplayM.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/Graphics/Graphics_Adapter.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_NullDevice.h"
#include "Files/Run/Run_Shared.h"
#include "Linux/Graphics_DeviceGLM.h"

// Last: the X11 headers it brings define words such as None and Status.
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

namespace {

bool EnsureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// A click that gives the window the focus reaches the game like any other:
// SDL's X11 back end would otherwise drop a press that comes within 10 ms of
// the window gaining the focus, so whether a click counted would hang on
// timing.
void KeepFocusClicks() { SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1"); }

bool DesktopMode(SDL_DisplayMode* mode) { return EnsureVideo() && SDL_GetDesktopDisplayMode(0, mode) == 0; }

// Bits per pixel as the desktop reports them: a 24-bit colour desktop keeps
// its pixels in 32 bits.
int32_t BitsOf(uint32_t format) { return static_cast<int32_t>(SDL_BYTESPERPIXEL(format)) * 8; }

DeviceFormat DeviceFormatOf(uint32_t format) {
    switch (BitsOf(format)) {
        case 32: return DFMT_X8R8G8B8;
        case 16: return DFMT_A4R4G4B4;
        default: return DFMT_UNKNOWN;
    }
}

bool ModeMatches(const SDL_DisplayMode& mode, int32_t width, int32_t height, int32_t frequency, int32_t bits) {
    return (width <= 0 || mode.w == width) && (height <= 0 || mode.h == height) &&
           (frequency <= 0 || mode.refresh_rate == frequency) && (bits <= 0 || BitsOf(mode.format) == bits);
}

bool VideoDriverAsked() {
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the variable unless a hint was set
    return driver && *driver;
}

// "NAME=value" for a variable that names a display, else empty.
std::string DisplayNamedBy(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value ? std::string(variable) + "=" + value : std::string();
}

// The displays the variables name: "DISPLAY=:0 and WAYLAND_DISPLAY=wayland-0",
// one of them, or empty.
std::string NamedDisplays() {
    std::string x11 = DisplayNamedBy("DISPLAY"), wayland = DisplayNamedBy("WAYLAND_DISPLAY");
    return x11.empty() || wayland.empty() ? x11 + wayland : x11 + " and " + wayland;
}

// The one line that says why the window would be shown nowhere.
std::string ShownNowhere(const std::string& looked) {
    return "No display to show the game on: " + looked +
           ", and SDL_VIDEODRIVER asks for no video driver (SDL_VIDEODRIVER=dummy runs the game headless)";
}

// Why a window would be shown nowhere although a display is named, or
// empty: SDL's video, started, fell back to a driver that draws off screen
// because it reached none of them.
std::string UnreachedDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    bool offScreen = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    std::string named = NamedDisplays();
    if (VideoDriverAsked() || !offScreen || named.empty()) return {};
    return ShownNowhere(named + " could not be opened");
}

}  // namespace

bool DisplayM_IsHeadless() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::strcmp(driver, "dummy") == 0;
}

std::string DisplayM_MissingDisplay() {
    if (VideoDriverAsked() || !NamedDisplays().empty()) return {};
    return ShownNowhere("neither DISPLAY nor WAYLAND_DISPLAY is set");
}

bool DisplayM_WindowShowsAlpha(PlatformWindow* window) {
    if (!window || !window->window) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window->window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // SDL drives X11 through its own load of libX11; the program does not
    // link it.
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return true;
    using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
    auto getAttributes = reinterpret_cast<GetAttributes>(dlsym(library, "XGetWindowAttributes"));
    XWindowAttributes attributes{};
    bool read = getAttributes && getAttributes(info.info.x11.display, info.info.x11.window, &attributes) &&
                attributes.visual;
    dlclose(library);
    if (!read) return true;
    // A visual keeps alpha in the bits its colour masks leave over.
    unsigned long colourBits = attributes.visual->red_mask | attributes.visual->green_mask |
                               attributes.visual->blue_mask;
    return attributes.depth > __builtin_popcountl(colourBits);
#else
    return true;
#endif
}

PlatformWindow* DisplayM_CreateWindow(int32_t width, int32_t height, uint32_t flags) {
    KeepFocusClicks();
    if (!EnsureVideo()) {
        Console_Error("The game's window could not be made: SDL's video: %s\n", SDL_GetError());
        return nullptr;
    }
    std::string unreached = UnreachedDisplay();
    if (!unreached.empty()) {
        Console_Error("%s\n", unreached.c_str());
        return nullptr;
    }
    bool headless = DisplayM_IsHeadless();
    uint32_t windowFlags = (flags & WINDOW_SHOWN) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (flags & WINDOW_RESIZABLE) windowFlags |= SDL_WINDOW_RESIZABLE;
    if (flags & WINDOW_FULLSCREEN) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!headless) {
        windowFlags |= SDL_WINDOW_OPENGL;
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        // Alpha in the back buffer, so that a frame can be drawn straight
        // into it as into an off-screen target.
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    }
    SDL_Window* sdlWindow = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                             windowFlags);
    if (!sdlWindow && !headless) {
        // A display without such a visual gets a window without alpha.
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
        sdlWindow = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, windowFlags);
    }
    if (!sdlWindow) {
        Console_Error("The game's window could not be made: %s\n", SDL_GetError());
        return nullptr;
    }
    auto* window = new PlatformWindow;
    window->window = sdlWindow;
    if (!headless) {
        window->context = SDL_GL_CreateContext(sdlWindow);
        if (!window->context)
            Console_Debug->Output("SDL_GL_CreateContext: %s\n", SDL_GetError());
        else
            SDL_GL_MakeCurrent(sdlWindow, window->context);
    }
    return window;
}

void DisplayM_DestroyWindow(PlatformWindow* window) {
    if (!window) return;
    if (window->context) {
        GLDevice_ContextGone(window);
        SDL_GL_MakeCurrent(window->window, nullptr);
        SDL_GL_DeleteContext(window->context);
    }
    SDL_DestroyWindow(window->window);
    delete window;
}

void DisplayM_GetClientSize(PlatformWindow* window, int32_t* width, int32_t* height) {
    if (!window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window->window, &w, &h);
    *width = w;
    *height = h;
}

void DisplayM_ShowWindow(PlatformWindow* window) {
    if (!window) return;
    SDL_ShowWindow(window->window);
    SDL_PumpEvents();
}

void DisplayM_SetFullscreen(PlatformWindow* window, bool fullscreen) {
    if (!window) return;
    SDL_SetWindowFullscreen(window->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void DisplayM_SetResizable(PlatformWindow* window, bool resizable) {
    if (window) SDL_SetWindowResizable(window->window, resizable ? SDL_TRUE : SDL_FALSE);
}

void DisplayM_PlaceWindow(PlatformWindow* window, int32_t width, int32_t height, bool keepPosition) {
    if (!window || width < 1 || height < 1) return;
    SDL_SetWindowSize(window->window, width, height);
    if (keepPosition) return;
    SDL_DisplayMode desktop;
    if (!DesktopMode(&desktop)) return;
    SDL_SetWindowPosition(window->window, (desktop.w - width) / 2, (desktop.h - height) / 2);
}

int DisplayM_AdapterCount() {
    if (!EnsureVideo()) return 0;
    int count = SDL_GetNumVideoDisplays();
    return count < 0 ? 0 : count;
}

bool DisplayM_ReadAdapter(int index, AdapterInfo* adapter) {
    if (!EnsureVideo()) return false;
    const char* name = SDL_GetDisplayName(index);
    adapter->description = name ? name : "";
    adapter->deviceName = adapter->description;
    // The driver is the OpenGL driver when a context is current.
    if (SDL_GL_GetCurrentContext()) {
        const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        adapter->driverName = std::string(vendor ? vendor : "") + " " + (renderer ? renderer : "");
    } else {
        const char* driver = SDL_GetCurrentVideoDriver();
        adapter->driverName = driver ? driver : "";
    }
    SDL_Rect bounds;
    SDL_DisplayMode desktop;
    if (SDL_GetDisplayBounds(index, &bounds) == 0 && SDL_GetDesktopDisplayMode(index, &desktop) == 0) {
        adapter->desktopX = bounds.x;
        adapter->desktopY = bounds.y;
        adapter->desktopWidth = bounds.w;
        adapter->desktopHeight = bounds.h;
        adapter->desktopBits = BitsOf(desktop.format);
        adapter->desktopFrequency = desktop.refresh_rate;
    }
    int modes = SDL_GetNumDisplayModes(index);
    for (int number = 0; number < modes; number++) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(index, number, &mode) != 0) break;
        int32_t bits = BitsOf(mode.format);
        if (bits != 16 && bits != 32) continue;
        DisplayModeInfo info;
        info.width = static_cast<uint16_t>(mode.w);
        info.height = static_cast<uint16_t>(mode.h);
        info.bitsPerPixel = static_cast<uint8_t>(bits);
        info.frequency = static_cast<uint8_t>(mode.refresh_rate > 255 ? 255 : mode.refresh_rate);
        info.modeNumber = static_cast<uint16_t>(number);
        info.adapterOrdinal = static_cast<uint32_t>(index);
        adapter->modes.push_back(info);
    }
    return true;
}

bool DisplayM_GetAdapterDisplayMode(uint32_t adapter, DeviceDisplayMode* mode) {
    if (!EnsureVideo()) return false;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(static_cast<int>(adapter), &desktop) != 0) return false;
    mode->width = static_cast<uint32_t>(desktop.w);
    mode->height = static_cast<uint32_t>(desktop.h);
    mode->refreshRate = static_cast<uint32_t>(desktop.refresh_rate);
    mode->format = DeviceFormatOf(desktop.format);
    return true;
}

IRenderDevice* DisplayM_CreateDevice(PlatformWindow* window, uint32_t, uint32_t,
                                     const PresentParameters& parameters) {
    if (window && window->context) return GLDevice_Create(window, parameters);
    if (!window || DisplayM_IsHeadless()) {
        // Nothing reads a headless run's calls but their counts.
        auto* device = new NullDevice(parameters);
        device->keepCalls = false;
        return device;
    }
    return nullptr;
}

int32_t Display_GetWidth() {
    SDL_DisplayMode mode;
    return DesktopMode(&mode) ? mode.w : 0;
}

int32_t Display_GetHeight() {
    SDL_DisplayMode mode;
    return DesktopMode(&mode) ? mode.h : 0;
}

int32_t Display_GetFrequency() {
    SDL_DisplayMode mode;
    return DesktopMode(&mode) ? mode.refresh_rate : -1;
}

int32_t Display_GetColourDepth() {
    SDL_DisplayMode mode;
    return DesktopMode(&mode) ? BitsOf(mode.format) : -1;
}

// The desktop's mode is never changed: full screen is the desktop's own mode
// with the game's image scaled into it. A request therefore succeeds when
// the screen offers such a mode, and changes nothing.
bool Display_TestAll(int32_t width, int32_t height, int32_t frequency, int32_t bits) {
    if (!EnsureVideo()) return false;
    int modes = SDL_GetNumDisplayModes(0);
    for (int number = 0; number < modes; number++) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, number, &mode) == 0 && ModeMatches(mode, width, height, frequency, bits))
            return true;
    }
    SDL_DisplayMode desktop;
    return DesktopMode(&desktop) && ModeMatches(desktop, width, height, frequency, bits);
}

bool Display_SetAll(int32_t width, int32_t height, int32_t frequency, int32_t bits) {
    return Display_TestAll(width, height, frequency, bits);
}
bool Display_SetSize(int32_t width, int32_t height) { return Display_TestAll(width, height, 0, 0); }
bool Display_SetFrequency(int32_t frequency) { return Display_TestAll(0, 0, frequency, 0); }
bool Display_SetColourDepth(int32_t bits) { return Display_TestAll(0, 0, 0, bits); }

int32_t Display_MouseGetX() {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return x;
}

int32_t Display_MouseGetY() {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return y;
}

void Display_MouseSet(int32_t x, int32_t y) {
    if (Run_SharedSection[SHARED_FOCUS] != 1) return;
    SDL_WarpMouseGlobal(x, y);
}
