// Sprite and background drawing on the null device: the vertices each form
// gives the batch, frame wrapping, view culling and the failure message.
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_View.h"
#include "Files/Runner/Runner_Pages.h"
#include "tests/sprites/SpritesSupport.h"

namespace {

// Fixture around spr_box from the loaded game data. Vertices pile up in the batch over several
// draws until ForgetVertices, so a test clears them before each form it measures.
class SpriteDrawTest : public SpriteWorld {
protected:
    void SetUp() override {
        SpriteWorld::SetUp();
        ASSERT_TRUE(LoadPictures()) << Form_LoadError();
        box = Sprite_Get(Sprite_Find("spr_box"));
        ASSERT_NE(box, nullptr);
        ForgetVertices();
    }
    void TearDown() override {
        // The cull rectangle and the surface flag are global. They are put back here so that a
        // test stopped by an ASSERT does not pass them on to the next.
        RoomDraw_ResetCullRect();
        Surface_SetDrawingFlag(false);
        SpriteWorld::TearDown();
    }
    CSprite* box = nullptr;
};

void ExpectAt(const Vertex24& v, float x, float y) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
}

TEST_F(SpriteDrawTest, PlainDrawsPlaceTheTrimmedFrameAboutTheOrigin) {
    // Frame 0: the red rectangle at (2, 3), 5 x 4, of a 16 x 12 frame with
    // its origin at (8, 6).
    const TPageEntry* e = box->pageEntries[0];
    ASSERT_EQ(e->xOffset, 2);
    ASSERT_EQ(e->yOffset, 3);
    box->Draw(0, 100, 100);
    std::vector<Vertex24> v = BatchVertices();
    ASSERT_EQ(v.size(), 6u);
    // Six vertices make two triangles; v[0] is the upper left corner and v[2] the lower right. 100
    // - 8 + 2 = 94 and 100 - 6 + 3 = 97, then 5 and 4 more.
    ExpectAt(v[0], 94, 97);
    ExpectAt(v[2], 99, 101);
    // Frame -1 is the last frame, frame count + 1 is frame 1: both the full
    // green frame.
    ForgetVertices();
    box->Draw(-1, 100, 100);
    box->Draw(3, 100, 100);
    v = BatchVertices();
    ASSERT_EQ(v.size(), 12u);
    ExpectAt(v[0], 92, 94);
    // The second draw starts at v[6], so v[8] is its lower right corner: 92 + 16 and 94 + 12.
    ExpectAt(v[8], 108, 106);
    ExpectAt(v[6], 92, 94);
}

TEST_F(SpriteDrawTest, ExtendedStretchedPartGeneralTiledAndPosForms) {
    box->DrawExt(1, 100, 100, 2, 0.5f, 0, 0x0000FF, 1);
    std::vector<Vertex24> v = BatchVertices();
    ASSERT_EQ(v.size(), 6u);
    // The origin is scaled too: 100 - 8 x 2 = 84 and 100 - 6 x 0.5 = 97. The colour argument has
    // red in its low byte, the vertex has it above green and blue.
    ExpectAt(v[0], 84, 97);
    ExpectAt(v[2], 116, 103);
    EXPECT_EQ(v[0].colour, 0xFFFF0000u);

    ForgetVertices();
    box->DrawStretched(1, 10, 10, 32, 24, 0xFFFFFF, 1);
    box->DrawStretched(1, 10, 10, 0, 24, 0xFFFFFF, 1);
    v = BatchVertices();
    ASSERT_EQ(v.size(), 6u) << "a width of 0 draws nothing";
    // Stretching ignores the origin: the corner stays at (10, 10), and the size is the one given.
    ExpectAt(v[0], 10, 10);
    ExpectAt(v[2], 42, 34);

    ForgetVertices();
    box->DrawPart(0, 0, 0, 4, 4, 50, 60, 1, 1, 0xFFFFFF, 1);
    v = BatchVertices();
    ASSERT_EQ(v.size(), 6u);
    ExpectAt(v[0], 52, 63);  // the part starts at the picture: (2, 3) of the frame
    // Of the 4 x 4 part only columns 2 and 3 and row 3 hold picture, so a 2 x 1 quad remains. In
    // this form v[4] is the lower right corner.
    ExpectAt(v[4], 54, 64);

    ForgetVertices();
    box->DrawGeneral(1, 0, 0, 16, 12, 5, 5, 1, 1, 0, 0xFF, 0xFF00, 0xFF0000, 0xFFFFFF, 1);
    v = BatchVertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[1].colour, 0xFF00FF00u);
    ExpectAt(v[2], 21, 17);

    ForgetVertices();
    box->DrawTiled(1, 0, 0, 1, 1, true, true, 0, 0, 32, 24, 0xFFFFFF, 1);
    v = BatchVertices();
    // The origin (8, 6) shifts the cells: columns from -8 - 16 on, rows from -6 - 12.
    EXPECT_EQ(v.size(), 4u * 4 * 6);
    ExpectAt(v[1], -24, -18);

    ForgetVertices();
    box->DrawPos(1, 0, 0, 10, 0, 10, 10, 0, 10, 0xFFFFFF, 1);
    v = BatchVertices();
    ASSERT_EQ(v.size(), 6u);
    ExpectAt(v[2], 10, 10);
}

TEST_F(SpriteDrawTest, FramesOutsideTheViewAreCulled) {
    // The radius of 10 is the distance from the origin (8, 6) to the frame's far corner. Two of
    // the four draws below survive, giving 12 vertices.
    RoomDraw_SetCullRect({0, 0, 50, 50});
    box->Draw(0, 100, 100);   // 100 - radius 10 > 50
    box->Draw(0, 60, 20);     // 60 - 10 = 50: touching, drawn
    box->DrawExt(0, 75, 20, 2, 2, 0, 0xFFFFFF, 1);  // margin 20: 75 - 20 > 50, culled
    box->DrawPart(0, 0, 0, 16, 12, 500, 500, 1, 1, 0xFFFFFF, 1);  // never culled
    EXPECT_EQ(BatchVertices().size(), 12u);
    ForgetVertices();
    // The cull rectangle stays in force for the rest of this test, so whatever is drawn at (100,
    // 100) from here on has bypassed it.
    Surface_SetDrawingFlag(true);
    box->Draw(0, 100, 100);
    box->DrawExt(0, 100, 100, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(BatchVertices().size(), 12u) << "drawing into a surface culls nothing";
    Surface_SetDrawingFlag(false);
    ForgetVertices();
    GR_View.mode3D = true;
    box->DrawExt(0, 100, 100, 1, 1, 0, 0xFFFFFF, 1);
    box->Draw(0, 100, 100);
    GR_View.mode3D = false;
    EXPECT_EQ(BatchVertices().size(), 6u) << "3-D mode culls only the plain form";
}

TEST_F(SpriteDrawTest, EmptySpritesDrawNothingAndBrokenFramesSaySo) {
    // Having no frames is a normal state and stays silent, unlike a frame whose texture is
    // missing.
    CSprite* empty = Sprite_Get(Sprite_AddEmpty());
    testing::internal::CaptureStdout();
    empty->Draw(0, 0, 0);
    empty->DrawExt(0, 0, 0, 1, 1, 0, 0, 1);
    empty->DrawTiled(0, 0, 0, 1, 1, true, true, 0, 0, 10, 10, 0, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(BatchVertices().empty());

    box->pageEntries[0]->texture = -1;
    testing::internal::CaptureStdout();
    box->Draw(0, 0, 0);
    box->DrawPos(0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error attempting to draw sprite spr_box\nError attempting to draw sprite spr_box\n");
}

TEST_F(SpriteDrawTest, RunTimeSpritesDrawFromTheirOwnTextures) {
    CSprite* sprite = MakeSprite(3, 2, {std::vector<uint32_t>(6, 0xFFFFFFFFu), std::vector<uint32_t>(6, 0xFF000000u)});
    sprite->xOrigin = 1;
    sprite->Draw(1, 10, 10);
    std::vector<Vertex24> v = BatchVertices();
    ASSERT_EQ(v.size(), 6u);
    ExpectAt(v[0], 9, 10);
    ExpectAt(v[2], 12, 12);
    // The width of 3 is padded to 4, so u ends at 3/4; the height of 2 is already a power of two,
    // so v reaches 1.
    EXPECT_FLOAT_EQ(v[2].u, 3.0f / 4) << "the frame's own power-of-two texture";
    EXPECT_FLOAT_EQ(v[2].v, 1.0f);
}

TEST_F(SpriteDrawTest, BackgroundsDrawTiledStretchedAndScrolled) {
    CBackground* tile = Background_Get(Background_Find("bg_tile"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->width, 16);
    EXPECT_EQ(tile->height, 16);
    EXPECT_EQ(tile->texture, -1);
    // A background from game data has no texture of its own; its handle leads back to its entry on
    // a texture page.
    EXPECT_EQ(TPageEntry_FromHandle(tile->GetTexture()), tile->pageEntry);
    // Scrolled by 5 pixels, across a 40 x 20 view: from one cell before the
    // view, -27, to 37.
    tile->DrawTiled(5, 0, 1, 1, true, false, 0, 0, 40, 20, 0xFFFFFF, 1);
    std::vector<Vertex24> v = BatchVertices();
    ASSERT_EQ(v.size(), 5u * 6);
    // 5 - 2 x 16 = -27, then steps of 16. The next column, 53, would start beyond the view's 40.
    const float columns[5] = {-27, -11, 5, 21, 37};
    for (int i = 0; i < 5; i++) ExpectAt(v[i * 6 + 1], columns[i], 0);

    ForgetVertices();
    tile->DrawStretched(0, 0, 64, 8, 0xFFFFFF, 1);
    tile->DrawStretched(0, 0, 0, 8, 0xFFFFFF, 1);
    v = BatchVertices();
    ASSERT_EQ(v.size(), 6u);
    ExpectAt(v[2], 64, 8);

    ForgetVertices();
    tile->DrawExt(10, 10, 1, 1, 90, 0xFFFFFF, 1);
    v = BatchVertices();
    ASSERT_EQ(v.size(), 6u);
    // With y pointing down, the offset (16, 16) turns into (16, -16), giving (10 + 16, 10 - 16).
    // The sine and cosine are not exact, hence the margin.
    EXPECT_NEAR(v[2].x, 26, 1e-4);  // (16, 16) turned a quarter counter-clockwise
    EXPECT_NEAR(v[2].y, -6, 1e-4);
}

}  // namespace
