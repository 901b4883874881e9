// One thing for one word: every item word's pictures show the one thing
// the word names, drawn alike. An item is the same thing wherever the game
// shows it: its icon (the inventory's, which the item and weapon cards and
// the item panel show too), the thing lying in the world (the object of
// that word), the thing in the hand (the arm's picture of that word, at
// rest) and, for a body armour, the armour worn (what the player's walk in
// it shows over the plain walk). The icon is the thing drawn large; each
// other picture is drawn in its colours: nearly all of its pixels (the dark
// rims, lines and outline left out, which every drawing has) are of colours
// the icon has. A drinking glass in the hand of the magnifying glass, a crate
// of brass rounds for gas canisters, a vest whose pauldrons the suit worn
// and the icon have not, each fail. The words are the inventory's icon
// table in the HUD's code.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/content/ContentTree.h"
#include "tests/content/Solid.h"

namespace {
namespace one_thing {

// How much of a picture's own colours its icon must have.
constexpr double kSameColours = 0.85;
// A pixel counts with its colour where its brightest channel reaches this:
// darker ones are rims, lines where parts overlap and the outline.
constexpr uint8_t kLit = 96;

// The solid pixels of a frame by their place from the origin, and their
// colours.
using Pixels = solid::Pixels;

bool Lit(uint32_t colour) {
    return std::max({colour & 0xff, colour >> 8 & 0xff, colour >> 16 & 0xff}) >= kLit;
}

// The share of the picture's lit pixels whose colour the icon has.
double InTheIconsColours(const Pixels& picture, const Pixels& icon) {
    std::set<uint32_t> colours;
    for (const auto& [p, c] : icon) colours.insert(c);
    size_t lit = 0, found = 0;
    for (const auto& [p, c] : picture) {
        if (!Lit(c)) continue;
        lit++;
        found += colours.count(c);
    }
    return lit ? double(found) / double(lit) : 0.0;
}

// The inventory's icon table: each item word and its icon sprite.
std::vector<std::pair<std::string, std::string>> IconTable() {
    std::ifstream in(std::filesystem::path(GAME_SOURCES) / "hud" / "Hud_DrawSlots.cpp");
    EXPECT_TRUE(in) << "the HUD's icon table is missing";
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    const std::regex row("\\{\"(\\w+)\", &(spr_\\w+), Amount::");
    std::vector<std::pair<std::string, std::string>> out;
    for (auto m = std::sregex_iterator(source.begin(), source.end(), row); m != std::sregex_iterator(); ++m) {
        out.push_back({(*m)[1], (*m)[2]});
    }
    return out;
}

}  // namespace one_thing

class OneThing : public ContentTree {
protected:
    static one_thing::Pixels Pictured(const SpriteDef& s) {
        return solid::Of(Frame(s, 0), s.originX, s.originY);
    }

    // What the hand holds in an arm's picture: what differs from the bare
    // forearm's picture by the pivot, less the forearm's own colours.
    static one_thing::Pixels InTheHand(const SpriteDef& s) {
        const SpriteDef& bare = Sprite("spr_arm");
        const one_thing::Pixels arm = Pictured(bare);
        std::set<uint32_t> forearm;
        for (const auto& [p, c] : arm) forearm.insert(c);
        one_thing::Pixels out;
        for (const auto& [p, c] : Pictured(s)) {
            const auto a = arm.find(p);
            if ((a == arm.end() || a->second != c) && !forearm.count(c)) out[p] = c;
        }
        return out;
    }

    // The armour worn: what the walk in it shows where the plain walk shows
    // otherwise.
    static one_thing::Pixels Worn(const std::string& kind) {
        const one_thing::Pixels plain = Pictured(Sprite("spr_guy_walkr"));
        one_thing::Pixels out;
        for (const auto& [p, c] : Pictured(Sprite("spr_guy_walk_" + kind))) {
            const auto q = plain.find(p);
            if (q == plain.end() || q->second != c) out[p] = c;
        }
        return out;
    }

    // The objects that lie in the world as things to take, by name.
    static std::map<std::string, const ObjectDef*> Lying() {
        std::map<std::string, const ObjectDef*> byName;
        for (const ObjectDef& o : content_->objects) byName[o.name] = &o;
        std::map<std::string, const ObjectDef*> out;
        for (const ObjectDef& o : content_->objects) {
            std::set<std::string> seen;
            for (const ObjectDef* a = &o; a && seen.insert(a->name).second;
                 a = byName.count(a->parent) ? byName[a->parent] : nullptr) {
                if (a->name == "droppable_generic" || a->name == "tossable_generic" || a->name == "turret") {
                    if (!o.sprite.empty()) out[o.name] = &o;
                    break;
                }
            }
        }
        return out;
    }
};

TEST_F(OneThing, EveryWordsPicturesShowTheOneThingItsIconShows) {
    const auto table = one_thing::IconTable();
    ASSERT_GE(table.size(), 60u) << "the HUD's icon table was not read";
    const auto lying = Lying();
    std::set<std::string> failed;
    size_t compared = 0;
    for (const auto& [word, iconName] : table) {
        const SpriteDef* icon = FindSprite(iconName);
        ASSERT_TRUE(icon) << word << ": no icon " << iconName;
        const one_thing::Pixels iconPixels = Pictured(*icon);
        std::vector<std::pair<std::string, one_thing::Pixels>> pictures;
        const auto l = lying.find(word);
        if (l != lying.end() && l->second->sprite != iconName) {
            pictures.push_back({"lying in the world as " + l->second->sprite, Pictured(Sprite(l->second->sprite))});
        }
        for (const std::string& arm : {"spr_arm_" + word, "spr_arm_" + word + "_swing", "spr_arm_" + word + "_stab"}) {
            if (const SpriteDef* s = FindSprite(arm)) {
                pictures.push_back({"in the hand as " + arm, InTheHand(*s)});
                break;
            }
        }
        if (word.rfind("armor_", 0) == 0) pictures.push_back({"worn", Worn(word.substr(6))});
        for (const auto& [how, pixels] : pictures) {
            compared++;
            const double share = one_thing::InTheIconsColours(pixels, iconPixels);
            if (share >= one_thing::kSameColours) continue;
            failed.insert(word);
            ADD_FAILURE() << "\"" << word << "\" " << how << ": " << int(share * 100 + 0.5)
                          << "% of its pixels are of its icon's (" << iconName << ") colours";
        }
    }
    EXPECT_GE(compared, 70u) << "pictures compared with their icons";
    EXPECT_TRUE(failed.empty()) << failed.size() << " words show another thing than their icon somewhere";
}

}  // namespace
