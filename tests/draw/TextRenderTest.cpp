// Text drawn by the OpenGL device and read back: the default font's sheet
// and a font file rendered through FreeType's glyph cache.
#include "Files/Font/Font_Main.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/IO/LoadSave.h"
#include "RenderFixture.h"

namespace {

constexpr uint32_t BLACK = 0xFF000000;

class TextRenderTest : public DrawRenderTest {
protected:
    void TearDown() override {
        Font_Shutdown();
        Font_DeleteDefault();
        Texture_FreeAll();
        GR_TextState = TextState{};
        LoadSave_SetBundleDirectory(nullptr);
        DrawRenderTest::TearDown();
    }

    // The box around the lit pixels.
    static void Bounds(const std::set<Pixel>& pixels, int* x0, int* y0, int* x1, int* y1) {
        *x0 = *y0 = 1 << 20;
        *x1 = *y1 = -1;
        for (const Pixel& p : pixels) {
            *x0 = std::min(*x0, p.first), *x1 = std::max(*x1, p.first);
            *y0 = std::min(*y0, p.second), *y1 = std::max(*y1, p.second);
        }
    }
};

TEST_F(TextRenderTest, TheDefaultFontDrawsFromItsSheet) {
    Start(64, 32);
    Texture_ResetSlots();
    Draw_Clear(BLACK);
    Draw_SetColour(0xFFFFFF);
    Text_Draw(10, 5, "A", -1, -1);
    std::set<Pixel> lit = Covered(ReadScreen(), BLACK);
    ASSERT_GT(lit.size(), 20u);
    int x0, y0, x1, y1;
    Bounds(lit, &x0, &y0, &x1, &y1);
    // 'A' is 11 pixels wide (its last column clear) and stands on the base
    // line 10 pixels below the line's top.
    EXPECT_GE(x0, 9);
    EXPECT_LE(x1, 21);
    EXPECT_GE(y0, 5);
    EXPECT_LE(y1, 16);

    // The drawing colour tints the white glyphs; a space draws nothing.
    Draw_Clear(BLACK);
    Draw_SetColour(0x0000FF);
    Text_Draw(10, 5, " ", -1, -1);
    EXPECT_TRUE(Covered(ReadScreen(), BLACK).empty());
    Text_Draw(10, 5, "I", -1, -1);
    for (uint32_t word : ReadScreen()) EXPECT_EQ(word & 0xFFFF, 0u) << "red only";
}

TEST_F(TextRenderTest, AFontFileDrawsThroughTheGlyphCache) {
    Start(96, 48);
    Texture_ResetSlots();
    LoadSave_SetBundleDirectory("/usr/share/fonts/truetype/dejavu/");
    int32_t font = Font_Add("DejaVuSans.ttf", 24, false, false, 32, 127);
    Draw_SetFont(font);
    Draw_Clear(BLACK);
    Draw_SetColour(0xFFFFFF);
    Text_Draw(10, 10, "T", -1, -1);
    std::set<Pixel> lit = Covered(ReadScreen(), BLACK);
    ASSERT_GT(lit.size(), 30u);
    int x0, y0, x1, y1;
    Bounds(lit, &x0, &y0, &x1, &y1);
    // A capital T of 24 pixels per em: its bar near the top of the cap
    // height, its stem in the middle.
    EXPECT_GE(x0, 8);
    EXPECT_LE(x1, 10 + 16);
    EXPECT_GE(y0, 10);
    EXPECT_LE(y1, 10 + 24);
    EXPECT_GE(y1 - y0, 14) << "cap height";
}

}  // namespace
