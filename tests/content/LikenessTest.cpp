// Pictures at the scale and in the place of what they stand for, each
// check over every sprite of its kind:
// - a corpse is as large as the figure it replaces: it starts where the
//   living one stood, as tall, and lies as long as that one stood tall, on
//   the floor its box comes to rest on;
// - the arm's pictures that the game plays at a speed while they are held
//   (the charge pictures, the torch) hold the thing still, and the layout of
//   a gun's frames (at rest, firing, reloading) is left to the guns whose
//   frame the arm sets;
// - the pickups of one family are drawn at one scale, none longer than the
//   player is tall, and what falls until its box stands on a floor lies on
//   it;
// - the headings and plates that the game makes at one point share the
//   origin of their set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/content/ContentTree.h"
#include "tests/content/Cover.h"
#include "tests/content/GunFrames.h"

namespace {

// Sprites of one kind named by a pattern, and how many it holds (0: any
// number but none).
struct SpriteGroup {
    const char *name, *pattern;
    size_t members;
};

class Likeness : public ContentTree {
protected:
    static bool Named(const std::string& name, const std::string& pattern) {
        return std::regex_match(name, std::regex(pattern));
    }
    // The group's sprites, checked to be as many as it says.
    static std::vector<const SpriteDef*> Members(const SpriteGroup& group) {
        std::vector<const SpriteDef*> members = Matching(group.pattern);
        if (group.members) {
            EXPECT_EQ(members.size(), group.members) << group.name;
        }
        EXPECT_FALSE(members.empty()) << group.name;
        return members;
    }
};

// The player's armours, each with its own corpses and walk.
const char* const ARMOURS[] = {"light", "leather", "med", "hev", "gold", "roach", "glow"};

// Corpses: every death animation of an enemy, a boss or the player, with
// the picture of the living figure it takes the place of. The death scripts
// make the corpse at the actor's position, at scale 1, and it falls until
// the bottom of its box stands on a floor; the armoured wraith (cwraith)
// dies its normal death as the rwraith's corpse.
// Margins: the figure's longest side in the first frame and in the frame the
// corpse holds lies within 0.8 to 1.25 times the living figure's (a lying
// body as long as the standing one is tall, a fifth shorter at most, as a
// headless one is; a flier's length is its body's, nose to tail, whatever
// its wings did in the air); the held frame covers 0.6 to 1.6 times the pixels the
// living figure does (the same body, turned over, with its blood); the first
// frame's feet are within 2 px of where the living figure's were, below the
// origin; the held frame lies within 1 px of its box's bottom row.
TEST_F(Likeness, CorpsesAreTheSizeOfTheFigureTheyReplace) {
    struct Owner {
        std::string death, living;
        bool flier = false;
    };
    std::vector<Owner> owners;
    for (const char* roach : {"roach", "roach2", "sroach", "nroach", "shawroach"}) {
        std::string r(roach);
        owners.push_back({"spr_" + r + "_die", "spr_" + r + "_walk"});
        owners.push_back({"spr_" + r + "_die_headless", "spr_" + r + "_walk_headless"});
    }
    for (const char* flier : {"froach", "froach2", "bffroach"}) {
        std::string f(flier);
        owners.push_back({"spr_" + f + "_die", "spr_" + f + "_fly", true});
        owners.push_back({"spr_" + f + "_die_headless", "spr_" + f + "_fly_headless", true});
    }
    owners.push_back({"spr_aroach_die", "spr_aroach_walk"});
    owners.push_back({"spr_aroach_die_headless", "spr_aroach_walk_headless"});
    owners.push_back({"spr_aroach_die_headless_noarmor", "spr_aroach_walk_headless_noarmor"});
    for (const char* kind : {"gol", "sgol", "nadegol", "exgol", "wraith", "cwraith", "mwraith", "rwraith", "dwraith"}) {
        std::string k(kind);
        owners.push_back({"spr_" + k + "_die", "spr_" + k + "_walk"});
        owners.push_back({"spr_" + k + "_headshot", "spr_" + k + "_walk"});
    }
    owners.push_back({"spr_rwraith_die", "spr_cwraith_walk"});
    for (const char* hunch : {"hunch", "ahunch", "bhunch"}) {
        std::string h(hunch);
        owners.push_back({"spr_" + h + "_die", "spr_" + h});
        owners.push_back({"spr_" + h + "_headshot", "spr_" + h});
    }
    owners.push_back({"spr_guy_die", "spr_guy_walkr"});
    owners.push_back({"spr_guy_headshot", "spr_guy_walkr"});
    for (const char* armour : ARMOURS) {
        std::string a(armour);
        owners.push_back({"spr_guy_die_" + a, "spr_guy_walk_" + a});
        owners.push_back({"spr_guy_headshot_" + a, "spr_guy_walk_" + a});
    }

    // Every death animation of the game has its owner here.
    std::set<std::string> listed;
    for (const Owner& o : owners) listed.insert(o.death);
    for (const SpriteDef* s : Matching("spr_.+_(die|headshot)(_.+)?")) {
        EXPECT_TRUE(listed.count(s->name)) << s->name << " is a death with no owner in the table";
    }

    std::set<std::string> failed;
    for (const Owner& o : owners) {
        const SpriteDef &death = Sprite(o.death), &living = Sprite(o.living);
        ASSERT_GE(death.frames.size(), 3u) << o.death;
        ASSERT_FALSE(living.frames.empty()) << o.living;
        const Cover alive = Measure(Frame(living, 0));
        const Cover first = Measure(Frame(death, 0));
        const Cover held = Measure(Frame(death, death.frames.size() - 2));
        ASSERT_GT(alive.pixels, 0) << o.living;
        std::ostringstream why;
        auto within = [&](const char* what, double value, double low, double high) {
            if (value < low || value > high)
                why << "; " << what << " " << value << " (not " << low << " to " << high << ")";
        };
        auto length = [&](const Cover& c) { return double(o.flier ? c.Width() : c.Longest()); };
        within("first frame's length / the living figure's", length(first) / length(alive), 0.8, 1.25);
        within("held frame's length / the living figure's", length(held) / length(alive), 0.8, 1.25);
        within("held frame's pixels / the living figure's", double(held.pixels) / alive.pixels, 0.6, 1.6);
        within("first frame's feet below the origin, against the living figure's",
               double((first.bottom - death.originY) - (alive.bottom - living.originY)), -2, 2);
        within("held frame's lowest row above its box's bottom", double(death.bbox[3] - held.bottom), -1, 1);
        if (!why.str().empty()) {
            failed.insert(o.death);
            ADD_FAILURE() << o.death << " (living " << o.living << " " << Text(alive) << "; first " << Text(first)
                          << "; held " << Text(held) << ")" << why.str();
        }
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " of " << owners.size() << " corpses are not their owner's size";
}

// The layout of a gun's frames: frame 1 is frame 0 (nine in ten of its
// pixels kept) with a flash reaching more than 1 px past its right side, and
// frame 2 the same gun (as many pixels within a fifth) dipped more than 1 px
// below frame 0's bottom.
bool RestFireReload(const Image& rest, const Image& firing, const Image& reloading) {
    const Cover a = Measure(rest), b = Measure(firing), c = Measure(reloading);
    if (a.pixels == 0 || b.right <= a.right + 1 || c.bottom <= a.bottom + 1) return false;
    if (c.pixels < 0.8 * a.pixels || c.pixels > 1.25 * a.pixels) return false;
    return Kept(rest, firing) >= 0.9 * a.pixels;
}

// The arm's pictures. The arm sets the frame of its guns (0 at rest, 1
// firing, 2 reloading) and holds them still; the charge-up shotgun's seven
// pictures (and the grenadier gol's charge pictures) it plays at one frame
// a step, the torch held at rest at 0.4. Over every sprite: a picture with
// a gun's layout of frames is one of the guns whose frame the arm sets. The
// pictures played while held, at rest, charged or firing, keep their thing
// in place: every frame's cover lies within 3 px of frame 0's on each side
// (only the glow, the charge, the flame or the shot's flash changes, and a
// shot's flash burns in every frame), and no frame repeats the one before
// it.
TEST_F(Likeness, ArmPicturesPlayedAtASpeedHoldTheirThingStill) {
    const std::string byFrame =
        "spr_arm_(pistol|sniper|rifle|laser|rail|hsniper|assault|sawedoff|launcher|roach_pistol|long|sub|carbine|gas|"
        "blaster|tracker|hunter|rocket|bow)";
    std::set<std::string> failed;
    std::set<std::string> guns;
    for (const SpriteDef& s : content_->sprites) {
        if (s.frames.size() < 3 || !RestFireReload(Frame(s, 0), Frame(s, 1), Frame(s, 2))) continue;
        if (Named(s.name, byFrame)) {
            guns.insert(s.name);
        } else {
            failed.insert(s.name);
            ADD_FAILURE() << s.name << " shows a gun at rest, firing and reloading, but the game plays its frames";
        }
    }
    EXPECT_GE(guns.size(), 15u) << "the guns whose frame the arm sets show their layout";

    const std::vector<const SpriteDef*> held =
        Matching("spr_arm_(nadegol_)?charge(_1|_2|_3|_4|_shoot|_reload)?|spr_arm_torch_idle(_back)?");
    EXPECT_EQ(held.size(), 15u);
    constexpr int32_t kSlack = 3;
    for (const SpriteDef* s : held) {
        const std::vector<Image> frames = Frames(*s);
        const Cover base = Measure(frames[0]);
        std::ostringstream why;
        for (size_t k = 0; k < frames.size(); k++) {
            const Cover c = Measure(frames[k]);
            if (std::abs(c.left - base.left) > kSlack || std::abs(c.top - base.top) > kSlack ||
                std::abs(c.right - base.right) > kSlack || std::abs(c.bottom - base.bottom) > kSlack) {
                why << "; frame " << k << " covers " << Text(c) << " where frame 0 covers " << Text(base);
            }
            if (k > 0 && frames[k].rgba == frames[k - 1].rgba) why << "; frame " << k << " repeats the one before";
        }
        if (!why.str().empty()) {
            failed.insert(s->name);
            ADD_FAILURE() << s->name << why.str();
        }
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " arm pictures flash or jump as the game plays them";
}

// The pickups lying in the world, family by family: each family's thing is
// drawn at one scale (the longest side of every member's picture within 0.4
// to 2.5 times the family's middle one: a pistol is shorter than a rifle,
// not a fifth of it) and none is longer than 1.1 times the player's height.
// A grenade lying in the world is the grenade thrown; the torch is measured
// without the glow about its flame, drawn at less than half alpha.
TEST_F(Likeness, PickupsAreAtTheScaleOfTheirFamilyAndThePlayer) {
    const SpriteGroup families[] = {
        {"guns",
         "spr_(pistol|sniper|rifle|laser|rail|hsniper|assault|sawedoff|launcher|roach_pistol|long|sub|carbine|gas|"
         "blaster|tracker|hunter|rocket|bow|charge)_ground",
         20},
        {"blades", "spr_(axe|knife)|spr_(cleaver|katana|pick|trowel)_ground", 6},
        {"ammunition", "spr_ammo(_rifle|_sniper|_launcher|_bow|_gas)?|sprite_ammo_buckshot", 7},
        {"grenades", "spr_nade_(ground|tossable)|spr_sticky_nade", 3},
        {"light sources", "spr_glowstick(_blue|_purple|_orange)?|spr_lantern|spr_torch", 6},
        {"keys", "spr_key(_low|_haven)?_ground", 3},
    };
    const int32_t player = Measure(Frame(Sprite("spr_guy_walkr"), 0)).Height();
    ASSERT_GT(player, 40);
    std::set<std::string> failed;
    for (const auto& f : families) {
        std::vector<const SpriteDef*> members = Members(f);
        std::vector<int32_t> lengths;
        for (const SpriteDef* s : members) lengths.push_back(Measure(Frame(*s, 0), 128).Longest());
        std::vector<int32_t> sorted = lengths;
        std::sort(sorted.begin(), sorted.end());
        const double middle = sorted.empty() ? 0 : sorted[sorted.size() / 2];
        for (size_t k = 0; k < members.size(); k++) {
            const double length = lengths[k];
            if (length < 0.4 * middle || length > 2.5 * middle || length > 1.1 * player) {
                failed.insert(members[k]->name);
                ADD_FAILURE() << members[k]->name << " is " << length << " px long: the " << f.name << " are about "
                              << middle << ", the player " << player << " tall";
            }
        }
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " pickups are out of scale";
}

// What falls until the bottom of its box stands on a floor lies on that
// floor: the things lying in the world (weapons, blades and their broken
// pieces, ammunition, vials, keys, lights, armour, broken helmets, the
// opened locks, the journal and the memory, the box and the fountains,
// the life support, the grenades, the loot and the torch standing on its
// haft's end). Frame 0's lowest solid row (alpha above half) is the box's
// bottom row, within 1 px. Apart: the helmets that are worn as well (one
// picture for the helmet on the head and lying, and their stated boxes reach
// down past a head-sized helmet), the locks on their doors, the panels on
// their walls and the bolt (drawn along its flight through its origin).
TEST_F(Likeness, ThingsLyingOnAFloorRestOnIt) {
    const std::vector<const SpriteDef*> lying = Matching(
        "spr_(pistol|sniper|rifle|laser|rail|hsniper|assault|sawedoff|launcher|roach_pistol|long|sub|carbine|gas|"
        "blaster|tracker|hunter|rocket|bow|charge|nade|cleaver|katana|pick|trowel)_ground|spr_(axe|knife)|"
        "spr_(axe|cleaver|katana|knife)_broken|spr_ammo(_rifle|_sniper|_launcher|_bow|_gas)?|sprite_ammo_buckshot|"
        "spr_health_(green|red)|spr_key(_low|_haven)?_ground|spr_glowstick(_blue|_purple|_orange)?|spr_lantern|"
        "spr_armor_(light|leather|med|hev|gold|roach|glow)|spr_\\w+_helm_broken|spr_lock(_low|_haven)?_open|"
        "spr_(journal|memory|box|save_fountain|health_fountain|life_support|nade_tossable|sticky_nade)|"
        "spr_loot_(small|large)|spr_torch");
    EXPECT_EQ(lying.size(), 78u);
    std::set<std::string> failed;
    for (const SpriteDef* s : lying) {
        ASSERT_EQ(s->bboxMode, 2) << s->name << " has no box of its own";
        const Cover c = Measure(Frame(*s, 0), 128);
        if (std::abs(c.bottom - s->bbox[3]) > 1) {
            failed.insert(s->name);
            ADD_FAILURE() << s->name << ": its picture ends on row " << c.bottom << ", its box on row " << s->bbox[3]
                          << (c.bottom < s->bbox[3] ? " (it hangs over the floor)" : " (it sinks into the floor)");
        }
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " things do not rest on the floor they lie on";
}

// The headings and plates the game makes at one point share the origin of
// their set, each at its middle (within half a pixel of the centre, as an
// odd size allows): the page titles (the upgrade page's four and the pause
// menu's), the upgrade page's buttons, the medals over a kill, the unlock
// banners, the title screen's buttons and slots, the cards and slides.
TEST_F(Likeness, HeadingsAndPlatesShareTheOriginOfTheirSet) {
    const SpriteGroup sets[] = {
        {"page titles", "spr_(ninja|gun|gear|classified)_swagger|spr_menu_title", 5},
        {"upgrade buttons", "swag_.+|spr_swagger_box", 13},
        {"medals", "spr_(backstab|headshot|boom)", 3},
        {"unlock banners", "spr_swagger_(unlocked|up)", 2},
        {"title buttons", "spr_(exit|newprof|loadprof|controls|back_button|slot1|slot2|slot3|slot_clear)", 9},
        {"cards and slides", "cue_.+", 0},
    };
    std::set<std::string> failed;
    for (const auto& set : sets) {
        std::vector<const SpriteDef*> members = Members(set);
        for (const SpriteDef* s : members) {
            if (std::abs(2 * s->originX - s->width) > 1 || std::abs(2 * s->originY - s->height) > 1) {
                failed.insert(s->name);
                ADD_FAILURE() << s->name << " (" << s->width << " x " << s->height << ") has its origin at "
                              << s->originX << "," << s->originY << ": the " << set.name
                              << " have theirs at the middle";
            }
        }
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " headings and plates stand off their set's point";
}

}  // namespace
