// Figures on their floor: every picture of an actor that walks, stands or
// crawls on the ground (the player walking and crawling in every armour,
// the roaches, gols, wraiths, hunchbacks and the scarecrow, the bosses
// among them) ends on the bottom row of the box it collides by, the floor
// it stands on, in every frame: its lowest solid pixel (alpha at least half,
// the outline included) lies within a pixel of that row. A hand, a foot or
// a knee drawn below it sinks into the floor; a figure drawn above it
// floats. (The rolls keep to their floor in TurningFiguresTest; the corpses
// and the things lying in the world in LikenessTest.)
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "tests/content/ContentTree.h"
#include "tests/content/Cover.h"

namespace {

// How far the lowest pixel of a frame may lie from the floor row.
constexpr int32_t kContact = 1;

struct Stance {
    const char *family, *pattern;
    size_t members;
};
const Stance STANCES[] = {
    {"the player walking and crawling in each armour",
     "spr_guy_(walk|crawl)(r|_(light|leather|med|hev|gold|roach|glow))", 16},
    {"the roaches", "spr_(roach|roach2|sroach|nroach)_walk(_headless)?|spr_nroach_prone", 9},
    {"the roach bosses", "spr_aroach_walk(_nohelm|_noarmor|_headless|_headless_noarmor)?|"
                         "spr_shawroach_(walk|walk_headless|dance)",
     8},
    {"the gols", "spr_(gol|sgol|nadegol)_walk(_helm)?|spr_exgol_(walk|stomp|swing)(_helm)?", 10},
    {"the wraiths", "spr_(wraith|mwraith|rwraith|cwraith|dwraith)_(walk|howl)(_helm)?", 14},
    {"the hunchbacks and the scarecrow", "spr_(hunch|ahunch|bhunch|scarecrow)", 4},
};

class Floors : public ContentTree {};

TEST_F(Floors, FiguresStandAndCrawlOnTheirFloorInEveryFrame) {
    std::set<std::string> failed;
    for (const Stance& stance : STANCES) {
        const std::vector<const SpriteDef*> sprites = Matching(stance.pattern);
        EXPECT_EQ(sprites.size(), stance.members) << stance.family;
        for (const SpriteDef* s : sprites) {
            ASSERT_EQ(s->bboxMode, 2) << s->name << " has no box of its own";
            const int32_t floor = s->bbox[3];
            for (size_t f = 0; f < s->frames.size(); f++) {
                const Cover c = Measure(Frame(*s, f), 128);
                if (std::abs(c.bottom - floor) <= kContact) continue;
                failed.insert(s->name);
                ADD_FAILURE() << stance.family << ": " << s->name << " frame " << f << " ends on row " << c.bottom
                              << ", its floor is row " << floor
                              << (c.bottom > floor ? " (it sinks into the floor)" : " (it floats over the floor)");
            }
        }
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " figures are off their floor";
}

}  // namespace
