// A real window with the OpenGL device (under Xvfb with Mesa), the frame
// begun, and the screen target read back as ARGB words.
#pragma once

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Linux/Graphics_WindowM.h"
#include "Platform/MemoryManager.h"
#include "tests/graphics/GraphicsFixture.h"

using Pixel = std::pair<int, int>;

// Tests call Start first, then draw and use ReadScreen with Covered, which rely on the size Start
// stores.
class DrawRenderTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }

    void SetUp() override {
        Graphics_ResetForTest();
        GR_DrawState = DrawState{};
    }

    void TearDown() override {
        // A frame left open by Start is ended while the device still exists, and the window goes
        // last because it owns the OpenGL context.
        if (GR_Display.frameDepth == 1) GR_D3D_EndFrame(false);
        Graphics_ResetForTest();
        DisplayM_DestroyWindow(window);
        window = nullptr;
    }

    void Start(int32_t w, int32_t h) {
        // A failed ASSERT leaves Start but not the calling test, which goes on with width and
        // height still 0.
        window = DisplayM_CreateWindow(w, h, 0);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->context, nullptr) << "an OpenGL 3.3 core context";
        GR_SetGameSize(w, h);
        ASSERT_TRUE(GR_D3D_Init(window, w, h, 0));
        // Without this check the null device could stand in and no pixels would really be drawn.
        ASSERT_EQ(dynamic_cast<NullDevice*>(GR_Device), nullptr) << "the OpenGL device";
        GR_ShowWindowOnce();
        ASSERT_TRUE(GR_D3D_StartFrame());
        width = w;
        height = h;
    }

    std::vector<uint32_t> ReadScreen() {
        // Primitives wait in a batch, so without the flush the latest ones would be missing from
        // the pixels.
        Batch_Flush();
        uint8_t* pixels = GR_ReadScreenPixels(width, height, 0, 0, width, height);
        EXPECT_NE(pixels, nullptr);
        std::vector<uint32_t> words(static_cast<size_t>(width) * height);
        if (pixels) std::memcpy(words.data(), pixels, words.size() * 4);
        Memory_Free(pixels);
        return words;
    }

    std::set<Pixel> Covered(const std::vector<uint32_t>& words, uint32_t background) {
        std::set<Pixel> pixels;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                if (words[static_cast<size_t>(y) * width + x] != background) pixels.insert({x, y});
        return pixels;
    }

    // Both corners are included: Box(10, 10, 20, 20) holds 11 x 11 = 121 pixels.
    static std::set<Pixel> Box(int x0, int y0, int x1, int y1) {
        std::set<Pixel> pixels;
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++) pixels.insert({x, y});
        return pixels;
    }

    PlatformWindow* window = nullptr;
    int32_t width = 0, height = 0;
};
