// The rooms' moving platforms ridden as a person rides them, in the real
// game: the game is started once; for each ride it goes to the platform's
// room (its enemies, save fountains, lighting and drawing asleep), watches
// the platform swing once to learn its range and its period, finds the
// floors beside it at the ends of its swing, and from each such floor, at
// eight moments spread over a swing, puts the player on that floor and
// walks him to it with the movement keys as key messages: up to the edge
// beside it, waiting there until it comes level with his feet (or
// alongside), stepping onto it and riding it. He must be carried to its other
// end within two swings and never come lower than its lowest stop (a lift)
// or its top (a ferry): no place under its swing where he stands and it
// never takes him. LIFTS_TRACE=1 prints each walk's outcome,
// LIFTS_TRACE=2 every step of it, LIFTS_PHASE=N walks only that phase and
// LIFTS_ALL=1 also the rides whose faults are not mended yet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

namespace hnl {
// The lever's event of a click on it: it pulls the lever.
void hnl_Object_lever_Mouse_4(CObjectInstance*, CObjectInstance*);
}  // namespace hnl

namespace {

constexpr int CELL = 64;
constexpr int KEY_A = 65, KEY_D = 68;
constexpr int PHASES = 8;

struct Ride {
    const char* room;
    bool lever;  // the room's lever pulled first (room8_1's lights widen its lift's swing)
    // A fault of the room's shape this walk finds and that is not mended
    // yet: the ride is walked only with LIFTS_ALL=1.
    const char* fault = nullptr;
};

void PrintTo(const Ride& r, std::ostream* out) { *out << r.room << (r.lever ? " lit" : ""); }

const Ride RIDES[] = {
    {"room_swamp2_1_top", false},
    {"room7_2", false},
    {"room8_1", false},
    {"room8_1", true},
    {"room_fin_R", false},
};

// A floor beside the platform at an end of its swing: its surface, the side
// of the platform it lies on (-1 left, 1 right) and the end (0 the low or
// left one, 1 the high or right one).
struct Floor {
    double top;
    int side, end;
};

class Lifts : public SharedGameTest, public testing::WithParamInterface<Ride> {
protected:
    void TearDown() override { Hold({}); }

    static CObjectInstance* Guy() { return SharedGame::Game().First(hnl::guy); }
    double V(const hnl::Var& v) const { return Get(Guy(), v).Real(); }
    double P(const hnl::Var& v) const { return Get(platform_, v).Real(); }

    void Hold(const std::set<int>& keys) {
        for (int k : down_)
            if (!keys.count(k)) IO_OnKeyUp(k, 0);
        for (int k : keys)
            if (!down_.count(k)) IO_OnKeyDown(k, 0, 0);
        down_ = keys;
    }

    bool Blocked(double x0, double y0, double x1, double y1) const {
        hnl::Frame frame(nullptr, nullptr);
        return hnl::collision_rectangle(x0, y0, x1, y1, hnl::block, true, true) != hnl::noone.Number();
    }
    // A one-way board (not a moving platform) whose top is at y over x.
    bool BoardAt(double x, double y) const {
        for (CObjectInstance* b : Instances(hnl::block2)) {
            if (b == platform_ || Get(b, hnl::object_index).Real() == hnl::moving_platform_generic.index) continue;
            double bx = Get(b, hnl::bbox_left).Real(), by = Get(b, hnl::y).Real();
            if (x >= bx && x <= Get(b, hnl::bbox_right).Real() && std::abs(by - y) < 0.5) return true;
        }
        return false;
    }

    // Into the room, the lever pulled for a lit ride, everything that does
    // not move the player or the platform asleep.
    bool Enter(const Ride& ride) {
        if (!StartGame(GAME_CONTAINER)) return false;
        for (const char* room : {"menu", "rm_tutorial", ride.room}) {
            {
                hnl::Frame frame(nullptr, nullptr);
                hnl::room_goto(hnl::asset_get_index(room));
            }
            Frame();
            if (RoomName() != room) return false;
        }
        Run_DrawEnabled = false;
        if (ride.lever) {
            // (Pulled from where it stands; its light reaches the lift a
            // step later.)
            for (CObjectInstance* lever : Instances(hnl::lever)) {
                Set(Guy(), hnl::x, Get(lever, hnl::x));
                Set(Guy(), hnl::y, Get(lever, hnl::y));
                hnl::hnl_Object_lever_Mouse_4(lever, lever);
            }
            for (int k = 0; k < 3; k++) Frame();
        }
        {
            hnl::Frame frame(nullptr, nullptr);
            for (const hnl::Object* o : {&hnl::enemy_generic, &hnl::save_fountain, &hnl::foreground_lighting,
                                         &hnl::background_drawer, &hnl::torch, &hnl::obj_dimness,
                                         &hnl::blood_and_rubble})
                hnl::instance_deactivate_object(*o);
        }
        std::vector<CObjectInstance*> platforms = Instances(hnl::moving_platform_generic);
        if (platforms.size() != 1) {
            ADD_FAILURE() << ride.room << " has " << platforms.size() << " moving platforms";
            return false;
        }
        platform_ = platforms[0];
        up_ = P(hnl::up) == 1;
        return Guy() != nullptr;
    }

    // The platform's place on its axis (its top's y, or its x).
    double At() const { return up_ ? P(hnl::y) : P(hnl::x); }
    double Speed() const { return up_ ? P(hnl::vsp) : P(hnl::hsp); }

    // Its swing watched from its turn at the high (or left) end to the
    // next: its ends and its length in steps; the step count is kept
    // (step_) and the turn's step (turned_).
    void Watch() {
        lo_ = 1e9, hi_ = -1e9;
        int turns = 0;
        double last = Speed();
        for (int f = 0; f < 3000 && turns < 3; f++) {
            Frame();
            step_++;
            double s = Speed();
            // The turn from going up (or left) to going down (or right).
            if (last < 0 && s >= 0) {
                if (++turns == 1) turned_ = step_;
                if (turns == 3) period_ = (step_ - turned_) / 2, turned_ = step_;
            }
            if (turns >= 1) lo_ = std::min(lo_, At()), hi_ = std::max(hi_, At());
            last = s;
        }
    }
    // Steps so that the next walk starts at `phase` of PHASES of a swing
    // from its turn at the high (or left) end.
    void WaitForPhase(int phase) {
        int want = period_ * phase / PHASES;
        for (int f = 0; f < 2 * period_ && (step_ - turned_) % period_ != want; f++) Frame(), step_++;
    }

    // The boundary of the rock at row y within two cells of x0 on `side`
    // of it: the first pixel past the rock's last (left), or the rock's
    // first (right); NAN when there is none.
    double RockEnd(double y, double x0, int side) const {
        for (double b = x0 - 2 * CELL; b <= x0 + 2 * CELL; b++) {
            bool before = Blocked(b - 1, y, b - 1, y), at = Blocked(b, y, b, y);
            if (side < 0 ? before && !at : !before && at) return b;
        }
        return NAN;
    }

    // The floors beside the platform within a cell of an end of its swing,
    // each side: beside a lift's column, found where the box's
    // middle stands when its front is at the edge; a ferry's, the ends of
    // the gap it swings across, level with its top.
    std::vector<Floor> Floors() const {
        std::vector<Floor> out;
        double left = P(hnl::x);
        for (int side : {-1, 1}) {
            if (up_) {
                double x = side < 0 ? left - 9 : left + CELL + 8;
                for (double y = lo_ - CELL; y <= hi_ + CELL; y++) {
                    bool surface = (Blocked(x, y, x, y) && !Blocked(x, y - 1, x, y - 1)) || BoardAt(x, y);
                    if (surface && std::abs(y - lo_) <= CELL) out.push_back({y, side, 1});
                    else if (surface && std::abs(y - hi_) <= CELL) out.push_back({y, side, 0});
                }
            } else {
                double top = P(hnl::y);
                if (!std::isnan(RockEnd(top + 2, side < 0 ? lo_ : hi_ + CELL, side)))
                    out.push_back({top, side, side < 0 ? 0 : 1});
            }
        }
        return out;
    }
    // The floor's edge: the side of the lift's column, or the end of the
    // ferry's gap, on the floor's side.
    double Edge(const Floor& f) const {
        if (up_) return f.side < 0 ? P(hnl::x) : P(hnl::x) + CELL;
        return RockEnd(f.top + 2, f.side < 0 ? lo_ : hi_ + CELL, f.side);
    }

    // How far under the floor `f` the first thing that holds a body lies
    // in a lift's column (rock or a one-way board; the platform itself
    // apart): 0 where a board or the rock runs on level with the floor.
    double Dip(const Floor& f) const {
        double x = P(hnl::x) + CELL / 2;
        for (double y = f.top; y < f.top + 4 * CELL; y++)
            if (Blocked(x, y, x, y) || BoardAt(x, y)) return y - f.top;
        return 4 * CELL;
    }

    // The player at rest on the floor, his middle 48 px out from its edge.
    void Stand(const Floor& f) {
        CObjectInstance* g = Guy();
        Hold({});
        Set(g, hnl::x, Edge(f) + f.side * 48);
        Set(g, hnl::y, f.top - 32);
        for (const hnl::Var* v : {&hnl::hsp, &hnl::vsp, &hnl::grav, &hnl::crawling, &hnl::rolling,
                                  &hnl::redirect_counter, &hnl::slide_left, &hnl::slide_right, &hnl::jumping,
                                  &hnl::hold, &hnl::myPress_a, &hnl::myPress_d, &hnl::myPress_w, &hnl::myPress_s,
                                  &hnl::standing_2way})
            Set(g, *v, 0);
        {
            CObjectInstance* hud = First(hnl::hud);
            hnl::Frame frame(hud, hud);
            hnl::hud[hnl::hp] = 100;
        }
    }

    // Towards x, braked so as to stop there: the key the other way once
    // the speed would carry him past it.
    std::set<int> Toward(double x, double to) const {
        double hsp = V(hnl::hsp), dx = to - x;
        if (std::abs(dx) <= 3) return {};
        if (hsp * dx > 0 && std::abs(dx) < hsp * hsp / 4 + 4) return {hsp > 0 ? KEY_A : KEY_D};
        return {dx > 0 ? KEY_D : KEY_A};
    }

    // A walk from the floor `f` at the phase the room is at now: "" when he
    // is carried to the platform's other end within two swings, else what
    // happened.
    std::string Walk(const Floor& f) {
        static const int trace = std::getenv("LIFTS_TRACE") ? std::atoi(std::getenv("LIFTS_TRACE")) : 0;
        const double edge = Edge(f), lowest = up_ ? hi_ : P(hnl::y);
        const double other = f.end == 0 ? (up_ ? lo_ : hi_) : (up_ ? hi_ : lo_);
        const double dip = up_ ? Dip(f) : 4 * CELL;
        enum { Approach, Wait, Board, On } stage = Approach;
        for (int s = 0; s < 2 * period_; s++) {
            double x = V(hnl::x), feet = V(hnl::bbox_bottom), top = P(hnl::y);
            double left = P(hnl::bbox_left), right = P(hnl::bbox_right), middle = P(hnl::x) + CELL / 2;
            bool over = V(hnl::bbox_right) >= left && V(hnl::bbox_left) <= right;
            bool on = over && std::abs(feet - top) <= 4;
            std::set<int> keys;
            if (stage == Approach) {
                // Up to the edge, the box's front at it; where the lift's
                // column holds ground a cell under the floor or less, a
                // step down he takes, on to its middle, where it comes to.
                double stop = dip <= CELL ? middle : edge + f.side * 9;
                keys = Toward(x, stop);
                if (keys.empty() && std::abs(V(hnl::hsp)) < 0.5) stage = Wait;
            }
            if (stage == Wait) {
                // Stepped onto when it is level with the feet or a little
                // under them (a lift), or alongside (a ferry), and not
                // while it draws away.
                bool level = up_ ? top >= feet - 4 && top <= feet + 24
                                 : std::abs(top - feet) <= 4 &&
                                       (f.side < 0 ? left <= edge + 4 && Speed() <= 1 : right >= edge - 4 && Speed() >= -1);
                if (level) stage = Board;
            }
            if (stage == Board || stage == On) {
                keys = Toward(x, middle);
                if (on) stage = On;
            }
            if (trace > 1)
                std::printf("    %4d %s x %.1f feet %.1f hsp %.2f vsp %.2f  platform %.1f,%.1f  stage %d\n", s,
                            keys.empty() ? "-" : *keys.begin() == KEY_A ? "A" : "D", x, feet, V(hnl::hsp),
                            V(hnl::vsp), P(hnl::x), top, int(stage));
            if (stage == On && std::abs(At() - other) <= 8 && on) return "";
            if (feet > lowest + 4 && (!up_ || over)) {
                char why[160];
                std::snprintf(why, sizeof why, "went down to %.0f, under the platform's %s (%.0f), at %.0f", feet,
                              up_ ? "lowest stop" : "top", lowest, x);
                return why;
            }
            Hold(keys);
            Frame();
            step_++;
        }
        char why[160];
        std::snprintf(why, sizeof why, "not carried to its other end in two swings (left at %.0f,%.0f)", V(hnl::x),
                      V(hnl::bbox_bottom));
        return why;
    }

    std::set<int> down_;
    CObjectInstance* platform_ = nullptr;
    bool up_ = false;
    double lo_ = 0, hi_ = 0;
    int step_ = 0, turned_ = 0, period_ = 0;
};

TEST_P(Lifts, APersonBoardsItFromEachFloorAtEveryPhaseAndIsCarriedToItsOtherEnd) {
    const Ride& ride = GetParam();
    if (ride.fault && !std::getenv("LIFTS_ALL")) GTEST_SKIP() << ride.room << ": " << ride.fault;
    ASSERT_TRUE(Enter(ride)) << Output();
    Watch();
    ASSERT_GT(period_, 0) << "the platform did not swing";
    std::vector<Floor> floors = Floors();
    bool ends[2] = {false, false};
    for (const Floor& f : floors) ends[f.end] = true;
    EXPECT_TRUE(ends[0] && ends[1]) << "no floor beside one end of its swing (" << lo_ << " to " << hi_ << ")";
    const int trace = std::getenv("LIFTS_TRACE") ? std::atoi(std::getenv("LIFTS_TRACE")) : 0;
    if (trace)
        std::printf("%s: swing %.1f to %.1f, %d steps, %zu floors\n", ride.room, lo_, hi_, period_, floors.size());
    const char* only = std::getenv("LIFTS_PHASE");
    for (const Floor& f : floors) {
        for (int phase = 0; phase < PHASES; phase++) {
            if (only && std::atoi(only) != phase) continue;
            Stand(f);
            WaitForPhase(phase);
            std::string why = Walk(f);
            if (trace)
                std::printf("  floor %.0f on the %s, phase %d/%d: %s\n", f.top, f.side < 0 ? "left" : "right", phase,
                            PHASES, why.empty() ? "carried" : why.c_str());
            EXPECT_EQ(why, "") << "from the floor at " << f.top << " on its " << (f.side < 0 ? "left" : "right")
                               << ", set off at phase " << phase << " of " << PHASES;
            Hold({});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, Lifts, testing::ValuesIn(RIDES), [](const testing::TestParamInfo<Ride>& info) {
    return std::string(info.param.room) + (info.param.lever ? "_lit" : "");
});

}  // namespace
