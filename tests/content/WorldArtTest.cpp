// The pictures of the world as the content tree holds them: pickups whose
// highlighted frame is lit, props each with a picture of its own, keys,
// locks and doors in the colours of their names, frames in the order of
// their roles (chests, the mimic, pieces, lit and opening frames), an
// empty inventory slot that looks
// empty, terrain pieces that keep their collision shapes, the backdrops
// repeating without a seam, and the rooms' ground tiles covering their
// cells and joining without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/content/ContentTree.h"
#include "tests/content/Light.h"

namespace {

class World : public ContentTree {
protected:
    // The grounds' backgrounds of tiles, by name.
    static std::map<std::string, Image> GroundSheets() {
        std::map<std::string, Image> sheets;
        for (const BackgroundDef& b : content_->backgrounds) {
            if (b.name.ends_with("_tiles")) sheets[b.name] = Picture(b);
        }
        return sheets;
    }
};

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

// The colours that keys, locks and doors are named by, as a picture shows
// them: bright neutral pixels for silver, and saturated reds, violets and
// golds by hue. Other hues (a sleeve holding the key) count for none.
enum class Named { None, Silver, Red, Violet, Gold };

Named NamedColourOf(const Image& image, int32_t* count = nullptr) {
    int32_t counts[5] = {};
    for (int32_t y = 0; y < image.height; y++) {
        for (int32_t x = 0; x < image.width; x++) {
            const uint8_t* p = image.At(x, y);
            if (p[3] < 128) continue;
            double r = p[0] / 255.0, g = p[1] / 255.0, b = p[2] / 255.0;
            double hi = std::max({r, g, b}), lo = std::min({r, g, b});
            double sat = hi > 0 ? (hi - lo) / hi : 0;
            if (hi > 0.25 && sat > 0.35) {
                double d = hi - lo, h;
                if (hi == r) h = std::fmod((g - b) / d + 6, 6) * 60;
                else if (hi == g) h = ((b - r) / d + 2) * 60;
                else h = ((r - g) / d + 4) * 60;
                if (h < 15 || h > 345) counts[int(Named::Red)]++;
                else if (h >= 265 && h <= 320) counts[int(Named::Violet)]++;
                else if (h >= 38 && h <= 62) counts[int(Named::Gold)]++;
            } else if (sat < 0.16 && hi > 0.62) {
                counts[int(Named::Silver)]++;
            }
        }
    }
    int32_t best = 0;
    for (int32_t k = 1; k < 5; k++) {
        if (counts[k] > counts[best]) best = k;
    }
    if (count) *count = counts[best];
    return Named(best);
}

const char* NameOf(Named n) {
    switch (n) {
        case Named::Silver: return "silver";
        case Named::Red: return "red";
        case Named::Violet: return "violet";
        case Named::Gold: return "gold";
        default: return "none";
    }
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
        Named named;
    };
    std::vector<Seen> seen;
    for (size_t k = 0; k < kinds.size(); k++) {
        for (const char* name : kinds[k]) {
            const SpriteDef* s = FindSprite(name);
            ASSERT_NE(s, nullptr) << name;
            // The spent mimic is only ever shown in its frame 1.
            Image first = Frame(*s, std::string(name) == "spr_fake_boobs" ? 1 : 0);
            seen.push_back({name, k, Look(first), ColourOf(first), NamedColourOf(first)});
        }
    }
    for (size_t a = 0; a < seen.size(); a++) {
        for (size_t b = a + 1; b < seen.size(); b++) {
            SCOPED_TRACE(seen[a].name + " and " + seen[b].name);
            if (seen[a].kind != seen[b].kind) {
                EXPECT_GT(LookDifference(seen[a].look, seen[b].look), 0.08) << "the same picture";
            } else {
                bool named = seen[a].named != Named::None && seen[a].named != seen[b].named;
                EXPECT_TRUE(named || HueDistance(seen[a].hue.degrees, seen[b].hue.degrees) > 30) << "the same colour";
            }
        }
    }
}

// Each key, its lock (shut and opened), its door, their inventory icons and
// the key in the player's hand show the colour their names give: "Silver
// Key" and "Silver Lock" silver, "Red Key" and "Red Lock" red, the haven's
// violet.
TEST_F(World, KeysLocksAndDoorsShowTheColourOfTheirName) {
    const struct {
        const char* suffix;
        Named colour;
    } kinds[] = {{"", Named::Silver}, {"_low", Named::Red}, {"_haven", Named::Violet}};
    for (const auto& kind : kinds) {
        std::string k = kind.suffix;
        for (const std::string& name : {"spr_door" + k, "spr_lock" + k, "spr_lock" + k + "_open", "spr_key" + k + "_ground",
                                        "spr_item_key" + k, "spr_item_lock" + k, "spr_arm_key" + k}) {
            SCOPED_TRACE(name);
            const SpriteDef* s = FindSprite(name);
            ASSERT_NE(s, nullptr);
            int32_t pixels = 0;
            Named seen = NamedColourOf(Frame(*s, 0), &pixels);
            EXPECT_EQ(NameOf(seen), std::string(NameOf(kind.colour)));
            EXPECT_GT(pixels, 12) << "too little of its colour to see";
        }
    }
}

// How many pixels of a picture are drawn.
int32_t Drawn(const Image& image) {
    int32_t n = 0;
    for (int32_t y = 0; y < image.height; y++) {
        for (int32_t x = 0; x < image.width; x++) n += image.At(x, y)[3] > 0;
    }
    return n;
}

// The mean saturation of a picture's opaque pixels.
double Saturation(const Image& image) {
    double sum = 0;
    int32_t n = 0;
    for (int32_t y = 0; y < image.height; y++) {
        for (int32_t x = 0; x < image.width; x++) {
            const uint8_t* p = image.At(x, y);
            if (p[3] < 128) continue;
            int32_t hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            sum += hi ? double(hi - lo) / hi : 0;
            n++;
        }
    }
    return n ? sum / n : 0;
}

// `lit` is `plain` highlighted: the same thing in the same place, giving
// more light.
void ExpectLitFormOf(const Image& plain, const Image& lit) {
    int32_t a[4], b[4];
    ASSERT_TRUE(Image_OpaqueBox(plain, a));
    ASSERT_TRUE(Image_OpaqueBox(lit, b));
    for (int32_t k = 0; k < 4; k++) EXPECT_NEAR(a[k], b[k], 2) << "the lit frame is another shape (side " << k << ")";
    EXPECT_GT(Light(lit), 1.1 * Light(plain)) << "the lit frame is not lit up";
}

// A chest and a storage box: frame 0 shut, frame 1 open (the lid raised
// above the shut one), frame 2 shut and highlighted. The spent mimic shows
// frame 1 (its jaws slack open) and frame 2 is that highlighted.
TEST_F(World, ChestFramesAreShutOpenAndHighlighted) {
    for (const char* name : {"spr_chest", "spr_box", "spr_fake_boobs"}) {
        SCOPED_TRACE(name);
        const SpriteDef* s = FindSprite(name);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->frames.size(), 3u);
        std::vector<Image> f = Frames(*s);
        int32_t shut[4], open[4];
        ASSERT_TRUE(Image_OpaqueBox(f[0], shut));
        ASSERT_TRUE(Image_OpaqueBox(f[1], open));
        EXPECT_LT(open[1], shut[1] - 3) << "frame 1 does not open";
        ExpectLitFormOf(std::string(name) == "spr_fake_boobs" ? f[1] : f[0], f[2]);
    }
}

// The mimic is drawn while it swallows the player and while it chews: in
// every frame the body of the chest fills the lower half of the chest's
// box, in the chest's place (the sprites' origins line up with the
// chest's).
TEST_F(World, TheMimicStaysInSightWhileItEats) {
    const SpriteDef* chest = FindSprite("spr_chest");
    ASSERT_NE(chest, nullptr);
    int32_t box[4];
    ASSERT_TRUE(Image_OpaqueBox(Frame(*chest, 0), box));
    std::vector<std::string> names = {"spr_chest_chew", "spr_guy_chest_eaten"};
    for (const char* armour : {"light", "leather", "med", "hev", "gold", "roach", "glow"}) {
        names.push_back(std::string("spr_guy_chest_eaten_") + armour);
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const SpriteDef* s = FindSprite(name);
        ASSERT_NE(s, nullptr);
        ASSERT_FALSE(s->frames.empty());
        int32_t dx = s->originX - chest->originX, dy = s->originY - chest->originY;
        for (size_t k = 0; k < s->frames.size(); k++) {
            Image f = Frame(*s, k);
            int32_t covered = 0, cells = 0;
            for (int32_t y = (box[1] + box[3]) / 2; y <= box[3]; y++) {
                for (int32_t x = box[0]; x <= box[2]; x++) {
                    cells++;
                    int32_t fx = x + dx, fy = y + dy;
                    covered += fx >= 0 && fy >= 0 && fx < f.width && fy < f.height && f.At(fx, fy)[3] > 0;
                }
            }
            EXPECT_GT(covered, cells * 3 / 4) << "frame " << k << " shows no chest";
        }
    }
}

// Where frame 0 is the whole thing and the frames after it its pieces (the
// exploding barrel's fragments, the mushrooms' bits), each piece is a small
// part of the whole.
TEST_F(World, PiecesFollowTheWholeThing) {
    for (const char* name : {"spr_barrel", "spr_mushroom1", "spr_mushroom2", "spr_mushroom3"}) {
        SCOPED_TRACE(name);
        const SpriteDef* s = FindSprite(name);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->frames.size(), 5u);
        std::vector<Image> f = Frames(*s);
        int32_t whole = Drawn(f[0]);
        for (size_t k = 1; k < f.size(); k++) {
            int32_t piece = Drawn(f[k]);
            EXPECT_GT(piece, 0) << "piece " << k << " is empty";
            EXPECT_LT(piece, whole / 4) << "frame " << k << " is no piece but the whole";
        }
    }
}

// Frames whose roles are a plain look and a lit one: the spikes (lit up for
// the magnifying glass), the turret (frame 1 its highlight, the same gun),
// and the upgrade buttons (0 plain, 1 lit, 2 locked: darkened, no more
// colourful; 3 locked and lit). A door's frames raise it from shut until it is gone.
TEST_F(World, LitAndOpeningFramesFollowTheirRoles) {
    for (const char* name : {"spr_spikes", "spr_turret"}) {
        SCOPED_TRACE(name);
        const SpriteDef* s = FindSprite(name);
        ASSERT_NE(s, nullptr);
        ASSERT_GE(s->frames.size(), 2u);
        ExpectLitFormOf(Frame(*s, 0), Frame(*s, 1));
    }
    for (const char* name : {"swag_djump", "swag_blades", "swag_radar", "swag_accuracy", "swag_sleight", "swag_fmj",
                             "swag_strong_like_bull", "swag_pimp", "swag_techno", "swag_life_support", "swag_ram",
                             "swag_bling"}) {
        SCOPED_TRACE(name);
        const SpriteDef* s = FindSprite(name);
        ASSERT_NE(s, nullptr);
        ASSERT_GE(s->frames.size(), 4u);
        std::vector<Image> f = Frames(*s);
        EXPECT_GT(Light(f[1]), Light(f[0])) << "frame 1 is not lit";
        EXPECT_LT(Light(f[2]), 0.8 * Light(f[0])) << "the locked frame is not darkened";
        EXPECT_LE(Saturation(f[2]), Saturation(f[0])) << "the locked frame gains colour";
        EXPECT_GT(Light(f[3]), Light(f[2])) << "frame 3 is not the locked frame lit";
    }
    for (const char* name : {"spr_door", "spr_door_low", "spr_door_haven"}) {
        SCOPED_TRACE(name);
        const SpriteDef* s = FindSprite(name);
        ASSERT_NE(s, nullptr);
        ASSERT_GE(s->frames.size(), 2u);
        std::vector<Image> f = Frames(*s);
        EXPECT_GT(Drawn(f[0]), s->width * s->height * 9 / 10) << "the shut door does not fill its cell";
        for (size_t k = 1; k < f.size(); k++) EXPECT_LT(Drawn(f[k]), Drawn(f[k - 1])) << "frame " << k;
        EXPECT_LT(Drawn(f.back()), Drawn(f[0]) / 10) << "the last frame is not the door gone";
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

// The backdrops are tiled both ways behind the rooms, so each repeats
// without a seam: the step in colour where the picture repeats is no greater
// than the greatest between neighbouring rows or columns inside it.
TEST_F(World, BackdropsRepeatWithoutASeam) {
    int32_t checked = 0;
    for (const BackgroundDef& b : content_->backgrounds) {
        if (b.name.empty() || b.name.ends_with("_tiles")) continue;
        SCOPED_TRACE(b.name);
        Image picture = Picture(b);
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
        checked++;
    }
    EXPECT_GE(checked, 14);
}

// The ground's cells of a room, by the shape of the piece standing in each:
// which of a cell's pixels are solid.
enum class Shape { Full, RiseRight, RiseLeft, CeilingRight, CeilingLeft };

bool Solid(Shape s, int32_t c, int32_t r) {
    switch (s) {
        case Shape::Full: return true;
        case Shape::RiseRight: return r >= 63 - c;
        case Shape::RiseLeft: return r >= c;
        case Shape::CeilingRight: return r <= c;
        case Shape::CeilingLeft: return r <= 63 - c;
    }
    return false;
}

std::map<std::pair<int32_t, int32_t>, Shape> GroundCells(const RoomDef& room) {
    static const std::map<std::string, Shape> kShapes = {
        {"block", Shape::Full}, {"wedge_right", Shape::RiseRight}, {"wedge_left", Shape::RiseLeft},
        {"wedge_right_mirrored", Shape::CeilingRight}, {"wedge_left_mirrored", Shape::CeilingLeft}};
    std::map<std::pair<int32_t, int32_t>, Shape> cells;
    for (const InstanceDef& in : room.instances) {
        auto shape = kShapes.find(in.object);
        if (shape != kShapes.end() && in.x % 64 == 0 && in.y % 64 == 0 && in.scaleX == 1 && in.scaleY == 1 &&
            in.rotation == 0)
            cells[{in.x / 64, in.y / 64}] = shape->second;
    }
    return cells;
}

// A room's ground tiles drawn as the room draws them, deepest first.
Image DrawGround(const RoomDef& room, std::map<std::string, Image>* sheets) {
    std::vector<const TileDef*> tiles;
    for (const TileDef& t : room.tiles) {
        if (t.background.ends_with("_tiles")) tiles.push_back(&t);
    }
    std::stable_sort(tiles.begin(), tiles.end(), [](const TileDef* a, const TileDef* b) { return a->depth > b->depth; });
    Image out(room.width, room.height);
    for (const TileDef* t : tiles) {
        auto sheet = sheets->find(t->background);
        if (sheet == sheets->end()) continue;
        const Image& from = sheet->second;
        for (int32_t y = 0; y < t->height; y++) {
            for (int32_t x = 0; x < t->width; x++) {
                int32_t sx = t->left + x, sy = t->top + y;
                if (sx < 0 || sy < 0 || sx >= from.width || sy >= from.height) continue;
                const uint8_t* p = from.At(sx, sy);
                int32_t dx = t->x + x, dy = t->y + y;
                if (p[3] == 0 || dx < 0 || dy < 0 || dx >= out.width || dy >= out.height) continue;
                if (p[3] == 255)
                    std::copy(p, p + 4, out.At(dx, dy));
                else
                    out.Blend(dx, dy, Colour{p[0], p[1], p[2], p[3]});
            }
        }
    }
    return out;
}

// What a check of rooms' ground tiles found: the rooms and meeting lines
// looked at, the cells with holes and the seams, and the first few of them.
struct GroundCheck {
    int32_t rooms = 0, joins = 0, holes = 0, seams = 0;
    std::vector<std::string> shown;

    void Report(const std::string& what) {
        if (shown.size() < 12) shown.push_back(what);
    }
    std::string List() const {
        std::string list;
        for (const std::string& s : shown) list += "\n  " + s;
        return list;
    }
};

std::string Cell(std::pair<int32_t, int32_t> at) {
    return "(" + std::to_string(at.first) + ", " + std::to_string(at.second) + ")";
}

// A room's ground as its tiles draw it: every solid pixel of a ground cell
// is covered, and neighbouring ground cells join without a seam. Along the
// line where two cells meet, the mean step in colour between the pixels on
// either side is no more than a quarter (and three levels) above the
// greatest step between neighbouring lines beside it: a tile cut from the
// wrong place of its picture, or an edge piece that does not go on where
// its neighbour's ends, makes the meeting line stand out from the lines
// beside it.
void CheckGround(const RoomDef& room, std::map<std::string, Image>* sheets, GroundCheck* check) {
    check->rooms++;
    Image image = DrawGround(room, sheets);
    auto cells = GroundCells(room);
    auto solid = [&](int32_t x, int32_t y) {
        auto cell = cells.find({x / 64, y / 64});
        return cell != cells.end() && Solid(cell->second, x % 64, y % 64);
    };
    for (const auto& [at, shape] : cells) {
        int32_t open = 0;
        for (int32_t r = 0; r < 64; r++) {
            for (int32_t c = 0; c < 64; c++) {
                int32_t x = at.first * 64 + c, y = at.second * 64 + r;
                if (x < image.width && y < image.height && Solid(shape, c, r) && image.Alpha(x, y) < 255) open++;
            }
        }
        if (open) {
            check->holes++;
            check->Report(room.name + ": cell " + Cell(at) + " has " + std::to_string(open) + " uncovered pixels");
        }
    }
    for (const auto& [at, shape] : cells) {
        for (int32_t across = 0; across < 2; across++) {
            std::pair<int32_t, int32_t> next = {at.first + !across, at.second + across};
            if (!cells.count(next)) continue;
            // Pixel k along the meeting line, and line j: the pair of pixels
            // j - 1 and j from it (j = 0 the meeting line).
            auto pixel = [&](int32_t k, int32_t j) {
                return across ? std::pair{at.first * 64 + k, next.second * 64 + j}
                              : std::pair{next.first * 64 + j, at.second * 64 + k};
            };
            std::vector<int32_t> along;
            for (int32_t k = 0; k < 64; k++) {
                auto [x0, y0] = pixel(k, -1);
                auto [x1, y1] = pixel(k, 0);
                if (x1 < image.width && y1 < image.height && solid(x0, y0) && solid(x1, y1)) along.push_back(k);
            }
            if (along.size() < 8) continue;
            auto line = [&](int32_t j) {
                double sum = 0;
                for (int32_t k : along) {
                    auto [x0, y0] = pixel(k, j - 1);
                    auto [x1, y1] = pixel(k, j);
                    const uint8_t *p = image.At(x0, y0), *q = image.At(x1, y1);
                    sum += (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2])) / 3.0;
                }
                return sum / along.size();
            };
            double beside = 0;
            for (int32_t j = -7; j <= 7; j++) {
                if (j) beside = std::max(beside, line(j));
            }
            double seam = line(0);
            check->joins++;
            if (seam > 1.25 * beside + 3) {
                check->seams++;
                check->Report(room.name + ": cells " + Cell(at) + " and " + Cell(next) + " meet with a step of " +
                              std::to_string(seam) + " against " + std::to_string(beside));
            }
        }
    }
}

// The generated rooms' ground: covered and joined without a seam.
TEST_F(World, TerrainTilesJoinWithoutSeams) {
    std::map<std::string, Image> sheets = GroundSheets();
    ASSERT_GE(sheets.size(), 12u);
    GroundCheck check;
    for (const RoomDef& room : content_->rooms) {
        bool tiled = std::any_of(room.tiles.begin(), room.tiles.end(),
                                 [](const TileDef& t) { return t.background.ends_with("_tiles"); });
        if (tiled) CheckGround(room, &sheets, &check);
    }
    EXPECT_GE(check.rooms, 150);
    EXPECT_GT(check.joins, 10000);
    EXPECT_EQ(check.holes, 0) << check.List();
    EXPECT_EQ(check.seams, 0) << check.List();
}

// The tiling's sample map (every way the pieces meet: slopes on floors and
// under ceilings, corners, pillars, platforms, ice and breakable blocks)
// laid in every ground: covered and joined without a seam.
TEST_F(World, TerrainSampleJoinsWithoutSeamsInEveryGround) {
    std::ifstream in(TERRAIN_SAMPLE);
    ASSERT_TRUE(in) << TERRAIN_SAMPLE;
    RoomDef sample;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "size") {
            words >> sample.width >> sample.height;
        } else if (kind == "instance") {
            InstanceDef i;
            words >> i.object >> i.x >> i.y;
            sample.instances.push_back(i);
        } else if (kind == "tile") {
            TileDef t;
            std::string depth;
            words >> t.background >> t.left >> t.top >> t.width >> t.height >> t.x >> t.y >> depth;
            ASSERT_EQ(depth.rfind("depth=", 0), 0u) << line;
            t.depth = std::stoi(depth.substr(6));
            sample.tiles.push_back(t);
        }
    }
    ASSERT_GT(sample.tiles.size(), 100u);
    std::map<std::string, Image> sheets = GroundSheets();
    ASSERT_GE(sheets.size(), 12u);
    GroundCheck check;
    for (const auto& [ground, sheet] : sheets) {
        RoomDef room = sample;
        room.name = "the sample in " + ground;
        for (TileDef& t : room.tiles) t.background = ground;
        CheckGround(room, &sheets, &check);
    }
    EXPECT_GT(check.joins, 12 * 50);
    EXPECT_EQ(check.holes, 0) << check.List();
    EXPECT_EQ(check.seams, 0) << check.List();
}

}  // namespace
