// The slides' figures are the game's own. Every figure a slide's words name
// (a roach with its gun, the player, a miner in his helmet with a lantern,
// the bosses, the raarrr birds, the loot) is the picture of that figure's
// own sprite as its painter draws it for the game, found on the slide pixel
// for pixel at a whole scale (turned to face left or not, three in four of
// its pixels showing where another figure covers the rest): no stand-in
// shape drawn in its place. A figure that stands and a thing that lies rest
// on their ground: under the lowest pixel of one of its columns lies the
// ground (the colour the scene's lowest row shows in that column) or
// another figure of the slide; what the table lets hang or fly needs none.
// The table names every slide the game's slide shows put up, read from
// their code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tests/content/ContentTree.h"
#include "tests/content/Solid.h"

namespace {
namespace slide_figures {

constexpr double kShowing = 0.75;
constexpr int32_t kMostScale = 4;

// Rests: stands or lies on its ground; Free: held in a hand, worn, hung on
// a wall or in flight.
enum class Kind { Rests, Free };

struct Shown {
    std::vector<std::string> sprites;  // any of them, any of their frames
    int count;
    Kind kind;
};

struct SlideFigures {
    const char* slide;
    std::vector<Shown> figures;
};

const std::vector<Shown> kVask = {{{"spr_vask"}, 1, Kind::Rests}};
const std::vector<Shown> kNone = {};

const std::vector<SlideFigures>& Table() {
    static const std::vector<SlideFigures> table = {
        // The intro.
        {"cue_pellam1", kNone},
        {"cue_pellam2", kNone},
        {"cue_pellam225",
         {{{"spr_roach_walk"}, 1, Kind::Rests},
          {{"spr_arm_roach_rifle", "spr_arm_roach_roach_pistol"}, 1, Kind::Free},
          {{"spr_gol_walk"}, 1, Kind::Rests},
          {{"spr_wraith_walk_helm"}, 1, Kind::Rests}}},
        {"cue_pellam25", kNone},
        {"cue_pellam275", kNone},
        {"cue_pellam3", kNone},
        {"cue_you1", {{{"spr_guy_walkr", "spr_guy_die"}, 1, Kind::Rests}}},
        {"cue_you2",
         {{{"spr_lantern"}, 1, Kind::Rests},
          {{"spr_pick_ground"}, 1, Kind::Rests},
          {{"spr_trowel_ground"}, 1, Kind::Rests},
          {{"spr_loot_small"}, 3, Kind::Rests}}},
        {"cue_loot",
         {{{"spr_guy_walkr"}, 1, Kind::Rests},
          {{"spr_chest"}, 1, Kind::Rests},
          {{"spr_loot_small", "spr_loot_large"}, 3, Kind::Rests}}},
        // The scenes with Vask.
        {"cue_vask1_1", kVask},
        {"cue_vask1_2", kVask},
        {"cue_vask1_3", kVask},
        {"cue_vask1_4", kVask},
        {"cue_vask2_1", kVask},
        {"cue_vask2_2", kVask},
        {"cue_vask3_1", kVask},
        {"cue_vask3_2", kVask},
        {"cue_vask3_3", kVask},
        {"cue_vask4_1", kVask},
        {"cue_vask4_2", kVask},
        {"cue_vask5_1", kVask},
        {"cue_vask5_2", kVask},
        {"cue_vask6_1", kVask},
        {"cue_vask7_1", kVask},
        {"cue_vask7_2", kVask},
        {"cue_vask7_3", kVask},
        {"cue_vask2", kVask},
        {"cue_vask3", kVask},
        {"cue_vask4", {{{"spr_door_haven"}, 1, Kind::Rests}, {{"spr_memslot"}, 1, Kind::Rests}}},
        {"cue_vask5", kVask},
        // The ending.
        {"cue_fin1", {{{"spr_loot_small"}, 10, Kind::Rests}}},
        {"cue_fin12",
         {{{"spr_raw_bird", "spr_raw_bird_attack"}, 3, Kind::Free}, {{"spr_loot_small"}, 5, Kind::Rests}}},
        {"cue_fin13", kVask},
        {"cue_fin14",
         {{{"spr_ahunch"}, 2, Kind::Rests},
          {{"spr_exgol_walk_helm"}, 1, Kind::Rests},
          {{"spr_aroach_walk"}, 1, Kind::Rests},
          {{"spr_dwraith_walk_helm"}, 1, Kind::Rests}}},
        {"cue_fin15", kNone},
        {"cue_fin2", kNone},
        {"cue_fin3",
         {{{"spr_guy_walkr"}, 2, Kind::Rests},
          {{"spr_mine_helm"}, 2, Kind::Free},
          {{"spr_arm_lantern"}, 2, Kind::Free}}},
        {"cue_fin4",
         {{{"spr_guy_walkr"}, 1, Kind::Rests},
          {{"spr_mine_helm"}, 1, Kind::Free},
          {{"spr_arm_lantern"}, 1, Kind::Free},
          {{"spr_lantern"}, 1, Kind::Rests},
          {{"spr_pick_ground"}, 1, Kind::Rests},
          {{"spr_trowel_ground"}, 1, Kind::Rests},
          {{"spr_loot_small"}, 3, Kind::Rests}}},
        {"cue_fin5", {{{"spr_mine_helm"}, 1, Kind::Rests}, {{"spr_loot_small"}, 3, Kind::Rests}}},
        {"cue_fin6", {{{"spr_mine_helm"}, 1, Kind::Free}}},
        {"cue_fin", {{{"spr_loot_small"}, 3, Kind::Rests}}},
        // The Credits card, the ending's last page.
        {"cue_credits1", kNone},
    };
    return table;
}

// A sprite frame's pixels (alpha at least half), turned or not.
struct Pixel {
    int32_t x, y;
    uint32_t colour;
};

std::vector<Pixel> PixelsOf(const Image& frame, bool mirror) {
    std::vector<Pixel> out;
    for (int32_t y = 0; y < frame.height; y++)
        for (int32_t x = 0; x < frame.width; x++)
            if (frame.Alpha(x, y) >= 128) out.push_back({mirror ? frame.width - 1 - x : x, y, solid::Colour(frame.At(x, y))});
    return out;
}

// A figure found on the slide: the slide's pixels it covers.
struct Found {
    std::string sprite;
    std::vector<std::pair<int32_t, int32_t>> covered;
    int32_t left, top, right, bottom;
};

class Slide {
public:
    explicit Slide(const Image& image) : w_(image.width), h_(image.height) {
        pixels_.resize(size_t(w_) * h_);
        for (size_t i = 0; i < pixels_.size(); i++) pixels_[i] = solid::Colour(image.rgba.data() + i * 4);
        for (int32_t y = 0; y < h_; y++)
            for (int32_t x = 0; x < w_; x++)
                if (Corner(x, y)) corners_[At(x, y)].push_back(y * w_ + x);
        // The scene ends where the caption's band begins: the first row of
        // the lower half that is one colour across, over a row of another.
        bottom_ = h_;
        for (int32_t y = h_ / 2; y + 1 < h_ && bottom_ == h_; y++)
            if (Uniform(y) && Uniform(y + 1) && At(0, y) != At(0, y + 1)) bottom_ = y;
    }

    uint32_t At(int32_t x, int32_t y) const { return pixels_[size_t(y) * w_ + x]; }
    int32_t Bottom() const { return bottom_; }

    // Every place a frame shows at a whole scale, turned or not. A place is
    // tried where a corner of the frame (a pixel whose left and upper
    // neighbours are of other colours) meets a corner of the slide of its
    // colour, for the corners of the three colours the slide has fewest of.
    std::vector<Found> Find(const std::string& sprite, const Image& frame) const {
        std::vector<Found> out;
        for (bool mirror : {false, true}) {
            std::vector<Pixel> pixels = PixelsOf(frame, mirror);
            if (pixels.empty()) continue;
            // The frame's colours, with one more for its clear pixels.
            constexpr uint32_t kClear = 1u << 24;
            std::vector<uint32_t> at(size_t(frame.width) * frame.height, kClear);
            for (const Pixel& p : pixels) at[size_t(p.y) * frame.width + p.x] = p.colour;
            auto other = [&](int32_t x, int32_t y, uint32_t colour) {
                return x < 0 || y < 0 || at[size_t(y) * frame.width + x] != colour;
            };
            std::map<uint32_t, std::pair<size_t, Pixel>> corners;
            for (const Pixel& p : pixels) {
                auto n = corners_.find(p.colour);
                if (n != corners_.end() && other(p.x - 1, p.y, p.colour) && other(p.x, p.y - 1, p.colour))
                    corners.emplace(p.colour, std::make_pair(n->second.size(), p));
            }
            std::vector<std::pair<size_t, Pixel>> rare;
            for (const auto& [colour, corner] : corners) rare.push_back(corner);
            std::sort(rare.begin(), rare.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            if (rare.size() > 3) rare.resize(3);
            std::unordered_set<int64_t> tried;
            for (const auto& [n, anchor] : rare) {
                for (int32_t where : corners_.at(anchor.colour)) {
                    for (int32_t s = 1; s <= kMostScale; s++) {
                        int32_t ox = where % w_ - anchor.x * s, oy = where / w_ - anchor.y * s;
                        if (!tried.insert((int64_t(ox) << 32 ^ int64_t(uint32_t(oy))) * 8 + s).second) continue;
                        Found f;
                        if (Matches(pixels, ox, oy, s, &f)) {
                            f.sprite = sprite;
                            out.push_back(f);
                        }
                    }
                }
            }
        }
        return out;
    }

    // Whether a found figure rests: under the lowest pixel of one of its
    // columns lies the ground or another figure (`owner` holds, for every
    // pixel of the slide, 1 + the number of the figure found there, or 0).
    bool Rests(const Found& f, int32_t self, const std::vector<int32_t>& owner) const {
        std::map<int32_t, int32_t> lowest;
        for (const auto& [x, y] : f.covered) lowest[x] = std::max(lowest.count(x) ? lowest[x] : y, y);
        for (const auto& [x, y] : lowest) {
            if (y + 1 >= bottom_) return true;
            int32_t under = owner[size_t(y + 1) * w_ + x];
            if (At(x, y + 1) == At(x, bottom_ - 1) || (under && under != self + 1)) return true;
        }
        return false;
    }

private:
    bool Corner(int32_t x, int32_t y) const {
        return (x == 0 || At(x - 1, y) != At(x, y)) && (y == 0 || At(x, y - 1) != At(x, y));
    }

    bool Uniform(int32_t y) const {
        for (int32_t x = 1; x < w_; x++)
            if (At(x, y) != At(0, y)) return false;
        return true;
    }

    bool On(const Pixel& p, int32_t ox, int32_t oy, int32_t s) const {
        int32_t x = ox + p.x * s, y = oy + p.y * s;
        return x >= 0 && y >= 0 && x + s <= w_ && y + s <= h_ && At(x, y) == p.colour;
    }

    bool Matches(const std::vector<Pixel>& pixels, int32_t ox, int32_t oy, int32_t s, Found* f) const {
        // A few pixels spread over the figure first: most places fail on them.
        constexpr size_t kProbes = 24;
        size_t step = std::max<size_t>(1, pixels.size() / kProbes), probeMisses = 0;
        for (size_t i = 0; i < pixels.size(); i += step)
            if (!On(pixels[i], ox, oy, s) && ++probeMisses > kProbes / 4) return false;
        size_t allowed = pixels.size() - size_t(double(pixels.size()) * kShowing), missed = 0;
        f->covered.clear();
        for (const Pixel& p : pixels) {
            int32_t x = ox + p.x * s, y = oy + p.y * s;
            bool on = On(p, ox, oy, s);
            if (!on && ++missed > allowed) return false;
            if (!on) continue;
            for (int32_t dy = 0; dy < s; dy++)
                for (int32_t dx = 0; dx < s; dx++) f->covered.push_back({x + dx, y + dy});
        }
        f->left = f->right = f->covered[0].first;
        f->top = f->bottom = f->covered[0].second;
        for (const auto& [x, y] : f->covered) {
            f->left = std::min(f->left, x);
            f->right = std::max(f->right, x);
            f->top = std::min(f->top, y);
            f->bottom = std::max(f->bottom, y);
        }
        return true;
    }

    int32_t w_, h_;
    std::vector<uint32_t> pixels_;
    // The slide's corners (pixels whose left and upper neighbours are of
    // other colours) by colour.
    std::unordered_map<uint32_t, std::vector<int32_t>> corners_;
    int32_t bottom_;
};

// Figures found in one place count once: a later find that shares most of
// an earlier one's box is the same figure in a like frame.
void AddDistinct(std::vector<Found>* all, const Found& f) {
    for (const Found& g : *all) {
        int32_t w = std::min(f.right, g.right) - std::max(f.left, g.left) + 1;
        int32_t h = std::min(f.bottom, g.bottom) - std::max(f.top, g.top) + 1;
        int64_t area = int64_t(f.right - f.left + 1) * (f.bottom - f.top + 1);
        if (w > 0 && h > 0 && int64_t(w) * h * 2 > area) return;
    }
    all->push_back(f);
}

// The slides the game's slide shows put up: the intro's and the ending's
// lists and the scenes with Vask.
std::set<std::string> SlidesOfTheGame() {
    std::set<std::string> out;
    static const std::regex name("\\bcue_\\w+");
    for (const char* file : {"flow/IntroSlides.cpp", "hud/HudVask.cpp"}) {
        std::ifstream in(std::filesystem::path(GAME_SOURCES) / file);
        std::stringstream text;
        text << in.rdbuf();
        std::string code = text.str();
        EXPECT_FALSE(code.empty()) << file;
        for (std::sregex_iterator m(code.begin(), code.end(), name), end; m != end; ++m) out.insert(m->str());
    }
    return out;
}

class SlideFiguresTest : public ContentTree {};

TEST_F(SlideFiguresTest, TheTableNamesEverySlideOfTheGame) {
    std::set<std::string> listed;
    for (const SlideFigures& s : Table()) listed.insert(s.slide);
    std::set<std::string> shown = SlidesOfTheGame();
    ASSERT_GE(shown.size(), 40u);
    for (const std::string& s : shown) EXPECT_TRUE(listed.count(s)) << s << " is shown but not in the table";
    for (const std::string& s : listed) EXPECT_TRUE(shown.count(s)) << s << " is in the table but shown by nothing";
}

TEST_F(SlideFiguresTest, EveryFigureIsTheGamesOwnAndRestsWhereItStands) {
    size_t figures = 0;
    for (const SlideFigures& entry : Table()) {
        if (entry.figures.empty()) continue;
        SCOPED_TRACE(entry.slide);
        // The slide's picture as painted, without its caption's words.
        Image image;
        std::string error;
        ASSERT_TRUE(Image_LoadPng(Sprite(entry.slide).frames.at(0).png, &image, &error)) << error;
        Slide slide(image);
        std::vector<std::vector<Found>> found(entry.figures.size());
        for (size_t k = 0; k < entry.figures.size(); k++) {
            for (const std::string& name : entry.figures[k].sprites) {
                const SpriteDef& sprite = Sprite(name);
                for (size_t f = 0; f < sprite.frames.size(); f++)
                    for (const Found& at : slide.Find(name, Frame(sprite, f))) AddDistinct(&found[k], at);
            }
            EXPECT_GE(int(found[k].size()), entry.figures[k].count)
                << entry.figures[k].sprites[0] << ": the slide shows it " << found[k].size() << " times, not "
                << entry.figures[k].count << " (its own picture at a whole scale)";
            figures += found[k].size();
        }
        std::vector<int32_t> owner(size_t(image.width) * image.height, 0), covers(owner.size(), 0);
        int32_t number = 0;
        for (const auto& list : found)
            for (const Found& f : list) {
                number++;
                for (const auto& [x, y] : f.covered) {
                    owner[size_t(y) * image.width + x] = number;
                    covers[size_t(y) * image.width + x]++;
                }
            }
        number = 0;
        for (size_t k = 0; k < entry.figures.size(); k++) {
            for (const Found& f : found[k]) {
                // A thing drawn whole inside another figure is held by it (a
                // lantern in a miner's hand is the lantern lying elsewhere):
                // it rests as its holder does.
                bool held = std::all_of(f.covered.begin(), f.covered.end(), [&](const auto& p) {
                    return covers[size_t(p.second) * image.width + p.first] > 1;
                });
                if (entry.figures[k].kind != Kind::Rests || held) {
                    number++;
                    continue;
                }
                EXPECT_TRUE(slide.Rests(f, number++, owner))
                    << f.sprite << " at " << f.left << "," << f.top << " to " << f.right << "," << f.bottom
                    << " stands on nothing: under it is neither the ground nor another figure";
            }
        }
    }
    EXPECT_GT(figures, 60u);
}

}  // namespace slide_figures
}  // namespace
