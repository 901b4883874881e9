// The player's moves as tools/rooms/moves.txt states them, measured with the
// real game's code: the game is started once and goes to one of its rooms,
// whose terrain is cleared; each case builds its geometry there with the
// game's own terrain, water and platform objects, puts the player in it and
// plays the movement keys as key messages, frame by frame without the
// frame-rate wait. Each line of the table is a case, checked at its limits:
// what it says the player does, he does, and a cell (or pixel) further he
// does not. MOVES_PRINT=1 measures each line in full and prints it in the
// table's form, MOVES_TABLE_FILE=PATH checks another table, MOVES_TRACE=1
// prints the player's every step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Run/Run_State.h"
#include "HNL_Names.h"
#include "tests/support/SharedGame.h"

namespace {

constexpr int CELL = 64;
constexpr int KEY_SHIFT = 16, KEY_A = 65, KEY_D = 68, KEY_S = 83, KEY_W = 87;
const char* const ARENA = "hmid_top";  // 32 x 24 cells, no water
constexpr int LAST_COLUMN = 31;

// Rows of the arena: the take-off floor's top, and the floor that catches a
// missed jump, far under every landing and over the room's bottom edge.
constexpr int FLOOR = 9, CATCH = 22;

// ---------------------------------------------------------------- the table

struct Entry {
    std::string key;
    std::vector<std::string> values;
    int line = 0;
};

std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

void PrintTo(const Entry& e, std::ostream* out) {
    *out << "moves.txt:" << e.line << ": " << e.key << " " << Join(e.values);
}

std::vector<Entry> ReadTable() {
    std::vector<Entry> out;
    const char* other = std::getenv("MOVES_TABLE_FILE");
    std::ifstream in(other ? other : MOVES_TABLE);
    std::string text;
    for (int line = 1; std::getline(in, text); line++) {
        size_t hash = text.find('#');
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        Entry e;
        e.line = line;
        if (!(words >> e.key)) continue;
        for (std::string w; words >> w;) e.values.push_back(w);
        out.push_back(e);
    }
    return out;
}

// "0-5 7" for the numbers that pass, "none" when none does.
std::string Ranges(const std::vector<bool>& pass) {
    std::string out;
    for (size_t a = 0; a < pass.size(); a++) {
        if (!pass[a]) continue;
        size_t b = a;
        while (b + 1 < pass.size() && pass[b + 1]) b++;
        out += (out.empty() ? "" : " ") + std::to_string(a) + (b > a ? "-" + std::to_string(b) : "");
        a = b;
    }
    return out.empty() ? "none" : out;
}

// ---------------------------------------------------------------- the arena

struct Span {
    double left, right;  // pixels, inclusive
};

// What the player carries: nothing (a new game), the heaviest kit worn (the
// body armour armor_hev and the heaviest helmet), that kit with the rail gun
// in hand ("rail") or with the heaviest item in hand, the axe ("laden"), or
// the double jump upgrade.
enum class Kit { Plain, Heavy, Rail, Laden, DoubleJump };

bool KitFromWord(const std::string& word, Kit* kit) {
    if (word == "plain")
        *kit = Kit::Plain;
    else if (word == "heavy")
        *kit = Kit::Heavy;
    else if (word == "rail")
        *kit = Kit::Rail;
    else if (word == "laden")
        *kit = Kit::Laden;
    else if (word == "djump")
        *kit = Kit::DoubleJump;
    else
        return false;
    return true;
}

class Moves : public SharedGameTest, public testing::WithParamInterface<Entry> {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterArena()) << Output();
        output_from_ = Output().size();
    }
    void TearDown() override {
        Hold({});
        std::string log = Output().substr(std::min(output_from_, Output().size()));
        EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    }

    static CObjectInstance* Guy() { return SharedGame::Game().First(hnl::guy); }

    // The game once for the program, in the arena: the tutorial's room
    // places the player, who is kept from then on. What only draws (the
    // room's drawing, the light map, the backdrop, torches and dimness) is
    // put to sleep: the measurements run thousands of steps.
    bool EnterArena() {
        if (Running() && RoomName() == ARENA && Guy()) return true;
        if (!StartGame(GAME_CONTAINER)) return false;
        for (const char* room : {"menu", "rm_tutorial", ARENA}) {
            {
                hnl::Frame frame(nullptr, nullptr);
                hnl::room_goto(hnl::asset_get_index(room));
            }
            Frame();
            if (RoomName() != room) return false;
        }
        {
            // The arena must hold the columns and the catch floor.
            hnl::Frame frame(nullptr, nullptr);
            if (hnl::Value(hnl::global[hnl::room_width]).Real() < (LAST_COLUMN + 1) * CELL ||
                hnl::Value(hnl::global[hnl::room_height]).Real() < (CATCH + 1) * CELL) {
                ADD_FAILURE() << ARENA << " is smaller than 32 x 24 cells";
                return false;
            }
        }
        Run_DrawEnabled = false;
        // The pointer at the window's right: standing, the player faces
        // right, the way the measurements go.
        IO_OnMouseMove(1000, 384);
        hnl::Frame frame(Guy(), Guy());
        for (const hnl::Object* o : {&hnl::foreground_lighting, &hnl::background_drawer, &hnl::torch,
                                     &hnl::obj_dimness, &hnl::blood_and_rubble})
            hnl::instance_deactivate_object(*o);
        return Guy() != nullptr;
    }

    // Keys held from this frame on; the others go up.
    void Hold(const std::set<int>& keys) {
        for (int k : down_)
            if (!keys.count(k)) IO_OnKeyUp(k, 0);
        for (int k : keys) IO_OnKeyDown(k, 0, 0);
        down_ = keys;
    }

    double V(const hnl::Var& v) const { return Get(Guy(), v).Real(); }
    double Left() const { return V(hnl::bbox_left); }
    double Right() const { return V(hnl::bbox_right); }
    double Top() const { return V(hnl::bbox_top); }
    double Bottom() const { return V(hnl::bbox_bottom); }
    bool Sliding() const { return V(hnl::slide_left) == 1 || V(hnl::slide_right) == 1; }

    // Everything a measurement builds goes, with the room's own terrain,
    // and is gone by the next step (a platform made next must not find the
    // one before beside it).
    void Clear() {
        Park();
        {
            hnl::Frame frame(Guy(), Guy());
            for (const hnl::Object* o : {&hnl::block, &hnl::two_way_generic, &hnl::block2_top_true, &hnl::water,
                                         &hnl::enemy_generic, &hnl::swing2, &hnl::swing3, &hnl::swing4, &hnl::swing8,
                                         &hnl::platform_up_marker, &hnl::chest, &hnl::armor_med,
                                         &hnl::helmet_generic})
                with(*o) hnl::instance_destroy();
        }
        Frame();
    }
    CObjectInstance* Put(const hnl::Object& o, double x, double y) { return Create(o, x, y); }
    // A piece in every cell of [c0, c1] x [r0, r1].
    void Fill(const hnl::Object& o, int c0, int r0, int c1, int r1) {
        for (int c = c0; c <= c1; c++)
            for (int r = r0; r <= r1; r++) Put(o, c * CELL, r * CELL);
    }
    // Solid ground over [c0, c1] x [r0, r1]: blocks along its top and its
    // two sides (nothing reaches its inside or its underside).
    void Mass(int c0, int r0, int c1, int r1) {
        Fill(hnl::block, c0, r0, c1, r0);
        Fill(hnl::block, c0, r0 + 1, c0, r1);
        if (c1 > c0) Fill(hnl::block, c1, r0 + 1, c1, r1);
    }
    // The catch floor, and (with `tops`) the steps in which the
    // jump-through pieces make their landing surfaces, the player waiting on
    // the catch floor at the room's left, out of the way.
    void Built(bool tops = true) {
        Fill(hnl::block, 0, CATCH, LAST_COLUMN, CATCH);
        Park();
        for (int k = 0; tops && k < 3; k++) Frame();
    }
    void Park() {
        CObjectInstance* g = Guy();
        Set(g, hnl::x, 32);
        Set(g, hnl::y, CATCH * CELL - 32);
        for (const hnl::Var* v : {&hnl::hsp, &hnl::vsp}) Set(g, *v, 0);
    }

    // The player at rest with the left of his box at `left` and its bottom
    // on `floor_top`, as a new game has him but for the kit.
    void Stand(double left, double floor_top, Kit kit) {
        CObjectInstance* g = Guy();
        Hold({});
        {
            CObjectInstance* hud = First(hnl::hud);
            hnl::Frame frame(hud, hud);
            bool heavy = kit == Kit::Heavy || kit == Kit::Rail || kit == Kit::Laden;
            hnl::hud[hnl::slots][9] = heavy ? "exgol_helmet" : "empty";
            hnl::hud[hnl::slots][10] = heavy ? "armor_hev" : "empty";
            hnl::hud[hnl::helmet_hp] = heavy ? 100 : 0;
            // The item in hand: the rail gun or the axe, else what was there.
            hnl::Value held = hnl::hud[hnl::slots][hnl::hud[hnl::current_item_index]];
            if (kit == Kit::Rail || kit == Kit::Laden)
                hnl::hud[hnl::slots][hnl::hud[hnl::current_item_index]] = kit == Kit::Rail ? "rail" : "axe";
            else if (held == "axe" || held == "rail")
                hnl::hud[hnl::slots][hnl::hud[hnl::current_item_index]] = "empty";
            hnl::hud[hnl::axe_hp] = kit == Kit::Laden ? 135 : 0;
            hnl::hud[hnl::adhesion] = 100;
            hnl::hud[hnl::swag_vars][0] = kit == Kit::DoubleJump ? 1 : 0;
            hnl::hud[hnl::hp] = 100;
        }
        Set(g, hnl::sprite_index, hnl::spr_guy_walkr.index);
        Set(g, hnl::x, left + 8);
        Set(g, hnl::y, floor_top - 32);
        for (const hnl::Var* v : {&hnl::hsp,
                                  &hnl::vsp,
                                  &hnl::grav,
                                  &hnl::crawling,
                                  &hnl::rolling,
                                  &hnl::redirect_counter,
                                  &hnl::slide_left,
                                  &hnl::slide_right,
                                  &hnl::jumping,
                                  &hnl::wall_delay,
                                  &hnl::image_speed,
                                  &hnl::in_water,
                                  &hnl::in_water_counter,
                                  &hnl::hold,
                                  &hnl::can_djump,
                                  &hnl::myPress_a,
                                  &hnl::myPress_d,
                                  &hnl::myPress_w,
                                  &hnl::myPress_s,
                                  &hnl::standing_2way})
            Set(g, *v, 0);
        Set(g, hnl::image_xscale, 1);
        // The hud works out the kit's masses in its step, which comes after
        // the player's: his mass follows a step later (the item in hand's a
        // step after the hud has taken it from the slot).
        for (int k = 0; k < 3; k++) Frame();
        double mass = kit == Kit::Heavy ? 1.13 : kit == Kit::Rail ? 1.28 : kit == Kit::Laden ? 1.33 : 1;
        if (std::abs(V(hnl::mass) - mass) > 1e-9) ADD_FAILURE() << "the player's mass is " << V(hnl::mass);
    }

    // On solid ground (a block right under the box) or on a one-way top.
    bool OnGround() const {
        hnl::Frame frame(Guy(), Guy());
        return hnl::collision_rectangle(hnl::self[hnl::bbox_left], hnl::self[hnl::bbox_bottom] + 1,
                                        hnl::self[hnl::bbox_right], hnl::self[hnl::bbox_bottom] + 1, hnl::block, true,
                                        true) > 0.5 ||
               hnl::self[hnl::standing_2way] == 1;
    }
    // Standing on the surface whose top is `top`, over the span (a one-way
    // top holds the box a pixel over it).
    bool StandsOn(double top, Span over) const {
        return OnGround() && Bottom() >= top - 2 && Bottom() <= top - 1 && Right() >= over.left && Left() <= over.right;
    }
    // The keys up and a few steps later still standing there.
    bool Stays(double top, Span over) {
        Hold({});
        for (int k = 0; k < 3; k++) Frame();
        return StandsOn(top, over);
    }

    // Frames with the keys `keys(frame)` answers, until `done(frame)`
    // answers 1 (true) or 0 (false); false when the frames run out.
    bool Play(int frames, const std::function<std::set<int>(int)>& keys, const std::function<int(int)>& done) {
        static const bool trace = std::getenv("MOVES_TRACE") != nullptr;
        for (int f = 0; f < frames && Running(); f++) {
            Hold(keys(f));
            Frame();
            if (trace)
                std::printf("  %3d x %.0f y %.0f hsp %.2f vsp %.2f slide %.0f%.0f djump %.0f water %.0f keys %zu\n", f,
                            V(hnl::x), V(hnl::y), V(hnl::hsp), V(hnl::vsp), V(hnl::slide_left), V(hnl::slide_right),
                            V(hnl::can_djump), V(hnl::in_water), down_.size());
            int d = done(f);
            if (d >= 0) return d == 1;
        }
        return false;
    }

    // ------------------------------------------------------------ jumps

    // A jump from the take-off floor (its top on FLOOR, its edge at the
    // right of column run + 2) onto a ledge dy cells up with dx cells of air
    // between, solid or a one-way platform, under a ceiling `ceiling` cells
    // of air over the take-off floor (0: none); true when the player ends
    // standing on the ledge. D is held and W pressed with it: standing at
    // the edge for no run-up, else at full speed on the last step on the
    // floor, the box's left 10 px short of the edge, after a run of at least
    // `run` cells; W is held, and with the double jump let go at the top and
    // pressed again. The highest the box's top rose over the take-off floor
    // goes to `headroom`.
    bool Jump(Kit kit, int run, int dy, int dx, bool oneway = false, int ceiling = 0, double* headroom = nullptr,
              bool bracket = false) {
        Clear();
        int edge_col = run + 3;
        double edge = edge_col * CELL;
        Mass(1, FLOOR, edge_col - 1, CATCH - 1);
        int tc = edge_col + dx, trow = FLOOR - dy, last = std::min(LAST_COLUMN - 1, tc + 9);
        if (bracket) {
            // A ledge whose near end is a bracket, its thin end towards the
            // jump (its rock side holds the boards beyond).
            Put(hnl::wedge_right2_mirrored, tc * CELL, trow * CELL);
            Fill(hnl::block2, tc + 1, trow, last, trow);
            oneway = true;
        } else if (oneway) {
            Fill(hnl::block2, tc, trow, last, trow);
        } else {
            Mass(tc, trow, last, CATCH - 1);
        }
        if (ceiling > 0) Fill(hnl::block, 0, FLOOR - ceiling - 1, LAST_COLUMN, FLOOR - ceiling - 1);
        Built(oneway);
        Stand(RunStart(edge, run), FLOOR * CELL, kit);
        Span target{double(tc * CELL), double((last + 1) * CELL - 1)};
        double top = trow * CELL, highest = 1e9;
        int phase = 0;  // 0 on the floor, 1 rising, 2 W up at the top, 3 pressed again
        bool ok = Play(
            150,
            [&](int) {
                std::set<int> keys = {KEY_D};
                if (phase == 0 && (run == 0 || Left() >= edge - 10)) phase = 1;
                if (phase == 1 && kit == Kit::DoubleJump && V(hnl::vsp) > -6 && V(hnl::vsp) < 0) phase = 2;
                if (phase == 2 && V(hnl::vsp) >= 0) phase = 3;
                if (phase == 1 || phase == 3) keys.insert(KEY_W);
                return keys;
            },
            [&](int f) {
                highest = std::min(highest, Top());
                if (phase == 0 || f < 2) return -1;
                if (OnGround()) return Stays(top, target) ? 1 : 0;
                bool again = kit == Kit::DoubleJump && phase < 3;
                return !again && V(hnl::vsp) > 0 && Bottom() > top + 40 ? 0 : -1;
            });
        if (headroom) *headroom = FLOOR * CELL - highest;
        return ok;
    }

    // Straight up onto a ledge dy cells over the floor. "solid": a solid
    // ledge whose face is 8 px in front of the player; he jumps with W and
    // steers onto it with D from the top of his rise (with the double jump:
    // W let go at the first top and pressed again, D from the second).
    // "face": the same ledge, the player standing against its face holding D
    // and W from the start. "oneway": a one-way platform, the player under
    // its middle holding W; "bracket": the same of brackets (one-way
    // pieces of a ceiling slope's shape, landed on flat).
    bool ReachUp(Kit kit, const std::string& how, int dy) {
        Clear();
        Fill(hnl::block, 1, FLOOR, 30, FLOOR);
        int face = 12, row = FLOOR - dy;
        bool oneway = how == "oneway" || how == "bracket";
        if (how == "bracket")
            Fill(hnl::wedge_right2_mirrored, face - 3, row, face + 3, row);
        else if (oneway)
            Fill(hnl::block2, face - 3, row, face + 3, row);
        else
            Mass(face, row, 28, FLOOR - 1);
        Built(oneway);
        double left = oneway ? face * CELL + 24 : how == "face" ? face * CELL - 16 : face * CELL - 24;
        Stand(left, FLOOR * CELL, kit);
        Span target =
            oneway ? Span{(face - 3.0) * CELL, (face + 4.0) * CELL - 1} : Span{face * 1.0 * CELL, 29.0 * CELL - 1};
        double top = row * CELL;
        int phase = 1;  // 1 rising, 2 W up at the first top, 3 pressed again
        bool steer = how == "face", rose = false;
        return Play(
            120,
            [&](int) {
                double vsp = V(hnl::vsp);
                if (vsp < -6) rose = true;
                if (!rose) {
                } else if (phase == 1 && kit == Kit::DoubleJump && vsp > -6 && vsp < 0)
                    phase = 2;
                else if (phase == 2 && vsp >= 0)
                    phase = 3;
                else if (how == "solid" && (phase == 3 || kit != Kit::DoubleJump) && vsp > -6)
                    steer = true;
                std::set<int> keys;
                if (steer) keys.insert(KEY_D);
                if (phase != 2) keys.insert(KEY_W);
                return keys;
            },
            [&](int f) {
                if (f < 3 || !OnGround()) return -1;
                return Stays(top, target) ? 1 : 0;
            });
    }

    // ------------------------------------------------------------ walking

    // The flat floor of the walks (its top on FLOOR), of blocks or ice.
    void Floor(const hnl::Object& ground = hnl::block) {
        Clear();
        Fill(ground, 1, FLOOR, 30, FLOOR);
    }
    // px a step at the end of `frames` steps holding the keys.
    double SpeedAfter(const std::set<int>& keys, int frames, const hnl::Var& along = hnl::x) {
        double before = 0;
        Play(
            frames, [&](int) { return keys; },
            [&](int f) {
                if (f == frames - 2) before = V(along);
                return -1;
            });
        return std::abs(V(along) - before);
    }
    // A tap: the key down for one step.
    void Tap(int key) {
        Hold({key});
        Frame();
        Hold({});
        Frame();
    }

    // The box in a movement state, as "W H LEFT TOP" (px, from the origin).
    std::string BoxOf(const std::string& state) {
        Floor();
        Built();
        Stand(6 * CELL, FLOOR * CELL, Kit::Plain);
        if (state == "crawl") Tap(KEY_S);
        if (state == "roll") Tap(KEY_SHIFT);
        double sprite = state == "crawl"  ? hnl::spr_guy_crawlr.index
                        : state == "roll" ? hnl::spr_guy_rollr.index
                                          : hnl::spr_guy_walkr.index;
        bool in_state = V(hnl::sprite_index) == sprite && V(hnl::crawling) == (state == "crawl") &&
                        V(hnl::rolling) == (state == "roll");
        char out[96];
        std::snprintf(out, sizeof out, "%.0f %.0f %.0f %.0f%s", Right() - Left() + 1, Bottom() - Top() + 1,
                      Left() - V(hnl::x), Top() - V(hnl::y), in_state ? "" : " (not in the state)");
        return out;
    }

    // Through a tunnel four cells long with `air` px between its floor and
    // ceiling: walking (D), crawling (S, then D) or rolling (Shift at the
    // mouth while walking).
    bool Tunnel(const std::string& mode, int air) {
        Floor();
        for (int c = 10; c <= 13; c++) Put(hnl::block, c * CELL, FLOOR * CELL - air - CELL);
        Built();
        Stand(6 * CELL, FLOOR * CELL, Kit::Plain);
        if (mode == "crawl") Tap(KEY_S);
        bool rolled = false;
        return Play(
            120,
            [&](int) {
                std::set<int> keys = {KEY_D};
                if (mode == "roll" && !rolled && Right() >= 9 * CELL - 12) {
                    keys.insert(KEY_SHIFT);
                    rolled = true;
                }
                return keys;
            },
            [&](int) { return Left() > 14 * CELL ? 1 : -1; });
    }

    // Up a step `rise` px high without a jump.
    bool StepUp(int rise) {
        Floor();
        for (int c = 12; c <= 16; c++) Put(hnl::block, c * CELL, FLOOR * CELL - rise);
        Built();
        Stand(8 * CELL, FLOOR * CELL, Kit::Plain);
        double top = FLOOR * CELL - rise;
        return Play(
            60, [](int) { return std::set<int>{KEY_D}; },
            [&](int) {
                return StandsOn(top, {12.0 * CELL, 17.0 * CELL - 1}) && Left() > 13 * CELL ? 1 : -1;
            });
    }

    // Up (D) or down (A) a 45-degree ramp three cells high between two
    // floors, without a jump: solid slopes over solid ground, or jump-through
    // slopes up to a one-way ledge. The speed along it goes to `speed`.
    bool Slope(bool oneway, bool up, double* speed) {
        Clear();
        Fill(hnl::block, 1, FLOOR, 30, FLOOR);
        const hnl::Object& piece = oneway ? hnl::wedge_right2 : hnl::wedge_right;
        for (int k = 0; k < 3; k++) Put(piece, (12 + k) * CELL, (FLOOR - 1 - k) * CELL);
        if (oneway) {
            Fill(hnl::block2, 15, FLOOR - 3, 22, FLOOR - 3);
        } else {
            Mass(15, FLOOR - 3, 22, FLOOR - 1);
            Fill(hnl::block, 13, FLOOR - 1, 14, FLOOR - 1);
            Put(hnl::block, 14 * CELL, (FLOOR - 2) * CELL);
        }
        Built();
        double low = FLOOR * CELL, high = (FLOOR - 3) * CELL;
        if (up)
            Stand(8 * CELL, low, Kit::Plain);
        else
            Stand(18 * CELL, high - (oneway ? 1 : 0), Kit::Plain);
        int on = -1, off = -1;
        double from = 0, to = 0;
        bool ok = Play(
            90, [&](int) { return std::set<int>{up ? KEY_D : KEY_A}; },
            [&](int f) {
                bool between = Bottom() < low - 2 && Bottom() > high + 1;
                if (between && on < 0) on = f, from = V(hnl::x);
                if (!between && on >= 0 && off < 0) off = f, to = V(hnl::x);
                if (up) return StandsOn(high, {15.0 * CELL, 23.0 * CELL - 1}) && Left() > 16 * CELL ? 1 : -1;
                return StandsOn(low, {1.0 * CELL, 12.0 * CELL - 1}) && Right() < 11 * CELL ? 1 : -1;
            });
        *speed = off > on ? std::abs(to - from) / (off - on) : 0;
        return ok;
    }

    // ------------------------------------------------------------ water

    // A pool whose line is `line` px, the player in it `depth` px under the
    // line beside its right side, which is a ledge with its top on row 10
    // (none: open water to column 28), his box `off` px off it; he has
    // floated there long enough to swim. Its floor is row 20, or with
    // `floor` that row.
    void Pool(double line, double depth, bool ledge, Kit kit = Kit::Plain, int floor = 20, double off = 0) {
        Clear();
        Mass(2, 4, 2, 20);
        Fill(hnl::block, 3, floor, ledge ? 11 : 28, 20);
        if (ledge)
            Mass(12, 10, 20, 20);
        else
            Mass(29, 4, 29, 20);
        Put(hnl::water, 0, line);
        Built();
        double x_left = ledge ? 12 * CELL - 16 - off : 14 * CELL;
        Stand(x_left, line + depth + 32, kit);
        for (int k = 0; k < 16; k++) Frame();
    }
    // Out of the water onto the ledge whose top is `rise` px over the line:
    // in deep water from against the ledge's face, holding W and D; from a
    // pool two rows deep (`shallow`: its floor 100 to 164 px under the
    // line) from 24 px off the face, holding W, and D with it from the step
    // he is out of the water.
    bool Leap(int rise, Kit kit = Kit::Plain, bool shallow = false) {
        double top = 10 * CELL, line = top + rise;
        if (shallow)
            Pool(line, CELL, true, kit, int(std::ceil((line + 100) / CELL)), 24);
        else
            Pool(line, CELL, true, kit);
        bool out = !shallow;
        return Play(
            150,
            [&](int) {
                out = out || (V(hnl::in_water) == 0 && V(hnl::vsp) < 0);
                return out ? std::set<int>{KEY_W, KEY_D} : std::set<int>{KEY_W};
            },
            [&](int f) {
                return f > 2 && StandsOn(top, {12.0 * CELL, 21.0 * CELL - 1}) ? 1 : -1;
            });
    }
    // Swimming speed (px a step) holding a key, or none, deep in open water.
    double Swim(int key, Kit kit) {
        Pool(8 * CELL, 5 * CELL, false, kit);
        std::set<int> keys;
        if (key) keys.insert(key);
        return SpeedAfter(keys, 25, key == KEY_D || key == KEY_A ? hnl::x : hnl::y);
    }

    // ------------------------------------------------------------ walls

    // Up a shaft `width` cells wide between two walls ten cells high by
    // kicking off them with W, no other key: W is held through each jump,
    // let go the step before the player meets a wall and pressed again
    // `delay` steps after the slide on it begins (0: the first step the key
    // can act); with `hold`, the key towards the wall he moves to is held
    // too (towards the left wall he starts at). Width 0 is a single wall on
    // the player's right, -1 on his left, which he holds D (A) towards. True
    // when he ends standing on a wall's top.
    bool Climb(int width, int delay, bool hold = false) {
        Clear();
        int bottom = 21, topr = 11, wall = 12;
        double floor_top = bottom * CELL;
        Fill(hnl::block, 1, bottom, 30, bottom);
        bool left_wall = width != 0, right_wall = width >= 0;
        int right_col = wall + std::max(width, 0);
        if (left_wall) Mass(wall - 6, topr, wall - 1, bottom - 1);
        if (right_wall) Mass(right_col, topr, right_col + 5, bottom - 1);
        Built();
        Stand(left_wall ? wall * CELL : right_col * CELL - 16, floor_top, Kit::Plain);
        double top = topr * CELL;
        int slid = -1;  // steps since the slide began
        bool w_down = true;
        int toward = KEY_A;
        return Play(
            400,
            [&](int) {
                double hsp = V(hnl::hsp), vsp = V(hnl::vsp);
                if (Sliding()) {
                    slid++;
                    if (slid == 0 && w_down)
                        w_down = false, slid = delay > 0 ? 0 : -1;
                    else if (slid >= delay)
                        w_down = true;
                } else {
                    slid = -1;
                    // A slide can begin next step: a wall within 4 px then,
                    // over 100 px over the floor.
                    double gap = 1e9;
                    if (left_wall) gap = std::min(gap, Left() - wall * CELL + std::min(hsp, 0.0));
                    if (right_wall) gap = std::min(gap, right_col * CELL - 1 - Right() - std::max(hsp, 0.0));
                    if (gap <= 4 && Bottom() + vsp < floor_top - 100) w_down = false;
                }
                std::set<int> keys;
                if (width == 0) keys.insert(KEY_D);
                if (width < 0) keys.insert(KEY_A);
                if (width > 0 && hold) {
                    if (hsp < 0) toward = KEY_A;
                    if (hsp > 0) toward = KEY_D;
                    keys.insert(toward);
                }
                if (w_down) keys.insert(KEY_W);
                return keys;
            },
            [&](int f) {
                if (f < 5 || !OnGround()) return -1;
                return Stays(top, {0, 40.0 * CELL}) ? 1 : 0;
            });
    }

    // ------------------------------------------------------------ platforms

    // A moving platform put at (x, row), with its swing marker ("none" for
    // the default swing) and, for `up`, the marker that swings it
    // vertically.
    CObjectInstance* Platform(double x, int row, const std::string& marker, bool up) {
        const hnl::Object* markers[] = {&hnl::swing2, &hnl::swing3, &hnl::swing4, &hnl::swing8};
        const char* names[] = {"swing2", "swing3", "swing4", "swing8"};
        for (int k = 0; k < 4; k++)
            if (marker == names[k]) Put(*markers[k], x, row * CELL);
        if (up) Put(hnl::platform_up_marker, x, row * CELL);
        return Put(hnl::moving_platform_generic, x, row * CELL);
    }
    struct PlatformState {
        double offset, speed, acceleration;
    };
    // A horizontal platform's swing step by step from where it was put:
    // one whole period from its first turn on, or (not `whole`) from the
    // start to its second turn, which takes it as far as it goes either way.
    // With `up`, a vertical one's: its top's offset, down positive.
    std::vector<PlatformState> Swing(const std::string& marker, bool whole = true, bool up = false) {
        Clear();
        Built();
        double x0 = 15 * CELL, y0 = FLOOR * CELL;
        CObjectInstance* p = Platform(x0, FLOOR, marker, up);
        std::vector<PlatformState> out;
        int turns = 0, last = whole ? 3 : 2;
        double heading = 1;
        for (int f = 0; f < 1200 && turns < last; f++) {
            Frame();
            PlatformState now{up ? Get(p, hnl::y).Real() - y0 : Get(p, hnl::x).Real() - x0,
                              Get(p, up ? hnl::vsp : hnl::hsp).Real(), Get(p, hnl::acceleration).Real()};
            if (now.speed * heading < 0) turns++, heading = -heading;
            if ((turns >= 1 || !whole) && turns < last) out.push_back(now);
        }
        return out;
    }
    // Whether a player standing on a platform goes where it goes for
    // `frames` steps, his box a step's fall at most over its top, or
    // seated on it: a vertical platform puts the bottom row of his box on
    // its top row (`top`, the box rounded to whole pixels, so a pixel
    // either way while it moves by fractions).
    bool Carried(bool up, int frames) {
        Clear();
        Built();
        CObjectInstance* p = Platform(15 * CELL, FLOOR, "none", up);
        Frame();
        Frame();
        Stand(Get(p, hnl::x).Real() + 24, Get(p, hnl::y).Real() - 1, Kit::Plain);
        Frame();  // the step that lands him on its top
        double along = V(hnl::x) - Get(p, hnl::x).Real();
        return Play(
            frames, [](int) { return std::set<int>{}; },
            [&](int f) {
                double top = Get(p, hnl::y).Real(), left = Get(p, hnl::x).Real();
                bool on = Bottom() <= top + 1 && Bottom() >= top - 16 && Right() >= left && Left() <= left + CELL - 1 &&
                          std::abs(V(hnl::x) - left - along) <= 1;
                if (!on) return 0;
                return f == frames - 1 ? 1 : -1;
            });
    }
    // A jump with the run-up onto a horizontal platform whose nearest point
    // in its swing (`marker`) is `gap` cells from the take-off edge, level
    // with the floor; the player sets off when the platform is at step
    // `phase` of its swing. True when he ends standing on the platform.
    bool PlatformJump(const std::vector<PlatformState>& swing, const std::string& marker, int run, int gap,
                      size_t phase) {
        Clear();
        int edge_col = run + 3;
        double edge = edge_col * CELL;
        Mass(1, FLOOR, edge_col - 1, CATCH - 1);
        double nearest = 1e9;
        for (const PlatformState& s : swing) nearest = std::min(nearest, s.offset);
        double x0 = edge + gap * CELL - nearest;
        CObjectInstance* p = Platform(x0, FLOOR, marker, false);
        const PlatformState& at = swing[phase % swing.size()];
        Set(p, hnl::x, x0 + at.offset);
        Set(p, hnl::hsp, at.speed);
        Set(p, hnl::acceleration, at.acceleration);
        Built();
        Stand(RunStart(edge, run), FLOOR * CELL, Kit::Plain);
        bool jumped = false;
        return Play(
            150,
            [&](int) {
                if (run == 0 || Left() >= edge - 10) jumped = true;
                return jumped ? std::set<int>{KEY_D, KEY_W} : std::set<int>{KEY_D};
            },
            [&](int f) {
                if (!jumped || f < 2) return -1;
                if (OnGround()) {
                    Hold({});
                    for (int k = 0; k < 4; k++) Frame();
                    double left = Get(p, hnl::x).Real();
                    return StandsOn(FLOOR * CELL, {left, left + CELL - 1}) ? 1 : 0;
                }
                return V(hnl::vsp) > 0 && Bottom() > FLOOR * CELL + 40 ? 0 : -1;
            });
    }

    // Where a run of at least `run` cells from rest starts for the box's
    // left to come 10 px short of the edge at full speed (0: standing at the
    // edge).
    static double RunStart(double edge, int run) {
        if (run == 0) return edge - 16;
        double covered = 0;
        for (int speed = 0; covered < run * CELL; speed = std::min(speed + 2, 10)) covered += speed;
        return edge - 10 - covered;
    }

    std::set<int> down_;
    size_t output_from_ = 0;
};

// ---------------------------------------------------------------- cases

class MovesCase : public Moves {
protected:
    // Compares the line with what was measured, or prints the measured one.
    void Expect(const Entry& e, const std::string& measured) {
        std::string said = e.key + " " + Join(e.values);
        if (std::getenv("MOVES_PRINT")) std::printf("%s%s\n", measured.c_str(), measured == said ? "" : "   # differs");
        EXPECT_EQ(measured, said) << "moves.txt:" << e.line;
    }
    std::string Word(const Entry& e, size_t i) const { return i < e.values.size() ? e.values[i] : ""; }
    int Int(const Entry& e, size_t i) const { return std::atoi(Word(e, i).c_str()); }
    static std::string Num(double v) {
        char out[32];
        std::snprintf(out, sizeof out, "%g", v);
        return out;
    }
    static std::string YesNo(bool v) { return v ? "yes" : "no"; }
    static bool Printing() { return std::getenv("MOVES_PRINT") != nullptr; }
    // The ranges of the line from word `from` on: the numbers they name
    // pass, the numbers just outside them do not (from `first`; for "none",
    // `first` to `none_to`). Checked at the ends of each range and just past
    // them; MOVES_PRINT tries every number from `first` to one past the last
    // and answers what passes. Answers the line's ranges when they hold,
    // else what does not.
    std::string Passing(const Entry& e, size_t from, int first, int none_to, const std::function<bool(int)>& passes) {
        std::vector<std::pair<int, int>> said;
        for (size_t i = from; i < e.values.size(); i++) {
            const std::string& w = e.values[i];
            if (w == "none") continue;
            size_t dash = w.find('-', 1);
            int a = std::atoi(w.c_str()), b = dash == std::string::npos ? a : std::atoi(w.c_str() + dash + 1);
            said.push_back({a, b});
        }
        auto named = [&](int n) {
            for (auto [a, b] : said)
                if (n >= a && n <= b) return true;
            return false;
        };
        int end = said.empty() ? none_to : said.back().second;
        if (Printing()) {
            std::vector<bool> pass(size_t(std::max(first, 0)), false);
            for (int n = first; n <= end + 1; n++) pass.push_back(passes(n));
            return Ranges(pass);
        }
        std::set<int> tries;
        for (auto [a, b] : said)
            for (int n : {a - 1, a, b, b + 1})
                if (n >= first) tries.insert(n);
        if (said.empty())
            for (int n = first; n <= none_to; n++) tries.insert(n);
        std::string wrong;
        for (int n : tries)
            if (passes(n) != named(n))
                wrong += (wrong.empty() ? "" : ", ") + std::to_string(n) + (named(n) ? " fails" : " passes");
        std::vector<std::string> words(e.values.begin() + long(from), e.values.end());
        return wrong.empty() ? Join(words) : wrong;
    }
    // The highest number that passes: `said` does and `said` + 1 does not
    // (MOVES_PRINT tries every one from `first` up).
    std::string Highest(int said, int first, const std::function<bool(int)>& passes) {
        if (Printing()) {
            int n = first - 1;
            while (n < said + 20 && passes(n + 1)) n++;
            return Num(n);
        }
        if (!passes(said)) return "under " + Num(said);
        if (passes(said + 1)) return "over " + Num(said);
        return Num(said);
    }
    static int RunUp() {
        for (const Entry& e : ReadTable())
            if (e.key == "runup" && !e.values.empty()) return std::atoi(e.values[0].c_str());
        return 1;
    }
    Kit KitOf(const Entry& e) const {
        Kit kit = Kit::Plain;
        KitFromWord(Word(e, 0), &kit);
        return kit;
    }

public:
    void Check(const Entry& e);
    std::string BoxLine(const Entry& e);
    std::string ClearanceLine(const Entry& e);
    std::string SpeedLine(const Entry& e);
    std::string StopLine(const Entry& e);
    std::string StepLine(const Entry& e);
    std::string SlopeLine(const Entry& e);
    std::string RunUpLine(const Entry& e);
    std::string JumpLine(const Entry& e);
    std::string CeilingLine(const Entry& e);
    std::string ReachLine(const Entry& e);
    std::string HeadroomLine(const Entry& e);
    std::string SwimLine(const Entry& e);
    std::string LeapLine(const Entry& e);
    std::string LeapLevelLine(const Entry& e);
    std::string WallClimbLine(const Entry& e);
    std::string ShaftLine(const Entry& e);
    std::string PlatformRangeLine(const Entry& e);
    std::string PlatformLiftLine(const Entry& e);
    std::string PlatformCarryLine(const Entry& e);
    std::string PlatformGapLine(const Entry& e);
};

// Each key's check: measures what the line says and answers the line as
// measured.

std::string MovesCase::BoxLine(const Entry& e) {
    // box STATE W H LEFT TOP: the box in the state, facing right.
    return BoxOf(Word(e, 0));
}

std::string MovesCase::ClearanceLine(const Entry& e) {
    // clearance MODE CELLS PX: the lowest tunnel passed (px of air, and
    // the cells that give it); a pixel lower stops the player.
    int px = Int(e, 2);
    if (!Tunnel(Word(e, 0), px)) return "not through " + Num(px);
    if (Tunnel(Word(e, 0), px - 1)) return "through " + Num(px - 1);
    return Num(std::ceil(px / double(CELL))) + " " + Num(px);
}

std::string MovesCase::SpeedLine(const Entry& e) {
    // speed walk|heavy|crawl|ice PX: px a step at full walking speed.
    std::string what = Word(e, 0);
    Floor(what == "ice" ? hnl::block_ice : hnl::block);
    Built(false);
    Stand(3 * CELL, FLOOR * CELL, what == "heavy" ? Kit::Heavy : what == "laden" ? Kit::Laden : Kit::Plain);
    if (what == "crawl") Tap(KEY_S);
    return Num(SpeedAfter({KEY_D}, 25));
}

std::string MovesCase::StopLine(const Entry& e) {
    // stop ground|ice PX: how far the player slides from full speed once
    // the key goes up.
    Floor(Word(e, 0) == "ice" ? hnl::block_ice : hnl::block);
    Built(false);
    Stand(2 * CELL, FLOOR * CELL, Kit::Plain);
    SpeedAfter({KEY_D}, 10);
    double from = V(hnl::x);
    Play(
        400, [](int) { return std::set<int>{}; }, [&](int) { return V(hnl::hsp) == 0 ? 1 : -1; });
    return Num(V(hnl::x) - from);
}

std::string MovesCase::StepLine(const Entry& e) {
    // step PX: the highest step walked up.
    return Highest(Int(e, 0), 1, [&](int h) { return StepUp(h); });
}

std::string MovesCase::SlopeLine(const Entry& e) {
    // slope solid|oneway up|down PX|no: walked without a jump, at PX a step
    // along it.
    double speed = 0;
    return Slope(Word(e, 0) == "oneway", Word(e, 1) == "up", &speed) ? Num(speed) : "no";
}

std::string MovesCase::RunUpLine(const Entry& e) {
    // runup R: a run of R cells from rest reaches the take-off point at the
    // top walking speed, as a run twice as long does (and, for R over 1, a
    // cell shorter does not); a jump depends on nothing else.
    int r = Int(e, 0);
    auto takeoff_speed = [&](int run) {
        Floor();
        Built(false);
        double edge = 20 * CELL;
        Stand(RunStart(edge, run), FLOOR * CELL, Kit::Plain);
        Play(
            80, [](int) { return std::set<int>{KEY_D}; }, [&](int) { return Left() >= edge - 10 ? 1 : -1; });
        return Left() == edge - 10 ? V(hnl::hsp) : -1;
    };
    bool full = takeoff_speed(r) == 10 && takeoff_speed(2 * r) == 10 && (r == 1 || takeoff_speed(r - 1) < 10);
    return full ? Num(r) : "not " + Num(r);
}

std::string MovesCase::JumpLine(const Entry& e) {
    // jump KIT run|stand solid|oneway DY RANGES: the gaps (cells of air)
    // that land.
    Kit kit = KitOf(e);
    int run = Word(e, 1) == "run" ? RunUp() : 0, dy = Int(e, 3);
    bool oneway = Word(e, 2) == "oneway", bracket = Word(e, 2) == "bracket";
    return Passing(e, 4, 0, 2, [&](int dx) { return Jump(kit, run, dy, dx, oneway, 0, nullptr, bracket); });
}

std::string MovesCase::CeilingLine(const Entry& e) {
    // ceiling AIR DY RANGES: the same for the plain run-up jump, under a
    // ceiling AIR cells of air over the take-off floor.
    int air = Int(e, 0), dy = Int(e, 1);
    return Passing(e, 2, 0, 2, [&](int dx) { return Jump(Kit::Plain, RunUp(), dy, dx, false, air); });
}

std::string MovesCase::ReachLine(const Entry& e) {
    // reach KIT solid|face|oneway DY: the highest ledge straight up.
    Kit kit = KitOf(e);
    return Highest(Int(e, 2), 1, [&](int dy) { return ReachUp(kit, Word(e, 1), dy); });
}

std::string MovesCase::HeadroomLine(const Entry& e) {
    // headroom KIT PX CELLS: the top of the box over the take-off floor at
    // the top of a full jump, and the cells of air that leave it.
    double px = 0;
    Jump(KitOf(e), RunUp(), 0, 1, false, 0, &px);
    return Num(px) + " " + Num(std::ceil(px / CELL));
}

std::string MovesCase::SwimLine(const Entry& e) {
    // swim KIT across|up|down|still PX: px a step deep in the water holding
    // D, W, S or nothing.
    std::string way = Word(e, 1);
    int key = way == "across" ? KEY_D : way == "up" ? KEY_W : way == "down" ? KEY_S : 0;
    return Num(Swim(key, KitOf(e)));
}

std::string MovesCase::LeapLine(const Entry& e) {
    // leap [KIT] PX CELLS, leap_shallow [KIT] PX CELLS: the highest ledge
    // top over the water line (px) the player leaps out onto, from deep
    // water or a pool two rows deep, and the whole cells of it.
    Kit kit = Kit::Plain;
    bool named = KitFromWord(Word(e, 0), &kit);
    bool shallow = e.key == "leap_shallow";
    std::string px = Highest(Int(e, named), 0, [&](int d) { return Leap(d, kit, shallow); });
    return (named ? Word(e, 0) + " " : "") + px + " " + Num(std::floor(std::atof(px.c_str()) / CELL));
}

std::string MovesCase::LeapLevelLine(const Entry& e) {
    // leap_level [KIT] yes|no: out onto a floor level with the water line.
    Kit kit = Kit::Plain;
    bool named = KitFromWord(Word(e, 0), &kit);
    return (named ? Word(e, 0) + " " : "") + YesNo(Leap(0, kit));
}

std::string MovesCase::WallClimbLine(const Entry& e) {
    // wall_climb right|left N: up a single wall, W pressed at once or N
    // steps after each slide begins.
    int side = Word(e, 0) == "left" ? -1 : 0, said = Int(e, 1);
    return Climb(side, 0) && Climb(side, said) ? Num(said) : "not " + Num(said);
}

std::string MovesCase::ShaftLine(const Entry& e) {
    // shaft kick|hold RANGES: the shaft widths from 1 to 4 cells climbed
    // kicking with W alone, or holding the key towards the wall ahead too.
    bool hold = Word(e, 0) == "hold";
    std::vector<bool> climbs = {false};
    for (int w = 1; w <= 4; w++) climbs.push_back(Climb(w, 0, hold));
    return Ranges(climbs);
}

std::string MovesCase::PlatformRangeLine(const Entry& e) {
    // platform_range MARKER LEFT RIGHT: how far (px) a horizontal platform
    // swings left and right of where it was put.
    std::vector<PlatformState> swing = Swing(Word(e, 0), false);
    double lo = 1e9, hi = -1e9;
    for (const PlatformState& st : swing) lo = std::min(lo, st.offset), hi = std::max(hi, st.offset);
    return Num(std::round(lo)) + " " + Num(std::round(hi));
}

std::string MovesCase::PlatformLiftLine(const Entry& e) {
    // platform_lift MARKER UP DOWN: how far (px) a vertical platform's top
    // rises over and sinks under where it was put.
    std::vector<PlatformState> swing = Swing(Word(e, 0), false, true);
    double lo = 1e9, hi = -1e9;
    for (const PlatformState& st : swing) lo = std::min(lo, st.offset), hi = std::max(hi, st.offset);
    return Num(std::round(lo)) + " " + Num(std::round(hi));
}

std::string MovesCase::PlatformCarryLine(const Entry& e) {
    // platform_carry across|up|down yes|no: standing on it, the player goes
    // where a horizontal platform goes (both ways, over a turn), or a
    // vertical one going up from its start and back down again, or going
    // down from its start.
    std::string way = Word(e, 0);
    return YesNo(way == "across" ? Carried(false, 200) : way == "up" ? Carried(true, 300) : Carried(true, 40));
}

std::string MovesCase::PlatformGapLine(const Entry& e) {
    // platform_gap MARKER CELLS: the widest gap (cells) between the take-off
    // edge and the nearest point of a platform's swing that the run-up jump
    // lands on, set off at some step of the swing; a cell wider lands from
    // none of every fourth step.
    std::string marker = Word(e, 0);
    std::vector<PlatformState> swing = Swing(marker);
    // The steps tried first bring the platform to its nearest point about
    // when the jump comes down, some 45 steps after the player sets off.
    size_t size = swing.size(), nearest = 0;
    for (size_t ph = 0; ph < size; ph++)
        if (swing[ph].offset < swing[nearest].offset) nearest = ph;
    size_t first = (nearest + size - 45 % size) % size;
    auto lands = [&](int gap, size_t every) {
        for (size_t d = 0; d <= size / 2; d += every)
            for (size_t ph : {first + d, first + size - d})
                if ((d > 0 || ph == first) && PlatformJump(swing, marker, RunUp(), gap, ph % size)) return true;
        return false;
    };
    int gap = Int(e, 1);
    return !lands(gap, 1) ? "not " + Num(gap) : lands(gap + 1, 4) ? Num(gap) + "+" : Num(gap);
}

// The checks by key, and how many words of the line name what is checked
// (the rest is what it measures).
struct LineCheck {
    const char* key;
    size_t named;
    std::string (MovesCase::*check)(const Entry&);
};
const LineCheck LINE_CHECKS[] = {
    {"box", 1, &MovesCase::BoxLine},
    {"clearance", 1, &MovesCase::ClearanceLine},
    {"speed", 1, &MovesCase::SpeedLine},
    {"stop", 1, &MovesCase::StopLine},
    {"step", 0, &MovesCase::StepLine},
    {"slope", 2, &MovesCase::SlopeLine},
    {"runup", 0, &MovesCase::RunUpLine},
    {"jump", 4, &MovesCase::JumpLine},
    {"ceiling", 2, &MovesCase::CeilingLine},
    {"reach", 2, &MovesCase::ReachLine},
    {"headroom", 1, &MovesCase::HeadroomLine},
    {"swim", 2, &MovesCase::SwimLine},
    {"leap", 0, &MovesCase::LeapLine},
    {"leap_shallow", 0, &MovesCase::LeapLine},
    {"leap_level", 0, &MovesCase::LeapLevelLine},
    {"wall_climb", 1, &MovesCase::WallClimbLine},
    {"shaft", 1, &MovesCase::ShaftLine},
    {"platform_range", 1, &MovesCase::PlatformRangeLine},
    {"platform_lift", 1, &MovesCase::PlatformLiftLine},
    {"platform_carry", 1, &MovesCase::PlatformCarryLine},
    {"platform_gap", 1, &MovesCase::PlatformGapLine},
};

void MovesCase::Check(const Entry& e) {
    for (const LineCheck& c : LINE_CHECKS) {
        if (e.key != c.key) continue;
        Kit kit;
        bool kit_named = e.key == "jump" || e.key == "reach" || e.key == "headroom" || e.key == "swim";
        ASSERT_TRUE(e.values.size() > c.named && (!kit_named || KitFromWord(e.values[0], &kit)))
            << "moves.txt:" << e.line << ": " << e.key << " " << Join(e.values);
        std::vector<std::string> named(e.values.begin(), e.values.begin() + long(c.named));
        std::string measured = e.key + " " + Join(named);
        return Expect(e, measured + (c.named ? " " : "") + (this->*c.check)(e));
    }
    ADD_FAILURE() << "moves.txt:" << e.line << ": no check for " << e.key;
}

TEST_P(MovesCase, HoldsInTheGame) { Check(GetParam()); }

std::string CaseName(const testing::TestParamInfo<Entry>& info) {
    std::string name = "line" + std::to_string(info.param.line) + "_" + info.param.key;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, MovesCase, testing::ValuesIn(ReadTable()), CaseName);

// The table holds every move the room generator asks about: each jump
// table from six cells down up to the first rise that lands nowhere.
TEST(MovesTable, NamesEveryMove) {
    std::set<std::string> lines;
    std::map<std::string, std::map<int, std::string>> jumps;  // "KIT START SURFACE" -> dy -> ranges
    for (const Entry& e : ReadTable()) {
        std::string line = e.key;
        for (size_t i = 0; i < e.values.size() && i < 2; i++) line += " " + e.values[i];
        lines.insert(line);
        if (e.key == "jump" && e.values.size() >= 5) {
            std::string table = e.values[0] + " " + e.values[1] + " " + e.values[2];
            int dy = std::atoi(e.values[3].c_str());
            EXPECT_TRUE(jumps[table].emplace(dy, Join({e.values.begin() + 4, e.values.end()})).second)
                << "moves.txt:" << e.line << ": a second row for " << table << " " << dy;
        }
    }
    for (const char* want : {"box stand",
                             "box crawl",
                             "box roll",
                             "clearance walk",
                             "clearance crawl",
                             "clearance roll",
                             "speed walk",
                             "step",
                             "slope solid",
                             "slope oneway",
                             "runup",
                             "reach plain",
                             "reach heavy",
                             "reach laden",
                             "reach djump",
                             "headroom plain",
                             "headroom heavy",
                             "headroom laden",
                             "headroom djump",
                             "ceiling 1",
                             "swim plain",
                             "leap",
                             "leap_shallow",
                             "leap_level",
                             "wall_climb right",
                             "wall_climb left",
                             "shaft kick",
                             "shaft hold",
                             "platform_lift swing2",
                             "platform_lift swing3",
                             "platform_lift swing4",
                             "platform_lift swing8",
                             "platform_carry across",
                             "platform_carry up",
                             "platform_gap swing2"}) {
        bool found =
            std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(want, 0) == 0; });
        EXPECT_TRUE(found) << "moves.txt names no " << want;
    }
    // The brackets the rooms end ledges in, landed on as the boards are.
    for (const char* table : {"plain stand bracket", "laden stand bracket"})
        EXPECT_FALSE(jumps[table].empty()) << "moves.txt names no jump " << table;
    bool bracket_reach = false;
    for (const Entry& e : ReadTable())
        bracket_reach |= e.key == "reach" && e.values.size() > 1 && e.values[1] == "bracket";
    EXPECT_TRUE(bracket_reach) << "moves.txt names no reach up through a bracket";
    for (const char* table : {"plain run solid", "plain stand solid", "heavy run solid", "heavy stand solid",
                              "rail stand solid", "laden stand solid",
                              "djump run solid", "djump stand solid", "plain run oneway", "plain stand oneway"}) {
        const std::map<int, std::string>& rows = jumps[table];
        int top = -7;
        for (int dy = -6; rows.count(dy) && rows.at(dy) != "none"; dy++) top = dy;
        EXPECT_GE(top, 0) << "jump " << table << ": no rows from -6 up to 0";
        EXPECT_TRUE(rows.count(top + 1) && rows.at(top + 1) == "none")
            << "jump " << table << ": no row \"none\" over " << top;
    }
}

}  // namespace
