/*
 * Creates the render device, runs frames on it and resets it when the display changes, with
 * GR_Display and GR_Device as the shared state. The game draws into a screen target of its own
 * size, or straight into the back buffer when GR_CanDrawDirect finds that the two match. The end
 * of a frame draws the target onto the back buffer, which GR_D3D_Present then shows. GR_D3D_Init
 * comes first; after it GR_D3D_StartFrame and GR_D3D_EndFrame go in pairs, and frameDepth tells
 * whether a frame is open. Changes of size, mode, vsync and antialiasing are noted in GR_Display
 * and reach the device in Graphics::Reset.
 */
#include "Files/Graphics/Graphics_Display.h"

#include <cstdio>
#include <cstdlib>

#include "Files/Base/Console_Class.h"
#include "Files/Graphics/Graphics_Adapter.h"
#include "Files/Graphics/Graphics_3D_Model.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_RenderState.h"
#include "Files/Graphics/Graphics_RenderTarget.h"
#include "Files/Graphics/Graphics_Settings.h"
#include "Files/Graphics/Graphics_StateApply.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Graphics/Graphics_View.h"
#include "Files/Run/Run_Shared.h"
#include "Linux/Graphics_DisplayM.h"
#include "Linux/Graphics_WindowM.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"

DisplayState GR_Display;
IRenderDevice* GR_Device = nullptr;

namespace {
void NoProfiler() {}
}  // namespace

// The hooks are called without a test, so an entry must always be callable; these defaults do
// nothing.
DisplayProfilerHooks GR_Profiler = {NoProfiler, NoProfiler, NoProfiler, NoProfiler, NoProfiler, NoProfiler};

namespace {

// Read when GR_D3D_CreateDevice runs, so a replacement has to be set before that.
DeviceFactory Factory = DisplayM_CreateDevice;

// The vsync setting is taken from GR_Display and must be up to date before the call. Starting from
// an empty record clears whatever the caller's held.
void FillPresentParameters(PresentParameters& parameters, int32_t width, int32_t height, bool fullscreen) {
    parameters = PresentParameters{};
    parameters.backBufferWidth = static_cast<uint32_t>(width);
    parameters.backBufferHeight = static_cast<uint32_t>(height);
    parameters.backBufferFormat = DFMT_A8R8G8B8;
    parameters.backBufferCount = 1;
    parameters.multiSampleType = 0;
    parameters.swapEffect = DSWAP_COPY;
    parameters.windowed = !fullscreen;
    parameters.enableAutoDepthStencil = true;
    parameters.autoDepthStencilFormat = DFMT_D24S8;
    parameters.presentationInterval = GR_Display.vsync ? DPRESENT_INTERVAL_DEFAULT : DPRESENT_INTERVAL_IMMEDIATE;
}

// The size test keeps a negative value from turning into a huge unsigned one. The caller owns the
// texture and gives it back with Texture_Free.
TextureRecord* CreateScreenTarget(int32_t width, int32_t height) {
    if (width < 1 || height < 1) return nullptr;
    return Texture_Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1,
                          TEXTURE_CREATE_RENDER_TARGET, TEXFMT_A8R8G8B8);
}

// With no adapter listed both values stay as they are, so the caller puts its fallback in them
// first.
void FirstAdapterDesktop(int32_t* width, int32_t* height) {
    if (GR_Adapters.empty()) return;
    *width = GR_Adapters[0].desktopWidth;
    *height = GR_Adapters[0].desktopHeight;
}

}  // namespace

void GR_SetDeviceFactory(DeviceFactory factory) { Factory = factory ? factory : DisplayM_CreateDevice; }

void GR_SetGameSize(int32_t width, int32_t height) {
    GR_Display.gameWidth = width;
    GR_Display.gameHeight = height;
}

bool GR_D3D_Init(PlatformWindow* window, int32_t width, int32_t height, uint32_t flags) {
    int32_t screenWidth = Display_GetWidth();
    int32_t screenHeight = Display_GetHeight();
    // The display size is the requested one cut to the screen: 1920 asked for on a screen 1280
    // wide gives 1280.
    GR_Display.displayWidth = width >= screenWidth ? screenWidth : width;
    GR_Display.displayHeight = height >= screenHeight ? screenHeight : height;
    int32_t depth = Display_GetColourDepth();
    if (depth != 16 && depth != 32) {
        System_MessageBox(Window_GetCaption(),
                          "This program requires 16-bit (High Color) or 32-bit (Full Color) mode. Please change "
                          "this in your display properties and run again.",
                          MessageBoxKind::Plain);
        return false;
    }
    // A failure is reported only at the end. The setup below runs either way, with the viewport
    // and projection set only when there is a device.
    bool created = GR_D3D_CreateDevice(window, GR_Display.displayWidth, GR_Display.displayHeight, flags);

    float identity[16];
    Matrix_Identity(identity);
    GR_SetMatrix(MATRIX_WORLD, identity);
    Texture_ResetSlots();
    GR_ApplySettings();
    Graphics::Clear(0, 1.0f, 0, CLEAR_TARGET | CLEAR_DEPTH | CLEAR_STENCIL);
    if (GR_Device) {
        Batch_Flush();
        GR_SetViewport(0, 0, GR_Display.screenWidth, GR_Display.screenHeight);
        GR_SetViewProjection(0, 0, static_cast<float>(GR_Display.screenWidth),
                             static_cast<float>(GR_Display.screenHeight), 0);
    }
    GR_Display.frameDepth = 0;
    GR_Profiler.init();
    RenderState_ForgetDeviceCopies();
    return created;
}

// Takes the options from the flags, asks the factory for a device at most twice, then makes the
// screen target and reads the caps. An unreadable display mode returns false before a device is
// made. If both attempts fail, or the screen target cannot be made, the program ends here instead
// of returning.
bool GR_D3D_CreateDevice(PlatformWindow* window, int32_t width, int32_t height, uint32_t flags) {
    DisplayState& display = GR_Display;
    display.window = window;
    display.infoFlags = flags;
    display.vsync = flags & DISPLAY_FLAG_VSYNC;
    display.interpolatePixels = flags & DISPLAY_FLAG_INTERPOLATE;
    for (bool& interpolation : GR_Settings.interpolation) interpolation = display.interpolatePixels;
    display.keepAspect = flags & DISPLAY_FLAG_KEEP_ASPECT;
    uint32_t behaviour = (flags & DISPLAY_FLAG_SOFTWARE_VERTICES) || display.softwareVertexProcessing
                             ? DCREATE_SOFTWARE_VERTEXPROCESSING | DCREATE_FPU_PRESERVE
                             : DCREATE_HARDWARE_VERTEXPROCESSING | DCREATE_FPU_PRESERVE;

    Console_Debug->Output("Create D3D9 interface\n");
    display.usePlainObject = true;
    display.poolFlag = 1;

    Console_Debug->Output("Enumerate Adapters\n");
    GR_EnumerateAdapters();
    GR_DetectIntelDriver();
    int best = Display_FindBestMode(width, height);
    // A negative index means that no mode was found; adapter 0 is used then, and the adapter list
    // is not touched.
    display.adapter = best >= 0 ? GR_Adapters[0].modes[static_cast<size_t>(best)].adapterOrdinal : 0;

    bool fullscreen = flags & DISPLAY_FLAG_FULLSCREEN;
    // In full screen the back buffer takes the desktop's size in place of the requested one. A
    // game size set beforehand is not changed by this, and the end of the frame stretches the
    // picture.
    if (fullscreen) FirstAdapterDesktop(&width, &height);

    Console_Debug->Output("Selected Resolution: %dx%d\n", width, height);
    Console_Debug->Output("Get Current Desktop Display Mode\n");
    DeviceDisplayMode mode;
    if (!DisplayM_GetAdapterDisplayMode(display.adapter, &mode)) {
        GR_MessageBox("Failed to retrieve display mode.");
        return false;
    }
    display.modeFormat = mode.format;

    Console_Debug->Output("Prepare to create device\n");
    PresentParameters parameters;
    FillPresentParameters(parameters, width, height, fullscreen);
    display.requestedAntialias = 0;
    display.swapEffect = DSWAP_COPY;
    display.fullscreen = fullscreen;
    Run_SharedSection[SHARED_FULLSCREEN] = fullscreen ? 1 : 0;
    if (fullscreen) DisplayM_SetFullscreen(window, true);

    Console_Debug->Output("Creating D3D device - ARGB=32bit, D24S8, SwapEffect=Copy, %s\n",
                          (behaviour & DCREATE_SOFTWARE_VERTEXPROCESSING) ? "Software vertex processing"
                                                                          : "Hardware vertex processing");
    IRenderDevice* device = Factory(window, display.adapter, behaviour, parameters);
    if (!device) {
        // The second attempt asks for less: a 16-bit depth buffer without stencil, the discard
        // swap effect and software vertex processing. The swap effect is noted in the display
        // state as well, because Graphics::Reset copies it from there into the parameters and
        // would otherwise bring the copy effect back.
        parameters.autoDepthStencilFormat = DFMT_D16;
        parameters.swapEffect = DSWAP_DISCARD;
        display.swapEffect = DSWAP_DISCARD;
        Console_Debug->Output(
            "Creating D3D device - ARGB=32bit, D16, SwapEffect=Discard, Software Vertex Processing\n");
        device = Factory(window, display.adapter, DCREATE_SOFTWARE_VERTEXPROCESSING | DCREATE_FPU_PRESERVE,
                         parameters);
        if (!device) {
            GR_MessageBox(
                "Failed to create Direct3D Screen requirements and that your drivers are up-to-date. If your "
                "graphics card has little memory, try switching your computer to a lower resolution.");
            std::exit(-1);
        }
    }
    GR_Device = device;
    // Kept because Graphics::Reset edits this record and hands it to the device again.
    display.parameters = parameters;

    Console_Debug->Output("Creating screen render target\n");
    // A window task that has not set the game size yet draws at the window size.
    if (display.gameWidth < 1 || display.gameHeight < 1) GR_SetGameSize(width, height);
    display.screenWidth = display.gameWidth;
    display.screenHeight = display.gameHeight;
    display.backBufferWidth = width;
    display.backBufferHeight = height;
    Texture_Free(display.screenTarget);
    display.screenTarget = CreateScreenTarget(display.gameWidth, display.gameHeight);
    if (!display.screenTarget) {
        char message[1024];
        std::snprintf(message, sizeof message,
                      "Unable to create a screen that is %d x %d - please ensure settings are correct", width, height);
        GR_MessageBox(message);
        std::exit(-1);
    }

    Console_Debug->Output("Get Device Caps\n");
    device->GetCaps(&display.caps);
    display.antialiasSupport = 0;
    // Each count is a power of two and serves as its own bit: support for 2, 4 and 8 samples gives
    // 14.
    for (uint32_t samples = 2; samples <= 16; samples *= 2)
        if (device->CheckMultiSampleType(samples)) display.antialiasSupport |= samples;
    // Held between 1 and 4, the number of slots that DeviceCheck_SetRenderTarget accepts at most.
    display.renderTargetCount = display.caps.numSimultaneousRTs > 4 ? 4 : display.caps.numSimultaneousRTs;
    if (display.renderTargetCount < 1) display.renderTargetCount = 1;
    // -1 means that no new size is waiting; Graphics::Reset tests the width for it.
    display.pendingWidth = display.pendingHeight = -1;
    Console_Debug->Output("Graphics initialisation end...\n");
    return true;
}

bool GR_D3D_StartFrame() {
    if (!GR_Device) return false;
    GR_BeginScene();
    return true;
}

bool GR_D3D_EndFrame(bool present) {
    if (!GR_Device) return false;
    GR_EndScene();
    // Only the present is timed, not the work of ending the scene, so a frame ended without
    // presenting records next to nothing.
    int64_t start = System_ClockMicros();
    if (present) GR_D3D_Present();
    GR_Display.presentTime = System_ClockMicros() - start;
    return true;
}

namespace {

// The back buffer (the device holds it): the first level of the target stack
// in a frame, the current target between frames.
DeviceSurface* WindowSurface() {
    if (GR_TargetStack.count > 0) return GR_TargetStack.levels[0].targets[0];
    DeviceSurface* surface = nullptr;
    if (!GR_Device || !Device_Succeeded(GR_Device->GetRenderTarget(0, &surface))) return nullptr;
    // The reference that came with the surface is given back at once. Callers borrow the pointer
    // and must not release it.
    surface->Release();
    return surface;
}

}  // namespace

// Drawing direct skips the copy, so nothing may need the image of an earlier frame
// (screenImageKept), and the game, the client area and the back buffer must have the same size.
// The back buffer must also be single-sampled and in the screen target's format. GR_BeginScene
// asks this once per frame, and the answer holds until the frame ends or a reset moves it to the
// screen target.
bool GR_CanDrawDirect() {
    const DisplayState& display = GR_Display;
    if (!GR_Device || !display.window || !display.screenTarget || display.screenImageKept ||
        !display.caps.backBufferDrawsAsTarget)
        return false;
    if (display.gameWidth != display.backBufferWidth || display.gameHeight != display.backBufferHeight ||
        display.clientWidth != display.backBufferWidth || display.clientHeight != display.backBufferHeight)
        return false;
    const DeviceSurface* back = WindowSurface();
    return back && back->kind == DeviceSurfaceKind::BackBuffer && back->format == DFMT_A8R8G8B8 &&
           back->samples == 0 && static_cast<int32_t>(back->width) == display.gameWidth &&
           static_cast<int32_t>(back->height) == display.gameHeight;
}

// A first draw that does not cover the screen leaves older picture visible around it, so that
// picture has to survive in the screen target. The mark outlives the frame and counts when the
// next one begins; the current frame goes on where it started.
void GR_ScreenDrawBegins(bool covers) {
    GR_Display.screenDrawn = true;
    if (!covers) GR_Display.screenImageKept = true;
}

// A read before the frame has drawn wants the previous frame's picture, so it sets the same mark
// as a partial draw. The surface is borrowed, and is null when there is no screen target to read.
DeviceSurface* GR_ScreenSurfaceForRead() {
    DisplayState& display = GR_Display;
    if (!display.screenDrawn) display.screenImageKept = true;
    if (display.drawingDirect) return WindowSurface();
    return display.screenTarget ? display.screenTarget->drawingSurface : nullptr;
}

void GR_BeginScene() {
    DisplayState& display = GR_Display;
    if (!GR_Device || display.frameDepth != 0) return;
    DeviceResult level = GR_Device->TestCooperativeLevel();
    // A device that is still lost is reset here only without usePlainObject, which
    // GR_D3D_CreateDevice sets. The reset comes while frameDepth is still 0, because for an open
    // frame Graphics::Reset would push a target level of its own.
    if (level == DEVICE_NOT_RESET || (level == DEVICE_LOST && !display.usePlainObject)) GR_D3D_Reset();
    GR_Device->BeginScene();
    RenderTarget_PopAll();
    // Asked anew for each frame, since GR_CanDrawDirect compares the client size with the back
    // buffer.
    if (display.window) DisplayM_GetClientSize(display.window, &display.clientWidth, &display.clientHeight);
    display.drawingDirect = GR_CanDrawDirect();
    display.screenDrawn = false;
    // The push saves the back buffer as the first level, where WindowSurface finds it and from
    // which GR_EndScene restores it. It must come before the screen target is set.
    RenderTarget_Push();
    if (!display.drawingDirect) RenderTarget_Set(0, display.screenTarget);
    GR_Profiler.beginFrame();
    display.frameDepth = 1;
}

void GR_EndScene() {
    DisplayState& display = GR_Display;
    if (!GR_Device || display.frameDepth != 1) return;
    // Queued geometry belongs to the target that is set now, so it goes out before the stack is
    // unwound.
    Batch_Flush();
    GR_Profiler.endFrame();
    display.frameDepth = 0;
    Batch_Flush();
    // A surface left as the drawing target leaves extra levels on the stack:
    // they are dropped (and their surfaces released) so that the pop restores
    // the back buffer that frame begin saved; the surface is no longer the
    // target in the next frame.
    RenderTarget_DropAbove(1);
    Surface_ForgetTargets();
    RenderTarget_Pop();
    // The pop has made the back buffer the target again, so the copy lands there. It has to happen
    // before the device's scene ends.
    GR_PresentScreenTexture();
    Batch_Flush();
    Batch_EndFrame();
    GR_Device->EndScene();
    RenderTarget_PopAll();
    // Until the next frame draws, the screen image is what this one left.
    display.screenDrawn = false;
}

// Puts the finished picture on the back buffer, borrowing the game size, the filter setting and
// the blending state for the time it takes. It runs for direct frames too: they skip only the
// clear and the copy, while the overlay hooks are still called and the presented area is still
// recorded.
void GR_PresentScreenTexture() {
    DisplayState& display = GR_Display;
    if (!GR_Device) return;
    float W = static_cast<float>(display.backBufferWidth);
    float H = static_cast<float>(display.backBufferHeight);
    int32_t gameWidth = display.gameWidth;
    int32_t gameHeight = display.gameHeight;
    float gw = static_cast<float>(gameWidth);
    float gh = static_cast<float>(gameHeight);

    Batch_Flush();
    // A frame drawn straight into the back buffer is there already.
    bool copy = !display.drawingDirect;
    bool stageInterpolation = GR_Settings.interpolation[0];
    // The overlay hooks see the back buffer's size as the game size. The locals keep the real one
    // for the aspect ratio and for putting it back.
    display.gameWidth = display.backBufferWidth;
    display.gameHeight = display.backBufferHeight;
    GR_Profiler.overlayBegin();

    RenderState_Apply(ERS_ALPHABLENDENABLE, 0);
    // The copy is filtered as the game's interpolate-pixels option says; the
    // filter goes straight to the device, like the blending, and the cache
    // sends its own value again afterwards.
    GR_Settings.interpolation[0] = display.interpolatePixels;
    SamplerState_Apply(0, ESK_MAGFILTER, display.interpolatePixels ? 0 : 1);
    SamplerState_Apply(0, ESK_MINFILTER, display.interpolatePixels ? 0 : 1);

    // The clear gives the bars beside the picture the window's colour. On a direct frame it would
    // wipe the picture itself.
    if (copy) Graphics::Clear(Window_GetColour(), 1.0f, 0, CLEAR_TARGET | CLEAR_DEPTH | CLEAR_STENCIL);

    float view[16];
    Matrix_Identity(view);
    // Moves the middle of the back buffer to the origin and puts depth 0 at 16000, about halfway
    // between the 1 and 32000 given to the projection. The quad below can then use pixel
    // coordinates from the top left corner.
    view[12] = -W / 2;
    view[13] = -H / 2;
    view[14] = 16000.0f;
    GR_SetMatrix(MATRIX_VIEW, view);
    float projection[16];
    Matrix_BuildOrtho(projection, W, -H, 1.0f, 32000.0f);
    // Clip space is 2 units across, so 1 / gw is half a game pixel: at a width of 640 a pixel is
    // 0.003125 and the shift 0.0015625. The picture moves left and up by that half pixel.
    if (gameWidth > 0) projection[12] -= 1.0f / gw;
    if (gameHeight > 0) projection[13] += 1.0f / gh;
    GR_Device->SetTransform(DTS_PROJECTION, projection);
    RenderState_Apply(ERS_ALPHABLENDENABLE, 0);

    float x0 = 0, y0 = 0, x1 = W, y1 = H;
    // Fits the picture inside the back buffer and centres it. A 640 x 480 game on 1280 x 1024 is
    // 960 high and runs from y 32 to 992; on 1920 x 1080 it is 1440 wide and runs from x 240 to
    // 1680. When the proportions match neither branch is taken and the picture fills everything.
    if (display.keepAspect && gameWidth > 0 && gameHeight > 0) {
        float aspect = gw / gh;
        if (H > W / aspect) {
            float imageHeight = gh / gw * W;
            y0 = (H - imageHeight) * 0.5f;
            y1 = y0 + imageHeight;
        } else if (W / aspect > H) {
            float imageWidth = H * aspect;
            x0 = (W - imageWidth) * 0.5f;
            x1 = x0 + imageWidth;
        }
    }
    if (copy) GR_DrawTexturedRect(display.screenTarget, x0, y0, x1, y1, 0, 0, 1, 1, 0xFFFFFFFF);
    display.presented.left = static_cast<int32_t>(x0);
    display.presented.right = static_cast<int32_t>(x1);
    display.presented.top = 0;
    display.presented.height = display.backBufferHeight;

    // What is still queued was meant for the borrowed settings, so it is drawn before they are put
    // back.
    Batch_Flush();
    GR_Settings.interpolation[0] = stageInterpolation;
    GR_Profiler.overlayEnd();
    RenderState_Apply(ERS_ALPHABLENDENABLE, 1);
    display.gameWidth = gameWidth;
    display.gameHeight = gameHeight;
    RenderState_ForceApply();
}

// Draws at once and does not go through the batch, so geometry queued earlier has to be flushed
// first to keep its place in the order.
void GR_DrawTexturedRect(TextureRecord* texture, float x0, float y0, float x1, float y1, float u0, float v0,
                         float u1, float v1, uint32_t colour) {
    if (!GR_Device) return;
    // The corners go round the rectangle, as a fan needs: its two triangles are 0, 1, 2 and 0, 2,
    // 3.
    const Vertex24 quad[4] = {
        {x0, y0, 0.0f, colour, u0, v0},
        {x1, y0, 0.0f, colour, u1, v0},
        {x1, y1, 0.0f, colour, u1, v1},
        {x0, y1, 0.0f, colour, u0, v1},
    };
    GR_Device->SetFVF(FVF_POSITION_COLOUR_TEXTURE);
    Texture_SetStage(0, texture);
    GR_Device->DrawPrimitiveUP(DPT_TRIANGLEFAN, 2, quad, sizeof(Vertex24));
}

bool GR_D3D_Present() {
    if (!GR_Device) return false;
    GR_ShowWindowOnce();
    // Counts attempts, so a present that fails is included.
    GR_Display.framesPresented++;
    return Device_Succeeded(GR_Device->Present());
}

// True only for the call that shows the window; after that the flag is down and the call does
// nothing.
bool GR_ShowWindowOnce() {
    // Before the window exists there is nothing to show yet: the flag waits
    // for it.
    if (!GR_Display.showPending || !GR_Display.window) return false;
    for (int round = 0; round < 10; round++) DisplayM_ShowWindow(GR_Display.window);
    GR_Display.showPending = false;
    return true;
}

// Direct3D 9 refuses a reset while resources of the default pool are alive, so the surfaces go
// first. The clear and the settings follow only when the reset worked.
bool GR_D3D_Reset() {
    Console_Debug->Output("Free all surfaces\n");
    Surface_FreeAll();
    Console_Debug->Output("Graphics::Reset()\n");
    if (!Graphics::Reset()) return false;
    Console_Debug->Output("Graphics::Clear()\n");
    Graphics::Clear(0, 1.0f, 0, CLEAR_TARGET | CLEAR_DEPTH | CLEAR_STENCIL);
    Console_Debug->Output("D3D Settings Init\n");
    GR_ApplySettings();
    return true;
}

// Brings the device in line with what GR_Display asks for. The targets are unbound and the screen
// target freed, then the window mode is switched, the device is reset, the new sizes are stored
// and the target is made again. If both attempts at the device reset fail, it returns false with
// screenTarget null.
bool Graphics::Reset() {
    DisplayState& display = GR_Display;
    Console_Debug->Output("--Reset Begin\n");
    Console_Debug->Output("Restore Target\n");
    RenderTarget_PopAll();
    if (!GR_Device) return false;

    Console_Debug->Output("Check Display Mode\n");
    DeviceDisplayMode mode;
    if (!DisplayM_GetAdapterDisplayMode(0, &mode)) return false;
    // A sample count the device does not support falls back to none, together with the copy swap
    // effect, the same pairing that Display_SetAntialias makes.
    if (display.requestedAntialias != 0 && !GR_Device->CheckMultiSampleType(display.requestedAntialias)) {
        display.requestedAntialias = 0;
        display.swapEffect = DSWAP_COPY;
    }

    PresentParameters& parameters = display.parameters;
    parameters.presentationInterval = display.vsync ? DPRESENT_INTERVAL_DEFAULT : DPRESENT_INTERVAL_IMMEDIATE;
    Console_Debug->Output("Free Screen Texture\n");
    // -1 stands for no old target. If no size is pending either, it carries through to newWidth
    // and no target is made at the end.
    int32_t oldWidth = -1, oldHeight = -1;
    if (display.screenTarget) {
        oldWidth = static_cast<int32_t>(display.screenTarget->Width());
        oldHeight = static_cast<int32_t>(display.screenTarget->Height());
    }
    // The screen target is a render target and so lives in the default pool, which must be empty
    // of such resources before the device is reset.
    Texture_Free(display.screenTarget);
    display.screenTarget = nullptr;

    Console_Debug->Output("Toggle Fullscreen/windowed mode settings\n");
    bool pending = display.pendingWidth != -1;
    int32_t newWidth = pending ? display.pendingWidth : oldWidth;
    int32_t newHeight = pending ? display.pendingHeight : oldHeight;
    if (display.fullscreen) {
        DisplayM_SetFullscreen(display.window, true);
        parameters.windowed = false;
        Run_SharedSection[SHARED_FULLSCREEN] = 1;
        // In full screen the back buffer follows the desktop, and a pending size changes only the
        // game's picture. The current size is the fallback for an empty adapter list.
        int32_t desktopWidth = display.backBufferWidth, desktopHeight = display.backBufferHeight;
        FirstAdapterDesktop(&desktopWidth, &desktopHeight);
        display.backBufferWidth = desktopWidth;
        display.backBufferHeight = desktopHeight;
        parameters.backBufferWidth = static_cast<uint32_t>(desktopWidth);
        parameters.backBufferHeight = static_cast<uint32_t>(desktopHeight);
    } else {
        DisplayM_SetFullscreen(display.window, false);
        DisplayM_SetResizable(display.window, display.infoFlags & DISPLAY_FLAG_SIZEABLE);
        parameters.windowed = true;
        Run_SharedSection[SHARED_FULLSCREEN] = 0;
        // Without a size to take (no screen target and nothing pending) the
        // back buffer keeps its size.
        if (newWidth > 0 && newHeight > 0) {
            parameters.backBufferWidth = static_cast<uint32_t>(newWidth);
            parameters.backBufferHeight = static_cast<uint32_t>(newHeight);
        }
    }
    parameters.multiSampleType = display.requestedAntialias;
    parameters.swapEffect = display.swapEffect;

    Console_Debug->Output("Execute Reset()\n");
    DeviceResult result = GR_Device->Reset(parameters);
    if (!Device_Succeeded(result)) {
        Console_Debug->Output("Reset() Failed: %X\n", static_cast<uint32_t>(result));
        // The simpler settings are stored in the display state too, so that later resets start
        // from them and not from the combination that failed.
        display.swapEffect = DSWAP_DISCARD;
        display.requestedAntialias = 0;
        parameters.swapEffect = DSWAP_DISCARD;
        parameters.multiSampleType = 0;
        Console_Debug->Output("Change SWAP+Multisample type effect, try Reset() again\n");
        if (!Device_Succeeded(GR_Device->Reset(parameters))) return false;
    }

    if (pending) {
        display.screenWidth = display.pendingWidth;
        display.screenHeight = display.pendingHeight;
        // Cuts the size to the screen and, if it changed, sets the viewport and projection to
        // match. It needs the device to be usable again, so it follows the reset.
        GR_SetDisplaySize(display.pendingWidth, display.pendingHeight);
    }
    if (!display.fullscreen) {
        Console_Debug->Output("WindowedMode: Setup window prefs\n");
        if (pending) GR_SetGameSize(display.pendingWidth, display.pendingHeight);
        // In a window the client area and the back buffer take the game's size, which meets the
        // size conditions of GR_CanDrawDirect.
        display.clientWidth = display.backBufferWidth = display.gameWidth;
        display.clientHeight = display.backBufferHeight = display.gameHeight;
        DisplayM_PlaceWindow(display.window, display.clientWidth, display.clientHeight, Window_ResizeFlag);
        Window_ResizeFlag = false;
    } else if (pending) {
        GR_SetGameSize(display.pendingWidth, display.pendingHeight);
    }

    if (newWidth != -1) {
        Console_Debug->Output("Recreate screen texture\n");
        display.screenTarget = CreateScreenTarget(newWidth, newHeight);
        // The pop at the top emptied the target stack, so a frame that is still open gets its
        // saved level back here; GR_EndScene relies on it to restore the back buffer.
        if (display.frameDepth == 1) {
            // The frame goes on in the screen target, whatever it began in.
            display.drawingDirect = false;
            RenderTarget_Push();
            RenderTarget_Set(0, display.screenTarget);
        }
    }
    Graphics::Clear(0, 1.0f, 0, CLEAR_TARGET | CLEAR_DEPTH | CLEAR_STENCIL);
    // The pending size is used up. The failing returns above leave it in place, so a later reset
    // tries it again.
    display.pendingWidth = display.pendingHeight = -1;
    Console_Debug->Output("--Reset End\n");
    GR_ApplySettings();
    return true;
}

// The batch and model buffers go while the device still exists. The null pointer afterwards makes
// the frame functions return without doing anything. The screen target is left to
// GR_ReleaseScreenTarget.
void GR_D3D_Release() {
    RenderTarget_PopAll();
    Batch_ReleaseBuffers();
    Model_ReleaseBuffers();
    if (GR_Device) GR_Device->Release();
    GR_Device = nullptr;
}

void GR_ReleaseScreenTarget() {
    Texture_Free(GR_Display.screenTarget);
    GR_Display.screenTarget = nullptr;
    GR_Profiler.printFps();
}

void GR_PostInitTextures() {}

void GR_SetDisplaySize(int32_t width, int32_t height) {
    int32_t screenWidth = Display_GetWidth();
    int32_t screenHeight = Display_GetHeight();
    if (width > screenWidth) width = screenWidth;
    if (height > screenHeight) height = screenHeight;
    // Compared after the cut to the screen, so asking again for a size that is too large does not
    // set the view a second time.
    if (width == GR_Display.displayWidth && height == GR_Display.displayHeight) return;
    GR_Display.displayWidth = width;
    GR_Display.displayHeight = height;
    if (!GR_Device) return;
    // Geometry queued so far was meant for the old viewport and is drawn with it.
    Batch_Flush();
    GR_SetViewport(0, 0, width, height);
    GR_SetViewProjection(0, 0, static_cast<float>(width), static_cast<float>(height), 0);
}

void GR_GetDisplaySize(int32_t* width, int32_t* height) {
    *width = GR_Display.displayWidth;
    *height = GR_Display.displayHeight;
}

// Gives the size of the left or top bar by the same arithmetic as GR_PresentScreenTexture, so the
// two have to change together. A 640 x 480 game on 1280 x 1024 gives x 0 and y 32. Without
// keepAspect or a game size both are 0.
void GR_GetLetterboxOffsets(int32_t* x, int32_t* y) {
    *x = 0;
    *y = 0;
    const DisplayState& display = GR_Display;
    if (!display.keepAspect || display.gameWidth <= 0 || display.gameHeight <= 0) return;
    float gw = static_cast<float>(display.gameWidth);
    float gh = static_cast<float>(display.gameHeight);
    float aspect = gw / gh;
    float W = static_cast<float>(display.backBufferWidth);
    float H = static_cast<float>(display.backBufferHeight);
    if (H > W / aspect)
        *y = static_cast<int32_t>((H - gh / gw * W) * 0.5f);
    else
        *x = static_cast<int32_t>((W - H * aspect) * 0.5f);
}

bool GR_ShadersSupported() {
    // The low 16 bits hold the major version in the upper byte and the minor in the lower, so
    // 0x200 is version 2.0. The mask drops the upper half, which marks the kind of shader.
    return (GR_Display.caps.vertexShaderVersion & 0xFFFF) >= 0x200 &&
           (GR_Display.caps.pixelShaderVersion & 0xFFFF) >= 0x200;
}

// Reads a single pixel back through GR_ReadScreenPixels and frees the buffer that it returns. A
// failed read gives 0, which a caller cannot tell from a pixel whose four bytes are all 0.
uint32_t GR_GetPixel(int32_t x, int32_t y) {
    uint8_t* pixels = GR_ReadScreenPixels(GR_Display.displayWidth, GR_Display.displayHeight, x, y, 1, 1);
    if (!pixels) return 0;
    uint32_t argb = uint32_t{pixels[0]} | uint32_t{pixels[1]} << 8 | uint32_t{pixels[2]} << 16 |
                    uint32_t{pixels[3]} << 24;
    Memory_Free(pixels);
    // Swaps red and blue and leaves alpha and green where they are: 0xFF112233 becomes 0xFF332211.
    return (argb & 0xFF00FF00u) | (argb & 0xFF) << 16 | (argb >> 16 & 0xFF);
}

void GR_MessageBox(const char* text) { System_MessageBox(Window_GetCaption(), text, MessageBoxKind::Plain); }

// Only notes the request, which the next Graphics::Reset passes on. Direct3D 9 allows
// multisampling only with the discard swap effect, so the two are set together. A count not
// listed, such as 3, turns antialiasing off.
void Display_SetAntialias(int32_t samples) {
    if (samples == 2 || samples == 4 || samples == 8 || samples == 16) {
        GR_Display.requestedAntialias = static_cast<uint32_t>(samples);
        GR_Display.swapEffect = DSWAP_DISCARD;
    } else {
        GR_Display.requestedAntialias = 0;
        GR_Display.swapEffect = DSWAP_COPY;
    }
}

// Takes effect at the next reset, where the presentation interval is chosen from it;
// GR_D3D_CreateDevice sets it anew from its flags.
void Display_SetVSync(bool on) { GR_Display.vsync = on; }
