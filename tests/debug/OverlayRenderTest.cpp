// The overlay as the frame draws it with the fps line on (what -debug
// shows): the bars of the marks and the fps text, read back from the screen
// target of the OpenGL device under Xvfb.
#include <cstring>

#include "DebugFontFixture.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Linux/Graphics_WindowM.h"
#include "Platform/MemoryManager.h"
#include "tests/graphics/GraphicsFixture.h"

namespace {

int64_t FakeNow = 0;
int64_t FakeClock() { return FakeNow; }

TEST(OverlayRenderTest, TheFrameDrawsTheBarsAndTheFpsLine) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Graphics_ResetForTest();
    Profiler_Reset();
    Profiler_SetClock(FakeClock);
    TestDebugFont font;
    const int w = 128, h = 64;
    PlatformWindow* window = DisplayM_CreateWindow(w, h, 0);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->context, nullptr);
    GR_SetGameSize(w, h);
    ASSERT_TRUE(GR_D3D_Init(window, w, h, 0));
    ASSERT_EQ(dynamic_cast<NullDevice*>(GR_Device), nullptr) << "the OpenGL device";
    DebugOverlay_Flags = OVERLAY_SHOW_FPS;

    FakeNow = 5000;
    ASSERT_TRUE(GR_D3D_StartFrame());
    Graphics::Clear(0xFF000000, 1.0f, 0, CLEAR_TARGET);
    FakeNow += 33333;  // half of the time the window's width stands for
    ASSERT_TRUE(GR_D3D_EndFrame(false));

    uint8_t* bytes = GR_ReadScreenPixels(w, h, 0, 0, w, h);
    ASSERT_NE(bytes, nullptr);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    std::memcpy(pixels.data(), bytes, pixels.size() * 4);
    Memory_Free(bytes);
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * w + x]; };

    // "Total" spans the frame: 0 to 64 pixels, rows 10 to 19, in its colour.
    for (int x = 0; x < 63; x++) EXPECT_EQ(at(x, 15), 0xFF800000u) << x;
    for (int x = 65; x < w; x++) EXPECT_EQ(at(x, 15), 0xFF000000u) << x;
    EXPECT_EQ(at(30, 9), at(30, 25)) << "nothing but the bar in its rows";
    // The fps line: white glyphs with a black outline from the top left.
    int white = 0;
    for (int y = 0; y < 9; y++)
        for (int x = 0; x < 40; x++) white += at(x, y) == 0xFFFFFFFFu;
    EXPECT_GT(white, 40);
    EXPECT_EQ(Profiler.lastFps, 30) << "1,000,000 / 33,333";

    Profiler_SetClock(nullptr);
    Profiler_Reset();
    Graphics_ResetForTest();
    DisplayM_DestroyWindow(window);
}

}  // namespace
