// The pictures of the enemies as the content tree holds them: the pieces a
// body bursts into (one piece a frame; the head and the arm where the game
// throws them by their frame), corpses that hold their last frame, blood of
// each family's colour, the sniper's mark that the game tints, and the
// flying boss, its own collision mask, whose box is where it is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/content/ContentTree.h"

namespace {

using Colour = uint32_t;  // 0xRRGGBB of an opaque pixel

class EnemyArt : public ContentTree {
protected:
    static Colour At(const Image& image, int32_t x, int32_t y) {
        const uint8_t* p = image.At(x, y);
        return (Colour(p[0]) << 16) | (Colour(p[1]) << 8) | p[2];
    }

    // The colours of the opaque pixels, with their counts.
    static std::map<Colour, int32_t> Colours(const Image& image) {
        std::map<Colour, int32_t> out;
        for (int32_t y = 0; y < image.height; y++) {
            for (int32_t x = 0; x < image.width; x++) {
                if (image.Alpha(x, y) == 255) out[At(image, x, y)]++;
            }
        }
        return out;
    }

    // The colour most pixels of the picture have, the outline apart.
    static Colour Main(const Image& image) {
        Colour best = 0;
        int32_t most = 0;
        for (const auto& [c, n] : Colours(image)) {
            if (c != OUTLINE && n > most) best = c, most = n;
        }
        return best;
    }

    // The pixels drawn at all, see-through ones (a wing) included.
    static int32_t Drawn(const Image& image) {
        int32_t n = 0;
        for (int32_t y = 0; y < image.height; y++) {
            for (int32_t x = 0; x < image.width; x++) n += image.Alpha(x, y) > 0;
        }
        return n;
    }

    // The boots: the colours of the lowest three rows a standing figure
    // fills, the outline apart.
    static std::set<Colour> Boots(const Image& standing) {
        int32_t box[4];
        std::set<Colour> out;
        if (!Image_OpaqueBox(standing, box)) return out;
        for (int32_t y = box[3] - 2; y <= box[3]; y++) {
            for (int32_t x = 0; x < standing.width; x++) {
                Colour c = At(standing, x, y);
                if (standing.Alpha(x, y) == 255 && c != OUTLINE) out.insert(c);
            }
        }
        return out;
    }

    static size_t Shared(const Image& image, const std::set<Colour>& colours) {
        size_t n = 0;
        for (const auto& [c, k] : Colours(image)) n += colours.count(c);
        return n;
    }

    // The colours of a picture's top rows (a standing figure's head and
    // shoulders).
    static std::set<Colour> TopColours(const Image& standing, int32_t rows) {
        int32_t box[4];
        std::set<Colour> out;
        if (!Image_OpaqueBox(standing, box)) return out;
        for (int32_t y = box[1]; y < box[1] + rows && y < standing.height; y++) {
            for (int32_t x = 0; x < standing.width; x++) {
                if (standing.Alpha(x, y) == 255) out.insert(At(standing, x, y));
            }
        }
        return out;
    }

    static constexpr Colour OUTLINE = 0x0e0a14;
};

// Every pieces sprite shows one piece of its body a frame: no two frames
// are the same picture, and each is a part, smaller than the whole body.
TEST_F(EnemyArt, PiecesAreOneBodyPieceAFrame) {
    const struct {
        const char *pieces, *body;
    } sets[] = {
        {"spr_gol_pieces", "spr_gol_walk"},           {"spr_sgol_pieces", "spr_sgol_walk"},
        {"spr_nadegol_pieces", "spr_nadegol_walk"},   {"spr_exgol_pieces", "spr_exgol_walk"},
        {"spr_wraith_pieces", "spr_wraith_walk"},     {"spr_cwraith_pieces", "spr_cwraith_walk"},
        {"spr_mwraith_pieces", "spr_mwraith_walk"},   {"spr_rwraith_pieces", "spr_rwraith_walk"},
        {"spr_hunch_pieces", "spr_hunch"},            {"spr_ahunch_pieces", "spr_ahunch"},
        {"spr_bhunch_pieces", "spr_bhunch"},          {"spr_scarecrow_pieces", "spr_scarecrow"},
        {"spr_roach_pieces", "spr_roach_walk"},       {"spr_sroach_pieces", "spr_sroach_walk"},
        {"spr_nroach_pieces", "spr_nroach_walk"},     {"spr_froach_pieces", "spr_froach_fly"},
        {"spr_froach2_pieces", "spr_froach2_fly"},    {"spr_bffroach_pieces", "spr_bffroach_fly"},
        {"spr_raw_bird_pieces", "spr_raw_bird"},      {"spr_tfish_pieces", "spr_tfish"},
        {"spr_sucker_limb", "spr_sucker"},            {"spr_bot_pieces", "spr_bot"},
        {"spr_bleeder_pieces", "spr_bleeder"},
    };
    for (const auto& set : sets) {
        SCOPED_TRACE(set.pieces);
        std::vector<Image> frames = Frames(Sprite(set.pieces));
        ASSERT_GE(frames.size(), 2u);
        int32_t whole = Drawn(Frame(Sprite(set.body), 0));
        for (size_t a = 0; a < frames.size(); a++) {
            EXPECT_GT(Drawn(frames[a]), 0) << "frame " << a << " is empty";
            EXPECT_LT(Drawn(frames[a]), whole * 3 / 4) << "frame " << a << " is as large as the body";
            for (size_t b = a + 1; b < frames.size(); b++) {
                EXPECT_FALSE(frames[a].rgba == frames[b].rgba) << "frames " << a << " and " << b << " are the same";
            }
        }
    }
}

// The gols' arm that drops its weapon throws frame 3 of its holder's
// pieces: an arm, bare skin as the head and shoulders are, no boot on it;
// the boot is on the leg, the last frame.
TEST_F(EnemyArt, TheGolsThrownPieceIsTheirArm) {
    for (const char* kind : {"gol", "sgol", "nadegol", "exgol"}) {
        std::string k(kind);
        SCOPED_TRACE(k);
        std::vector<Image> pieces = Frames(Sprite("spr_" + k + "_pieces"));
        ASSERT_EQ(pieces.size(), 6u);
        Image standing = Frame(Sprite("spr_" + k + "_walk"), 0);
        std::set<Colour> boots = Boots(standing);
        ASSERT_FALSE(boots.empty());
        EXPECT_EQ(Shared(pieces[3], boots), 0u) << "the arm wears a boot";
        EXPECT_EQ(Shared(pieces[0], boots), 0u) << "the head wears a boot";
        EXPECT_GT(Shared(pieces[5], boots), 0u) << "the leg has no boot";
        EXPECT_TRUE(TopColours(standing, 14).count(Main(pieces[3]))) << "the arm is not the colour of the upper body";
    }
}

// A roach's head comes off as frame 0 of its pieces: the colours only its
// head has (those of the walking picture that the headless one lacks) are
// in that frame and in no other.
TEST_F(EnemyArt, ARoachsHeadIsFrameZeroOfItsPieces) {
    const struct {
        const char *pieces, *body, *headless;
    } roaches[] = {
        {"spr_roach_pieces", "spr_roach_walk", "spr_roach_walk_headless"},
        {"spr_sroach_pieces", "spr_sroach_walk", "spr_sroach_walk_headless"},
        {"spr_nroach_pieces", "spr_nroach_walk", "spr_nroach_walk_headless"},
        {"spr_froach_pieces", "spr_froach_fly", "spr_froach_fly_headless"},
        {"spr_froach2_pieces", "spr_froach2_fly", "spr_froach2_fly_headless"},
        {"spr_bffroach_pieces", "spr_bffroach_fly", "spr_bffroach_fly_headless"},
    };
    for (const auto& r : roaches) {
        SCOPED_TRACE(r.pieces);
        std::set<Colour> headless;
        for (const Image& f : Frames(Sprite(r.headless))) {
            for (const auto& [c, n] : Colours(f)) headless.insert(c);
        }
        std::set<Colour> head;
        for (const auto& [c, n] : Colours(Frame(Sprite(r.body), 0))) {
            if (!headless.count(c)) head.insert(c);
        }
        ASSERT_FALSE(head.empty()) << "the walking roach shows no head of its own colours";
        std::vector<Image> pieces = Frames(Sprite(r.pieces));
        ASSERT_EQ(pieces.size(), 6u);
        for (size_t f = 0; f < pieces.size(); f++) {
            size_t shown = Shared(pieces[f], head);
            if (f == 0) {
                EXPECT_GT(shown, 0u) << "frame 0 is not the head";
            } else {
                EXPECT_EQ(shown, 0u) << "frame " << f << " shows the head";
            }
        }
    }
}

// A corpse plays its death once and holds the second to last frame; met
// again in its persistent room it shows the last. The last is the same pose
// with its blood pooled on the floor: the two differ only in the rows where
// the body lies on the floor. And the body has moved since the first frame.
TEST_F(EnemyArt, CorpsesHoldTheirPoseToTheLastFrame) {
    std::vector<const SpriteDef*> deaths = Matching(
        "spr_(gol|sgol|nadegol|exgol|wraith|cwraith|mwraith|rwraith|dwraith|hunch|ahunch|bhunch)_(die|headshot)|"
        "spr_(roach|roach2|sroach|nroach|froach|froach2|aroach|shawroach|bffroach)_die(_headless(_noarmor)?)?");
    ASSERT_EQ(deaths.size(), 43u);
    for (const SpriteDef* s : deaths) {
        SCOPED_TRACE(s->name);
        std::vector<Image> frames = Frames(*s);
        ASSERT_GE(frames.size(), 3u);
        const Image &held = frames[frames.size() - 2], &last = frames.back();
        int32_t box[4];
        ASSERT_TRUE(Image_OpaqueBox(held, box));
        for (int32_t y = 0; y < held.height; y++) {
            for (int32_t x = 0; x < held.width; x++) {
                bool same = std::equal(held.At(x, y), held.At(x, y) + 4, last.At(x, y));
                if (!same) {
                    ASSERT_GE(y, box[3] - 3) << "the last frame moves the body at " << x << "," << y;
                }
            }
        }
        EXPECT_FALSE(frames.front().rgba == held.rgba);
    }
}

// Wraiths and the bleeder bleed black, the roaches green: their wounds,
// stumps and sprays show no red blood.
TEST_F(EnemyArt, NoRedBloodWhereTheBloodIsBlackOrGreen) {
    std::vector<const SpriteDef*> sprites = Matching(
        "spr_(wraith|cwraith|mwraith|dwraith)_(die|headshot|pieces)|spr_bleeder(_pieces)?|"
        "spr_(aroach|shawroach)_(walk|die)_headless(_noarmor)?");
    ASSERT_EQ(sprites.size(), 19u);
    for (const SpriteDef* s : sprites) {
        SCOPED_TRACE(s->name);
        for (const Image& f : Frames(*s)) {
            for (const auto& [c, n] : Colours(f)) {
                uint32_t r = c >> 16, g = (c >> 8) & 0xff, b = c & 0xff;
                EXPECT_FALSE(r >= 140 && g <= 50 && b <= 50) << std::hex << "red blood 0x" << c;
            }
        }
    }
}

// The sniper's mark is tinted by the game, yellow for one threat and red
// for the other: drawn white, it takes the tint's own colour.
TEST_F(EnemyArt, TheSnipersMarkTakesItsTint) {
    for (const Image& f : Frames(Sprite("spr_targeted"))) {
        for (int32_t y = 0; y < f.height; y++) {
            for (int32_t x = 0; x < f.width; x++) {
                if (!f.Alpha(x, y)) continue;
                const uint8_t* p = f.At(x, y);
                ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << x << "," << y << " is coloured";
            }
        }
    }
}

// The flying boss collides as its box (its sprite is its mask, with or
// without its head): in every frame each side of the box lies within a few
// pixels of the drawn figure's, so shots meet the boss where it is seen and
// neither stop in the air beside it nor pass through it.
TEST_F(EnemyArt, TheFlyingBossCollidesWhereItIsDrawn) {
    constexpr int32_t kSlack = 3;
    for (const char* name : {"spr_bffroach_fly", "spr_bffroach_fly_headless"}) {
        SCOPED_TRACE(name);
        const SpriteDef& s = Sprite(name);
        ASSERT_EQ(s.bboxMode, 2);
        for (size_t k = 0; k < s.frames.size(); k++) {
            SCOPED_TRACE("frame " + std::to_string(k));
            Image f = Frame(s, k);
            int32_t l = f.width, t = f.height, r = -1, b = -1;
            for (int32_t y = 0; y < f.height; y++) {
                for (int32_t x = 0; x < f.width; x++) {
                    if (!f.Alpha(x, y)) continue;
                    l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
                }
            }
            ASSERT_GE(r, l);
            EXPECT_NEAR(l, s.bbox[0], kSlack);
            EXPECT_NEAR(t, s.bbox[1], kSlack);
            EXPECT_NEAR(r, s.bbox[2], kSlack);
            EXPECT_NEAR(b, s.bbox[3], kSlack);
        }
    }
}

}  // namespace
