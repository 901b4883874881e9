// Pictures within the box they collide by. Where the design states a
// sprite's bounding box and gives it a precise mask, the sprite collides by
// its pictures' own pixels inside that box (the builder takes every pixel of
// any alpha into the mask): what a player sees of it is what he clicks, what
// a bullet strikes and what meets a wall. So its picture lies inside the box
// (what lies outside is seen and never met) and fills it (a side the picture
// leaves empty is one the box stands for and nobody sees). A picture the
// game draws in such a sprite's place, with the sprite's mask still the
// instance's (the torch's accented and put-out looks), lies inside the box
// too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/content/ContentTree.h"
#include "tests/content/Cover.h"
#include "tests/content/TabSplit.h"

namespace {
namespace boxed {

// The precise sprites whose box no design states: theirs is the box their
// stepped figure had, kept so that collisions stay as they were.
const std::set<std::string> KEPT_BOXES = {"spr_bot"};

// The pictures drawn in a boxed sprite's place while the instance keeps
// that sprite, and so its mask and box.
const std::map<std::string, std::string> DRAWN_IN_PLACE = {
    {"spr_torch_accent", "spr_torch"},
    {"spr_torch_unlit", "spr_torch"},
};

// Margins: every frame's cover (its pixels of any alpha) lies inside the box
// grown by 1 px, the lit ring a highlighted frame puts round its thing; the
// frames' cover together reaches each side of the box (as far as the frame
// goes) within 1 px, what a shape sampled at pixel centres may leave of its
// box's last row.
constexpr int32_t kRing = 1;
constexpr int32_t kReach = 1;

struct Box {
    int32_t left, top, right, bottom;
};

Box Of(const SpriteDef& s) { return {s.bbox[0], s.bbox[1], s.bbox[2], s.bbox[3]}; }

std::string Text(const Box& b) {
    std::ostringstream out;
    out << b.left << "," << b.top << " to " << b.right << "," << b.bottom;
    return out.str();
}

// Where a frame's cover runs past the box (grown by the ring).
std::string Outside(const Cover& c, const Box& b) {
    std::ostringstream why;
    if (c.left < b.left - kRing) why << " left to " << c.left;
    if (c.top < b.top - kRing) why << " up to " << c.top;
    if (c.right > b.right + kRing) why << " right to " << c.right;
    if (c.bottom > b.bottom + kRing) why << " down to " << c.bottom;
    return why.str();
}

}  // namespace boxed

class BoxedPictures : public ContentTree {};

// Every sprite with a stated box and a precise mask: the catalogue's boxes
// (what the design states) against the content's precise sprites, each
// precise sprite either stated or one whose box is its stepped figure's.
TEST_F(BoxedPictures, PicturesLieWithinAndFillTheBoxTheyCollideBy) {
    std::set<std::string> stated;
    for (const auto& row : ReadTabTable((std::filesystem::path(CONTENT_TREE) / "catalogue" / "sprites.tsv").string())) {
        if (!row.at("bbox").empty()) stated.insert(row.at("name"));
    }
    std::vector<const SpriteDef*> members;
    for (const SpriteDef& s : content_->sprites) {
        if (!s.precise || s.masks == MaskMode::None) continue;
        if (stated.count(s.name)) {
            members.push_back(&s);
        } else {
            EXPECT_TRUE(boxed::KEPT_BOXES.count(s.name)) << s.name << " has a precise mask and no stated box";
        }
    }
    EXPECT_EQ(members.size(), 22u)
        << "the blocks and wedges, the pointer's probe, the blasts, the grenade, the torch, the sniper emplacement";

    std::set<std::string> failed;
    for (const SpriteDef* s : members) {
        ASSERT_EQ(s->bboxMode, 2) << s->name << " has no box of its own";
        const boxed::Box box = boxed::Of(*s);
        // The box as far as the frame goes (the pointer's probe reaches past its frame).
        const boxed::Box seen{std::max(0, box.left), std::max(0, box.top), std::min(s->width - 1, box.right),
                              std::min(s->height - 1, box.bottom)};
        std::ostringstream why;
        Cover all;
        all.left = s->width, all.top = s->height;
        const std::vector<Image> frames = Frames(*s);
        for (size_t f = 0; f < frames.size(); f++) {
            const Cover c = Measure(frames[f]);
            if (c.pixels == 0) continue;
            const std::string out = boxed::Outside(c, box);
            if (!out.empty()) why << "; frame " << f << " runs past the box" << out;
            all.left = std::min(all.left, c.left), all.top = std::min(all.top, c.top);
            all.right = std::max(all.right, c.right), all.bottom = std::max(all.bottom, c.bottom);
        }
        if (all.left > seen.left + boxed::kReach || all.top > seen.top + boxed::kReach ||
            all.right < seen.right - boxed::kReach || all.bottom < seen.bottom - boxed::kReach) {
            why << "; its frames cover " << ::Text(all) << " of the box " << boxed::Text(box);
        }
        if (!why.str().empty()) {
            failed.insert(s->name);
            ADD_FAILURE() << s->name << " (box " << boxed::Text(box) << ")" << why.str();
        }
    }

    for (const auto& [drawn, owner] : boxed::DRAWN_IN_PLACE) {
        const SpriteDef &picture = Sprite(drawn), &boxedSprite = Sprite(owner);
        ASSERT_EQ(picture.width, boxedSprite.width) << drawn;
        ASSERT_EQ(picture.height, boxedSprite.height) << drawn;
        ASSERT_EQ(picture.originX, boxedSprite.originX) << drawn;
        ASSERT_EQ(picture.originY, boxedSprite.originY) << drawn;
        const std::vector<Image> frames = Frames(picture);
        for (size_t f = 0; f < frames.size(); f++) {
            const std::string out = boxed::Outside(Measure(frames[f]), boxed::Of(boxedSprite));
            if (out.empty()) continue;
            failed.insert(drawn);
            ADD_FAILURE() << drawn << " frame " << f << ", drawn in the place of " << owner << ", runs past its box "
                          << boxed::Text(boxed::Of(boxedSprite)) << out;
        }
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " pictures are not the box they collide by";
}

}  // namespace
