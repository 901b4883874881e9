// The frames the game's code selects, as the content tree draws them. The
// code shows a sprite's frames in one of two ways. It sets or draws a frame
// by its number (a gun's firing frame, a button's highlight, a bar's fill,
// a frame counted off a clock): the sprite then has that frame and shows
// in it what the code selects it for. Or it plays the sprite at a speed and
// leaves the frame alone: its frames then read as the animation they make,
// one after another, with nothing that jumps or blinks. The arms' pictures
// are found from the code's own tables (the enemy arms' pictures by weapon
// word and holder, the gol sniper's, the player's by the item in hand) and
// every arm picture of the content is held to one of them; the other
// frames the code selects are the table below, read from the code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/content/ContentTree.h"
#include "tests/content/Cover.h"
#include "tests/content/GunFrames.h"
#include "tests/content/Light.h"

namespace {

// A source of the game's code, whole.
std::string GameSource(const std::string& path) {
    std::ifstream in(std::string(GAME_SOURCES) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << path;
    return text.str();
}

// The groups of every match of `pattern` in `text`.
std::vector<std::vector<std::string>> Matches(const std::string& text, const std::string& pattern) {
    std::vector<std::vector<std::string>> out;
    const std::regex rx(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), rx); it != std::sregex_iterator(); ++it) {
        std::vector<std::string> groups;
        for (size_t k = 1; k < it->size(); k++) groups.push_back((*it)[k].str());
        out.push_back(groups);
    }
    return out;
}

// How much of a picture changes from one frame to the next: the share of
// the pixels drawn in either frame that only one of them draws.
double Changed(const Image& a, const Image& b) {
    int64_t either = 0, one = 0;
    for (int32_t y = 0; y < a.height; y++) {
        for (int32_t x = 0; x < a.width; x++) {
            const bool p = a.Alpha(x, y) > 0, q = b.Alpha(x, y) > 0;
            either += p || q;
            one += p != q;
        }
    }
    return either ? double(one) / either : 0;
}

// The arm pictures the code shows, by how it shows them.
struct ArmPictures {
    std::set<std::string> firing;            // a gun whose frame the arm sets: 1 firing, 0 at rest
    std::map<std::string, double> played;    // frame left alone, played at this speed while held
    std::map<std::string, int32_t> counted;  // frames selected by number up to this one
    std::set<std::string> otherwise;         // at rest, played through once (a stroke, a throw), or shown by no code
};

// The enemy arm objects (their step is the gol or the roach arm script, or
// the gol sniper's own): the picture each is made with stands until the
// step picks another, and stays while the holder has no picture for its
// weapon word.
const char* const ENEMY_ARMS[] = {"gol_arm",          "nadegol_arm",        "exgol_arm",      "wraith_arm",
                                  "mwraith_arm",      "rwraith_arm",        "cwraith_arm",    "dwraith_arm",
                                  "sgol_arm",         "roach_arm",          "sroach_arm",     "nroach_arm",
                                  "froach_arm",       "shawroach_arm",      "aroach_arm_big", "aroach_arm_small",
                                  "bffroach_arm_big", "bffroach_arm_small", "roach2_arm",     "froach2_arm"};

class ShownFrames : public ContentTree {
protected:
    // The arms' pictures as the game's code shows them.
    static ArmPictures Arms() {
        ArmPictures arms;
        // The enemy arms' table (weapon word, holder, picture): a firearm
        // word's picture shows frame 1 while `shooting` runs and 0 at rest;
        // "none" only sets the picture, played at the arm's speed (1, as
        // every instance starts; no enemy arm sets another).
        const std::string aim = GameSource("enemyarm/ArmAim.cpp");
        std::set<std::string> firearms;
        for (const auto& list : Matches(aim, R"#(Firearms\[\]\s*=\s*\{([^}]*)\})#")) {
            for (const auto& word : Matches(list[0], "\"(\\w+)\"")) firearms.insert(word[0]);
        }
        EXPECT_EQ(firearms.size(), 11u) << "the enemy arms' firearm words";
        const auto rows = Matches(aim, R"#(\{"(\w+)",\s*&\w+,\s*&(spr_\w+)\})#");
        EXPECT_GT(rows.size(), 60u) << "the enemy arms' picture table";
        for (const auto& row : rows) {
            if (firearms.count(row[0])) arms.firing.insert(row[1]);
            if (row[0] == "none") arms.played[row[1]] = 1;
        }
        // The grenadier gol's charge pictures, played at one frame a step.
        for (const auto& name : Matches(aim, R"#(\b(spr_arm_nadegol_charge\w*))#")) arms.played[name[0]] = 1;
        // The gol sniper's weapons, frame 1 while firing; unarmed, only the
        // picture.
        const std::string sniper = GameSource("enemy/Gol_SniperArm.cpp");
        for (const auto& row : Matches(sniper, R"#(word == "\w+"\) sprite = &(spr_\w+);)#")) arms.firing.insert(row[0]);
        for (const auto& row : Matches(sniper, R"#(word == "none"\) \{\s*self\[sprite_index\] = (spr_\w+);)#"))
            arms.played[row[0]] = 1;
        // The player's arm, by the frames its rows' rules set.
        const std::string step = GameSource("arm/ArmStep.cpp");
        const std::map<std::string, int32_t> highest = {
            {"Shot", 1},    {"ShotReload", 2}, {"Barrel", 2},
            {"Assault", 2}, {"Rocket", 2},     {"Rifle", 8},  // its stab shows 9 - stab, stab counting down from 6
        };
        const auto items = Matches(step, R"#(\{"\w+",\s*&(spr_\w+),\s*Frames::(\w+)\})#");
        EXPECT_GT(items.size(), 35u) << "the player's arm table";
        for (const auto& row : items) {
            auto h = highest.find(row[1]);
            if (h != highest.end()) {
                arms.counted[row[0]] = h->second;
                if (row[1] != "Shot") arms.firing.insert(row[0]);  // the use frame of a key is no shot
            } else if (row[1] != "Charge" && row[1] != "Torch") {
                arms.otherwise.insert(row[0]);  // at rest, a stroke, or a throw's last frame
            }
        }
        // The charge-up shotgun's pictures at one frame a step, the torch
        // held at its own speed.
        for (const auto& name : Matches(step, R"#(\b(spr_arm_charge\w*))#")) arms.played[name[0]] = 1;
        const auto torches = Matches(step, R"#((spr_arm_torch_idle\w*);\s*self\[image_speed\] = ([\d.]+);)#");
        EXPECT_EQ(torches.size(), 2u) << "the torch held at rest and drawn back";
        for (const auto& row : torches) arms.played[row[0]] = std::stod(row[1]);
        // The swings counted off the arm's `shooting` (26 down to 1):
        // frame `image_number` - `shooting`.
        arms.counted["spr_arm_exgol_swing"] = 25;
        arms.counted["spr_dwraith_arm_cleaver"] = 25;
        // The pictures the enemy arm objects are made with, where the code
        // has them as no gun's.
        for (const char* name : ENEMY_ARMS) {
            const ObjectDef* o = Object(name);
            if (o && !arms.firing.count(o->sprite)) arms.played[o->sprite] = 1;
        }
        // At rest on frame 0: the bare arm, the executioner's axe; played
        // through once from its first frame: the torch's throw; shown by no
        // code: the slashes, and the armoured wraith's tracker (its arm
        // keeps the picture it was made with).
        for (const char* name : {"spr_arm", "spr_arm_exgol_axe", "spr_arm_torch_throw", "spr_arm_knife_slash",
                                 "spr_arm_trowel_slash", "spr_arm_cwraith_tracker"})
            arms.otherwise.insert(name);
        return arms;
    }

    static const ObjectDef* Object(const std::string& name) {
        for (const ObjectDef& o : content_->objects) {
            if (o.name == name) return &o;
        }
        ADD_FAILURE() << "no object " << name;
        return nullptr;
    }
};

// Every arm picture of the content is shown one of the ways the code shows
// them, and only one: a new picture is held to what the code does with it.
TEST_F(ShownFrames, EveryArmPictureIsShownAsTheCodeShowsIt) {
    const ArmPictures arms = Arms();
    std::map<std::string, int32_t> ways;
    for (const auto& name : arms.firing) ways[name]++;
    for (const auto& [name, speed] : arms.played) ways[name]++;
    for (const auto& [name, frame] : arms.counted) {
        if (!arms.firing.count(name)) ways[name]++;
    }
    for (const auto& name : arms.otherwise) ways[name]++;
    for (const auto& [name, n] : ways) {
        EXPECT_TRUE(FindSprite(name)) << name << " is shown by the code but the content has no such sprite";
        EXPECT_EQ(n, 1) << name << " is shown in " << n << " ways";
    }
    size_t pictures = 0;
    for (const SpriteDef* s : Matching(R"#(spr_arm(_\w+)?|spr_\w+_arm(_\w+)?)#")) {
        pictures++;
        EXPECT_TRUE(ways.count(s->name)) << s->name << " is an arm picture that no code shows as this test knows";
    }
    EXPECT_GT(pictures, 100u);
}

// The guns whose frame an arm sets (the enemies' by weapon word and holder,
// the gol sniper's, the player's): frame 1 shows the shot, the gun of frame
// 0 with the flash at its muzzle (GunFrames.h).
TEST_F(ShownFrames, GunsFiringShowTheShot) {
    const ArmPictures arms = Arms();
    EXPECT_GE(arms.firing.size(), 45u);
    std::set<std::string> failed;
    for (const std::string& name : arms.firing) {
        const SpriteDef& s = Sprite(name);
        if (s.frames.size() < 2) {
            failed.insert(name);
            ADD_FAILURE() << name << " has " << s.frames.size() << " frame: its firing frame 1 is its frame at rest";
        } else if (!ShowsTheShot(Frame(s, 0), Frame(s, 1), KeptAsItFires(name))) {
            failed.insert(name);
            const Image rest = Frame(s, 0), firing = Frame(s, 1);
            ADD_FAILURE() << name << ": frame 1 shows no shot: " << FlashPixels(rest, firing)
                          << " pixels of flash ahead of the gun, " << KeptThroughTheKick(rest, firing) << " of its "
                          << Measure(rest).pixels << " pixels kept";
        }
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " of " << arms.firing.size() << " guns show no shot as they fire";
}

// The arm's pictures the code plays at a speed while they are held (the
// unarmed enemies' arms and the pictures their arms are made with, the
// charge-up shotguns' pictures, the torch at rest) read as their
// animation: from each frame to the next, looping round, at most an eighth
// of the pixels drawn change in a step (the share that changes from one
// frame to the next, times the frames the speed moves on in a step: a
// charge flickers by a tenth at most at one frame a step, the torch's
// flame by a fifth at 0.4 frames a step; an arm that swaps two poses every
// step, or a shot whose flash goes out in a frame, changes a sixth of its
// pixels and more in a step). A shot played so (the
// charge-up shotguns' `_shoot`) shows the shot in every frame: each is the
// gun at rest (frame 0 of the picture without `_shoot`) with the flash at
// its muzzle (GunFrames.h).
TEST_F(ShownFrames, PicturesPlayedAtASpeedReadAsTheirAnimation) {
    const ArmPictures arms = Arms();
    EXPECT_GE(arms.played.size(), 30u);
    constexpr double kMostChangedInAStep = 0.125;
    std::set<std::string> failed;
    for (const auto& [name, speed] : arms.played) {
        const SpriteDef& s = Sprite(name);
        const std::vector<Image> frames = Frames(s);
        std::ostringstream why;
        for (size_t k = 0; frames.size() > 1 && k < frames.size(); k++) {
            const double changed = Changed(frames[k], frames[(k + 1) % frames.size()]);
            if (changed * std::min(speed, 1.0) > kMostChangedInAStep)
                why << "; from frame " << k << " to " << (k + 1) % frames.size() << " " << int(100 * changed)
                    << "% of it changes, at " << speed << " frames a step";
        }
        if (name.ends_with("_shoot")) {
            const Image rest = Frame(Sprite(name.substr(0, name.size() - 6)), 0);
            for (size_t k = 0; k < frames.size(); k++) {
                if (!ShowsTheShot(rest, frames[k])) why << "; frame " << k << " shows no shot";
            }
        }
        if (!why.str().empty()) {
            failed.insert(name);
            ADD_FAILURE() << name << why.str();
        }
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " of " << arms.played.size()
                                << " pictures played at a speed jump or blink";
}

// What a frame the code selects by number shows.
enum class Shows {
    Other,  // another picture than frame 0: the state it is selected for
    Lit,    // frame 0 highlighted: the same shape (each side within 2 px), a tenth more light
    Wraps,  // nothing of its own: the sprite's stated frames are fewer, and the frame wraps round to one of them
};

struct Selected {
    const char* sprites;  // the sprites' names, a pattern matched whole
    size_t members;       // how many it names
    int32_t frame;
    Shows shows;
};

// The frames the code selects by number, besides the arms' (a reading of
// the code's image_index assignments and its draw_sprite calls with a
// frame). Where another test holds the state in depth, it is named.
const Selected SELECTED[] = {
    // The pointer over them (the title's buttons, the slots, the message
    // box's buttons and toggles, the pause menu's buttons), or over the
    // guard and the spikes with the magnifying glass in hand: frame 1.
    {"spr_(exit|newprof|loadprof|back_button|controls)", 5, 1, Shows::Lit},
    {"spr_slot[123]", 3, 1, Shows::Lit},
    {"spr_(yes|no|okay|on|off)", 5, 1, Shows::Lit},
    {"spr_swagger_box", 1, 1, Shows::Lit},
    {"spr_(guard|spikes)", 2, 1, Shows::Lit},
    // The things thrown and lying in the world that are no pickups of the
    // droppables' kind (whose highlight WorldArtTest holds): the
    // glowsticks and the torch gone out, highlighted under the pointer.
    {"spr_glowstick(_blue|_purple|_orange)?", 4, 1, Shows::Lit},
    {"spr_torch_unlit", 1, 1, Shows::Lit},
    // The emplacements: the turret's frame 1 is its highlight and the step
    // of a shot, 2 the step after a shot (its barrels hot); the sniper
    // post's frame 1 its highlight, and the step after its shot sets 2,
    // which its two stated frames wrap to 0.
    {"spr_turret", 1, 1, Shows::Lit},
    {"spr_turret", 1, 2, Shows::Other},
    {"spr_sniper_ground", 1, 1, Shows::Lit},
    {"spr_sniper_ground", 1, 2, Shows::Wraps},
    // The chests and the storage box: 1 open, 2 highlighted (and the spent
    // mimic's 1 and 2; WorldArtTest).
    {"spr_(chest|box|fake_boobs)", 3, 2, Shows::Other},
    // The upgrade buttons: 1 lit, 2 locked, 3 locked and lit (WorldArtTest).
    {"swag_(djump|blades|radar|accuracy|sleight|fmj|strong_like_bull|pimp|techno|life_support|ram|bling)", 12, 3,
     Shows::Other},
    // The HUD's bars and boxes: the health bar's fill (0), its overlay (1)
    // and empty bar (2), and its backing drawn with frame 2 of its one
    // stated frame; the bars' fills and backing (frames 0 to 3), the
    // confidence boxes' fill, the weapon card's empty bar, a fresh slot's
    // fill, the clip rows' empty places (StatedFramesTest), the player's
    // lamp spot.
    {"spr_health", 1, 2, Shows::Other},
    {"spr_health_backing", 1, 2, Shows::Wraps},
    {"spr_hp_scaler", 1, 3, Shows::Other},
    {"spr_(conf_box|bigconf_scaler|weapon_scaler|slot_fill)", 4, 1, Shows::Other},
    {"spr_item_(pistol|rifle|tracker)_round|spr_(long|sawedoff|launcher|rail|sniper)_round", 8, 1, Shows::Other},
    {"spr_guy_glow", 1, 1, Shows::Other},
    // The bulbs broken (StatedFramesTest).
    {"spr_lightbulb2?", 2, 1, Shows::Other},
    // The arm piece thrown by a dying gol's arm, frame 3 of its holder's
    // pieces (EnemyArtTest), and the sucker's piece, frame 3. A body blown
    // apart throws frames 0 to 5 of its pieces, one a piece (EnemyArtTest
    // holds each frame a piece), as the scarecrow's limbs are; the armoured
    // hunchback's and the bot's stated frames are fewer (4 and 2), and its
    // six wrap round them. The mushrooms' bits are frames 1 to 4 of their
    // sprite, a breakable block's outline frame 1 of its own.
    {"spr_(gol|sgol|nadegol|exgol)_pieces|spr_sucker_limb", 5, 3, Shows::Other},
    {"spr_(bhunch|hunch|roach|bffroach|cwraith|exgol|raw_bird|sgol|tfish|scarecrow)_pieces|spr_sucker_limb", 11, 5,
     Shows::Other},
    {"spr_(ahunch|bot)_pieces", 2, 5, Shows::Wraps},
    {"spr_mushroom[123]", 3, 4, Shows::Other},
    {"spr_destructable", 1, 1, Shows::Other},
    // The executioner's body follows its arm's swing: frame 24 - the arm's
    // `shooting` (26 down to 1); see below for the two it wraps.
    {"spr_exgol_swing(_helm)?", 2, 23, Shows::Other},
};

// Every frame the code selects by number is drawn, and shows what it is
// selected for (the arms' guns' firing frames are held above): each frame
// from 1 up to the highest the code selects is another picture than frame
// 0, a highlight is frame 0 lit. Where a frame wraps round by design, the
// sprite keeps its stated count.
TEST_F(ShownFrames, EveryFrameTheCodeSelectsIsDrawnAndShowsItsState) {
    const ArmPictures arms = Arms();
    std::vector<Selected> counted;
    for (const auto& [name, frame] : arms.counted) counted.push_back({name.c_str(), 1, frame, Shows::Other});
    std::vector<const Selected*> rows;
    for (const Selected& row : SELECTED) rows.push_back(&row);
    for (const Selected& row : counted) rows.push_back(&row);
    std::set<std::string> failed;
    for (const Selected* row : rows) {
        const std::vector<const SpriteDef*> named = Matching(row->sprites);
        EXPECT_EQ(named.size(), row->members) << row->sprites;
        for (const SpriteDef* s : named) {
            std::ostringstream why;
            const size_t n = s->frames.size();
            if (row->shows == Shows::Wraps) {
                if (n > size_t(row->frame))
                    why << "; frame " << row->frame << " is drawn, but the code means it to wrap";
            } else if (n <= size_t(row->frame)) {
                why << "; the code selects frame " << row->frame << " of its " << n;
            } else {
                const Image rest = Frame(*s, 0), shown = Frame(*s, row->frame);
                // Every frame up to the one selected is another picture than
                // frame 0 (a highlight is selected alone).
                for (int32_t k = row->shows == Shows::Lit ? row->frame : 1; k <= row->frame; k++) {
                    if ((k == row->frame ? shown : Frame(*s, k)).rgba == rest.rgba)
                        why << "; frame " << k << " is frame 0";
                }
                const Cover a = Measure(rest), b = Measure(shown);
                if (row->shows == Shows::Lit &&
                    (std::abs(a.left - b.left) > 2 || std::abs(a.top - b.top) > 2 || std::abs(a.right - b.right) > 2 ||
                     std::abs(a.bottom - b.bottom) > 2 || !(Light(shown) > 1.1 * Light(rest))))
                    why << "; frame " << row->frame << " (" << Text(b) << ") is not frame 0 (" << Text(a) << ") lit";
            }
            if (!why.str().empty()) {
                failed.insert(s->name);
                ADD_FAILURE() << s->name << why.str();
            }
        }
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " sprites lack a frame the code selects or show in it no state";
}

// A frame counted off a clock that wraps round reads where the count shows
// it: the executioner's body shows frame 24 - `shooting` of its swing while
// its arm's swing counts 26 down to 1, so it shows its last two frames
// first too (-2 and -1 wrap to 22 and 23), before the wind-up of frame 0,
// and again after the blow. Those two are the body coming back from the
// blow to the walk's stance: each is at least a fifth nearer the walking
// figure than the blow's last frame (21) is, by the share of pixels that
// differ (Changed), so the swing neither starts with the blow landed nor
// ends on it.
TEST_F(ShownFrames, CountedFramesThatWrapStandBetweenTheWalkAndTheBlow) {
    std::set<std::string> failed;
    for (const char* helm : {"", "_helm"}) {
        const SpriteDef& swing = Sprite(std::string("spr_exgol_swing") + helm);
        const SpriteDef& walk = Sprite(std::string("spr_exgol_walk") + helm);
        ASSERT_EQ(swing.frames.size(), 24u);
        const Image stance = Frame(walk, 0);
        const double blow = Changed(Frame(swing, 21), stance);
        for (int32_t k : {22, 23}) {
            const double back = Changed(Frame(swing, k), stance);
            if (!(back < 0.8 * blow)) {
                failed.insert(swing.name);
                ADD_FAILURE() << swing.name << ": frame " << k << " differs from the walk in " << int(100 * back)
                              << "% of its pixels, the blow (frame 21) in " << int(100 * blow) << "%";
            }
        }
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " counted swings start or end on their blow";
}

}  // namespace
