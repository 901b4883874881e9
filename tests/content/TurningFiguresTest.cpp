// Figures that turn over on the floor keep to it: every roll of the player
// and of the enemies that roll is a figure balled up and turned about one
// point, once per pass through its frames, whose lowest pixel lies on the
// floor row of the box it rolls by in every frame. Where the game turns a
// head with the roll (the player's helmet anchor, the armoured wraith's
// helmet angle), the head is where that angle puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/content/ContentTree.h"
#include "tests/content/Cover.h"

namespace {

// How far the lowest pixel of a frame may lie from the floor row, above it
// or below it.
constexpr int32_t kContact = 1;
// How far past its ball a pixel of the figure may lie: the outline's pixel,
// and a pixel more where a ball not quite round rises or sinks as it turns.
constexpr double kBallSlack = 2.0;
// The ball a figure turns in is no more across than this part of the
// standing figure's height: balled up, not stretched out and swung round.
constexpr double kTucked = 0.75;
// The player's helmet anchor circles the origin at this distance.
constexpr double kAnchorRadius = 24;
// A worn helmet's dome reaches this far in from its anchor: the head is
// looked for there.
constexpr double kHeadDepth = 6;
constexpr double kHeadProbe = 3;
// The helmet painted on a rolling head points within this many degrees of
// the game's helmet angle.
constexpr double kHeadTurn = 20;

// The direction of the head in frame k of n, in degrees (90 up, falling as
// the frames go on: the figure faces right and rolls forward).
double HeadAngle(size_t k, size_t n) { return 90.0 - 360.0 * double(k) / double(n); }

struct Point {
    double x, y;
};

// The rolls, family by family: the sprites, how many, the sprite whose box
// the actor collides by while it rolls (empty: its own), whether it turns
// about its origin (else about the middle of the ball its frames fill), and
// how its head is held to the turn.
enum class Head { Free, Anchor, PaintedHelmet };
struct Roll {
    const char *family, *pattern;
    size_t members;
    const char* collidesBy;
    bool aboutOrigin;
    const char* standing;
    Head head;
};
const Roll ROLLS[] = {
    // The player collides by the plain roll in every armour and draws the
    // worn helmet on the anchor that circles the origin.
    {"the player's", "spr_guy_rollr|spr_guy_roll_(light|leather|med|hev|gold|roach|glow)", 8, "spr_guy_rollr", true,
     "spr_guy_walkr", Head::Anchor},
    // The armoured wraith's helmet angle turns once per pass through its roll.
    {"the armoured wraith's", "spr_cwraith_roll(_helm)?", 2, "", false, "spr_cwraith_walk", Head::PaintedHelmet},
    {"the wraiths'", "spr_(wraith|mwraith|rwraith)_roll(_helm)?", 6, "", false, "spr_wraith_walk", Head::Free},
    // The chieftain, a big wraith, balls up as large as it stands.
    {"the chieftain's", "spr_dwraith_roll(_helm)?", 2, "", false, "spr_dwraith_walk", Head::Free},
    {"the gols'", "spr_(gol|nadegol)_roll", 2, "", false, "spr_gol_walk", Head::Free},
};

class TurningFigures : public ContentTree {
protected:
    // The ball a figure turned over a whole pass fills, resting on the
    // floor row: as wide as all its frames cover (a ball that rises and
    // sinks a little as it turns is no taller for it), its middle over the
    // middle of that width.
    static Point BallMiddle(const std::vector<Image>& frames, int32_t floor) {
        int32_t left = 1 << 30, right = -(1 << 30);
        for (const Image& f : frames) {
            const Cover c = Measure(f, 128);
            if (c.pixels == 0) continue;
            left = std::min(left, c.left), right = std::max(right, c.right);
        }
        return {(left + right + 1) / 2.0, floor + 1 - (right - left + 1) / 2.0};
    }

    // The farthest pixel centre of a frame from a point.
    static double Reach(const Image& f, Point p) {
        double far = 0;
        for (int32_t y = 0; y < f.height; y++) {
            for (int32_t x = 0; x < f.width; x++) {
                if (f.Alpha(x, y) >= 128) far = std::max(far, std::hypot(x + 0.5 - p.x, y + 0.5 - p.y));
            }
        }
        return far;
    }

    // The colours of a standing head: what lies under its crown, the
    // outline left out.
    static std::set<uint32_t> HeadColours(const Image& f, Point crown, double depth) {
        std::set<uint32_t> out;
        for (int32_t y = 0; y < f.height; y++) {
            for (int32_t x = 0; x < f.width; x++) {
                const uint8_t* p = f.At(x, y);
                if (p[3] < 128 || std::hypot(x + 0.5 - crown.x, y + 0.5 - (crown.y + depth)) > depth - 0.5) continue;
                if (p[0] == 0x0e && p[1] == 0x0a && p[2] == 0x14) continue;
                out.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            }
        }
        return out;
    }

    // How many of a frame's pixels within `radius` of a point have one of
    // the colours.
    static int CountColours(const Image& f, Point p, double radius, const std::set<uint32_t>& colours) {
        int n = 0;
        for (int32_t y = 0; y < f.height; y++) {
            for (int32_t x = 0; x < f.width; x++) {
                const uint8_t* c = f.At(x, y);
                if (c[3] < 128 || std::hypot(x + 0.5 - p.x, y + 0.5 - p.y) > radius) continue;
                n += colours.count(uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2]);
            }
        }
        return n;
    }

    // The direction, in degrees as the game measures it (90 up), from the
    // middle of a figure to the middle of the pixels that picture `a` adds
    // to `b`, the same figure without a thing on it (moved up or down by
    // the few pixels its settling on the floor may differ by).
    static bool AddedAngle(const Image& a, const Image& b, double* angle) {
        auto same = [&](int32_t x, int32_t y, int32_t dy) {
            const int32_t by = y - dy;
            const uint8_t* p = a.At(x, y);
            if (by < 0 || by >= b.height) return p[3] == 0;
            const uint8_t* q = b.At(x, by);
            return p[0] == q[0] && p[1] == q[1] && p[2] == q[2] && p[3] == q[3];
        };
        int32_t shift = 0;
        int64_t fewest = -1;
        for (int32_t dy = -3; dy <= 3; dy++) {
            int64_t n = 0;
            for (int32_t y = 0; y < a.height; y++) {
                for (int32_t x = 0; x < a.width; x++) n += !same(x, y, dy);
            }
            if (fewest < 0 || n < fewest) fewest = n, shift = dy;
        }
        double ax = 0, ay = 0, fx = 0, fy = 0;
        int added = 0, figure = 0;
        for (int32_t y = 0; y < a.height; y++) {
            for (int32_t x = 0; x < a.width; x++) {
                if (!same(x, y, shift)) {
                    ax += x + 0.5, ay += y + 0.5, added++;
                } else if (a.Alpha(x, y) >= 128) {
                    fx += x + 0.5, fy += y + 0.5, figure++;
                }
            }
        }
        if (added == 0 || figure == 0) return false;
        *angle = std::atan2(-(ay / added - fy / figure), ax / added - fx / figure) * 180.0 / M_PI;
        return true;
    }
};

double AngleBetween(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// Margins: the lowest row (alpha above half) within kContact (1 px) of the
// floor row, the bottom row of the box the actor rolls by, in every frame;
// every pixel within the ball about the turning point that rests on the
// floor row (the player's point is the origin, and his head reaches out to
// the circle of his helmet anchor, 24 px about it; an enemy's ball is as
// wide as all its frames cover), the outline's pixel and a pixel of a
// rise or a sink past it; that ball no more across than 3/4 of the
// standing figure's height. The player's head under his helmet anchor in
// every frame: at least 4 pixels in the colours of his standing head within
// 3 px of the point 6 px in from the anchor, where a worn helmet's dome
// lies. The armoured wraith's painted helmet (the pixels its roll with a
// helmet adds to the one without) lies within 20 degrees of the direction
// its helmet angle gives from the middle of the figure.
TEST_F(TurningFigures, RollsKeepToTheFloorBalledUpAboutTheirPoint) {
    std::set<std::string> listed;
    std::vector<std::pair<const Roll*, const SpriteDef*>> rolls;
    for (const Roll& r : ROLLS) {
        const std::vector<const SpriteDef*> members = Matching(r.pattern);
        EXPECT_EQ(members.size(), r.members) << r.family << " rolls";
        for (const SpriteDef* s : members) {
            EXPECT_TRUE(listed.insert(s->name).second) << s->name << " is in two families";
            rolls.push_back({&r, s});
        }
    }
    // Every roll of the game is in the table.
    for (const SpriteDef* s : Matching("spr_.*roll.*")) {
        EXPECT_TRUE(listed.count(s->name)) << s->name << " is a roll the table does not name";
    }

    std::set<std::string> failed;
    for (const auto& [r, s] : rolls) {
        const SpriteDef& box = *r->collidesBy ? Sprite(r->collidesBy) : *s;
        const int32_t floor = box.bbox[3];
        const std::vector<Image> frames = Frames(*s);
        ASSERT_GE(frames.size(), 8u) << s->name;
        const Point middle = r->aboutOrigin ? Point{double(s->originX), double(s->originY)} : BallMiddle(frames, floor);
        // The ball resting on the floor row about the turning point; the
        // player's head reaches out to the helmet anchor's circle.
        const double ball = floor + 1 - middle.y;
        const double reachable = r->head == Head::Anchor ? kAnchorRadius : ball;
        const SpriteDef& standing = Sprite(r->standing);
        const int32_t tall = Measure(Frame(standing, 0), 128).Height();

        std::set<uint32_t> headColours;
        if (r->head == Head::Anchor) {
            // The standing figure wears its helmet 30 px over the origin.
            headColours = HeadColours(Frame(standing, 0), {double(standing.originX), standing.originY - 30.0}, 5);
            EXPECT_GE(headColours.size(), 3u) << r->standing << "'s head";
        }
        // The same roll without the helmet, where the helmet is painted on.
        std::vector<Image> bare;
        if (r->head == Head::PaintedHelmet && s->name.size() > 5 && s->name.compare(s->name.size() - 5, 5, "_helm") == 0) {
            bare = Frames(Sprite(s->name.substr(0, s->name.size() - 5)));
        }

        std::ostringstream why;
        if (2 * ball > kTucked * tall) {
            why << "; it turns in a ball " << 2 * ball << " px across, the standing figure is " << tall << " tall";
        }
        for (size_t k = 0; k < frames.size(); k++) {
            const Image& f = frames[k];
            const Cover c = Measure(f, 128);
            if (c.pixels == 0) {
                why << "; frame " << k << " is empty";
                continue;
            }
            if (std::abs(c.bottom - floor) > kContact) {
                why << "; frame " << k << " " << (c.bottom < floor ? "rises " : "sinks ") << std::abs(c.bottom - floor)
                    << " px " << (c.bottom < floor ? "above" : "into") << " the floor";
            }
            const double reach = Reach(f, middle);
            if (reach > reachable + kBallSlack) why << "; frame " << k << " reaches " << reach << " px from its point";
            const double a = HeadAngle(k, frames.size()) * M_PI / 180.0;
            if (r->head == Head::Anchor) {
                const double in = kAnchorRadius - kHeadDepth;
                const Point probe{middle.x + in * std::cos(a), middle.y - in * std::sin(a)};
                const int head = CountColours(f, probe, kHeadProbe, headColours);
                if (head < 4) why << "; frame " << k << " has no head under the helmet anchor (" << head << " px)";
            }
            if (!bare.empty() && k < bare.size()) {
                double helmet = 0;
                if (!AddedAngle(f, bare[k], &helmet)) {
                    why << "; frame " << k << " shows no helmet";
                } else if (AngleBetween(helmet, HeadAngle(k, frames.size())) > kHeadTurn) {
                    why << "; frame " << k << "'s helmet points to " << helmet << " degrees, its helmet angle "
                        << HeadAngle(k, frames.size());
                }
            }
        }
        if (!why.str().empty()) {
            failed.insert(s->name);
            ADD_FAILURE() << s->name << " (floor row " << floor << ", turning about " << middle.x << "," << middle.y
                          << ")" << why.str();
        }
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " of " << rolls.size() << " rolls are no ball kept to the floor";
}

}  // namespace
