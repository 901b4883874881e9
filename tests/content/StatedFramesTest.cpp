// Frames whose roles the game names, as the content tree draws them: the
// clip row's loaded round and empty place, the whole and the broken bulb,
// and the arm's guns at rest, firing and reloading.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/content/ContentTree.h"

namespace {

class StatedFrames : public ContentTree {
protected:
    struct Cover {
        int32_t pixels = 0, solid = 0;  // alpha above 0; alpha 255
        double alpha = 0;               // the mean alpha of the pixels
        int32_t right = -1, bottom = -1;
    };
    static Cover Measure(const Image& image) {
        Cover c;
        double sum = 0;
        for (int32_t y = 0; y < image.height; y++) {
            for (int32_t x = 0; x < image.width; x++) {
                uint8_t a = image.Alpha(x, y);
                if (!a) continue;
                c.pixels++;
                c.solid += a == 255;
                sum += a;
                c.right = std::max(c.right, x);
                c.bottom = std::max(c.bottom, y);
            }
        }
        c.alpha = c.pixels ? sum / c.pixels : 0;
        return c;
    }
};

// A round of the clip row: frame 0 the loaded round, frame 1 the empty place
// it leaves, of the same shape and fainter.
TEST_F(StatedFrames, ClipRoundsAreALoadedRoundAndItsEmptyPlace) {
    std::vector<const SpriteDef*> rounds =
        Matching("spr_item_(pistol|rifle|tracker)_round|spr_(long|sawedoff|launcher|rail|sniper)_round");
    ASSERT_EQ(rounds.size(), 8u);
    for (const SpriteDef* s : rounds) {
        SCOPED_TRACE(s->name);
        ASSERT_EQ(s->frames.size(), 2u);
        Image loaded = Frame(*s, 0), empty = Frame(*s, 1);
        int32_t same = 0, differ = 0;
        for (int32_t y = 0; y < loaded.height; y++) {
            for (int32_t x = 0; x < loaded.width; x++) {
                bool a = loaded.Alpha(x, y) > 0, b = empty.Alpha(x, y) > 0;
                (a == b ? same : differ)++;
            }
        }
        EXPECT_EQ(differ, 0) << "the empty place is not the round's shape";
        Cover round = Measure(loaded), place = Measure(empty);
        EXPECT_GT(round.pixels, 0);
        EXPECT_EQ(round.solid, round.pixels) << "a loaded round is solid";
        EXPECT_LT(place.alpha, 0.75 * round.alpha) << "the empty place is not fainter";
    }
}

// A bulb's frame 0 is the whole bulb, lit; frame 1 the broken one, with less
// glass and no light about it.
TEST_F(StatedFrames, BulbsAreWholeThenBroken) {
    for (const char* name : {"spr_lightbulb", "spr_lightbulb2"}) {
        SCOPED_TRACE(name);
        const SpriteDef* s = FindSprite(name);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->frames.size(), 2u);
        Cover whole = Measure(Frame(*s, 0)), broken = Measure(Frame(*s, 1));
        EXPECT_LT(broken.solid, whole.solid) << "the broken bulb has as much glass as the whole one";
        EXPECT_LT(broken.pixels - broken.solid, whole.pixels - whole.solid) << "the broken bulb still glows";
    }
}

// The player's guns: frame 1 fires (the flash reaches past the barrel at
// rest), frame 2 reloads (the gun tipped down, below the rest pose).
TEST_F(StatedFrames, GunsRestFireAndReload) {
    std::vector<const SpriteDef*> guns =
        Matching("spr_arm_(pistol|sniper|rifle|laser|rail|hsniper|assault|sawedoff|launcher|roach_pistol|long|sub|"
                 "carbine|gas|blaster|tracker|hunter|rocket|bow)");
    ASSERT_EQ(guns.size(), 19u);
    for (const SpriteDef* s : guns) {
        SCOPED_TRACE(s->name);
        ASSERT_GE(s->frames.size(), 3u);
        Cover rest = Measure(Frame(*s, 0)), firing = Measure(Frame(*s, 1)), reloading = Measure(Frame(*s, 2));
        EXPECT_GT(firing.right, rest.right) << "no flash past the barrel";
        EXPECT_GT(reloading.bottom, rest.bottom) << "not tipped to reload";
    }
}

}  // namespace
