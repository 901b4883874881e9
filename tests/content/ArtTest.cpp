// The pictures of the living as the content tree holds them: animations
// whose frames move, the crawl and the roll unlike the walk, worn helmets
// and armour that fit the body wearing them, broken helmets lying whole in
// their frames, and small, translucent markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/content/ContentTree.h"

namespace {

struct Box {
    int32_t left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
    bool Empty() const { return right < left; }
    void Add(int32_t x, int32_t y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

class Art : public ContentTree {
protected:
    static Box Opaque(const Image& image) {
        Box b;
        for (int32_t y = 0; y < image.height; y++) {
            for (int32_t x = 0; x < image.width; x++) {
                if (image.Alpha(x, y)) b.Add(x, y);
            }
        }
        return b;
    }
};

const char* const ARMOURS = "(_(light|leather|med|hev|gold|roach|glow))?";

// The animations that move: every frame of their cycle differs from every
// other, and each family has such cycles of more than one frame.
TEST_F(Art, AnimatedFramesDifferFromOneAnother) {
    const struct {
        const char* what;
        std::string pattern;
    } cycles[] = {
        {"the player's movements", std::string("spr_guy_(walk|crawl|swim|jump|wall|roll)r?") + ARMOURS},
        {"roaches", "spr_(roach|roach2|sroach|nroach)_walk(_headless)?|spr_(froach|froach2)_fly(_headless)?"},
        {"gols", "spr_(gol|sgol|nadegol)_(walk|walk_helm|roll)"},
        {"wraiths", "spr_(wraith|cwraith|mwraith|rwraith|dwraith)_(walk|walk_helm|roll|roll_helm|howl)"},
        {"hunchbacks", "spr_(hunch|ahunch|bhunch)"},
        {"birds, fish and bots", "spr_(raw_bird|raw_bird_attack|sucker|sucker_attack|tfish|tfish_attack|bot)"},
        {"bosses", "spr_exgol_(walk|stomp|swing)(_helm)?|spr_aroach_walk.*|spr_shawroach_(walk|dance)|"
                   "spr_bffroach_fly.*|spr_bleeder"},
    };
    for (const auto& cycle : cycles) {
        SCOPED_TRACE(cycle.what);
        std::vector<const SpriteDef*> sprites = Matching(cycle.pattern);
        ASSERT_FALSE(sprites.empty());
        size_t animated = 0;
        for (const SpriteDef* s : sprites) {
            SCOPED_TRACE(s->name);
            std::vector<Image> frames = Frames(*s);
            animated += frames.size() > 1;
            for (size_t a = 0; a < frames.size(); a++) {
                for (size_t b = a + 1; b < frames.size(); b++) {
                    EXPECT_FALSE(frames[a].rgba == frames[b].rgba) << "frames " << a << " and " << b << " are the same";
                }
            }
        }
        EXPECT_GT(animated, 0u) << "no cycle of more than one frame";
    }
}

// Crawling shows a lower figure than walking, and the roll a figure that
// turns over, in every armour.
TEST_F(Art, CrawlAndRollAreNotTheWalk) {
    for (const char* armour : {"", "_light", "_leather", "_med", "_hev", "_gold", "_roach", "_glow"}) {
        std::string a(armour);
        const SpriteDef* walk = FindSprite(a.empty() ? "spr_guy_walkr" : "spr_guy_walk" + a);
        const SpriteDef* crawl = FindSprite(a.empty() ? "spr_guy_crawlr" : "spr_guy_crawl" + a);
        const SpriteDef* roll = FindSprite(a.empty() ? "spr_guy_rollr" : "spr_guy_roll" + a);
        ASSERT_TRUE(walk && crawl && roll) << armour;
        SCOPED_TRACE(walk->name);
        std::vector<Image> walks = Frames(*walk), crawls = Frames(*crawl), rolls = Frames(*roll);
        int32_t walk_top = walk->height;
        for (const Image& f : walks) walk_top = std::min(walk_top, Opaque(f).top);
        for (const Image& f : crawls) {
            EXPECT_GE(Opaque(f).top, walk_top + 6) << "the crawl stands as tall as the walk";
            for (const Image& w : walks) EXPECT_FALSE(f.rgba == w.rgba);
        }
        for (const Image& f : rolls) {
            for (const Image& w : walks) EXPECT_FALSE(f.rgba == w.rgba);
        }
        // Half a roll later the figure is upside down: its picture is not
        // the first one's.
        ASSERT_GE(rolls.size(), 4u);
        Box first = Opaque(rolls[0]), half = Opaque(rolls[rolls.size() / 2]);
        EXPECT_NE(first.top + first.bottom * 1000, half.top + half.bottom * 1000);
    }
}

// A worn helmet is drawn with its origin on the helmet anchor of the body's
// movement sprite, turned with the head. Drawn there on the first frame,
// every helmet lies within the box the figure fills over its frames (grown
// by two pixels): no helmet is larger than the body that wears it.
TEST_F(Art, WornHelmetsFitTheWearer) {
    const struct {
        const char* body;
        double offset, xoffset, angle;
    } anchors[] = {
        {"spr_guy_walkr", 30, 0, 90}, {"spr_guy_crawlr", 20, 15, 90}, {"spr_guy_swim", 25, 3, 63},
        {"spr_guy_jumpr", 30, 2, 83}, {"spr_guy_wallr", 20, 6, 63},   {"spr_guy_rollr", 24, 0, 90},
    };
    std::vector<const SpriteDef*> helmets = Matching(
        "spr_(gold|mine|cwraith|rwraith|aroach|exgol|cowboy|sgol|mwraith|wraith)_helm|spr_nogginwolf");
    ASSERT_EQ(helmets.size(), 11u);  // and the wolf head the player may wear over them
    for (const auto& a : anchors) {
        const SpriteDef* body = FindSprite(a.body);
        ASSERT_TRUE(body) << a.body;
        // The figure's reach over its frames.
        Box fit;
        for (const Image& f : Frames(*body)) {
            Box b = Opaque(f);
            fit.Add(b.left, b.top);
            fit.Add(b.right, b.bottom);
        }
        fit.left -= 2;
        fit.top -= 2;
        fit.right += 2;
        fit.bottom += 2;
        double rad = a.angle * M_PI / 180.0;
        double ax = body->originX + a.xoffset + a.offset * std::cos(rad);
        double ay = body->originY - a.offset * std::sin(rad);
        double turn = (a.angle - 90) * M_PI / 180.0;  // counter-clockwise on screen
        for (const SpriteDef* helmet : helmets) {
            SCOPED_TRACE(std::string(a.body) + " wearing " + helmet->name);
            Image h = Frame(*helmet, 0);
            Box placed;
            for (int32_t y = 0; y < h.height; y++) {
                for (int32_t x = 0; x < h.width; x++) {
                    if (!h.Alpha(x, y)) continue;
                    double dx = x + 0.5 - helmet->originX, dy = y + 0.5 - helmet->originY;
                    double rx = dx * std::cos(turn) + dy * std::sin(turn);
                    double ry = -dx * std::sin(turn) + dy * std::cos(turn);
                    placed.Add(int32_t(std::floor(ax + rx)), int32_t(std::floor(ay + ry)));
                }
            }
            ASSERT_FALSE(placed.Empty());
            EXPECT_GE(placed.left, fit.left);
            EXPECT_GE(placed.top, fit.top);
            EXPECT_LE(placed.right, fit.right);
            EXPECT_LE(placed.bottom, fit.bottom);
        }
    }
}

// Body armour is drawn over the body it dresses: in every frame of every
// movement and death, the armoured figure stays within the plain figure's
// box grown by three pixels.
TEST_F(Art, WornArmourFitsTheBody) {
    for (const char* state : {"walk", "crawl", "swim", "jump", "wall", "roll", "die", "headshot"}) {
        std::string s(state);
        bool r = s != "swim" && s != "die" && s != "headshot";
        const SpriteDef* plain = FindSprite("spr_guy_" + s + (r ? "r" : ""));
        ASSERT_TRUE(plain) << state;
        std::vector<Image> plains = Frames(*plain);
        for (const char* armour : {"light", "leather", "med", "hev", "gold", "roach", "glow"}) {
            const SpriteDef* worn = FindSprite("spr_guy_" + s + "_" + armour);
            ASSERT_TRUE(worn) << state << " " << armour;
            SCOPED_TRACE(worn->name);
            std::vector<Image> worns = Frames(*worn);
            ASSERT_EQ(worns.size(), plains.size());
            for (size_t f = 0; f < worns.size(); f++) {
                Box p = Opaque(plains[f]), w = Opaque(worns[f]);
                EXPECT_GE(w.left, p.left - 3) << "frame " << f;
                EXPECT_GE(w.top, p.top - 3) << "frame " << f;
                EXPECT_LE(w.right, p.right + 3) << "frame " << f;
                EXPECT_LE(w.bottom, p.bottom + 3) << "frame " << f;
                EXPECT_FALSE(worns[f].rgba == plains[f].rgba) << "frame " << f << " shows no armour";
            }
        }
    }
}

// A broken helmet is the whole wreck lying in its frame: inside its box,
// off the frame's edges, and spanning most of the box's width.
TEST_F(Art, BrokenHelmetsLieWholeInTheirFrames) {
    std::vector<const SpriteDef*> wrecks =
        Matching("spr_(gold|mine|cwraith|rwraith|aroach|exgol|sgol|mwraith|wraith)_helm_broken");
    ASSERT_EQ(wrecks.size(), 9u);
    for (const SpriteDef* s : wrecks) {
        SCOPED_TRACE(s->name);
        ASSERT_EQ(s->bboxMode, 2);
        const int32_t left = s->bbox[0], top = s->bbox[1], right = s->bbox[2], bottom = s->bbox[3];
        int32_t boxWidth = right - left + 1;
        for (const Image& f : Frames(*s)) {
            Box b = Opaque(f);
            ASSERT_FALSE(b.Empty());
            EXPECT_GE(b.left, std::max(1, left));
            EXPECT_GE(b.top, std::max(1, top));
            EXPECT_LE(b.right, std::min(s->width - 2, right));
            EXPECT_LE(b.bottom, std::min(s->height - 2, bottom));
            EXPECT_GE(b.right - b.left + 1, boxWidth / 2);
        }
    }
}

// Markers over the world keep their stated frames, are drawn translucent
// and cover a small part of them.
TEST_F(Art, MarkersAreSmallAndTranslucent) {
    const struct {
        const char* name;
        int32_t w, h;
    } markers[] = {{"spr_aggro", 70, 70}, {"spr_targeted", 50, 50}, {"spr_marker_purple", 32, 32},
                   {"spr_marker_yellow", 32, 32}};
    for (const auto& m : markers) {
        SCOPED_TRACE(m.name);
        const SpriteDef* s = FindSprite(m.name);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->width, m.w);
        EXPECT_EQ(s->height, m.h);
        for (const Image& f : Frames(*s)) {
            Box b = Opaque(f);
            ASSERT_FALSE(b.Empty());
            EXPECT_LE(b.right - b.left + 1, m.w / 2);
            EXPECT_LE(b.bottom - b.top + 1, m.h / 2);
            for (int32_t y = 0; y < f.height; y++) {
                for (int32_t x = 0; x < f.width; x++) ASSERT_LT(f.Alpha(x, y), 255) << x << "," << y;
            }
        }
    }
}

}  // namespace
