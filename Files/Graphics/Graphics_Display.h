// The display: the device of the runner, its creation and fallbacks, the
// presentation settings (full screen or window, vertical sync, anti-aliasing,
// pixel interpolation, kept aspect ratio), reset after loss or a display
// change, and the frame. A frame is drawn into one off-screen target of the
// game's size, the screen target; at the end of the frame it is drawn onto
// the back buffer, scaled to the window and letterboxed when the aspect ratio
// is kept, and presented. When that copy would change nothing (the game, the
// back buffer and the window's client area have one size, and the back
// buffer keeps alpha as the target does), and nothing needs the screen image
// to outlast the frame, the frame is drawn straight into the back buffer.
#pragma once

#include <cstdint>

#include "Files/Graphics/Graphics_Device.h"

struct PlatformWindow;
struct TextureRecord;

// The game header's info flags that the display reads.
constexpr uint32_t DISPLAY_FLAG_FULLSCREEN = 0x1;
constexpr uint32_t DISPLAY_FLAG_VSYNC = 0x2;
constexpr uint32_t DISPLAY_FLAG_SOFTWARE_VERTICES = 0x4;
constexpr uint32_t DISPLAY_FLAG_INTERPOLATE = 0x8;
constexpr uint32_t DISPLAY_FLAG_KEEP_ASPECT = 0x10;
constexpr uint32_t DISPLAY_FLAG_SIZEABLE = 0x40;

// Where the presented image lies in the back buffer, for the mouse mapping:
// its left and right edges, with 0 as top and the back-buffer height.
struct PresentedImage {
    int32_t left = 0, right = 0, top = 0, height = 0;
};

struct DisplayState {
    PlatformWindow* window = nullptr;
    bool usePlainObject = true;  // no extended presentation on this platform
    uint32_t poolFlag = 1;       // 1: textures live in the managed pool
    PresentParameters parameters;
    uint32_t requestedAntialias = 0;
    uint32_t swapEffect = DSWAP_COPY;
    bool vsync = false;
    uint32_t antialiasSupport = 0;  // bit n set when n samples work (n = 2, 4, 8, 16)
    uint32_t renderTargetCount = 1;
    DeviceCaps caps;
    bool interpolatePixels = true;
    bool keepAspect = false;
    bool fullscreen = false;
    uint32_t infoFlags = 0;  // the header flags given to GR_D3D_Init
    uint32_t adapter = 0;
    DeviceFormat modeFormat = DFMT_UNKNOWN;
    TextureRecord* screenTarget = nullptr;
    int32_t gameWidth = 0, gameHeight = 0;
    int32_t screenWidth = 0, screenHeight = 0;
    int32_t backBufferWidth = 0, backBufferHeight = 0;
    int32_t clientWidth = 0, clientHeight = 0;
    int32_t displayWidth = 0, displayHeight = 0;
    int32_t pendingWidth = -1, pendingHeight = -1;
    int32_t frameDepth = 0;
    bool showPending = true;
    bool manualClears = false;
    bool retireBuffers = false;
    bool skipDriverDetection = false;
    bool softwareVertexProcessing = false;
    int64_t presentTime = 0;  // microseconds of the last present
    int64_t framesPresented = 0;  // presents asked of the device since the display began
    PresentedImage presented;
    // This frame draws straight into the back buffer.
    bool drawingDirect = false;
    // The room drawing has begun this frame's image (reads of the screen
    // before it see what the last frame left).
    bool screenDrawn = false;
    // Something needed the screen image to outlast a frame (a read of it
    // before the frame's drawing, a room that does not clear the screen):
    // frames keep it in the screen target from then on.
    bool screenImageKept = false;
};
extern DisplayState GR_Display;

// The profiler and its overlay (Profiler_Main.h), which the display runs:
// the profiler made with the device, each frame's marks and overlay, the
// statistics printed when the screen target goes; and the overlay's
// screen-space drawing in window pixels, in which the screen's copy and the
// virtual keys are drawn too. The runner's start-up installs them; until
// then they do nothing.
struct DisplayProfilerHooks {
    void (*init)();          // Profiler_Init
    void (*beginFrame)();    // Profiler_BeginFrame
    void (*endFrame)();      // Profiler_EndFrame
    void (*printFps)();      // Profiler_PrintFPS
    void (*overlayBegin)();  // Overlay_Begin
    void (*overlayEnd)();    // Overlay_End
};
extern DisplayProfilerHooks GR_Profiler;
extern IRenderDevice* GR_Device;

// What makes the device for a window (the platform's unless a test installs
// its own); null when no device can be made.
using DeviceFactory = IRenderDevice* (*)(PlatformWindow* window, uint32_t adapter, uint32_t behaviour,
                                         const PresentParameters& parameters);
void GR_SetDeviceFactory(DeviceFactory factory);

// The size the game draws at (the window task sets it from the game header
// and from window size requests).
void GR_SetGameSize(int32_t width, int32_t height);

bool GR_D3D_Init(PlatformWindow* window, int32_t width, int32_t height, uint32_t flags);
bool GR_D3D_CreateDevice(PlatformWindow* window, int32_t width, int32_t height, uint32_t flags);
bool GR_D3D_StartFrame();
bool GR_D3D_EndFrame(bool present);
void GR_BeginScene();
void GR_EndScene();
void GR_PresentScreenTexture();
// Whether the next frame can draw straight into the back buffer.
bool GR_CanDrawDirect();
// The room drawing begins the frame's image; covers: it clears the screen
// first (otherwise the last frame's image must show through it).
void GR_ScreenDrawBegins(bool covers);
// The surface that holds the screen image, for reading it (the back buffer
// in a frame drawn straight into it, else the screen target's); null without
// one. A read before the frame's drawing began wants the last frame's image:
// frames keep it in the screen target from the next one on (this read gets
// what the back buffer still holds).
DeviceSurface* GR_ScreenSurfaceForRead();
bool GR_D3D_Present();
// Draws a textured rectangle outside the batch (the screen target's copy).
void GR_DrawTexturedRect(TextureRecord* texture, float x0, float y0, float x1, float y1, float u0, float v0,
                         float u1, float v1, uint32_t colour);
bool GR_ShowWindowOnce();
bool GR_D3D_Reset();
namespace Graphics {
bool Reset();
}
void GR_D3D_Release();
void GR_ReleaseScreenTarget();
void GR_PostInitTextures();
void GR_SetDisplaySize(int32_t width, int32_t height);
void GR_GetDisplaySize(int32_t* width, int32_t* height);
// Offsets of the drawn image inside the back buffer (the letterbox bars).
void GR_GetLetterboxOffsets(int32_t* x, int32_t* y);
bool GR_ShadersSupported();
// The screen pixel at (x, y) as a script colour (0 when it cannot be read).
uint32_t GR_GetPixel(int32_t x, int32_t y);
void GR_MessageBox(const char* text);

// Desktop display operations behind the display built-ins. Values of 0 or
// less leave a setting unchanged.
int32_t Display_GetWidth();
int32_t Display_GetHeight();
int32_t Display_GetFrequency();
int32_t Display_GetColourDepth();
bool Display_TestAll(int32_t width, int32_t height, int32_t frequency, int32_t bits);
bool Display_SetAll(int32_t width, int32_t height, int32_t frequency, int32_t bits);
bool Display_SetSize(int32_t width, int32_t height);
bool Display_SetFrequency(int32_t frequency);
bool Display_SetColourDepth(int32_t bits);
int32_t Display_MouseGetX();
int32_t Display_MouseGetY();
void Display_MouseSet(int32_t x, int32_t y);
// display_reset: taken by the next reset.
void Display_SetAntialias(int32_t samples);
void Display_SetVSync(bool on);
