// The shapes the game's sprites collide by, as the container holds them: the
// blasts' discs, the pointer's square, the precise masks drawn from the
// pictures, and the boxes of the sprites that collide as rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/content/GameContent.h"

namespace {

const CSprite* Sprite(const char* name) {
    int32_t index = Sprite_Find(name);
    return index >= 0 ? Sprite_Get(index) : nullptr;
}

void ExpectBox(const CSprite* s, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    EXPECT_EQ(s->box.left, left);
    EXPECT_EQ(s->box.top, top);
    EXPECT_EQ(s->box.right, right);
    EXPECT_EQ(s->box.bottom, bottom);
}

// A blast reaches every pixel of a filled disc (centre and radius in frame
// pixels, pixels counted by their centres) and nothing beyond it, so its
// box's corners are out of reach.
TEST_F(GameContent, BlastsCollideAsFilledDiscs) {
    const struct {
        const char* name;
        double cx, cy, r;
        int32_t first, last;  // the disc's rows and columns
    } blasts[] = {
        {"spr_nade_splosion", 373.5, 373.5, 373.5, 0, 746},
        {"spr_sticky_splosion", 125.0, 125.0, 125.0, 0, 249},
    };
    for (const auto& b : blasts) {
        SCOPED_TRACE(b.name);
        const CSprite* s = Sprite(b.name);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->precise);
        ASSERT_EQ(s->masks.size(), 1u);
        ExpectBox(s, b.first, b.first, b.last, b.last);
        const std::vector<uint8_t>& mask = s->masks[0];
        int32_t wrong = 0;
        for (int32_t y = 0; y < s->height; y++) {
            for (int32_t x = 0; x < s->width; x++) {
                double dx = x + 0.5 - b.cx, dy = y + 0.5 - b.cy;
                bool inside = dx * dx + dy * dy <= b.r * b.r;
                wrong += (mask[size_t(y) * s->width + x] != 0) != inside;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels off the disc";
        // At the box's corner the disc does not reach; at its middle it does.
        SpriteBox placed{};
        EXPECT_FALSE(s->CollisionPoint(0, placed, s->xOrigin, s->yOrigin, 1, 1, 0, b.first, b.first));
        EXPECT_TRUE(s->CollisionPoint(0, placed, s->xOrigin, s->yOrigin, 1, 1, 0, (b.first + b.last) / 2, b.first));
    }
}

// The pointer's probe: a precise mask over the whole 12 x 12 square, inside
// its hand-set box.
TEST_F(GameContent, ThePointerProbesWithAFullSquare) {
    const CSprite* s = Sprite("spr_dot");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->precise);
    ASSERT_EQ(s->masks.size(), 1u);
    ExpectBox(s, -5, -5, 17, 17);
    for (uint8_t bit : s->masks[0]) ASSERT_EQ(bit, 1);
}

// Sprites that collide by precise masks taken from their pictures: one
// mask a frame, or one for all, each covering some of the box and nothing
// outside the picture's frames.
TEST_F(GameContent, PreciseSpritesHaveMasksFromTheirPictures) {
    const struct {
        const char* name;
        size_t masks;
    } cases[] = {
        {"spr_torch", 3},          // a mask for each flame
        {"spr_nade_tossable", 1},  // the grenade in flight
        {"spr_bot", 17},           // a mask for each frame
        {"spr_block", 2},
        {"spr_wedge_left", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CSprite* s = Sprite(c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->precise);
        ASSERT_EQ(s->masks.size(), c.masks);
        for (size_t m = 0; m < s->masks.size(); m++) {
            int32_t inside = 0;
            for (int32_t y = std::max(0, s->box.top); y <= std::min(s->height - 1, s->box.bottom); y++) {
                for (int32_t x = std::max(0, s->box.left); x <= std::min(s->width - 1, s->box.right); x++) {
                    inside += s->masks[m][size_t(y) * s->width + x];
                }
            }
            EXPECT_GT(inside, 0) << "mask " << m << " covers nothing of the box";
        }
    }
}

// Sprites that collide as their box: no precise mask, the stated rectangle.
TEST_F(GameContent, RectanglesCollideAsTheirStatedBoxes) {
    const struct {
        const char* name;
        int32_t box[4];
    } cases[] = {
        {"spr_shrapnel", {17, 15, 27, 24}},
        {"spr_shrapnel_sticky", {17, 15, 27, 24}},
        {"spr_sticky_nade", {4, 4, 36, 17}},
        {"spr_splosion_glow", {0, 0, 749, 749}},
        {"spr_destructable", {0, 0, 83, 83}},
        {"spr_loot_small", {0, 4, 14, 18}},
        {"spr_motion_tracker_red", {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CSprite* s = Sprite(c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->precise);
        EXPECT_TRUE(s->masks.empty());
        ExpectBox(s, c.box[0], c.box[1], c.box[2], c.box[3]);
    }
}

// A bullet is a thin bar from its rear end, where its origin lies, forward
// over the sprite's length: it collides as that whole bar.
TEST_F(GameContent, BulletsCollideAsBarsReachingForward) {
    const char* bullets[] = {"spr_bullet",        "spr_bullet_roach_pistol", "spr_bullet_carbine", "spr_bullet_hsniper",
                             "spr_bullet_sawedoff", "spr_bullet_thin",       "spr_bullet_assault", "spr_bullet_sniper",
                             "spr_bullet_rail",   "spr_bullet_laser"};
    for (const char* name : bullets) {
        SCOPED_TRACE(name);
        const CSprite* s = Sprite(name);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->precise);
        EXPECT_EQ(s->xOrigin, 0);
        ExpectBox(s, 0, 0, s->width - 1, s->height - 1);
    }
}

}  // namespace
