// The platform side of the display: the SDL window with its OpenGL 3.3
// context, the screens (adapters) and their modes, the desktop display
// operations and the choice of render device.
//
// The window task builds the game window on DisplayM_CreateWindow (caption,
// cursor, events are its own); the display then shows, resizes and switches
// the window through the calls below.
#pragma once

#include <cstdint>
#include <string>

#include "Files/Graphics/Graphics_Device.h"

struct SDL_Window;
struct AdapterInfo;

struct PlatformWindow {
    SDL_Window* window = nullptr;
    void* context = nullptr;  // the OpenGL context, null when there is none
};

constexpr uint32_t WINDOW_FULLSCREEN = 0x1;
constexpr uint32_t WINDOW_RESIZABLE = 0x2;
constexpr uint32_t WINDOW_SHOWN = 0x4;

// A window with a client area of width x height, centred on the first screen
// and hidden until the display shows it. On a display that offers OpenGL the
// window gets a 3.3 core context (double-buffered, 8-bit alpha where the
// display has it, 24-bit depth, 8-bit stencil) made current; under SDL's dummy video driver it has none and the
// display uses the null device. Null, saying why on standard error and in
// the logs, when SDL cannot make the window, or when a display is named
// (DISPLAY, WAYLAND_DISPLAY) and no video driver asked for but SDL reached
// none of them and fell back to drawing off screen: the window would be
// shown nowhere.
PlatformWindow* DisplayM_CreateWindow(int32_t width, int32_t height, uint32_t flags);
void DisplayM_DestroyWindow(PlatformWindow* window);
// True when SDL runs its dummy video driver (no display, no OpenGL).
bool DisplayM_IsHeadless();
// Why the game's window would be shown nowhere, as one line to tell the
// person who started it, or empty when it may be shown: no display is named
// (neither DISPLAY nor WAYLAND_DISPLAY) and no video driver asked for by
// name (SDL_VIDEODRIVER: dummy, offscreen, x11, ..., each taken as asked).
// SDL would fall back to a driver that draws off screen, and the game would
// run unseen for as long as nobody stops it. Asks nothing of SDL.
std::string DisplayM_MissingDisplay();
// False when the window's pixels are known to keep no alpha, so that nothing
// can show the alpha of its back buffer through (an X11 window of a visual
// without an alpha channel); true otherwise, and when it cannot be told.
bool DisplayM_WindowShowsAlpha(PlatformWindow* window);

void DisplayM_GetClientSize(PlatformWindow* window, int32_t* width, int32_t* height);
// Shows the window and lets the system process what that brings.
void DisplayM_ShowWindow(PlatformWindow* window);
// Desktop full screen on or off.
void DisplayM_SetFullscreen(PlatformWindow* window, bool fullscreen);
void DisplayM_SetResizable(PlatformWindow* window, bool resizable);
// Gives the client area width x height, keeping the top-left corner or
// centring the window on the first screen.
void DisplayM_PlaceWindow(PlatformWindow* window, int32_t width, int32_t height, bool keepPosition);

int DisplayM_AdapterCount();
// Fills an adapter record (name, desktop, modes of 16 and 32 bits per pixel).
bool DisplayM_ReadAdapter(int index, AdapterInfo* adapter);
bool DisplayM_GetAdapterDisplayMode(uint32_t adapter, DeviceDisplayMode* mode);

// The render device for a window: the OpenGL device when the window has a
// context, the null device without a window or under the dummy driver, null
// when no device can be made.
IRenderDevice* DisplayM_CreateDevice(PlatformWindow* window, uint32_t adapter, uint32_t behaviour,
                                     const PresentParameters& parameters);
