// The light map's glows as the content tree draws them: opaque greyscale
// gradients (drawn additively, black adds nothing), each with its stated
// value at its heart, black at its rim and no bands between; the cones with
// their apex at the origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/content/ContentTree.h"

namespace {

class Lights : public ContentTree {
protected:
    // Every pixel opaque and grey; false (with the first pixel that is not)
    // otherwise.
    static bool OpaqueGrey(const Image& image, std::string* where) {
        for (int32_t y = 0; y < image.height; y++) {
            for (int32_t x = 0; x < image.width; x++) {
                const uint8_t* p = image.At(x, y);
                if (p[3] != 255 || p[0] != p[1] || p[1] != p[2]) {
                    *where = std::to_string(x) + "," + std::to_string(y);
                    return false;
                }
            }
        }
        return true;
    }
    static int Value(const Image& image, int32_t x, int32_t y) { return image.At(x, y)[0]; }

    // The largest step between neighbours along a run of values, or -1 when
    // the run ever brightens going outward.
    static int LargestFall(const std::vector<int>& run) {
        int largest = 0;
        for (size_t k = 1; k < run.size(); k++) {
            if (run[k] > run[k - 1]) return -1;
            largest = std::max(largest, run[k - 1] - run[k]);
        }
        return largest;
    }
    // A band: a step of more than twice the even fall from the run's first
    // value to black over its length (and more than a few levels).
    static int BandStep(const std::vector<int>& run) {
        if (run.empty()) return 0;
        return std::max(6, static_cast<int>(std::ceil(2.0 * run.front() / static_cast<double>(run.size()))));
    }
};

// The round glows: lit over exactly the stated ellipse (pixels counted by
// their centres), the stated value at the heart, fading with no band to black
// at the rim.
TEST_F(Lights, RoundGlowsAreSmoothGreyGradients) {
    const struct {
        const char* name;
        size_t frame;
        double cx, cy, rx, ry;
        int heart;
    } glows[] = {
        {"spr_torch_glow", 0, 357, 357, 357, 357, 255},
        {"spr_torch_small_glow", 0, 102, 102, 102, 102, 255},
        {"spr_lantern_blend", 0, 467, 467, 467, 467, 255},
        {"spr_splosion_glow", 0, 375, 375, 375, 375, 255},
        // the muzzle flash: 302 x 286 over columns 40 to 341, its centre 41
        // pixels ahead of the origin (150, 143)
        {"spr_muzzle_flash", 0, 191, 143, 151, 143, 255},
        // the player's glow and the lamp's spot: a quarter of white
        {"spr_guy_glow", 0, 136, 136, 136, 136, 64},
        {"spr_guy_glow", 1, 136, 136, 136, 136, 64},
    };
    for (const auto& g : glows) {
        SCOPED_TRACE(std::string(g.name) + " frame " + std::to_string(g.frame));
        const SpriteDef* s = FindSprite(g.name);
        ASSERT_NE(s, nullptr);
        ASSERT_GT(s->frames.size(), g.frame);
        Image image = Frame(*s, g.frame);
        std::string where;
        ASSERT_TRUE(OpaqueGrey(image, &where)) << "not opaque grey at " << where;
        int32_t off = 0, dark_rim = 0, rim = 0;
        for (int32_t y = 0; y < image.height; y++) {
            for (int32_t x = 0; x < image.width; x++) {
                double d = std::hypot((x + 0.5 - g.cx) / g.rx, (y + 0.5 - g.cy) / g.ry);
                int v = Value(image, x, y);
                off += (v > 0) != (d <= 1);
                if (d > 0.97 && d <= 1) {
                    rim++;
                    dark_rim += v <= 8;
                }
            }
        }
        EXPECT_EQ(off, 0) << "pixels lit outside the ellipse or black inside it";
        EXPECT_EQ(dark_rim, rim) << "the rim is not black";
        EXPECT_NEAR(Value(image, int32_t(g.cx), int32_t(g.cy)), g.heart, 2);
        // Outward from the heart in four directions: darker at every step,
        // never by more than a few levels.
        const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& dir : dirs) {
            std::vector<int> run;
            for (int32_t x = int32_t(g.cx), y = int32_t(g.cy); x >= 0 && y >= 0 && x < image.width &&
                                                                 y < image.height;
                 x += dir[0], y += dir[1])
                run.push_back(Value(image, x, y));
            int fall = LargestFall(run);
            EXPECT_GE(fall, 0) << "brightens outward";
            EXPECT_LE(fall, BandStep(run)) << "a band";
        }
    }
}

// The cones: the light lies wholly ahead of the apex at the origin (the
// lamps' cones, drawn turned by 270 degrees, point down), white at the apex,
// darker at every step along the axis; the lamp's beam widens to 358 of its
// 376 rows at the right edge, where it has faded to black.
TEST_F(Lights, ConesShineFromTheirApexAtTheOrigin) {
    const char* cones[] = {"spr_mine_helmet_glow", "spr_industrial_glow", "spr_bulb_glow", "spr_bulb2_glow"};
    for (const char* name : cones) {
        SCOPED_TRACE(name);
        const SpriteDef* s = FindSprite(name);
        ASSERT_NE(s, nullptr);
        Image image = Frame(*s, 0);
        std::string where;
        ASSERT_TRUE(OpaqueGrey(image, &where)) << "not opaque grey at " << where;
        int32_t behind = 0, brightest = 0, bx = 0, by = 0;
        for (int32_t y = 0; y < image.height; y++) {
            for (int32_t x = 0; x < image.width; x++) {
                int v = Value(image, x, y);
                behind += x < s->originX && v > 0;
                if (v > brightest) brightest = v, bx = x, by = y;
            }
        }
        EXPECT_EQ(behind, 0) << "light behind the apex";
        EXPECT_GE(brightest, 240);
        EXPECT_LE(std::abs(bx - s->originX) + std::abs(by - s->originY), 3) << "the brightest pixel is not the apex";
        std::vector<int> axis;
        for (int32_t x = s->originX; x < image.width; x++) axis.push_back(Value(image, x, s->originY));
        int fall = LargestFall(axis);
        EXPECT_GE(fall, 0) << "brightens along the axis";
        EXPECT_LE(fall, BandStep(axis)) << "a band along the axis";
        // Wider at every column: the lit rows of each column form one run
        // about the axis, never narrower than the column before.
        int32_t last_width = 0;
        for (int32_t x = s->originX; x < image.width; x++) {
            int32_t top = -1, bottom = -1, lit = 0;
            for (int32_t y = 0; y < image.height; y++) {
                if (Value(image, x, y) == 0) continue;
                lit++;
                if (top < 0) top = y;
                bottom = y;
            }
            ASSERT_EQ(lit, top < 0 ? 0 : bottom - top + 1) << "column " << x << " is not one run";
            ASSERT_GE(lit, last_width) << "column " << x << " narrower";
            last_width = lit;
        }
    }
    const SpriteDef* beam = FindSprite("spr_mine_helmet_glow");
    Image image = Frame(*beam, 0);
    int32_t lit = 0, dark = 0;
    for (int32_t y = 0; y < image.height; y++) {
        int v = Value(image, image.width - 1, y);
        lit += v > 0;
        dark += v > 0 && v <= 8;
    }
    EXPECT_EQ(lit, 358);
    EXPECT_EQ(dark, lit) << "the beam has not faded to black at its end";
}

}  // namespace
