// The quad emitters on the null device: the vertices, colours and texture
// coordinates each form gives the batch.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Graphics/Graphics_View.h"
#include "Files/Runner/Runner_Pages.h"
#include "tests/textures/TexturesSupport.h"

namespace {

class TextureDrawTest : public TextureTest {
protected:
    void SetUp() override {
        TextureTest::SetUp();
        page = Texture_CreateEmpty(2048, 2048, false);
        ASSERT_GE(page, 0);
        entry = {10, 20, 30, 40, 5, 6, 30, 40, 64, 64, static_cast<int16_t>(page)};
        ForgetVertices();
        device->ClearCalls();
    }

    int32_t page = -1;
    TPageEntry entry;
};

void ExpectAt(const Vertex24& v, float x, float y) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
}

TEST_F(TextureDrawTest, ExtPlacesTheTrimmedRectangleAboutTheOrigin) {
    ASSERT_TRUE(GR_TPE_DrawExt(&entry, 32, 32, 100, 100, 1, 1, 0, 0xFFFFFF, 1));
    std::vector<Vertex24> v = BatchVertices();
    ASSERT_EQ(v.size(), 6u);
    ExpectAt(v[0], 73, 74);
    ExpectAt(v[1], 103, 74);
    ExpectAt(v[2], 103, 114);
    ExpectAt(v[3], 103, 114);
    ExpectAt(v[4], 73, 114);
    ExpectAt(v[5], 73, 74);
    EXPECT_FLOAT_EQ(v[0].u, 10.0f / 2048);
    EXPECT_FLOAT_EQ(v[0].v, 20.0f / 2048);
    EXPECT_FLOAT_EQ(v[2].u, 40.0f / 2048);
    EXPECT_FLOAT_EQ(v[2].v, 60.0f / 2048);
    EXPECT_EQ(v[0].colour, 0xFFFFFFFFu);
    // Two quads of one page are one draw call.
    ForgetVertices();
    device->ClearCalls();
    GR_TPE_DrawExt(&entry, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    GR_TPE_DrawExt(&entry, 0, 0, 50, 0, 1, 1, 0, 0xFFFFFF, 1);
    Batch_Flush();
    EXPECT_EQ(device->Count(NullCall::DrawPrimitive), 1u);
}

TEST_F(TextureDrawTest, SmallAnglesDrawUnrotatedBelowEachFormsThreshold) {
    // 0.0005 radians: below the Ext threshold of 0.001.
    GR_TPE_DrawExt(&entry, 0, 0, 100, 100, 1, 1, 0.0005f, 0xFFFFFF, 1);
    std::vector<Vertex24> v = BatchVertices();
    ExpectAt(v[0], 105, 106);
    ForgetVertices();
    // 0.005: the Ext form turns, the General form (threshold 0.01) does not.
    GR_TPE_DrawExt(&entry, 0, 0, 100, 100, 1, 1, 0.005f, 0xFFFFFF, 1);
    v = BatchVertices();
    EXPECT_NE(v[0].x, 105.0f);
    float c = std::cos(0.005f), s = std::sin(0.005f);
    EXPECT_FLOAT_EQ(v[0].x, 100 + 5 * c + 6 * s);
    EXPECT_FLOAT_EQ(v[0].y, 100 - 5 * s + 6 * c);
    ForgetVertices();
    GR_TPE_DrawGeneral(&entry, 5, 6, 30, 40, 100, 100, 1, 1, 0.005f, 0, 0, 0, 0, 1);
    v = BatchVertices();
    ExpectAt(v[0], 100, 100);
    ExpectAt(v[2], 130, 140);
}

TEST_F(TextureDrawTest, ZeroTargetSizesDrawOnePixel) {
    entry.targetW = entry.targetH = 0;
    ASSERT_TRUE(GR_TPE_Draw(&entry, 10, 10));
    EXPECT_EQ(entry.targetW, 1);
    EXPECT_EQ(entry.targetH, 1);
    std::vector<Vertex24> v = BatchVertices();
    ExpectAt(v[0], 15, 16);
    ExpectAt(v[2], 16, 17);
}

TEST_F(TextureDrawTest, PlainDrawsUseTheDrawingAlpha) {
    Draw_SetAlpha(0.5f);
    GR_TPE_Draw(&entry, 0, 0);
    GR_Texture_Draw(page, 0, 0);
    std::vector<Vertex24> v = BatchVertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].colour, 0x7FFFFFFFu);
    EXPECT_EQ(v[6].colour, 0x7FFFFFFFu);
    ExpectAt(v[8], 2048, 2048);
    EXPECT_FLOAT_EQ(v[8].u, 1.0f);
}

TEST_F(TextureDrawTest, CornerIdentifiersMarkTheLowBitsOfBlueAndRed) {
    Draw_SetCornerId(true);
    GR_TPE_DrawExt(&entry, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    std::vector<Vertex24> v = BatchVertices();
    const uint32_t expected[6] = {0xFFFEFFFEu, 0xFFFEFFFFu, 0xFFFFFFFEu, 0xFFFFFFFEu, 0xFFFFFFFFu, 0xFFFEFFFEu};
    for (int i = 0; i < 6; i++) EXPECT_EQ(v[i].colour, expected[i]) << i;
    // The tiled form starts its marks at the bottom-left corner, its first vertex.
    ForgetVertices();
    GR_TPE_DrawTiled(&entry, 0, 0, 0, 0, 1, 1, false, false, 0, 0, 64, 64, 0xFFFFFF, 1);
    v = BatchVertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].colour, 0xFFFEFFFEu);
    EXPECT_EQ(v[1].colour, 0xFFFEFFFFu);
    EXPECT_EQ(v[2].colour, 0xFFFFFFFEu);
    EXPECT_EQ(v[4].colour, 0xFFFFFFFFu);
    // Slot fans carry no marks.
    ForgetVertices();
    GR_Texture_DrawExt(page, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    v = BatchVertices();
    for (const Vertex24& vertex : v) EXPECT_EQ(vertex.colour, 0xFFFFFFFFu);
}

TEST_F(TextureDrawTest, EmittersRefuseEntriesAndSlotsThatNameNoTexture) {
    EXPECT_FALSE(GR_TPE_Draw(nullptr, 0, 0));
    TPageEntry loose = entry;
    loose.texture = -1;
    EXPECT_FALSE(GR_TPE_DrawExt(&loose, 0, 0, 0, 0, 1, 1, 0, 0, 1));
    loose.texture = 77;
    EXPECT_FALSE(GR_TPE_DrawPart(&loose, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1));
    EXPECT_FALSE(GR_Texture_Draw(-1, 0, 0));
    Texture_Delete(page);
    EXPECT_FALSE(GR_Texture_DrawTiled(page, 0, 0, 0, 0, 1, 1, true, true, 0, 0, 10, 10, 0, 1));
    EXPECT_TRUE(BatchVertices().empty());
}

TEST_F(TextureDrawTest, PartDrawsOnlyWhatThePageHoldsOfTheFrame) {
    // Asking from the frame's left edge: the anchor moves to the trimmed
    // picture (x offset 5) and the part starts at its first column.
    ASSERT_TRUE(GR_TPE_DrawPart(&entry, 0, 0, 20, 10, 100, 100, 1, 1, 0, 0xFFFFFF, 0.5f));
    std::vector<Vertex24> v = BatchVertices();
    ASSERT_EQ(v.size(), 6u);
    // Top-left, top-right, bottom-left, top-right, bottom-right, bottom-left.
    ExpectAt(v[0], 105, 106);
    ExpectAt(v[1], 120, 106);
    ExpectAt(v[2], 105, 110);
    ExpectAt(v[4], 120, 110);
    EXPECT_FLOAT_EQ(v[0].u, 10.0f / 2048);
    EXPECT_FLOAT_EQ(v[4].u, 25.0f / 2048);
    EXPECT_EQ(v[0].colour, 0x7FFFFFFFu);  // alpha truncated
    // A part reaching past the picture's right edge stops at it: the page's
    // neighbouring pictures are never shown.
    ForgetVertices();
    GR_TPE_DrawPart(&entry, 25, 6, 40, 5, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    v = BatchVertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(v[1].x, 10);  // 30 - 20 columns of the picture remain
    EXPECT_FLOAT_EQ(v[1].u, 40.0f / 2048);
    // A part wholly outside the picture draws nothing and is no failure.
    ForgetVertices();
    EXPECT_TRUE(GR_TPE_DrawPart(&entry, 40, 0, 10, 10, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_TRUE(BatchVertices().empty());
}

TEST_F(TextureDrawTest, GeneralRoundsItsAlphaAndColoursEachCorner) {
    GR_TPE_DrawGeneral(&entry, 5, 6, 10, 10, 0, 0, 2, 2, 0, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0.5f);
    std::vector<Vertex24> v = BatchVertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].colour, 0x80FF0000u);
    EXPECT_EQ(v[1].colour, 0x8000FF00u);
    EXPECT_EQ(v[2].colour, 0x800000FFu);
    EXPECT_EQ(v[4].colour, 0x80FFFFFFu);
    ExpectAt(v[2], 20, 20);
    EXPECT_FLOAT_EQ(v[2].u, 20.0f / 2048);
}

TEST_F(TextureDrawTest, SlotTilingStartsAtTheColumnBeforeTheRegion) {
    int32_t tile = Texture_CreateEmpty(10, 10, false);
    ASSERT_TRUE(GR_Texture_DrawTiled(tile, 0, 0, 25, 0, 1, 1, true, false, 0, 0, 100, 100, 0xFFFFFF, 1));
    std::vector<Vertex24> v = BatchVertices();
    ASSERT_EQ(v.size(), 11u * 4);
    for (int column = 0; column < 11; column++) {
        EXPECT_FLOAT_EQ(v[column * 4].x, -5.0f + 10 * column) << column;
        EXPECT_FLOAT_EQ(v[column * 4].y, 0.0f);
    }
    EXPECT_FLOAT_EQ(v[2].u, 10.0f / 16);
    // Tiles that a scale makes thinner than a pixel are refused.
    ForgetVertices();
    EXPECT_FALSE(GR_Texture_DrawTiled(tile, 0, 0, 25, 0, 0.05f, 1, true, false, 0, 0, 100, 100, 0xFFFFFF, 1));
    EXPECT_TRUE(BatchVertices().empty());
    // Both ways over a region: whole rows and columns.
    ForgetVertices();
    GR_Texture_DrawTiled(tile, 0, 0, 3, 3, 1, 1, true, true, 0, 0, 20, 20, 0xFFFFFF, 1);
    EXPECT_EQ(BatchVertices().size(), 9u * 4);  // columns and rows at -7, 3, 13
}

TEST_F(TextureDrawTest, TilingMakesOnlyTheTilesTheViewShows) {
    // A room 100,000 tall (as a flipped bit can make one) seen through a
    // 640 x 480 view at y 1,000: only the tiles that meet the view are made.
    int32_t tile = Texture_CreateEmpty(32, 32, false);
    TPageEntry cell{0, 0, 32, 32, 0, 0, 32, 32, 32, 32, static_cast<int16_t>(tile)};
    GR_SetViewProjection(0, 1000, 640, 480, 0);
    ASSERT_TRUE(GR_Texture_DrawTiled(tile, 0, 0, 0, 0, 1, 1, true, true, 0, 0, 640, 100000, 0xFFFFFF, 1));
    std::vector<Vertex24> v = BatchVertices();
    EXPECT_LE(v.size(), 22u * 17 * 4);
    ASSERT_FALSE(v.empty());
    float top = v[0].y, bottom = v[0].y;
    for (const Vertex24& vertex : v) {
        top = std::min(top, vertex.y);
        bottom = std::max(bottom, vertex.y);
    }
    EXPECT_LE(top, 1000.0f);
    EXPECT_GE(bottom, 1480.0f);
    EXPECT_GE(top, 1000.0f - 64);
    EXPECT_LE(bottom, 1480.0f + 64);
    ForgetVertices();
    ASSERT_TRUE(GR_TPE_DrawTiled(&cell, 0, 0, 0, 0, 1, 1, true, true, 0, 0, 640, 100000, 0xFFFFFF, 1));
    EXPECT_LE(BatchVertices().size(), 23u * 18 * 6);
    // A view beside the region makes nothing.
    ForgetVertices();
    GR_SetViewProjection(5000, 0, 640, 480, 0);
    ASSERT_TRUE(GR_Texture_DrawTiled(tile, 0, 0, 0, 0, 1, 1, true, true, 0, 0, 640, 100000, 0xFFFFFF, 1));
    EXPECT_TRUE(BatchVertices().empty());
    // A projection set otherwise says nothing of what is seen: the whole
    // region is tiled.
    ForgetVertices();
    float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    GR_SetMatrix(MATRIX_PROJECTION, identity);
    ASSERT_TRUE(GR_Texture_DrawTiled(tile, 0, 0, 0, 0, 1, 1, true, true, 0, 0, 64, 3200, 0xFFFFFF, 1));
    EXPECT_EQ(BatchVertices().size(), 2u * 100 * 4);
}

TEST_F(TextureDrawTest, AHugeRoomShownWholeGetsOnlyTheTilesThatHoldAPixelCentre) {
    // A room 8,389,088 tall (one flipped bit) drawn without views is squeezed
    // onto a 1024 x 768 screen: some 340 rows of 32-pixel tiles share each
    // pixel row. Only the tiles holding a pixel centre are made, and every
    // pixel row still gets one.
    const double roomHeight = 8389088;
    int32_t tile = Texture_CreateEmpty(32, 32, false);
    TPageEntry cell{0, 0, 32, 32, 0, 0, 32, 32, 32, 32, static_cast<int16_t>(tile)};
    GR_SetViewport(0, 0, 1024, 768);
    GR_SetViewProjection(0, 0, 1024, static_cast<float>(roomHeight), 0);
    struct Form {
        const char* name;
        size_t perQuad;
        bool (*draw)(int32_t, TPageEntry*);
    };
    const Form forms[] = {
        {"texture", 4,
         [](int32_t t, TPageEntry*) {
             return GR_Texture_DrawTiled(t, 0, 0, 0, 0, 1, 1, true, true, 0, 0, 1024, 8389088, 0xFFFFFF, 1);
         }},
        {"page entry", 6,
         [](int32_t, TPageEntry* e) {
             return GR_TPE_DrawTiled(e, 0, 0, 0, 0, 1, 1, true, true, 0, 0, 1024, 8389088, 0xFFFFFF, 1);
         }},
    };
    for (const Form& form : forms) {
        ForgetVertices();
        ASSERT_TRUE(form.draw(tile, &cell)) << form.name;
        std::vector<Vertex24> v = BatchVertices();
        size_t quads = v.size() / form.perQuad;
        // A row of tiles by pixel row, not the room's 262,160.
        EXPECT_LE(quads, 34u * 769) << form.name;
        // The rows made, by their extent.
        std::vector<std::pair<float, float>> rows;
        for (size_t q = 0; q < quads; q++) {
            float top = v[q * form.perQuad].y, bottom = top;
            for (size_t k = 1; k < form.perQuad; k++) {
                top = std::min(top, v[q * form.perQuad + k].y);
                bottom = std::max(bottom, v[q * form.perQuad + k].y);
            }
            rows.emplace_back(top, bottom);
        }
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        // Pixel row i shows the room at (i + 1) spacings: half a pixel for the
        // centre and half for the projection's shift.
        const double spacing = roomHeight / 768;
        int uncovered = 0;
        for (int row = 0; row < 767; row++) {  // the last centre lies on the room's bottom edge
            double centre = (row + 1) * spacing;
            bool held = false;
            for (const auto& [top, bottom] : rows) held = held || (top <= centre && centre < bottom);
            if (!held) uncovered++;
        }
        EXPECT_EQ(uncovered, 0) << form.name;
    }
}

TEST_F(TextureDrawTest, PageTilingStepsBackOneCellForTrimmedPictures) {
    TPageEntry cell{0, 0, 8, 16, 2, 0, 8, 16, 16, 16, static_cast<int16_t>(page)};
    ASSERT_TRUE(GR_TPE_DrawTiled(&cell, 0, 0, 0, 0, 1, 1, true, false, 0, 0, 32, 32, 0xFFFFFF, 1));
    std::vector<Vertex24> v = BatchVertices();
    ASSERT_EQ(v.size(), 4u * 6);
    const float columns[4] = {-30, -14, 2, 18};
    for (int i = 0; i < 4; i++) {
        ExpectAt(v[i * 6], columns[i], 16);         // bottom-left first
        ExpectAt(v[i * 6 + 2], columns[i] + 8, 0);  // top-right
    }
    cell.untrimmedW = 0;
    EXPECT_FALSE(GR_TPE_DrawTiled(&cell, 0, 0, 0, 0, 1, 1, true, false, 0, 0, 32, 32, 0xFFFFFF, 1));
}

TEST_F(TextureDrawTest, PosAndSlotFormsPlaceTheirCorners) {
    GR_TPE_DrawPos(&entry, 0, 0, 10, 1, 11, 12, -1, 9, 0xFFFFFF, 1);
    std::vector<Vertex24> v = BatchVertices();
    ASSERT_EQ(v.size(), 6u);
    ExpectAt(v[0], 0, 0);
    ExpectAt(v[1], 10, 1);
    ExpectAt(v[2], 11, 12);
    ExpectAt(v[4], -1, 9);
    EXPECT_FLOAT_EQ(v[4].v, 60.0f / 2048);

    ForgetVertices();
    int32_t small = Texture_CreateEmpty(6, 4, false);
    GR_Texture_DrawPart(small, 1, 1, 2, 2, 50, 50, 3, 3, 0, 0xFFFFFF, 1);
    v = BatchVertices();
    ASSERT_EQ(v.size(), 4u);  // a fan: top-left, top-right, bottom-right, bottom-left
    ExpectAt(v[2], 56, 56);
    EXPECT_FLOAT_EQ(v[2].u, 3.0f / 8);
    EXPECT_FLOAT_EQ(v[2].v, 3.0f / 4);

    // General slot quads turn about corners pushed half a pixel out.
    ForgetVertices();
    GR_Texture_DrawGeneral(small, 0, 0, 6, 4, 0, 0, 1, 1, 1.0f, 0, 0, 0, 0, 1);
    v = BatchVertices();
    float c = std::cos(1.0f), s = std::sin(1.0f);
    EXPECT_FLOAT_EQ(v[0].x, -0.5f * c + -0.5f * s);
    EXPECT_FLOAT_EQ(v[0].y, 0.5f * s + -0.5f * c);

    // A slot without size is drawn as 8 x 8.
    ForgetVertices();
    int32_t empty = Texture_AttachRecord(nullptr, 0, 0);
    ASSERT_TRUE(GR_Texture_DrawExt(empty, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    v = BatchVertices();
    ExpectAt(v[2], 8, 8);
    EXPECT_FLOAT_EQ(v[2].u, 1.0f);
}

}  // namespace
