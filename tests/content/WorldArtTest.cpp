// The pictures of the world as the content tree holds them: pickups whose
// highlighted frame is lit, props each with a picture of its own, doors,
// locks and keys matching by colour, an empty inventory slot that looks
// empty, terrain pieces that keep their collision shapes, and the areas'
// grounds repeating without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/content/ContentTree.h"

namespace {

class World : public ContentTree {};

double Luminance(const uint8_t* p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; }

// The light a picture gives: its pixels' luminance weighted by alpha.
double Light(const Image& image) {
    double sum = 0;
    for (int32_t y = 0; y < image.height; y++) {
        for (int32_t x = 0; x < image.width; x++) sum += Luminance(image.At(x, y)) * image.At(x, y)[3] / 255.0;
    }
    return sum;
}

// The picture over its own box, sampled on a 32 x 32 grid of colours
// weighted by alpha, so that pictures of different sizes compare.
std::vector<double> Look(const Image& image) {
    int32_t box[4];
    std::vector<double> out(32 * 32 * 3, 0);
    if (!Image_OpaqueBox(image, box)) return out;
    int32_t w = box[2] - box[0] + 1, h = box[3] - box[1] + 1;
    for (int32_t j = 0; j < 32; j++) {
        for (int32_t i = 0; i < 32; i++) {
            const uint8_t* p = image.At(box[0] + (2 * i + 1) * w / 64, box[1] + (2 * j + 1) * h / 64);
            for (int32_t c = 0; c < 3; c++) out[(j * 32 + i) * 3 + c] = p[c] * p[3] / (255.0 * 255.0);
        }
    }
    return out;
}

// How far apart two looks are: the mean difference of their colours, 0 to 1.
double LookDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t k = 0; k < a.size(); k++) sum += std::fabs(a[k] - b[k]);
    return sum / a.size();
}

struct Hue {
    double degrees = 0;
    int32_t pixels = 0;
};

// The mean hue of a picture's strongly coloured opaque pixels.
Hue ColourOf(const Image& image) {
    double sx = 0, sy = 0;
    Hue hue;
    for (int32_t y = 0; y < image.height; y++) {
        for (int32_t x = 0; x < image.width; x++) {
            const uint8_t* p = image.At(x, y);
            if (p[3] < 128) continue;
            double r = p[0] / 255.0, g = p[1] / 255.0, b = p[2] / 255.0;
            double hi = std::max({r, g, b}), lo = std::min({r, g, b});
            if (hi < 0.25 || hi - lo < 0.35 * hi) continue;
            double d = hi - lo, h;
            if (hi == r) h = std::fmod((g - b) / d + 6, 6);
            else if (hi == g) h = (b - r) / d + 2;
            else h = (r - g) / d + 4;
            sx += std::cos(h * M_PI / 3);
            sy += std::sin(h * M_PI / 3);
            hue.pixels++;
        }
    }
    hue.degrees = std::fmod(std::atan2(sy, sx) * 180 / M_PI + 360, 360);
    return hue;
}

double HueDistance(double a, double b) {
    double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// Every pickup's second frame is the item highlighted: unlike the plain
// frame and giving more light than it.
TEST_F(World, PickupsHighlightedFrameIsLitUp) {
    std::map<std::string, const ObjectDef*> objects;
    for (const ObjectDef& o : content_->objects) {
        if (!o.name.empty()) objects[o.name] = &o;
    }
    std::set<std::string> sprites;
    for (const auto& [name, o] : objects) {
        std::string at = o->parent;
        for (int32_t steps = 0; !at.empty() && steps < 64; steps++) {
            if (at == "droppable_generic") {
                if (!o->sprite.empty()) sprites.insert(o->sprite);
                break;
            }
            auto parent = objects.find(at);
            at = parent == objects.end() ? "" : parent->second->parent;
        }
    }
    int32_t pairs = 0;
    for (const std::string& name : sprites) {
        SCOPED_TRACE(name);
        const SpriteDef* s = FindSprite(name);
        ASSERT_NE(s, nullptr);
        if (s->frames.size() != 2) continue;
        pairs++;
        Image plain = Frame(*s, 0), lit = Frame(*s, 1);
        EXPECT_FALSE(plain.rgba == lit.rgba) << "the highlighted frame is the plain one";
        EXPECT_GT(Light(lit), 1.1 * Light(plain)) << "the highlighted frame is not lit up";
    }
    EXPECT_GT(pairs, 60);
}

// The props are told apart at a glance: the pictures of two kinds differ
// over their whole boxes; the kinds that come in colours (doors, locks,
// vases) differ in colour.
TEST_F(World, PropsHaveAPictureEach) {
    const std::vector<std::vector<const char*>> kinds = {
        {"spr_save_fountain"}, {"spr_health_fountain"}, {"spr_swagger"},
        {"spr_mushroom1"}, {"spr_mushroom2"}, {"spr_mushroom3"},
        {"spr_chest"}, {"spr_fake_boobs"}, {"spr_box"}, {"spr_barrel"}, {"spr_rock_pile"},
        {"spr_vase", "spr_vase_small"},
        {"spr_door", "spr_door_low", "spr_door_haven"},
        {"spr_lock", "spr_lock_low", "spr_lock_haven"},
        {"spr_lock_open", "spr_lock_low_open", "spr_lock_haven_open"},
        {"spr_lightbulb"}, {"spr_lightbulb2"}, {"spr_industrial_light"}, {"spr_torch_unlit"},
        {"spr_lever"}, {"spr_spikes"}, {"spr_memslot"},
    };
    struct Seen {
        std::string name;
        size_t kind;
        std::vector<double> look;
        Hue hue;
    };
    std::vector<Seen> seen;
    for (size_t k = 0; k < kinds.size(); k++) {
        for (const char* name : kinds[k]) {
            const SpriteDef* s = FindSprite(name);
            ASSERT_NE(s, nullptr) << name;
            Image first = Frame(*s, 0);
            seen.push_back({name, k, Look(first), ColourOf(first)});
        }
    }
    for (size_t a = 0; a < seen.size(); a++) {
        for (size_t b = a + 1; b < seen.size(); b++) {
            SCOPED_TRACE(seen[a].name + " and " + seen[b].name);
            if (seen[a].kind != seen[b].kind) {
                EXPECT_GT(LookDifference(seen[a].look, seen[b].look), 0.08) << "the same picture";
            } else {
                EXPECT_GT(HueDistance(seen[a].hue.degrees, seen[b].hue.degrees), 30) << "the same colour";
            }
        }
    }
}

// A door, its lock and its key share their colour: each is nearer in hue to
// the others of its colour than to those of another.
TEST_F(World, DoorsLocksAndKeysMatchByColour) {
    const std::vector<std::vector<const char*>> sets = {
        {"spr_door", "spr_lock", "spr_key_ground", "spr_item_key"},
        {"spr_door_low", "spr_lock_low", "spr_key_low_ground", "spr_item_key_low"},
        {"spr_door_haven", "spr_lock_haven", "spr_key_haven_ground", "spr_item_key_haven"},
    };
    std::vector<std::vector<Hue>> hues;
    for (const auto& set : sets) {
        hues.emplace_back();
        for (const char* name : set) {
            const SpriteDef* s = FindSprite(name);
            ASSERT_NE(s, nullptr) << name;
            hues.back().push_back(ColourOf(Frame(*s, 0)));
            EXPECT_GT(hues.back().back().pixels, 8) << name << " has no colour of its own";
        }
    }
    for (size_t a = 0; a < sets.size(); a++) {
        for (size_t i = 0; i < sets[a].size(); i++) {
            for (size_t j = i + 1; j < sets[a].size(); j++) {
                double own = HueDistance(hues[a][i].degrees, hues[a][j].degrees);
                for (size_t b = 0; b < sets.size(); b++) {
                    if (b == a) continue;
                    EXPECT_LT(own, HueDistance(hues[a][i].degrees, hues[b][j].degrees))
                        << sets[a][i] << " is nearer to " << sets[b][j] << " than to " << sets[a][j];
                }
            }
        }
    }
}

// An empty inventory slot shows only its backing: a dark well, with nothing
// in its middle that could pass for an item.
TEST_F(World, EmptySlotLooksEmpty) {
    const SpriteDef* s = FindSprite("spr_item_backing");
    ASSERT_NE(s, nullptr);
    Image backing = Frame(*s, 0);
    double brightest = 0;
    for (int32_t y = backing.height / 4; y < backing.height * 3 / 4; y++) {
        for (int32_t x = backing.width / 4; x < backing.width * 3 / 4; x++) {
            brightest = std::max(brightest, Luminance(backing.At(x, y)) * backing.At(x, y)[3] / 255.0);
        }
    }
    EXPECT_LT(brightest, 48);
}

// The terrain pieces collide by their pictures: frame 0 covers exactly its
// cell, or the half of it on one side of the diagonal, at the piece's
// margin; the second frame of a piece with a margin is the whole image's
// outline, and that of an ice slope its shape again.
TEST_F(World, TerrainPiecesKeepTheirShapes) {
    enum Shape { Full, RiseRight, RiseLeft, CeilingRight, CeilingLeft };
    const struct {
        const char* name;
        Shape shape;
        int32_t margin;
    } pieces[] = {
        {"spr_block", Full, 3}, {"spr_block2", Full, 3},
        {"spr_wedge_right", RiseRight, 3}, {"spr_wedge_right2", RiseRight, 3},
        {"spr_wedge_left", RiseLeft, 3}, {"spr_wedge_left2", RiseLeft, 3},
        {"spr_wedge_right_mirrored", CeilingRight, 3}, {"spr_wedge_right2_mirrored", CeilingRight, 3},
        {"spr_wedge_left_mirrored", CeilingLeft, 3}, {"spr_wedge_left2_mirrored", CeilingLeft, 3},
        {"spr_block_ice", Full, 0}, {"spr_block_green", Full, 0},
        {"spr_wedge_right_ice", RiseRight, 0}, {"spr_wedge_left_ice", RiseLeft, 0},
        {"spr_wedge_right_mirrored_ice", CeilingRight, 0}, {"spr_wedge_left_mirrored_ice", CeilingLeft, 0},
    };
    for (const auto& p : pieces) {
        SCOPED_TRACE(p.name);
        const SpriteDef* s = FindSprite(p.name);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->precise);
        auto inside = [&](int32_t x, int32_t y) {
            int32_t c = x - p.margin, r = y - p.margin;
            if (c < 0 || r < 0 || c > 63 || r > 63) return false;
            switch (p.shape) {
                case Full: return true;
                case RiseRight: return r >= 63 - c;
                case RiseLeft: return r >= c;
                case CeilingRight: return r <= c;
                case CeilingLeft: return r <= 63 - c;
            }
            return false;
        };
        for (size_t f = 0; f < s->frames.size(); f++) {
            Image image = Frame(*s, f);
            int32_t wrong = 0;
            for (int32_t y = 0; y < image.height; y++) {
                for (int32_t x = 0; x < image.width; x++) {
                    bool ring = x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1;
                    bool want = f == 0 || !p.margin ? inside(x, y) : ring;
                    wrong += (image.Alpha(x, y) > 0) != want;
                }
            }
            EXPECT_EQ(wrong, 0) << "frame " << f;
        }
    }
}

// A room's ground is tiled from its area's background, cell (c, r) of the
// room showing cell (c mod 4, r mod 4) of the picture, so the tiles of a
// row or column meet where the picture repeats: the step in colour there is
// no greater than the greatest between neighbouring rows or columns inside
// the picture.
TEST_F(World, AreaGroundsRepeatWithoutASeam) {
    std::set<std::string> tiled;
    for (const RoomDef& room : content_->rooms) {
        for (const TileDef& t : room.tiles) tiled.insert(t.background);
    }
    ASSERT_GE(tiled.size(), 10u);
    for (const std::string& name : tiled) {
        SCOPED_TRACE(name);
        const BackgroundDef* b = nullptr;
        for (const BackgroundDef& d : content_->backgrounds) {
            if (d.name == name) b = &d;
        }
        ASSERT_NE(b, nullptr);
        Image picture = Picture(*b);
        auto step = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
            const uint8_t *p = picture.At(x0, y0), *q = picture.At(x1, y1);
            return (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2])) / 3.0;
        };
        int32_t w = picture.width, h = picture.height;
        auto columns = [&](int32_t a, int32_t c) {
            double sum = 0;
            for (int32_t y = 0; y < h; y++) sum += step(a, y, c, y);
            return sum / h;
        };
        auto rows = [&](int32_t a, int32_t c) {
            double sum = 0;
            for (int32_t x = 0; x < w; x++) sum += step(x, a, x, c);
            return sum / w;
        };
        double inner_columns = 0, inner_rows = 0;
        for (int32_t x = 0; x + 1 < w; x++) inner_columns = std::max(inner_columns, columns(x, x + 1));
        for (int32_t y = 0; y + 1 < h; y++) inner_rows = std::max(inner_rows, rows(y, y + 1));
        EXPECT_LE(columns(w - 1, 0), inner_columns) << "a seam where the picture repeats across";
        EXPECT_LE(rows(h - 1, 0), inner_rows) << "a seam where the picture repeats down";
    }
}

}  // namespace
