// Sprites and backgrounds drawn by the OpenGL device under Xvfb.
#include <cstring>
#include <vector>

#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Linux/Graphics_WindowM.h"
#include "Platform/MemoryManager.h"
#include "tests/sprites/SpritesSupport.h"

namespace {

// Every test starts inside an open frame on a 32 x 32 window already cleared to opaque black, so a
// test can draw at once and read the result back as 1024 pixel words.
class SpriteRenderTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }

    void SetUp() override {
        Graphics_ResetForTest();
        Texture_ResetSlots();
        Sprite_Init();
        Background_Init();
        window = DisplayM_CreateWindow(32, 32, 0);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->context, nullptr);
        GR_SetGameSize(32, 32);
        ASSERT_TRUE(GR_D3D_Init(window, 32, 32, 0));
        // A true result from GR_D3D_Init does not say which device was made, so the type is
        // checked too: the pixel checks below mean nothing on a NullDevice.
        ASSERT_EQ(dynamic_cast<NullDevice*>(GR_Device), nullptr) << "the OpenGL device";
        GR_ShowWindowOnce();
        ASSERT_TRUE(GR_D3D_StartFrame());
        // Without interpolation a sprite pixel scaled by two stays a solid 2 x 2 block, so the
        // tests can compare exact colours.
        Texture_SetInterpolation(false);
        Draw_SetBlendMode(BM_NORMAL);
        Graphics::Clear(0xFF000000, 1.0f, 0, CLEAR_TARGET);
    }

    void TearDown() override {
        Sprite_Shutdown();
        Background_Shutdown();
        Texture_FreeAll();
        // gtest runs TearDown even when an ASSERT stopped SetUp before the frame began, hence the
        // look at the depth.
        if (GR_Display.frameDepth == 1) GR_D3D_EndFrame(false);
        Graphics_ResetForTest();
        DisplayM_DestroyWindow(window);
    }

    std::vector<uint32_t> Screen() {
        uint8_t* pixels = GR_ReadScreenPixels(32, 32, 0, 0, 32, 32);
        std::vector<uint32_t> words(32 * 32);
        EXPECT_NE(pixels, nullptr);
        if (pixels) std::memcpy(words.data(), pixels, words.size() * 4);
        // The buffer belongs to the caller, so its pixels are copied out before it is freed.
        Memory_Free(pixels);
        return words;
    }

    PlatformWindow* window = nullptr;
};

// Pixel words hold alpha in the top byte, then red, green and blue.
constexpr uint32_t O = 0x00000000u, R = 0xFFFF0000u, G = 0xFF00FF00u, B = 0xFF0000FFu;

TEST_F(SpriteRenderTest, SpriteFramesLandOnTheirPixels) {
    // A 3 x 2 frame with its origin at (1, 1), drawn at (10, 10) twice its size.
    CSprite* sprite = MakeSprite(3, 2, {{R, G, B, O, R, G}});
    sprite->xOrigin = 1;
    sprite->yOrigin = 1;
    // The scaled origin moves the corner to 10 - 1 * 2 = 8, so the frame covers columns 8 to 13
    // and rows 8 to 11.
    sprite->DrawExt(0, 10, 10, 2, 2, 0, 0xFFFFFF, 1);
    std::vector<uint32_t> s = Screen();
    auto at = [&](int x, int y) { return s[static_cast<size_t>(y) * 32 + x]; };
    // The transparent pixel at (0, 1) lets the black of the clear show through.
    const uint32_t expected[2][3] = {{R, G, B}, {0xFF000000u, R, G}};
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            for (int d = 0; d < 4; d++)
                EXPECT_EQ(at(8 + 2 * x + d % 2, 8 + 2 * y + d / 2), expected[y][x]) << x << "," << y;
    EXPECT_EQ(at(7, 8), 0xFF000000u);
    EXPECT_EQ(at(14, 8), 0xFF000000u);
}

TEST_F(SpriteRenderTest, BackgroundsTileAcrossTheRegion) {
    int32_t index = Background_AddEmpty();
    CBackground* background = Background_Get(index);
    // Draw colours keep red in the low byte, the reverse of the pixel words: 0x0000FF reads back
    // as R.
    background->CreateGradient(4, 4, 0x0000FF, 0x0000FF, 0, false);
    // Tiling runs across but not down. Starting at x = 2, it must also fill columns 0 and 1 to the
    // left, while rows 0 to 3 are the whole height.
    background->DrawTiled(2, 0, 1, 1, true, false, 0, 0, 32, 32, 0xFFFFFF, 1);
    std::vector<uint32_t> s = Screen();
    for (int x = 0; x < 32; x++) EXPECT_EQ(s[static_cast<size_t>(3) * 32 + x], R) << x;
    EXPECT_EQ(s[static_cast<size_t>(4) * 32], 0xFF000000u) << "one row only";
}

}  // namespace
