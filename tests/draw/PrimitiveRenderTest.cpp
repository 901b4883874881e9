// Primitives drawn by the OpenGL device and read back.
#include "Files/Graphics/Graphics_Primitive.h"
#include "RenderFixture.h"

namespace {

constexpr uint32_t BLACK = 0xFF000000;

TEST_F(DrawRenderTest, ARectangleFromTenToTwentyCoversItsElevenPixels) {
    // The far corner is offset by 1: the vertices span 10..21, so pixels 10
    // through 20 are lit in both directions, filled and outlined alike.
    Start(32, 32);
    Draw_Clear(BLACK);
    Draw_SetColour(0xFFFFFF);
    Draw_Rectangle(10, 10, 20, 20, false);
    std::vector<uint32_t> pixels = ReadScreen();
    EXPECT_EQ(Covered(pixels, BLACK), Box(10, 10, 20, 20));
    EXPECT_EQ(pixels[15 * 32 + 15], 0xFFFFFFFFu);

    Draw_Clear(BLACK);
    Draw_Rectangle(10, 10, 20, 20, true);
    std::set<Pixel> border = Box(10, 10, 20, 20);
    for (const Pixel& inside : Box(11, 11, 19, 19)) border.erase(inside);
    EXPECT_EQ(Covered(ReadScreen(), BLACK), border);
}

TEST_F(DrawRenderTest, ColoursAndAlphaReachThePixels) {
    Start(32, 32);
    Draw_Clear(BLACK);
    Draw_SetColour(0x0000FF);  // red
    Draw_SetAlpha(0.5f);
    Draw_Rectangle(0, 0, 31, 31, false);
    uint32_t pixel = ReadScreen()[5 * 32 + 5];
    EXPECT_NEAR(static_cast<int>(pixel >> 16 & 0xFF), 127, 1) << std::hex << pixel;
    EXPECT_EQ(pixel & 0xFFFF, 0u);

    // A filled circle stays inside its box and covers its centre.
    Draw_Clear(BLACK);
    Draw_SetAlpha(1);
    Draw_Circle(16, 16, 8, false);
    std::vector<uint32_t> words = ReadScreen();
    EXPECT_EQ(words[16 * 32 + 16], 0xFFFF0000u);
    for (const Pixel& p : Covered(words, BLACK)) {
        EXPECT_GE(p.first, 7);
        EXPECT_LE(p.first, 24);
        EXPECT_GE(p.second, 7);
        EXPECT_LE(p.second, 24);
    }
}

}  // namespace
