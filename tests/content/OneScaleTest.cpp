// A thing and what it turns into, at one scale. Where the game changes a
// thing into another form of itself, the two pictures show one thing at one
// size: in the world, where an instance changes into its other object (a
// helmet worn out into its wreck, a lock opened, the circuit panel given its
// unit, a glowstick turned orange, the bot generator gone dead) or has its
// sprite swapped (the generator waking, the mimic biting and spitting, the
// torch accented under the pointer and put out in water); where a blade
// worn out in the hand is left as its broken copy; and where the hand lets a
// thing go as itself, the thing thrown (the torch, the glowsticks, the
// grenade) or put out (the torch) appearing where the hand held it; and
// every thing the player holds that lies in the world as well (the guns,
// the blades, the keys, the access unit, the lantern, the vials, the
// grenade), drawn lying there at the size it has in his hand, and every body
// armour lying there at the size it has worn. (The mimic's
// swallow is two figures, the chest and the player going into it: the
// world's test holds it.)
//
// The measure: a thing's size is the diagonal of its picture's cover (the
// pixels of alpha at least half, so the glows about it are left out), which
// a tilt changes little; in the hand, the thing is what the arm's picture
// shows where the bare forearm's picture (spr_arm, by the pivot) is not,
// less the forearm where a stroke holds it turned (the sleeve's and the
// hand's colours, and the outline round them alone), in the frame where the
// hand holds it at rest. A form is at its other form's
// scale within 0.8 to 1.25 times its size (a quarter larger at most; the
// wreck's halves lying apart, the open shackle and the tilt of the thing in
// the hand lie within it). Where the change takes a part away or adds one
// (the torch's flame, the accent's lit ring), the smaller picture lies on
// the larger one, nine in ten of its pixels on the larger's, and holds at
// least half as many pixels: the same thing in the same place, only the part
// changed. What the game draws in place of a thing while the pointer is on
// it (the save fountain's and the life support's second sprite) is the thing
// lit up: nine in ten of the thing's pixels lie on it, and it holds no fewer
// pixels than the thing. In the hand the forearm hides some of a thing (a gun's stock
// lies under it): the thing in the hand is at the lying one's size, or else
// drawn as it lies, the same drawing at the same scale: laid on the lying
// thing where it fits best, nine in ten of its pixels on the lying one's,
// colour for colour, and at least half as many. A change made in place
// draws the new form where the old one was: their covers, by the origin and
// grown by 2 px, meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/content/ContentTree.h"
#include "tests/content/Cover.h"
#include "tests/content/Solid.h"

namespace {
namespace one_scale {

constexpr double kLeast = 0.8, kMost = 1.25;
constexpr double kOnTheWhole = 0.9, kPartShare = 0.5;
constexpr int32_t kMeet = 2;

// A picture of a thing: a sprite's frame (kRest: its last, the hand at
// rest), with the bare forearm taken away for a thing in the hand, and for a
// thing worn what the picture it is worn over (`over`, the same frame)
// shows as well.
constexpr int32_t kRest = -1;
struct Form {
    Form(std::string sprite, int32_t frame = 0, bool inHand = false, std::string over = "")
        : sprite(std::move(sprite)), frame(frame), inHand(inHand), over(std::move(over)) {}
    std::string sprite;
    int32_t frame = 0;
    bool inHand = false;
    std::string over;
};

// Held: in the hand against lying in the world.
// Lit: the thing under the pointer, drawn in place of it with its light.
enum class Change { Resized, Part, Held, Lit };

struct Turn {
    std::string what;
    Form from, to;
    Change change = Change::Resized;
    bool inPlace = true;
};

// The pixels of alpha at least half, by their place from the origin, and
// their colours with their alpha.
using Point = std::pair<int32_t, int32_t>;
using Pixels = solid::Pixels;

Cover CoverOf(const Pixels& pixels) {
    Cover c;
    if (pixels.empty()) return c;
    c.left = c.top = INT32_MAX;
    c.right = c.bottom = INT32_MIN;
    for (const auto& [point, colour] : pixels) {
        const auto& [x, y] = point;
        c.left = std::min(c.left, x), c.right = std::max(c.right, x);
        c.top = std::min(c.top, y), c.bottom = std::max(c.bottom, y);
    }
    c.pixels = int64_t(pixels.size());
    return c;
}

double Diagonal(const Cover& c) { return std::hypot(double(c.Width()), double(c.Height())); }

// How many of the part's pixels lie on the whole's, colour for colour,
// where the part is laid on the whole at its best place.
size_t OnTheWholeAtBest(const Pixels& part, const Pixels& whole) {
    const Cover cp = CoverOf(part), cw = CoverOf(whole);
    std::vector<uint32_t> grid(size_t(cw.Width()) * size_t(cw.Height()), 0);
    for (const auto& [p, colour] : whole) grid[size_t(p.second - cw.top) * cw.Width() + (p.first - cw.left)] = colour;
    size_t best = 0;
    for (int32_t dy = cw.top - cp.bottom; dy <= cw.bottom - cp.top; dy++) {
        for (int32_t dx = cw.left - cp.right; dx <= cw.right - cp.left; dx++) {
            size_t on = 0;
            for (const auto& [p, colour] : part) {
                const int32_t x = p.first + dx - cw.left, y = p.second + dy - cw.top;
                on +=
                    x >= 0 && y >= 0 && x < cw.Width() && y < cw.Height() && grid[size_t(y) * cw.Width() + x] == colour;
            }
            best = std::max(best, on);
        }
    }
    return best;
}

bool Meet(const Cover& a, const Cover& b) {
    return a.left <= b.right + kMeet && b.left <= a.right + kMeet && a.top <= b.bottom + kMeet &&
           b.top <= a.bottom + kMeet;
}

std::string Named(const Form& f) {
    std::ostringstream out;
    out << f.sprite << (f.frame == kRest ? " at rest" : " frame " + std::to_string(f.frame))
        << (f.inHand ? " (in the hand)" : "") << (f.over.empty() ? "" : " (worn)");
    return out.str();
}

// The things in the world whose form the game changes in place, as sprite
// pairs, and those lying in the world that a blade in the hand breaks into.
std::vector<Turn> WorldTurns() {
    std::vector<Turn> turns;
    for (const char* helmet : {"gold", "mine", "cwraith", "rwraith", "aroach", "exgol", "sgol", "mwraith", "wraith"}) {
        const std::string h = std::string("spr_") + helmet + "_helm";
        turns.push_back({"a helmet worn out into its wreck", {h}, {h + "_broken"}});
    }
    for (const char* lock : {"spr_lock", "spr_lock_low", "spr_lock_haven"}) {
        turns.push_back({"a lock opened", {lock}, {std::string(lock) + "_open"}});
    }
    turns.push_back({"the circuit panel given its access unit", {"spr_memslot"}, {"spr_memslot_full"}});
    turns.push_back({"a glowstick turned orange", {"spr_glowstick"}, {"spr_glowstick_orange"}});
    turns.push_back({"the bot generator waking", {"spr_bot_gen_idle"}, {"spr_bot_gen"}});
    turns.push_back({"the bot generator gone dead", {"spr_bot_gen"}, {"spr_bot_gen_dead"}});
    turns.push_back({"the mimic biting", {"spr_chest"}, {"spr_chest_chew"}});
    turns.push_back({"the mimic spitting", {"spr_chest"}, {"spr_fake_boobs"}});
    for (const auto& [blade, lying] :
         std::vector<std::pair<std::string, std::string>>{{"axe", "spr_axe"},
                                                          {"knife", "spr_knife"},
                                                          {"cleaver", "spr_cleaver_ground"},
                                                          {"katana", "spr_katana_ground"}}) {
        turns.push_back(
            {"a blade worn out, left broken", {lying}, {"spr_" + blade + "_broken"}, Change::Resized, false});
    }
    turns.push_back({"the torch put out", {"spr_torch"}, {"spr_torch_unlit"}, Change::Part});
    // The pictures drawn in place of a thing while the pointer is on it
    // (the droppable_dynamic's and the torch-likes' sprite2): the thing
    // highlighted, in every frame (the torch's accent is held below).
    for (int32_t k = 0; k < 29; k++) {
        turns.push_back({"the save fountain pointed at",
                         {"spr_save_fountain", k},
                         {"spr_save_fountain_highlight", k},
                         Change::Lit});
    }
    for (int32_t k = 0; k < 24; k++) {
        turns.push_back(
            {"the life support pointed at", {"spr_life_support"}, {"spr_life_support_glow", k}, Change::Lit});
    }
    turns.push_back({"the put-out torch accented", {"spr_torch_unlit"}, {"spr_torch_unlit", 1}, Change::Part});
    return turns;
}

// What the player holds that lies in the world as well, in his hand as he
// holds it at rest (a gun at rest, a blade in its stroke's resting pose, a
// key or the access unit not yet used, the grenade not being thrown)
// against the thing lying where it fell. The glowsticks and the torch are
// among the things thrown.
std::vector<Turn> HeldTurns() {
    std::vector<Turn> turns;
    const char* const guns[] = {"pistol",   "sniper",   "rifle",        "laser",  "rail",   "hsniper", "assault",
                                "sawedoff", "launcher", "roach_pistol", "long",   "sub",    "carbine", "charge",
                                "gas",      "blaster",  "tracker",      "hunter", "rocket", "bow"};
    for (const std::string gun : guns) {
        turns.push_back({"a gun lying in the world, and in the hand",
                         {"spr_arm_" + gun, 0, true},
                         {"spr_" + gun + "_ground"},
                         Change::Held,
                         false});
    }
    const std::pair<const char*, const char*> others[] = {
        {"spr_arm_knife_stab", "spr_knife"},
        {"spr_arm_knife_slash", "spr_knife"},
        {"spr_arm_trowel_stab", "spr_trowel_ground"},
        {"spr_arm_trowel_slash", "spr_trowel_ground"},
        {"spr_arm_axe_swing", "spr_axe"},
        {"spr_arm_pick_swing", "spr_pick_ground"},
        {"spr_arm_cleaver_swing", "spr_cleaver_ground"},
        {"spr_arm_katana_swing", "spr_katana_ground"},
        {"spr_arm_key", "spr_key_ground"},
        {"spr_arm_key_low", "spr_key_low_ground"},
        {"spr_arm_key_haven", "spr_key_haven_ground"},
        {"spr_arm_memory", "spr_memory"},
        {"spr_arm_lantern", "spr_lantern"},
        {"spr_arm_health_green", "spr_health_green"},
        {"spr_arm_health_red", "spr_health_red"},
    };
    for (const auto& [arm, lying] : others) {
        turns.push_back({"a thing lying in the world, and in the hand", {arm, 0, true}, {lying}, Change::Held, false});
    }
    // What the player wears lying in the world: the body armour against what
    // the walk in it shows over the plain walk (the helmets lie and are worn
    // as one picture).
    for (const char* armour : {"light", "leather", "med", "hev", "gold", "roach", "glow"}) {
        turns.push_back({"a body armour lying in the world, and worn",
                         {std::string("spr_guy_walk_") + armour, 0, false, "spr_guy_walkr"},
                         {std::string("spr_armor_") + armour},
                         Change::Resized,
                         false});
    }
    turns.push_back({"the grenade lying in the world, and in the hand",
                     {"spr_arm_nade", kRest, true},
                     {"spr_nade_ground"},
                     Change::Held,
                     false});
    return turns;
}

// The arm's pictures of a thing in the hand that stand apart from its rows:
// the same thing held at rest in another picture.
const std::set<std::string> kHeldApart = {
    // The charge-up gun charging, firing and reloading: at rest in the hand
    // it is spr_arm_charge.
    "spr_arm_charge_1", "spr_arm_charge_2",     "spr_arm_charge_3",
    "spr_arm_charge_4", "spr_arm_charge_shoot", "spr_arm_charge_reload"};

}  // namespace one_scale

class OneScale : public ContentTree {
protected:
    // The bare forearm's colours: its sleeve's and hand's (the pixels
    // inside its outline) and its outline's (the most of its edge).
    struct ArmColours {
        std::set<uint32_t> body;
        uint32_t outline = 0;
    };
    static const ArmColours& BareArmColours() {
        static const ArmColours colours = [] {
            ArmColours out;
            const Image arm = Frame(Sprite("spr_arm"), 0);
            auto solid = [&](int32_t x, int32_t y) {
                return x >= 0 && y >= 0 && x < arm.width && y < arm.height && arm.Alpha(x, y) >= 128;
            };
            std::map<uint32_t, int32_t> edge;
            for (int32_t y = 0; y < arm.height; y++) {
                for (int32_t x = 0; x < arm.width; x++) {
                    if (!solid(x, y)) continue;
                    const bool inside = solid(x - 1, y) && solid(x + 1, y) && solid(x, y - 1) && solid(x, y + 1);
                    if (inside) {
                        out.body.insert(solid::Colour(arm.At(x, y), true));
                    } else {
                        edge[solid::Colour(arm.At(x, y), true)]++;
                    }
                }
            }
            for (const auto& [colour, n] : edge) {
                if (n > edge[out.outline]) out.outline = colour;
            }
            out.body.erase(out.outline);
            return out;
        }();
        return colours;
    }

    // The thing a form shows: in the hand, what differs from the bare
    // forearm's picture (the thing is drawn over the hand that holds it),
    // and where a stroke turns the forearm, less its sleeve and hand by
    // their colours and the outline that rings them and nothing else.
    static one_scale::Pixels Thing(const one_scale::Form& form) {
        const SpriteDef& s = Sprite(form.sprite);
        if (s.frames.empty()) return {};
        const size_t frame = form.frame == one_scale::kRest ? s.frames.size() - 1 : size_t(form.frame);
        const Image picture = Frame(s, frame);
        one_scale::Pixels pixels = solid::Of(picture, s.originX, s.originY, true);
        if (!form.over.empty()) {
            const SpriteDef& under = Sprite(form.over);
            const one_scale::Pixels bare = solid::Of(Frame(under, frame), under.originX, under.originY, true);
            for (auto p = pixels.begin(); p != pixels.end();) {
                const auto b = bare.find(p->first);
                p = b != bare.end() && b->second == p->second ? pixels.erase(p) : std::next(p);
            }
        }
        if (!form.inHand) return pixels;
        const SpriteDef& bare = Sprite("spr_arm");
        const Image arm = Frame(bare, 0);
        for (auto p = pixels.begin(); p != pixels.end();) {
            const int32_t ax = p->first.first + bare.originX, ay = p->first.second + bare.originY;
            const bool inArm = ax >= 0 && ay >= 0 && ax < arm.width && ay < arm.height && arm.Alpha(ax, ay) >= 128;
            const bool same = inArm && solid::Colour(arm.At(ax, ay), true) == p->second;
            p = same ? pixels.erase(p) : std::next(p);
        }
        const ArmColours& colours = BareArmColours();
        for (auto p = pixels.begin(); p != pixels.end();) {
            p = colours.body.count(p->second) ? pixels.erase(p) : std::next(p);
        }
        std::vector<one_scale::Point> rings;
        for (const auto& [p, colour] : pixels) {
            if (colour != colours.outline) continue;
            bool ringsTheThing = false;
            for (int32_t dy = -1; dy <= 1; dy++) {
                for (int32_t dx = -1; dx <= 1; dx++) {
                    const auto n = pixels.find({p.first + dx, p.second + dy});
                    ringsTheThing = ringsTheThing || (n != pixels.end() && n->second != colours.outline);
                }
            }
            if (!ringsTheThing) rings.push_back(p);
        }
        for (const auto& p : rings) pixels.erase(p);
        return pixels;
    }

    // The sprites of what lies in the world as a thing to take: the objects
    // that fall and settle or are thrown (the droppables, the tossables) and
    // the sniper emplacement (a gun emplacement the player takes).
    static std::set<std::string> LyingInTheWorld() {
        std::map<std::string, std::string> parents;
        for (const ObjectDef& o : content_->objects) {
            if (!o.name.empty()) parents[o.name] = o.parent;
        }
        std::set<std::string> out;
        for (const ObjectDef& o : content_->objects) {
            std::set<std::string> seen;
            for (std::string a = o.name; !a.empty() && seen.insert(a).second; a = parents[a]) {
                if (a == "droppable_generic" || a == "tossable_generic" || a == "turret") {
                    if (!o.sprite.empty()) out.insert(o.sprite);
                    break;
                }
            }
        }
        return out;
    }

    // Every turn: the world's, each of the torch's flames accented, and
    // what the hand lets go of against what it becomes.
    static std::vector<one_scale::Turn> Turns() {
        using one_scale::Change;
        std::vector<one_scale::Turn> turns = one_scale::WorldTurns();
        const int32_t flames = int32_t(Sprite("spr_torch").frames.size());
        for (int32_t k = 0; k < flames; k++) {
            turns.push_back({"the torch accented", {"spr_torch", k}, {"spr_torch_accent", k}, Change::Part});
            turns.push_back({"the torch held, and thrown",
                             {"spr_arm_torch_idle", k, true},
                             {"spr_torch", k},
                             Change::Resized,
                             false});
            turns.push_back({"the torch drawn back to be thrown",
                             {"spr_arm_torch_idle_back", k},
                             {"spr_arm_torch_idle", k},
                             Change::Resized,
                             false});
        }
        const int32_t swings = int32_t(Sprite("spr_arm_torch_throw").frames.size());
        for (int32_t k = 0; k < swings; k++) {
            turns.push_back({"the torch swung to be thrown",
                             {"spr_arm_torch_throw", k},
                             {"spr_arm_torch_idle", 0},
                             Change::Resized,
                             false});
        }
        for (const char* stick :
             {"spr_glowstick", "spr_glowstick_blue", "spr_glowstick_purple", "spr_glowstick_orange"}) {
            const std::string arm = "spr_arm_" + std::string(stick).substr(4);
            turns.push_back({"a glowstick thrown", {arm, one_scale::kRest, true}, {stick}, Change::Resized, false});
        }
        turns.push_back({"the grenade thrown",
                         {"spr_arm_nade", one_scale::kRest, true},
                         {"spr_nade_tossable"},
                         Change::Resized,
                         false});
        for (const one_scale::Turn& t : one_scale::HeldTurns()) turns.push_back(t);
        return turns;
    }
};

TEST_F(OneScale, AThingAndWhatItTurnsIntoAreDrawnAtOneScale) {
    const std::vector<one_scale::Turn> turns = OneScale::Turns();

    // The table is complete: every other form of a thing the content names
    // (broken, opened, filled, put out, accented, dead) turns from one, and
    // every picture of a thing the hand throws is let go of.
    std::set<std::string> to, from;
    for (const auto& t : turns) to.insert(t.to.sprite), from.insert(t.from.sprite);
    for (const SpriteDef* s : Matching("spr_.+_(broken|open|full|unlit|accent|dead)")) {
        EXPECT_TRUE(to.count(s->name)) << s->name << " is a form of a thing the table does not turn into";
    }
    for (const SpriteDef* s : Matching("spr_arm_(torch_.+|nade|glowstick(_.+)?)")) {
        EXPECT_TRUE(from.count(s->name)) << s->name << " holds a thing the table does not let go of";
    }
    // Every picture of the hand holding a thing that lies in the world too
    // (its word, less the stroke or pose, names the sprite of a thing lying
    // there, spr_WORD_ground or spr_WORD) is held to that thing or stands
    // apart.
    const std::set<std::string> lying = LyingInTheWorld();
    const std::regex pose("spr_arm_(.+?)(_(stab|slash|swing|idle|idle_back|throw|shoot|reload|[1-4]))?");
    for (const SpriteDef* s : Matching("spr_arm_.+")) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(s->name, m, pose)) << s->name;
        const std::string word = m[1];
        if (!lying.count("spr_" + word + "_ground") && !lying.count("spr_" + word)) continue;
        EXPECT_TRUE(from.count(s->name) || one_scale::kHeldApart.count(s->name))
            << s->name << " holds a thing that lies in the world (" << word << "), which the table does not hold it to";
    }
    for (const one_scale::Turn& t : one_scale::HeldTurns()) {
        EXPECT_TRUE(lying.count(t.to.sprite)) << t.to.sprite << " is no thing lying in the world";
    }

    std::set<std::string> failed;
    for (const auto& t : turns) {
        const one_scale::Pixels a = Thing(t.from), b = Thing(t.to);
        ASSERT_FALSE(a.empty()) << one_scale::Named(t.from);
        ASSERT_FALSE(b.empty()) << one_scale::Named(t.to);
        const Cover ca = one_scale::CoverOf(a), cb = one_scale::CoverOf(b);
        std::ostringstream why;
        if (t.change != one_scale::Change::Part && t.change != one_scale::Change::Lit) {
            const double ratio = one_scale::Diagonal(cb) / one_scale::Diagonal(ca);
            if (ratio < one_scale::kLeast || ratio > one_scale::kMost) {
                // In the hand (a), the same drawing as lying (b) also holds.
                const size_t same = t.change == one_scale::Change::Held ? one_scale::OnTheWholeAtBest(a, b) : 0;
                if (same < one_scale::kOnTheWhole * a.size() || a.size() < one_scale::kPartShare * b.size()) {
                    why << "; it is " << ratio << " times the size (" << one_scale::Diagonal(cb)
                        << " px across against " << one_scale::Diagonal(ca) << ")";
                }
                if (t.change == one_scale::Change::Held && why.tellp() > 0) {
                    why << ", nor drawn as in the hand (" << same << " of the hand's " << a.size()
                        << " pixels lie on it at best, of its " << b.size() << ")";
                }
            }
        } else if (t.change == one_scale::Change::Lit && b.size() < a.size()) {
            why << "; the picture pointed at holds " << b.size() << " pixels, fewer than the thing's " << a.size();
        } else {
            const bool lit = t.change == one_scale::Change::Lit;
            const one_scale::Pixels &part = lit || a.size() < b.size() ? a : b,
                                    &whole = lit || a.size() < b.size() ? b : a;
            size_t on = 0;
            for (const auto& [p, colour] : part) on += whole.count(p);
            if (on < one_scale::kOnTheWhole * part.size()) {
                why << "; " << on << " of the smaller picture's " << part.size() << " pixels lie on the larger's";
            }
            if (part.size() < one_scale::kPartShare * whole.size()) {
                why << "; the smaller holds " << part.size() << " pixels of the larger's " << whole.size();
            }
        }
        if (t.inPlace && !one_scale::Meet(ca, cb)) why << "; it is drawn away from where the thing was";
        if (!why.str().empty()) {
            failed.insert(t.from.sprite + " to " + t.to.sprite);
            ADD_FAILURE() << t.what << ": " << one_scale::Named(t.from) << " covers " << Text(ca) << ", "
                          << one_scale::Named(t.to) << " " << Text(cb) << " (by the origin)" << why.str();
        }
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " turns change the size of their thing";
}

// Kinds at their kind's scale. A variant built like its model (the armoured
// roaches) is drawn at the model's size in every picture of it, each within
// 0.8 to 1.25 times its model's picture by the diagonal of frame 0's cover;
// a thing the game calls big (the Executioner, Roach Daddy, the big flier,
// the chieftain, the large vase) stands a fifth taller than its common kin
// at least; a boss's weapon, in its arm, is at the boss's scale: as many
// times the same weapon in a common holder's arm as the boss's figure is
// the holder's, both by their diagonals, three quarters of that at least
// (the small arm over Roach Daddy's belly a little over half); and a piece
// of a thing is smaller than the thing, no more across than nine in ten of
// it and a fifth at least, each frame, a thing's pieces (not a body's, whose
// torn ends bleed) in the thing's own colours (85 in 100 of their lit
// pixels).
namespace one_scale {

constexpr double kBig = 1.2, kBossShare = 0.75, kSmallArmShare = 0.55;
constexpr double kPieceMost = 0.9, kPieceLeast = 0.2, kPieceColours = 0.85;

struct BossWeapon {
    const char *weapon, *common, *boss, *holder;
    double share;
};
const BossWeapon BOSS_WEAPONS[] = {
    {"spr_arm_exgol_axe", "spr_arm_axe_swing", "spr_exgol_walk_helm", "spr_guy_walkr", kBossShare},
    {"spr_arm_exgol_swing", "spr_arm_axe_swing", "spr_exgol_walk_helm", "spr_guy_walkr", kBossShare},
    {"spr_arm_aroach_big_long", "spr_arm_long", "spr_aroach_walk", "spr_guy_walkr", kBossShare},
    {"spr_arm_aroach_small_rifle", "spr_arm_rifle", "spr_aroach_walk", "spr_guy_walkr", kSmallArmShare},
    {"spr_arm_aroach_small_roach_pistol", "spr_arm_roach_pistol", "spr_aroach_walk", "spr_guy_walkr", kSmallArmShare},
    {"spr_arm_bffroach_rifle", "spr_arm_froach_rifle", "spr_bffroach_fly", "spr_froach_fly", kBossShare},
    {"spr_arm_bffroach_pistol", "spr_arm_roach_roach_pistol", "spr_bffroach_fly", "spr_froach_fly", kBossShare},
    {"spr_dwraith_arm_cleaver", "spr_arm_cleaver_swing", "spr_dwraith_walk_helm", "spr_guy_walkr", kBossShare},
};

const std::pair<const char*, const char*> BIG[] = {
    {"spr_exgol_walk", "spr_gol_walk"},         {"spr_aroach_walk", "spr_roach_walk"},
    {"spr_bffroach_fly", "spr_froach_fly"},     {"spr_dwraith_walk", "spr_wraith_walk"},
    {"spr_dwraith_walk_helm", "spr_wraith_walk_helm"}, {"spr_vase", "spr_vase_small"},
};

struct Pieces {
    const char *pieces, *whole;
    bool thing;
};
const Pieces PIECES[] = {
    {"spr_chest_parts", "spr_chest", true},        {"spr_vase_pieces", "spr_vase", true},
    {"spr_vase_small_pieces", "spr_vase_small", true}, {"spr_armor_roach_pieces", "spr_armor_roach", true},
    {"spr_bleeder_pieces", "spr_bleeder", true},   {"spr_roach_pieces", "spr_roach_walk", false},
    {"spr_froach_pieces", "spr_froach_fly", false}, {"spr_froach2_pieces", "spr_froach2_fly", false},
    {"spr_nroach_pieces", "spr_nroach_walk", false}, {"spr_sroach_pieces", "spr_sroach_walk", false},
    {"spr_bffroach_pieces", "spr_bffroach_fly", false}, {"spr_gol_pieces", "spr_gol_walk", false},
    {"spr_sgol_pieces", "spr_sgol_walk", false},   {"spr_nadegol_pieces", "spr_nadegol_walk", false},
    {"spr_exgol_pieces", "spr_exgol_walk", false}, {"spr_wraith_pieces", "spr_wraith_walk", false},
    {"spr_mwraith_pieces", "spr_mwraith_walk", false}, {"spr_rwraith_pieces", "spr_rwraith_walk", false},
    {"spr_cwraith_pieces", "spr_cwraith_walk", false}, {"spr_hunch_pieces", "spr_hunch", false},
    {"spr_ahunch_pieces", "spr_ahunch", false},    {"spr_bhunch_pieces", "spr_bhunch", false},
    {"spr_scarecrow_pieces", "spr_scarecrow", false}, {"spr_bot_pieces", "spr_bot", false},
};

}  // namespace one_scale

TEST_F(OneScale, KindsAreDrawnAtTheScaleOfTheirKind) {
    using one_scale::Form;
    auto cover = [](const std::string& sprite, int32_t frame = 0) { return one_scale::CoverOf(Thing({sprite, frame})); };
    std::set<std::string> failed;
    auto fail = [&](const std::string& name, const std::string& why) {
        failed.insert(name);
        ADD_FAILURE() << name << ": " << why;
    };

    // The variants: every picture of the armoured roaches against the same
    // picture of their models.
    size_t variants = 0;
    for (const auto& [variant, model] : {std::pair<std::string, std::string>{"roach2", "roach"}, {"froach2", "froach"}}) {
        for (const SpriteDef* s : Matching("spr_(arm_)?" + variant + "(_.+)?")) {
            std::string name = s->name;
            name.replace(name.find(variant), variant.size(), model);
            if (!FindSprite(name)) continue;
            variants++;
            const double ratio = one_scale::Diagonal(cover(s->name)) / one_scale::Diagonal(cover(name));
            if (ratio < one_scale::kLeast || ratio > one_scale::kMost) {
                std::ostringstream why;
                why << "a variant built like its model is " << ratio << " times the size of " << name;
                fail(s->name, why.str());
            }
        }
    }
    EXPECT_GE(variants, 14u) << "variants held to their models";

    for (const auto& [big, common] : one_scale::BIG) {
        const double ratio = double(cover(big).Height()) / double(cover(common).Height());
        if (ratio < one_scale::kBig) {
            std::ostringstream why;
            why << "a big one stands " << ratio << " times as tall as " << common;
            fail(big, why.str());
        }
    }

    for (const one_scale::BossWeapon& w : one_scale::BOSS_WEAPONS) {
        const double weapon = one_scale::Diagonal(cover(w.weapon)) / one_scale::Diagonal(cover(w.common));
        const double body = one_scale::Diagonal(cover(w.boss)) / one_scale::Diagonal(cover(w.holder));
        if (weapon < w.share * body) {
            std::ostringstream why;
            why << "the boss's weapon is " << weapon << " times " << w.common << " where " << w.boss << " is " << body
                << " times " << w.holder;
            fail(w.weapon, why.str());
        }
    }

    for (const one_scale::Pieces& p : one_scale::PIECES) {
        const SpriteDef& pieces = Sprite(p.pieces);
        const one_scale::Pixels whole = Thing({p.whole});
        const double across = one_scale::Diagonal(one_scale::CoverOf(whole));
        std::set<uint32_t> colours;
        for (const auto& [point, colour] : whole) colours.insert(colour);
        std::ostringstream why;
        for (int32_t k = 0; k < int32_t(pieces.frames.size()); k++) {
            const one_scale::Pixels piece = Thing({p.pieces, k});
            if (piece.empty()) continue;
            const double share = one_scale::Diagonal(one_scale::CoverOf(piece)) / across;
            if (share > one_scale::kPieceMost || share < one_scale::kPieceLeast) {
                why << "; frame " << k << " is " << share << " of the whole across";
            }
            if (!p.thing) continue;
            size_t lit = 0, own = 0;
            for (const auto& [point, colour] : piece) {
                if (std::max({colour & 0xff, colour >> 8 & 0xff, colour >> 16 & 0xff}) < 96) continue;
                lit++;
                own += colours.count(colour);
            }
            if (lit && own < one_scale::kPieceColours * lit) {
                why << "; frame " << k << " holds " << own << " of its " << lit << " lit pixels in the whole's colours";
            }
        }
        if (why.tellp() > 0) fail(p.pieces, "pieces of " + std::string(p.whole) + why.str());
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " pictures are off the scale of their kind";
}

}  // namespace
