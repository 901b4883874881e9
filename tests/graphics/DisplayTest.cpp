// The display: start-up, device creation and its fallbacks, the frame, the
// letterboxed present, reset and the dialog switch, on the null device.
#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/Graphics/Graphics_Dialog.h"
#include "Files/Run/Run_Shared.h"
#include "GraphicsFixture.h"

namespace {

// Runs the display layer on a null device and checks what it leaves behind. A test starts the
// display, drives frames, resets or settings through the GR_ and Display_ functions, then compares
// the shared state in GR_Display and GR_TargetStack with the parameters and counted calls of the
// device. Because that state is global, the order matters: the display is started before a frame,
// a frame is begun before it is ended, and calls are cleared just before the step whose calls are
// to be counted.
class DisplayTest : public NullDisplayTest {
protected:
    // Collects what goes to the debug console.
    struct CaptureDebug {
        TErrStreamConsole capture;
        // Initialised before the constructor body runs, so it still gets the console that was in
        // place before the capture.
        tagIConsole* saved = Console_Debug;
        CaptureDebug() { Console_Debug = &capture; }
        // Runs also when a failed ASSERT leaves the test early; otherwise the global would keep
        // pointing at a destroyed local.
        ~CaptureDebug() { Console_Debug = saved; }
        std::string Text() const { return capture.text; }
    };
};

TEST_F(DisplayTest, AWindowLargerThanTheDesktopIsClampedButTheGameKeepsItsSize) {
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    // On a 1024 x 768 desktop this asks for 1524 x 868: the display and back buffer become 1024
    // wide while the screen target stays 1524 wide. The sizes are taken relative to the desktop,
    // so the test holds on whatever desktop the video driver reports.
    NullDevice* device = Start(desktop.w + 500, desktop.h + 100);
    EXPECT_EQ(GR_Display.displayWidth, desktop.w);
    EXPECT_EQ(GR_Display.displayHeight, desktop.h);
    ASSERT_NE(GR_Display.screenTarget, nullptr);
    EXPECT_EQ(GR_Display.screenTarget->drawingSurface->width, static_cast<uint32_t>(desktop.w + 500));
    EXPECT_EQ(device->parameters.backBufferWidth, static_cast<uint32_t>(desktop.w));
    EXPECT_EQ(device->parameters.autoDepthStencilFormat, DFMT_D24S8);
    EXPECT_EQ(device->parameters.presentationInterval, DPRESENT_INTERVAL_IMMEDIATE);
    // The first attempt asks for hardware vertex processing; the next test shows the software
    // variant that follows a failure.
    EXPECT_EQ(NullFactory::lastBehaviour, DCREATE_HARDWARE_VERTEXPROCESSING | DCREATE_FPU_PRESERVE);
    EXPECT_EQ(GR_Display.antialiasSupport, 2u | 4u | 8u | 16u);
    EXPECT_EQ(GR_Display.renderTargetCount, 4u);
}

TEST_F(DisplayTest, DeviceCreationFallsBackOnceThenEndsTheProgram) {
    // One failure uses up the first attempt, so the device checked below comes from the second,
    // with a 16-bit depth format and software vertex processing. The vertical sync flag has to
    // survive that change of parameters.
    NullFactory::failures = 1;
    GR_SetDeviceFactory(NullFactory::Make);
    GR_SetGameSize(320, 240);
    ASSERT_TRUE(GR_D3D_Init(nullptr, 320, 240, DISPLAY_FLAG_VSYNC));
    EXPECT_EQ(NullFactory::lastParameters.autoDepthStencilFormat, DFMT_D16);
    EXPECT_EQ(NullFactory::lastParameters.swapEffect, DSWAP_DISCARD);
    EXPECT_EQ(NullFactory::lastParameters.presentationInterval, DPRESENT_INTERVAL_DEFAULT) << "vertical sync";
    EXPECT_EQ(NullFactory::lastBehaviour, DCREATE_SOFTWARE_VERTEXPROCESSING | DCREATE_FPU_PRESERVE);

    Graphics_ResetForTest();
    // Two failures use up the first attempt and the fallback, and there is no third.
    NullFactory::failures = 2;
    GR_SetDeviceFactory(NullFactory::Make);
    // The statement runs in a child process, so the exit with 255 does not end the test program,
    // and the message is matched against the child's error output.
    EXPECT_EXIT(GR_D3D_Init(nullptr, 320, 240, 0), testing::ExitedWithCode(255), "Failed to create Direct3D");
}

TEST_F(DisplayTest, TheFrameDrawsIntoTheScreenTargetAndPresentsIt) {
    NullDevice* device = Start(320, 240);
    ASSERT_TRUE(GR_D3D_StartFrame());
    EXPECT_EQ(GR_Display.frameDepth, 1);
    // Starting the frame moves drawing from the back buffer to the screen target, colour and depth
    // together.
    EXPECT_EQ(device->renderTargets[0], GR_Display.screenTarget->drawingSurface);
    EXPECT_EQ(device->depthStencil, GR_Display.screenTarget->depthSurface);
    EXPECT_EQ(GR_TargetStack.count, 1) << "the back buffer waits on the stack";
    Quad(nullptr, 0, 0, 10, 10, 0xFFFF0000);
    // The quad is still waiting to be drawn here. Clearing the calls now proves that ending the
    // frame sends it: the single DrawPrimitive counted below can come from nowhere else.
    device->ClearCalls();

    // The order inside matters: the pending quad must reach the screen target before the target is
    // copied to the back buffer, and the copy must be made before Present.
    ASSERT_TRUE(GR_D3D_EndFrame(true));
    EXPECT_EQ(GR_Display.frameDepth, 0);
    EXPECT_EQ(GR_TargetStack.count, 0);
    EXPECT_EQ(device->renderTargets[0], device->backBuffer);
    EXPECT_EQ(device->Count(NullCall::DrawPrimitive), 1u) << "the pending quad";
    EXPECT_EQ(device->Count(NullCall::Present), 1u);
    bool copied = false;
    // Each DrawPrimitiveUP overwrites the flag, so the last one decides; with none at all it stays
    // false and the test fails.
    for (const NullDeviceCall& call : device->calls)
        if (call.call == NullCall::DrawPrimitiveUP) copied = call.a == DPT_TRIANGLEFAN && call.b == 2 && call.c == 24;
    EXPECT_TRUE(copied) << "the screen target is drawn as one textured fan";
    // The copy is drawn without blending; afterwards blending is on again.
    EXPECT_EQ(device->renderStates[DRS_ALPHABLENDENABLE], 1u);
}

TEST_F(DisplayTest, UnderTheDummyDriverTheWindowGetsTheNullDeviceAndIsShownByTheFirstPresent) {
    ASSERT_TRUE(DisplayM_IsHeadless());
    // The request must not use up the pending show, or the window made later would stay hidden.
    GR_PrepareForDialog();  // before there is a window: nothing to show yet
    EXPECT_TRUE(GR_Display.showPending);
    PlatformWindow* window = DisplayM_CreateWindow(320, 240, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->context, nullptr);
    GR_SetGameSize(320, 240);
    ASSERT_TRUE(GR_D3D_Init(window, 320, 240, 0));
    // The cast gives null for another kind of device, so this also checks which one the dummy
    // driver leads to.
    auto* device = dynamic_cast<NullDevice*>(GR_Device);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(GR_Display.showPending);
    GR_D3D_StartFrame();
    GR_D3D_EndFrame(true);
    EXPECT_FALSE(GR_Display.showPending) << "the first present shows the window";
    // A headless run's device counts its calls but keeps no list of them,
    // which would grow with every frame.
    for (int frame = 0; frame < 100; frame++) {
        // These 100 frames and the one before give the 101 presents expected below. A quad is two
        // triangles, so the quads alone account for 200 primitives; the copies to the back buffer
        // may add more, hence the lower bound.
        GR_D3D_StartFrame();
        Quad(nullptr, 0, 0, 10, 10, 0xFFFF0000);
        GR_D3D_EndFrame(true);
    }
    EXPECT_TRUE(device->calls.empty());
    EXPECT_EQ(device->Count(NullCall::Present), 101u);
    EXPECT_GE(device->PrimitivesDrawn(), 200u);
    EXPECT_TRUE(SDL_GetWindowFlags(window->window) & SDL_WINDOW_SHOWN);
    // False because the first present has already shown the window.
    EXPECT_FALSE(GR_ShowWindowOnce());
    // The display was initialised with this window, so it is torn down before the window is
    // destroyed.
    Graphics_ResetForTest();
    DisplayM_DestroyWindow(window);
}

TEST_F(DisplayTest, LetterboxWithKeptAspectRatio) {
    Start(320, 240, DISPLAY_FLAG_KEEP_ASPECT);
    // The game is 320 x 240. A 640 x 240 buffer fits a picture 320 wide, so the bars are (640 -
    // 320) / 2 = 160. A 320 x 480 buffer fits one 240 high, so they are (480 - 240) / 2 = 120.
    struct Case {
        int32_t width, height;
        int32_t x, y, left, right;
    } cases[] = {
        {640, 240, 160, 0, 160, 480},  // wider: bars left and right, (W - H * gw / gh) / 2
        {320, 480, 0, 120, 0, 320},    // taller: bars top and bottom
        {640, 480, 0, 0, 0, 640},      // the game's aspect: filled
    };
    for (const Case& c : cases) {
        // The size is changed in the state alone, without a device reset, because the offsets are
        // worked out from these fields.
        GR_Display.backBufferWidth = c.width;
        GR_Display.backBufferHeight = c.height;
        // Starting at -1 makes an output that was never written fail the comparison, which a start
        // at 0 would hide in the filled case.
        int32_t x = -1, y = -1;
        GR_GetLetterboxOffsets(&x, &y);
        EXPECT_EQ(x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(y, c.y) << c.width << "x" << c.height;
        GR_PresentScreenTexture();
        EXPECT_EQ(GR_Display.presented.left, c.left);
        EXPECT_EQ(GR_Display.presented.right, c.right);
        // The height recorded is the whole back buffer's, 480 in the second case, although bars
        // take 240 of it.
        EXPECT_EQ(GR_Display.presented.height, c.height);
        EXPECT_EQ(GR_Display.gameWidth, 320) << "the game size comes back after the copy";
    }
    GR_Display.keepAspect = false;
    int32_t x = -1, y = -1;
    GR_GetLetterboxOffsets(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(DisplayTest, ALostDeviceIsResetOnlyWhenItCanBe) {
    NullDevice* device = Start();
    // A lost device cannot be reset yet, so a whole frame must pass without an attempt. Once it
    // reports that it is ready for a reset, the next frame start does it.
    device->cooperativeLevel = DEVICE_LOST;
    GR_D3D_StartFrame();
    GR_D3D_EndFrame(true);
    EXPECT_EQ(device->Count(NullCall::Reset), 0u);
    device->cooperativeLevel = DEVICE_NOT_RESET;
    GR_D3D_StartFrame();
    EXPECT_EQ(device->Count(NullCall::Reset), 1u);
    EXPECT_EQ(device->renderTargets[0], GR_Display.screenTarget->drawingSurface) << "drawing goes on after it";
    GR_D3D_EndFrame(true);
}

TEST_F(DisplayTest, ResetFreesTheSurfacesAndSendsEveryStateAgain) {
    NullDevice* device = Start(320, 240);
    // Counted with the first screen target alive. An equal count after the reset means one set was
    // freed for the one made; a leaked surface would raise it.
    int live = NullDevice::LiveObjects;
    CaptureDebug debug;
    device->ClearCalls();

    ASSERT_TRUE(GR_D3D_Reset());
    std::string text = debug.Text();
    EXPECT_NE(text.find("Free all surfaces\n"), std::string::npos);
    // Direct3D refuses a Reset while render targets in default memory are alive, so freeing has to
    // come before recreating.
    EXPECT_LT(text.find("Free Screen Texture\n"), text.find("Recreate screen texture\n"));
    ASSERT_NE(GR_Display.screenTarget, nullptr);
    // A new screen target was made (its address may well be the old one's).
    EXPECT_GE(device->Count(NullCall::CreateTexture), 1u);
    EXPECT_EQ(NullDevice::LiveObjects, live) << "the old screen target is gone";
    EXPECT_EQ(device->Count(NullCall::Reset), 1u);
    // The device defaults and then the runner's states are sent again.
    EXPECT_GE(device->CountRenderState(DRS_LIGHTING), 1u);
    // A Reset puts the device back to its own defaults, so states remembered as already sent would
    // be wrong. The value shows the right state and the count above shows that it was really sent.
    EXPECT_EQ(device->renderStates[DRS_LIGHTING], 0u);
    EXPECT_EQ(device->renderStates[DRS_SRCBLEND], DBLEND_SRCALPHA);
    EXPECT_EQ(device->renderStates[DRS_ALPHABLENDENABLE], 1u);
    EXPECT_GE(device->CountSamplerState(0, DSAMP_MAGFILTER), 1u);
}

TEST_F(DisplayTest, ResetTakesAntialiasingAndVsyncAndFallsBack) {
    // Set before the device is created, so that the display starts on hardware limited to 2
    // samples.
    NullFactory::maxSamples = 2;
    NullDevice* device = Start();
    // 3 is not an accepted sample count: the request becomes 0, and without samples the swap
    // effect is copy.
    Display_SetAntialias(3);
    EXPECT_EQ(GR_Display.requestedAntialias, 0u);
    EXPECT_EQ(GR_Display.swapEffect, static_cast<uint32_t>(DSWAP_COPY));
    // 4 is accepted as a request although this hardware stops at 2; the refusal comes in the
    // reset. Multisampling needs the discard effect.
    Display_SetAntialias(4);
    EXPECT_EQ(GR_Display.swapEffect, static_cast<uint32_t>(DSWAP_DISCARD));
    Display_SetVSync(true);
    device->ClearCalls();
    ASSERT_TRUE(GR_D3D_Reset());
    // The hardware refuses 4 samples: none and the copy effect, before Reset.
    EXPECT_EQ(device->parameters.multiSampleType, 0u);
    EXPECT_EQ(device->parameters.swapEffect, static_cast<uint32_t>(DSWAP_COPY));
    EXPECT_EQ(device->parameters.presentationInterval, DPRESENT_INTERVAL_DEFAULT);
    // One call, because the sample count was lowered beforehand and not after a failed attempt.
    EXPECT_EQ(device->Count(NullCall::Reset), 1u);

    // A failing Reset is tried once more with the discard effect and no samples.
    Display_SetAntialias(2);
    device->resetFailures = 1;
    device->ClearCalls();
    ASSERT_TRUE(GR_D3D_Reset());
    EXPECT_EQ(device->Count(NullCall::Reset), 2u);
    EXPECT_EQ(device->parameters.swapEffect, static_cast<uint32_t>(DSWAP_DISCARD));
    // Both attempts fail now. Unlike device creation, a failed reset is reported to the caller and
    // does not end the program.
    device->resetFailures = 2;
    EXPECT_FALSE(GR_D3D_Reset());
}

TEST_F(DisplayTest, APendingWindowSizeIsTakenByTheReset) {
    NullDevice* device = Start(320, 240);
    // A reset takes this size for the game, the screen target, the back buffer and the display at
    // once. Afterwards the width is -1 again, meaning nothing is pending.
    GR_Display.pendingWidth = 400;
    GR_Display.pendingHeight = 300;
    ASSERT_TRUE(GR_D3D_Reset());
    EXPECT_EQ(GR_Display.gameWidth, 400);
    EXPECT_EQ(GR_Display.screenTarget->drawingSurface->width, 400u);
    EXPECT_EQ(device->parameters.backBufferWidth, 400u);
    EXPECT_EQ(GR_Display.pendingWidth, -1);
    EXPECT_EQ(GR_Display.displayWidth, 400);
}

TEST_F(DisplayTest, ADialogLeavesFullScreenInTheMiddleOfAFrame) {
    NullDevice* device = Start(320, 240, DISPLAY_FLAG_FULLSCREEN);
    EXPECT_TRUE(GR_Display.fullscreen);
    EXPECT_EQ(Run_SharedSection[SHARED_FULLSCREEN], 1);
    EXPECT_FALSE(device->parameters.windowed);
    GR_D3D_StartFrame();
    device->ClearCalls();
    // Leaving full screen resets the device, which cannot happen with the frame's targets bound.
    // The open frame is therefore ended, the device switched to windowed and the frame begun
    // again, so the caller's own EndFrame still has its match.
    GR_PrepareForDialog();
    EXPECT_FALSE(GR_Display.fullscreen);
    EXPECT_EQ(Run_SharedSection[SHARED_FULLSCREEN], 0);
    EXPECT_TRUE(device->parameters.windowed);
    EXPECT_EQ(device->Count(NullCall::Present), 0u) << "the frame is ended without presenting";
    EXPECT_EQ(GR_Display.frameDepth, 1) << "and begun again";
    EXPECT_EQ(device->renderTargets[0], GR_Display.screenTarget->drawingSurface);
    GR_D3D_EndFrame(true);
}

TEST_F(DisplayTest, AFrameThatEndsOnASurfaceStillPresents) {
    NullDevice* device = Start(320, 240);
    TextureRecord* surface = Texture_Create(64, 64, 1, TEXTURE_CREATE_RENDER_TARGET, TEXFMT_A8R8G8B8);
    ASSERT_NE(surface, nullptr);
    GR_D3D_StartFrame();
    RenderTarget_Push();
    RenderTarget_Set(0, surface);
    // The third entry: StartFrame pushed the back buffer, the first push the screen target, and
    // this one the surface. EndFrame has to unwind all three to get back to the back buffer.
    RenderTarget_Push();
    GR_D3D_EndFrame(true);
    EXPECT_EQ(GR_TargetStack.count, 0);
    EXPECT_EQ(device->renderTargets[0], device->backBuffer);
    Texture_Free(surface);
}

TEST_F(DisplayTest, TheTargetStackHoldsEightLevels) {
    Start();
    // No frame is open, so all levels are free. Inside a frame StartFrame already holds one. A
    // push on a full stack returns false and leaves the count alone, and a pop on an empty one
    // returns false too.
    for (int level = 0; level < RENDER_TARGET_STACK_LEVELS; level++) EXPECT_TRUE(RenderTarget_Push());
    EXPECT_FALSE(RenderTarget_Push());
    EXPECT_EQ(GR_TargetStack.count, RENDER_TARGET_STACK_LEVELS);
    RenderTarget_PopAll();
    EXPECT_EQ(GR_TargetStack.count, 0);
    EXPECT_FALSE(RenderTarget_Pop());
}

TEST_F(DisplayTest, AHalfMadeRenderTargetIsReleased) {
    Start();
    int live = NullDevice::LiveObjects;
    CaptureDebug debug;
    // The colour texture can still be made, so the failure comes halfway; an unchanged object
    // count shows that the finished half was given back.
    GR_Display.parameters.autoDepthStencilFormat = DFMT_UNKNOWN;  // its depth surface cannot be made
    EXPECT_EQ(Texture_Create(32, 32, 1, TEXTURE_CREATE_RENDER_TARGET, TEXFMT_A8R8G8B8), nullptr);
    EXPECT_EQ(NullDevice::LiveObjects, live);
    EXPECT_NE(debug.Text().find("CreateTexture failed - "), std::string::npos);
    // A plain texture needs no depth surface, so the bad format does not matter here. Its sides
    // are rounded up to powers of two: 300 to 512 and 5 to 8.
    TextureRecord* texture = Texture_Create(300, 5, 1, 0, TEXFMT_A8R8G8B8);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 512u);
    EXPECT_EQ(texture->Height(), 8u);
    EXPECT_EQ(texture->flags, TEXTURE_FLAG_MANAGED);
}

TEST(Adapters, BestModeAndDriverDetection) {
    // This test has no fixture, so it empties the global list and display state itself, here and
    // at its end.
    GR_Adapters.clear();
    AdapterInfo adapter;
    auto mode = [](uint16_t w, uint16_t h, uint8_t bits, uint8_t frequency) {
        DisplayModeInfo info;
        info.width = w;
        info.height = h;
        info.bitsPerPixel = bits;
        info.frequency = frequency;
        return info;
    };
    adapter.modes = {mode(640, 480, 32, 60), mode(1024, 768, 16, 60), mode(1024, 768, 32, 75),
                     mode(1024, 768, 32, 60), mode(1280, 1024, 32, 60)};
    GR_Adapters.push_back(adapter);
    // 640 x 480 is too small, and 1024 x 768 is the next size up. Of its three entries the first
    // wins, index 1, even though it has 16 bits.
    EXPECT_EQ(Display_FindBestMode(800, 600), 1) << "the smallest mode that holds the window";
    // A mode of exactly the window's size counts as holding it.
    EXPECT_EQ(Display_FindBestMode(640, 480), 0);
    // Nothing holds it: the nearest area, 32 bits, nearest to 60 Hz.
    GR_Adapters[0].modes = {mode(1024, 768, 16, 60), mode(1024, 768, 32, 75), mode(1024, 768, 32, 60)};
    EXPECT_EQ(Display_FindBestMode(2048, 1536), 2);
    GR_Adapters[0].modes.clear();
    EXPECT_EQ(Display_FindBestMode(640, 480), -1);

    // The match ignores case and position within the name, but the letters must stand together.
    for (const char* name : {"Intel", "Mesa INTEL(R) UHD Graphics", "x intel y"}) EXPECT_TRUE(GR_IsIntelDriverName(name));
    for (const char* name : {"Mesa/X.org llvmpipe", "NVIDIA", "inte l"}) EXPECT_FALSE(GR_IsIntelDriverName(name));

    GR_Display = DisplayState{};
    GR_Adapters[0].driverName = "Intel Open Source Technology Center";
    // The skip flag wins over a matching name, so the state stays untouched until it is cleared.
    GR_Display.skipDriverDetection = true;
    GR_DetectIntelDriver();
    EXPECT_FALSE(GR_Display.manualClears);
    GR_Display.skipDriverDetection = false;
    GR_DetectIntelDriver();
    EXPECT_TRUE(GR_Display.manualClears);
    EXPECT_TRUE(GR_Display.retireBuffers);
    GR_Display = DisplayState{};
    GR_Adapters.clear();
}

}  // namespace
