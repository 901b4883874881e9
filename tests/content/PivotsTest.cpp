// Pictures the game turns keep their pivot. The code draws these turned by
// `image_angle` about their origin, which is the point the game turns them
// about: the arms about the elbow or shoulder at their holder's point (the
// player's, every enemy's and boss's), the gatling turret's gun about its
// tripod's head and the sniper emplacement's rifle about its mount. Each
// holds its origin on the thing it turns: in every frame a solid pixel
// lies within 1.5 px of the origin, so that the thing swings about itself
// and not about a point in the air beside it. And what the game places
// beside the emplacement is where it belongs: the Sniper Roach lying behind
// it at (x - 60, y - 37) from the mount lies on the floor the emplacement
// rests on (its lowest row within a pixel of the emplacement's box bottom)
// and just behind the rifle's stock (its front no more than 4 px over the
// stock's end, and no more than 16 px short of it). What the player takes
// from the floor and the game spins as it flies comes to rest at the angle
// it landed at on its box turned with it, so that box is the thing (frame
// 0's solid cover) and the origin the game spins it about, within a pixel
// on every side: the thing lies on its own lowest point and not over the
// far corner of a box round its frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "tests/content/ContentTree.h"
#include "tests/content/Cover.h"

namespace {

constexpr double kOnThePivot = 1.5;
constexpr int32_t kProneX = -60, kProneY = -37;
constexpr int32_t kFloor = 1, kOverTheStock = 4, kShortOfTheStock = 16, kTight = 1;

class Pivots : public ContentTree {
protected:
    // How far the nearest solid pixel's middle lies from the origin's.
    static double FromTheOrigin(const Image& f, const SpriteDef& s) {
        double nearest = 1e9;
        for (int32_t y = 0; y < f.height; y++) {
            for (int32_t x = 0; x < f.width; x++) {
                if (f.Alpha(x, y) >= 128) nearest = std::min(nearest, std::hypot(x - s.originX, y - s.originY));
            }
        }
        return nearest;
    }
};

TEST_F(Pivots, PicturesTheGameTurnsHoldTheirPivot) {
    const std::vector<const SpriteDef*> turned =
        Matching("spr_arm(_.+)?|spr_dwraith_arm_cleaver|spr_shawroach_arm(_.+)?|spr_turret|spr_sniper_ground");
    EXPECT_GE(turned.size(), 100u) << "the pictures the game turns";
    std::set<std::string> failed;
    for (const SpriteDef* s : turned) {
        std::ostringstream why;
        for (size_t k = 0; k < s->frames.size(); k++) {
            const double off = FromTheOrigin(Frame(*s, k), *s);
            if (off > kOnThePivot) why << "; frame " << k << " lies " << off << " px from the origin it turns about";
        }
        if (why.tellp() > 0) {
            failed.insert(s->name);
            ADD_FAILURE() << s->name << why.str();
        }
    }

    // The emplacement and its gunner.
    const SpriteDef& post = Sprite("spr_sniper_ground");
    const SpriteDef& prone = Sprite("spr_nroach_prone");
    ASSERT_EQ(post.bboxMode, 2);
    const Cover rifle = Measure(Frame(post, 0), 128);
    const Cover lying = Measure(Frame(prone, prone.frames.size() - 1), 128);
    const int32_t floor = post.bbox[3] - post.originY;
    const int32_t bottom = kProneY + lying.bottom - prone.originY;
    const int32_t front = kProneX + lying.right - prone.originX, stock = rifle.left - post.originX;
    std::ostringstream why;
    if (std::abs(bottom - floor) > kFloor) {
        why << "; the roach lying at (-60, -37) ends on row " << bottom << " from the mount, the emplacement's floor is row "
            << floor;
    }
    if (front > stock + kOverTheStock || front < stock - kShortOfTheStock) {
        why << "; the roach's front is at " << front << " from the mount, the stock's end at " << stock;
    }
    if (why.tellp() > 0) {
        failed.insert(prone.name);
        ADD_FAILURE() << "the Sniper Roach behind its emplacement" << why.str();
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " pictures turn about a point off their thing";
}

TEST_F(Pivots, WhatSpinsAsItFliesRestsOnItsOwnBox) {
    const std::vector<const SpriteDef*> spun = Matching(
        "spr_(pistol|rifle|laser|rail|hsniper|assault|sawedoff|launcher|roach_pistol|long|sub|carbine|gas|blaster|"
        "tracker|hunter|rocket|bow|charge|cleaver|katana|pick|trowel|key|key_low|key_haven)_ground|"
        "spr_(axe|knife)(_broken)?|spr_(cleaver|katana)_broken|spr_health_(green|red)|spr_lantern|spr_memory|"
        "spr_journal|spr_armor_(glow|gold|hev|leather|light|med|roach)");
    EXPECT_EQ(spun.size(), 44u);
    std::set<std::string> failed;
    for (const SpriteDef* s : spun) {
        ASSERT_EQ(s->bboxMode, 2) << s->name;
        Cover c = Measure(Frame(*s, 0), 128);
        c.left = std::min(c.left, s->originX), c.top = std::min(c.top, s->originY);
        c.right = std::max(c.right, s->originX);
        if (std::abs(c.left - s->bbox[0]) > kTight || std::abs(c.top - s->bbox[1]) > kTight ||
            std::abs(c.right - s->bbox[2]) > kTight || std::abs(c.bottom - s->bbox[3]) > kTight) {
            failed.insert(s->name);
            ADD_FAILURE() << s->name << ": the thing and its origin cover " << c.left << "," << c.top << " to " << c.right << ","
                          << c.bottom << ", its box " << s->bbox[0] << "," << s->bbox[1] << " to " << s->bbox[2] << ","
                          << s->bbox[3];
        }
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " things turned as they fly rest on a box larger than themselves";
}

}  // namespace
