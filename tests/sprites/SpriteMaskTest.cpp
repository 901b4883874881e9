// Bounding boxes, collision masks and the five pixel tests, on small sprites
// built from pixel words.
#include <vector>

#include "tests/sprites/SpritesSupport.h"

namespace {

using SpriteMaskTest = SpriteWorld;

constexpr uint32_t O = 0x00000000u, X = 0xFFFFFFFFu;

// 4 x 4, solid in its top-left 2 x 2 and at (3, 3).
std::vector<uint32_t> Corner() { return {X, X, O, O, X, X, O, O, O, O, O, O, O, O, O, X}; }

TEST_F(SpriteMaskTest, BoxModesAndTheRadius) {
    CSprite* sprite = MakeSprite(4, 4, {Corner()});
    EXPECT_EQ(sprite->boxMode, BBOX_AUTOMATIC);
    EXPECT_EQ(sprite->box.left, 0);
    EXPECT_EQ(sprite->box.right, 3);
    EXPECT_EQ(sprite->box.bottom, 3);
    CSprite* blank = MakeSprite(4, 3, {std::vector<uint32_t>(12, O)});
    EXPECT_EQ(blank->box.left, 3) << "wholly transparent frames keep the inverted start box";
    EXPECT_EQ(blank->box.top, 2);
    EXPECT_EQ(blank->box.right, 0);
    blank->SetBBoxMode(BBOX_FULL);
    EXPECT_EQ(blank->box.right, 3);
    EXPECT_EQ(blank->box.bottom, 2);
    blank->SetBBox(1, 1, 1, 1);
    EXPECT_EQ(blank->box.left, 0) << "a box is only taken in manual mode";
    blank->SetBBoxMode(BBOX_MANUAL);
    blank->SetBBox(1, 1, 2, 2);
    EXPECT_EQ(blank->box.left, 1);
    blank->SetBBoxMode(7);
    EXPECT_EQ(blank->boxMode, BBOX_MANUAL);
    sprite->xOrigin = 1;
    sprite->yOrigin = 1;
    sprite->ComputeBoundingBox();
    EXPECT_EQ(sprite->radius, 5);  // sqrt(3 x 3 + 3 x 3) = 4.24, rounded up
}

TEST_F(SpriteMaskTest, PreciseMasksFollowTheAlpha) {
    CSprite* sprite = MakeSprite(4, 4, {Corner(), std::vector<uint32_t>(16, 0x01FFFFFFu)});
    ASSERT_EQ(sprite->masks.size(), 2u);
    EXPECT_EQ(sprite->masks[0], (std::vector<uint8_t>{1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(sprite->masks[1], std::vector<uint8_t>(16, 1)) << "alpha 1 is solid";
    sprite->SetPrecise(false);
    EXPECT_TRUE(sprite->masks.empty());
    EXPECT_FALSE(sprite->masksPresent);
    sprite->SetPrecise(true);
    EXPECT_EQ(sprite->masks.size(), 2u);
}

TEST_F(SpriteMaskTest, CollisionMaskShapes) {
    std::vector<uint32_t> faint(9 * 5, 0x02FFFFFFu);
    faint[0] = O;
    CSprite* sprite = MakeSprite(9, 5, {faint, std::vector<uint32_t>(45, O)});
    // Box mode 0 means the full image here, not the automatic box.
    sprite->CollisionMask(true, BBOX_AUTOMATIC, 0, 0, 0, 0, MASK_PRECISE, 0);
    EXPECT_EQ(sprite->box.left, 0);
    EXPECT_EQ(sprite->box.right, 8);
    EXPECT_EQ(sprite->boxMode, BBOX_AUTOMATIC);
    std::vector<uint8_t> precise0 = sprite->masks[0];
    EXPECT_EQ(precise0[0], 0);
    EXPECT_EQ(precise0[1], 1);
    sprite->CollisionMask(true, BBOX_AUTOMATIC, 0, 0, 0, 0, MASK_PRECISE, 200);
    EXPECT_EQ(sprite->masks[0], precise0) << "tolerances below 2^24 keep every pixel with alpha";

    // The rectangle of a given box, clipped to the frame.
    sprite->CollisionMask(true, BBOX_MANUAL, 7, 3, 20, 9, MASK_RECTANGLE, 0);
    EXPECT_EQ(sprite->masks[1][3 * 9 + 7], 1);
    EXPECT_EQ(sprite->masks[1][4 * 9 + 8], 1);
    EXPECT_EQ(sprite->masks[1][3 * 9 + 6], 0);

    // An ellipse over the whole 9 x 5 frame: centre (4, 2), radii 4.5, 2.5.
    sprite->CollisionMask(true, BBOX_FULL, 0, 0, 0, 0, MASK_ELLIPSE, 0);
    const std::vector<uint8_t>& e = sprite->masks[0];
    EXPECT_EQ(e[2 * 9 + 0], 1);
    EXPECT_EQ(e[0 * 9 + 0], 0);
    EXPECT_EQ(e[0 * 9 + 4], 1);
    EXPECT_EQ(e[0 * 9 + 1], 0);  // (3/4.5)^2 + (2/2.5)^2 = 1.08
    sprite->CollisionMask(true, BBOX_FULL, 0, 0, 0, 0, MASK_DIAMOND, 0);
    EXPECT_EQ(sprite->masks[0][2 * 9 + 0], 1);
    EXPECT_EQ(sprite->masks[0][1 * 9 + 1], 0);  // 3/4.5 + 1/2.5 = 1.07
    EXPECT_EQ(sprite->masks[0][1 * 9 + 2], 1);
    // One pixel: rx = ry = 0.5, and the centre is inside.
    sprite->CollisionMask(true, BBOX_MANUAL, 3, 3, 3, 3, MASK_ELLIPSE, 0);
    int solid = 0;
    for (uint8_t b : sprite->masks[0]) solid += b;
    EXPECT_EQ(solid, 1);
    EXPECT_EQ(sprite->masks[0][3 * 9 + 3], 1);
    sprite->CollisionMask(true, BBOX_FULL, 0, 0, 0, 0, 9, 0);
    EXPECT_EQ(sprite->masks[0], std::vector<uint8_t>(45, 0)) << "unknown kinds are empty";
}

TEST_F(SpriteMaskTest, SharedMasksUniteWithTheFirstFrame) {
    std::vector<uint32_t> left(4, O), right(4, O);
    left[0] = X;
    right[3] = X;
    CSprite* sprite = MakeSprite(2, 2, {left, right});
    sprite->CollisionMask(false, BBOX_FULL, 0, 0, 0, 0, MASK_PRECISE, 0);
    EXPECT_EQ(sprite->masks[0], (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(sprite->masks[1], (std::vector<uint8_t>{1, 0, 0, 1}));
}

TEST_F(SpriteMaskTest, GameDataMasksGoWhenPrecisionChanges) {
    ASSERT_TRUE(LoadPictures()) << Form_LoadError();
    CSprite* sprite = Sprite_Get(Sprite_Find("spr_box"));
    ASSERT_FALSE(sprite->masks.empty());
    sprite->SetPrecise(false);
    sprite->SetPrecise(true);
    EXPECT_TRUE(sprite->masks.empty()) << "no pixels to build masks from";
    sprite->CollisionMask(true, BBOX_FULL, 0, 0, 0, 0, MASK_RECTANGLE, 0);
    EXPECT_TRUE(sprite->masks.empty());
    // The automatic box of frames on pages keeps what the record said.
    CSprite* wide = Sprite_Get(Sprite_Find("spr_wide"));
    wide->transparent = true;
    wide->SetBBoxMode(BBOX_AUTOMATIC);
    EXPECT_EQ(wide->box.right, 30);
}

// The placed box of a sprite at (x, y) with its origin at 0.
SpriteBox Placed(const CSprite* s, int32_t x, int32_t y) { return {x, y, x + s->width - 1, y + s->height - 1}; }

TEST_F(SpriteMaskTest, PointAndRectangleTests) {
    CSprite* sprite = MakeSprite(4, 4, {Corner()});
    SpriteBox box = Placed(sprite, 10, 20);
    // The exact path.
    EXPECT_TRUE(sprite->CollisionPoint(0, box, 10, 20, 1, 1, 0, 11, 21));
    EXPECT_FALSE(sprite->CollisionPoint(0, box, 10, 20, 1, 1, 0, 12, 21));
    EXPECT_TRUE(sprite->CollisionPoint(-1, box, 10, 20, 1, 1, 0, 13, 23)) << "frame -1 wraps";
    EXPECT_FALSE(sprite->CollisionPoint(0, box, 10, 20, 1, 1, 0, 14, 20)) << "outside the frame";
    // Scaled by 2: pixel (13, 23) maps to (1.5, 1.5), floor (1, 1).
    EXPECT_TRUE(sprite->CollisionPoint(0, box, 10, 20, 2, 2, 0, 13, 23));
    EXPECT_FALSE(sprite->CollisionPoint(0, box, 10, 20, 2, 2, 0, 14, 21));
    // Turned by 90 degrees counter-clockwise: the frame's first row runs up
    // from the anchor.
    EXPECT_TRUE(sprite->CollisionPoint(0, box, 10, 20, 1, 1, 90, 10, 19));
    EXPECT_FALSE(sprite->CollisionPoint(0, box, 10, 20, 1, 1, 90, 9, 21));
    // Negative scales mirror: the column left of the anchor is column 0.
    EXPECT_TRUE(sprite->CollisionPoint(0, box, 10, 20, -1, 1, 0, 9, 20));

    EXPECT_TRUE(sprite->CollisionRectangle(0, box, 10, 20, 1, 1, 0, 12, 22, 13, 23));
    EXPECT_FALSE(sprite->CollisionRectangle(0, box, 10, 20, 1, 1, 0, 12, 20, 13, 22));
    EXPECT_FALSE(sprite->CollisionRectangle(0, box, 10, 20, 1, 1, 0, 30, 30, 40, 40));
    // The mapped path: column 13 maps to 2.9997, floor 2, so (3, 3) is missed.
    EXPECT_FALSE(sprite->CollisionRectangle(0, box, 10, 20, 1.0001f, 1, 0, 12, 22, 13, 23));
    EXPECT_TRUE(sprite->CollisionRectangle(0, box, 10, 20, 1.0001f, 1, 0, 11, 21, 11, 21));

    // Without masks the caller's box test decides.
    CSprite* coarse = MakeSprite(4, 4, {Corner()}, false);
    EXPECT_TRUE(coarse->CollisionPoint(0, box, 10, 20, 1, 1, 0, 500, 500));
    EXPECT_TRUE(coarse->CollisionRectangle(0, box, 10, 20, 1, 1, 0, 500, 500, 501, 501));
}

TEST_F(SpriteMaskTest, EllipseAndLineTests) {
    CSprite* sprite = MakeSprite(4, 4, {Corner()});
    SpriteBox box = Placed(sprite, 0, 0);
    // The ellipse of (2, 2, 4, 4) holds (3, 3); the ellipse of (1, 1, 3, 3)
    // leaves out its corner (1, 1), the only solid pixel under its rectangle.
    EXPECT_TRUE(sprite->CollisionEllipse(0, box, 0, 0, 1, 1, 0, 2, 2, 4, 4));
    EXPECT_FALSE(sprite->CollisionEllipse(0, box, 0, 0, 1, 1, 0, 1, 1, 3, 3));
    EXPECT_TRUE(sprite->CollisionRectangle(0, box, 0, 0, 1, 1, 0, 1, 1, 3, 3));

    // Lines: level, steep and shallow.
    EXPECT_TRUE(sprite->CollisionLine(0, box, 0, 0, 1, 1, 0, 0, 1, 3, 1));
    EXPECT_FALSE(sprite->CollisionLine(0, box, 0, 0, 1, 1, 0, 2, 0, 3, 0));
    EXPECT_TRUE(sprite->CollisionLine(0, box, 0, 0, 1, 1, 0, 3, 0, 3, 3));
    EXPECT_TRUE(sprite->CollisionLine(0, box, 0, 0, 1, 1, 0, 0, 0, 3, 3));
    EXPECT_FALSE(sprite->CollisionLine(0, box, 0, 0, 1, 1, 0, 0, 3, 3, 0));  // (0, 3), (1, 2), (2, 1), (3, 0)
    EXPECT_FALSE(sprite->CollisionLine(0, box, 0, 0, 1, 1, 0, 2, 0, 3, 2));
    EXPECT_TRUE(sprite->CollisionLine(0, box, 0, 0, 1, 1, 0, 1, 0, 2, 3));
}

TEST_F(SpriteMaskTest, SpriteAgainstSprite) {
    CSprite* a = MakeSprite(4, 4, {Corner()});
    std::vector<uint32_t> dot(4, O);
    dot[0] = X;
    CSprite* b = MakeSprite(2, 2, {dot});
    // b's solid pixel over a's solid block, then over its hole.
    EXPECT_TRUE(a->CollisionSprite(0, Placed(a, 0, 0), 0, 0, 1, 1, 0, b, 0, Placed(b, 1, 1), 1, 1, 1, 1, 0));
    EXPECT_FALSE(a->CollisionSprite(0, Placed(a, 0, 0), 0, 0, 1, 1, 0, b, 0, Placed(b, 2, 2), 2, 2, 1, 1, 0));
    EXPECT_TRUE(a->CollisionSprite(0, Placed(a, 0, 0), 0, 0, 1, 1, 0, b, 0, Placed(b, 3, 3), 3, 3, 1, 1, 0));
    // Disjoint boxes.
    EXPECT_FALSE(a->CollisionSprite(0, Placed(a, 0, 0), 0, 0, 1, 1, 0, b, 0, Placed(b, 9, 9), 9, 9, 1, 1, 0));
    // Scaled b (2 x): its solid pixel covers (2..3, 2..3), which meets (3, 3).
    SpriteBox scaled{2, 2, 5, 5};
    EXPECT_TRUE(a->CollisionSprite(0, Placed(a, 0, 0), 0, 0, 1, 1, 0, b, 0, scaled, 2, 2, 2, 2, 0));
    // Turned b: truncation toward zero keeps the anchor pixel solid.
    EXPECT_TRUE(a->CollisionSprite(0, Placed(a, 0, 0), 0, 0, 1, 1, 0, b, 0, Placed(b, 1, 1), 1, 1, 1, 1, 45));
    // Without masks a sprite counts over its whole frame rectangle.
    CSprite* solid = MakeSprite(2, 2, {std::vector<uint32_t>(4, O)}, false);
    EXPECT_TRUE(a->CollisionSprite(0, Placed(a, 0, 0), 0, 0, 1, 1, 0, solid, 0, Placed(solid, 0, 0), 0, 0, 1, 1, 0));
    CSprite* none = Sprite_Get(Sprite_AddEmpty());
    EXPECT_FALSE(a->CollisionSprite(0, Placed(a, 0, 0), 0, 0, 1, 1, 0, none, 0, Placed(a, 0, 0), 0, 0, 1, 1, 0));
}

}  // namespace
