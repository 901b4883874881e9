// The bot on a room's designed way (Ways.h): the way taken up at the point
// nearest the player, then one handler for each kind of step.
#include <cmath>
#include <sstream>

#include "Files/Object/Instance_Class.h"
#include "tests/playthrough/Bot.h"

bool FloorUnder(double x, double y) {
    hnl::Frame frame(nullptr, nullptr);
    return hnl::collision_point(x, y + 40, hnl::block, false, true) != hnl::noone.Number() ||
           hnl::collision_point(x, y + 40, hnl::two_way_generic, false, true) != hnl::noone.Number();
}

double FloorEnd(double x, double y, int side) {
    hnl::Frame frame(nullptr, nullptr);
    // (A strip under the body's middle, against the slopes' own shapes.)
    auto solid = [](double px, double py) {
        return hnl::collision_rectangle(px - 6, py, px + 6, py + 1, hnl::block, true, true) != hnl::noone.Number() ||
               hnl::collision_rectangle(px - 6, py, px + 6, py + 1, hnl::two_way_generic, true, true) !=
                   hnl::noone.Number();
    };
    double feet = y + 32;
    for (int k = 1; k <= 160; k++) {
        double px = x + side * k * 16;
        if (solid(px, feet - 24)) return -1;
        double top = -1;
        for (double py = feet - 22; py <= feet + 24 && top < 0; py += 2)
            if (solid(px, py)) top = py;
        if (top < 0) return k * 16;
        feet = top;
    }
    return -1;
}

bool OneWayOver(double x, double y) {
    hnl::Frame frame(nullptr, nullptr);
    return hnl::collision_rectangle(x - 16, y - 160, x + 16, y - 40, hnl::two_way_generic, false, true) !=
           hnl::noone.Number();
}

namespace {

// Whether terrain fills any of the rectangle.
bool Blocked(double x0, double y0, double x1, double y1) {
    hnl::Frame frame(nullptr, nullptr);
    return hnl::collision_rectangle(x0, y0, x1, y1, hnl::block, false, true) != hnl::noone.Number();
}

// Whether a wall higher than a jump stands right beside the body at (x, y)
// on `side`: a walk that way ends there.
bool WallBeside(double x, double y, int side) {
    double at = x + side * 16;
    return Blocked(at - 2, y + 8, at + 2, y + 9) && Blocked(at - 2, y - 40, at + 2, y - 39) &&
           Blocked(at - 2, y - 160, at + 2, y - 159);
}

}  // namespace

// In the air until the feet are on the ground or on a one-way top: the
// game's ground contact reaches a few pixels under the feet (and a one-way
// top counts while rising through it), so landed once the vertical speed
// has settled too (a walk down a slope keeps a little).
bool RouteBot::Airborne(CObjectInstance* guy) {
    // (The game's own marks of standing also count a one-way top the body
    // rises through: the feet are looked under here, for a floor or a top
    // they rest on and are not inside of.)
    hnl::Frame frame(nullptr, nullptr);
    double left = Get(guy, hnl::bbox_left).Real(), right = Get(guy, hnl::bbox_right).Real();
    double bottom = Get(guy, hnl::bbox_bottom).Real();
    auto under = [&](const hnl::Object& piece, double from, double to) {
        return hnl::collision_rectangle(left, bottom + from, right, bottom + to, piece, false, true) !=
               hnl::noone.Number();
    };
    bool ground = under(hnl::block, 1, 3) || (under(hnl::two_way_generic, 1, 3) && !under(hnl::two_way_generic, -6, -3));
    return !ground || std::abs(Get(guy, hnl::vsp).Real()) > 2.5;
}

// The way to the move's target from where the player stands (the start
// nearest), taken up at the point along it nearest the player, or at the
// walk whose floor he stands on between its ends: a player come from an
// earlier move in the room goes on from there.
std::string RouteBot::StartWay(const Move& m, Following* f) {
    double distance = 0;
    return FindStart(m, f, &distance);
}

// Landed by a fall away from where the way expects him (a fight took him
// off the designed ways, a drop carried him past where the way meant, or a
// walk to an edge went off a ledge): the way taken up anew from here, when
// one passes nearer. Answers whether it was taken anew (not just the way
// going on from a jump landed where it goes).
bool RouteBot::Replan(const Move& m, Following* f) {
    if (f->index >= f->way->steps.size()) return false;
    const WayStep& s = f->way->steps[f->index];
    double x = Get(Player(), hnl::x).Real(), y = Get(Player(), hnl::y).Real();
    // Where the way expects him now: the point of a walk or a drop, else
    // where the step before left him (a jump, a swim, a gate or an edge is
    // taken from there).
    const auto [bx, by] = f->way->SetOff(f->index);
    double ax = bx, ay = by;
    if (s.move == "walk" || s.move == "drop") ax = s.x, ay = s.y;
    if (std::abs(y - ay) <= 40) return false;
    // (Landed on the way of a walk over the drops off its ledges and its
    // slopes, between where it starts and where it ends, he goes on along
    // it, not back to a point behind him.)
    if (s.move == "walk" || s.move == "drop") {
        if (std::min(bx, s.x) - 32 <= x && x <= std::max(bx, s.x) + 32 && std::min(by, s.y) - 128 <= y &&
            y <= std::max(by, s.y) + 128)
            return false;
    }
    Following anew;
    double distance = 0;
    if (!FindStart(m, &anew, &distance).empty() || anew.index >= anew.way->steps.size()) return false;
    if (distance + 64 >= WayDistance(ax, ay, x, y)) return false;
    // (Taken up at the step after the one he was on, of the same way: a
    // jump landed where it goes, which is the way going on, not a way
    // taken anew.)
    bool going_on = anew.way == f->way && anew.index == f->index + 1;
    if (Tracing())
        std::fprintf(stderr, "  the way %s at %.0f,%.0f: step %zu %s %.0f,%.0f\n",
                     going_on ? "goes on" : "taken up anew", x, y, anew.index, anew.way->steps[anew.index].move.c_str(),
                     anew.way->steps[anew.index].x, anew.way->steps[anew.index].y);
    *f = anew;
    return !going_on;
}

std::vector<Way> DesignedWays(std::string* error, const std::string& file) {
    std::string path = PLAYTHROUGH_SOURCE "/../../tools/rooms/" + file;
    std::string text = ReadFile(path);
    if (text.empty()) {
        *error = "no designed ways in " + path;
        return {};
    }
    std::string why;
    std::vector<Way> ways = ReadWays(text, &why);
    *error = why.empty() ? "" : path + ": " + why;
    for (Way& way : ways) way.laden = file == LADEN_WAYS;
    return ways;
}

std::string RouteBot::FindStart(const Move& m, Following* f, double* distance) {
    if (!ways_read_) {
        std::string error;
        ways_ = DesignedWays(&error, ways_file_);
        if (!error.empty()) return error;
        ways_read_ = true;
    }
    std::istringstream target(m.what ? m.what : "");
    std::string kind, name;
    target >> kind >> name;
    if ((kind != "exit" && kind != "place") || name.empty()) return "a way goes to \"exit WORD\" or \"place OBJECT\"";
    double x = Get(Player(), hnl::x).Real(), y = Get(Player(), hnl::y).Real();
    f->way =
        walked_ && walked_->room == m.room ? walked_ : FindWay(ways_, m.room, x, y, kind == "exit", name, m.x, m.y);
    if (!f->way) return "no way through " + std::string(m.room) + " to " + m.what;
    if (!f->way->Walkable()) return "the way through " + std::string(m.room) + " to " + m.what + " is none: " +
                                    f->way->steps.front().reason;
    double best = WayDistance(f->way->from_x, f->way->from_y, x, y);
    f->index = 0;
    double before_x = f->way->from_x;
    for (size_t k = 0; k < f->way->steps.size(); k++) {
        const WayStep& step = f->way->steps[k];
        if (!step.Stands()) continue;
        double d = WayDistance(step.x, step.y, x, y);
        if (d < best) best = d, f->index = d < 48 ? k + 1 : k;
        // Standing on a walk's floor between where it starts and where it
        // ends, he walks on to its end (not back to a point behind him),
        // once the gate the walk goes through has opened.
        bool inside = std::min(before_x, step.x) < x && x < std::max(before_x, step.x);
        if (step.move == "walk" && inside && std::abs(y - step.y) <= 40 && 3 * std::abs(y - step.y) < best)
            best = 3 * std::abs(y - step.y), f->index = k > 0 && f->way->steps[k - 1].move == "gate" ? k - 1 : k;
        before_x = step.x;
    }
    // Apart from the start, on its level or a row off and within a long
    // jump's reach, and its first step no walk (which would take him on
    // from anywhere on its floor): to the start first.
    const WayStep& first = f->way->steps.front();
    double apart = std::abs(x - f->way->from_x);
    f->to_start = f->index == 0 && first.move != "walk" && first.move != "drop" && apart > 48 && apart <= 7 * 64 &&
                  std::abs(y - f->way->from_y) <= 72;
    *distance = best;
    return "";
}

void RouteBot::WayPlay::Toward(double to, double within) {
    if (std::abs(to - x) > within) now->keys.insert(to > x ? KEY_D : KEY_A);
}

// The keys of the step of the way the player is on, and the step done when
// its point is reached (WayHandler: one for each kind of step). Answers
// "done" at the way's end, "" to go on, else what went wrong.
std::string RouteBot::FollowWay(Following* f, bool falling_now, ScriptedStep* now) {
    static const std::pair<const char*, WayHandler> kSteps[] = {
        {"walk", &RouteBot::WalkOrDrop}, {"drop", &RouteBot::WalkOrDrop}, {"crawl", &RouteBot::Crawl},
        {"jump", &RouteBot::Jump},       {"runjump", &RouteBot::RunJump}, {"swim", &RouteBot::SwimDiveOrLeap}, {"dive", &RouteBot::SwimDiveOrLeap},
        {"leap", &RouteBot::SwimDiveOrLeap}, {"ride", &RouteBot::Ride},   {"gate", &RouteBot::Gate},
        {"leave", &RouteBot::LeaveByEdge},
    };
    if (f->index >= f->way->steps.size()) return "done";
    const WayStep& s = f->way->steps[f->index];
    CObjectInstance* guy = Player();
    double x = Get(guy, hnl::x).Real(), y = Get(guy, hnl::y).Real();
    // In the air until the feet are on the ground or on a one-way top (a
    // player standing on a slope or in shallow water moves up and down
    // without falling).
    WayPlay w{f, s, guy, x, y, falling_now, Airborne(guy), Get(guy, hnl::in_water).Real() != 0, now};
    if (!w.falling && !w.swimming) stood_y_ = y;
    // Standing on a later step's point (a jump or a leap carried on past
    // its own), the way goes on from there.
    if (!w.falling && !w.swimming) {
        for (size_t k = f->way->steps.size(); k-- > f->index + 1;) {
            const WayStep& later = f->way->steps[k];
            if (later.move == "gate" || later.move == "leave") continue;
            if (std::abs(x - later.x) < 24 && std::abs(y - later.y) < 24) {
                f->index = k, f->tries = 0, f->phase = 0, f->jumped = false, f->to_start = false;
                return NextWayStep(w);
            }
        }
    }
    if (f->to_start) {
        WayStep start;
        start.move = "jump", start.x = f->way->from_x, start.y = f->way->from_y;
        if (std::abs(x - start.x) < 8 && std::abs(y - start.y) < 40 && !w.falling) {
            f->to_start = false;
            f->Afresh();
        } else {
            if (Tracing())
                std::fprintf(stderr, "  to the way's start %.0f,%.0f phase %d falling %d at %.0f,%.0f\n", start.x,
                             start.y, f->phase, int(w.falling), x, y);
            if (++f->tries > 900) return "the way's start " + std::to_string(int(start.x)) + "," +
                                         std::to_string(int(start.y)) + " in " + f->way->room + " was not reached";
            WayPlay to{f, start, guy, x, y, falling_now, w.falling, w.swimming, now};
            return Jump(to);
        }
    }
    if (Tracing())
        std::fprintf(stderr, "  way %zu %s %.0f,%.0f phase %d falling %d at %.0f,%.0f in_water %d\n", f->index,
                     s.move.c_str(), s.x, s.y, f->phase, int(w.falling), x, y, int(w.swimming));
    // Crawling off a low way (an S on land), up again first: a crawl is
    // slow.
    if (s.move != "crawl" && Get(guy, hnl::crawling).Real() == 1 && !w.swimming) {
        if (f->tries++ % 2 == 0) now->keys.insert(KEY_S);
        return "";
    }
    if (++f->tries > 900) return "the way's " + s.move + " to " + std::to_string(int(s.x)) + "," +
                                 std::to_string(int(s.y)) + " in " + f->way->room + " did not end";
    for (const auto& [move, handler] : kSteps)
        if (s.move == move) return (this->*handler)(w);
    return "the way through " + f->way->room + " has a step " + s.move + " the bot does not play";
}

// A step done goes straight on to the next one's keys in this frame (a
// frame without them would lose the speed a jump needs).
std::string RouteBot::NextWayStep(WayPlay& w) {
    Following* f = w.f;
    f->index++;
    f->Afresh();
    if (f->index >= f->way->steps.size()) return "done";
    w.now->keys.clear();
    return FollowWay(f, w.falling_now, w.now);
}

// A walk or a drop to the point (what stops it is jumped by the move).
std::string RouteBot::WalkOrDrop(WayPlay& w) {
    const WayStep& s = w.s;
    // Carried past the drop onto a floor over the point: off the floor's
    // nearer end, to fall there.
    // So too against a wall short of the point (a ledge under the wall the
    // fall came down beside).
    bool walled = WallBeside(w.x, w.y, s.x > w.x ? 1 : -1);
    if ((std::abs(w.x - s.x) < 8 || w.f->off_end || walled) && !w.falling && !w.swimming && s.y > w.y + 40)
        return OffTheNearerEnd(w);
    if (std::abs(w.x - s.x) < 8 && (!w.falling || w.swimming)) return NextWayStep(w);
    // A walk on the ground brakes in time to stop at its point (it may be
    // the end of a narrow ledge); one going on into the next step does not.
    double hsp = Get(w.guy, hnl::hsp).Real(), dx = s.x - w.x;
    if (DropStraight(w, dx > 0 ? 1 : -1)) return "";
    bool last_walk = w.f->index + 1 >= w.f->way->steps.size() || w.f->way->steps[w.f->index + 1].move != "walk";
    if (s.move == "walk" && !w.falling && last_walk && hsp * dx > 0 && std::abs(dx) < hsp * hsp / 4 + 4)
        w.now->keys.insert(hsp > 0 ? KEY_A : KEY_D);
    else
        w.Toward(s.x, 0);
    return "";
}

// Down on hands and knees (S) where the low way begins, along it to the
// first place past it to stand, and up again (S) there.
std::string RouteBot::Crawl(WayPlay& w) {
    Following* f = w.f;
    bool crawling = Get(w.guy, hnl::crawling).Real() == 1;
    bool at = std::abs(w.x - w.s.x) < 8;
    if (!crawling && !w.falling && at) return NextWayStep(w);
    if (!crawling && !at) {
        if (!w.falling && f->phase == 0) w.now->keys.insert(KEY_S), f->phase = 1;
        else f->phase = 0;
    } else if (crawling && at) {
        if (f->phase == 0) w.now->keys.insert(KEY_S), f->phase = 1;
        else f->phase = 0;
    } else {
        w.Toward(w.s.x, 0);
    }
    return "";
}

// Held from the floor while the jump rises, until the feet are over the
// point's (a jump held to its top would rise past a one-way top over the
// point and land there); landed at the point's height, walked on to it;
// landed short of it, once more.
std::string RouteBot::Jump(WayPlay& w) {
    const WayStep& s = w.s;
    Following* f = w.f;
    // (Straight up through a one-way top, as any jump.)
    if (f->way->laden && !f->to_start && std::floor(TakeOff(*f) / 64) != std::floor(s.x / 64))
        return JumpAsMeasured(w, false);
    if (w.falling) return JumpInTheAir(w);
    if ((f->phase == 1 || std::abs(w.x - s.x) < 48) && std::abs(w.y - s.y) < 40) {
        if (std::abs(w.x - s.x) < 8) return NextWayStep(w);
        // Stopped on the way on (landed low on a slope under a step): the
        // jump once more.
        f->still = std::abs(w.x - f->last_x) < 0.5 ? f->still + 1 : 0;
        f->last_x = w.x;
        if (f->still > 30) f->phase = 0, f->still = 0;
        w.Toward(s.x, 0);
        return "";
    }
    return JumpFromTheGround(w);
}

// Where the step the player is on sets off from: the stand point before it
// (or the way's start).
double RouteBot::TakeOff(const Following& f) { return f.way->SetOff(f.index).first; }

std::string RouteBot::RunJump(WayPlay& w) { return JumpAsMeasured(w, true); }

// A jump of the laden kit's ways, whose jumps go to the kit's limits: played
// as the jumps are measured (tools/rooms/moves.txt). From standing, from
// rest with the box's front at the take-off cell's far edge, the jump and
// the way on pressed together; a runjump from rest in the middle of the
// cell behind, at a run and up on the last step on the take-off cell. The
// key is held while rising as a jump holds it, and on while a cell or more
// is still to go (no one-way top lies within the kit's rise over a landing
// the room planner plans). Landed at the point's height past the take-off
// cell, walked on to the point, and over it, on to it over the floor's end;
// landed short, once more.
std::string RouteBot::JumpAsMeasured(WayPlay& w, bool run) {
    const WayStep& s = w.s;
    Following* f = w.f;
    if (w.falling) {
        std::string why = JumpInTheAir(w);
        // (Held further while a cell or more is still to go.)
        if (f->jumped && Get(w.guy, hnl::vsp).Real() < 0 && std::abs(s.x - w.x) > 56) w.now->keys.insert(KEY_W);
        return why;
    }
    double from = TakeOff(*f);
    int side = s.x > from ? 1 : -1;
    double cell = std::floor(from / 64) * 64;
    double edge = side > 0 ? cell + 64 : cell;
    if (f->jumped && f->phase != 2) {
        bool past = side * (w.x - edge) > 0;
        if (past && std::abs(w.y - s.y) < 40) {
            if (std::abs(w.x - s.x) < 8) return NextWayStep(w);
            w.Toward(s.x, 0);
            return "";
        }
        // (Landed past the take-off on a floor over the point, short of a
        // longer jump down: on to it as a walk goes, over the floor's end.)
        if (past && w.y < s.y - 40) return WalkOrDrop(w);
        f->jumped = false, f->phase = 0;
    }
    // (Still on the floor the step after the jump was asked for: the hands
    // had no press left for it. Come to rest at the take-off again rather
    // than walk on off it.)
    if (f->jumped && f->phase == 2) f->jumped = false, f->phase = 0;
    double hsp = Get(w.guy, hnl::hsp).Real();
    if (f->phase == 0) {
        // To rest there (the box's front at the edge, or a cell back), with
        // a press to spare for the jump: the key held while the slide it
        // leaves falls short of the place, let go once it reaches it, the
        // other key against a slide going past it.
        double to = run ? cell + 32 - side * 64 : edge - side * 6, dx = to - w.x;
        double slide = hsp * hsp / 3 + 1;
        // (A face of rock at the edge stops the box there.)
        bool against = Blocked(w.x + side * 8, w.y - 8, w.x + side * 11, w.y + 8);
        // (A tap from a stand carries the body some 12 px: within 8. The
        // jump goes once the hands have the presses for its keys, the way
        // on's too when it is not held: a press they cannot make waits, and
        // the way on without the jump walks off the edge.)
        if ((std::abs(dx) < 8 && std::abs(hsp) < 0.5) || (against && side * dx > -8)) {
            int presses = 1 + !last_keys_.count(side > 0 ? KEY_D : KEY_A);
            if (hands_.CanPress(presses) && !last_keys_.count(KEY_W)) f->phase = 3;
        } else if (hsp * dx > 0 && std::abs(dx) < slide - 4) {
            w.now->keys.insert(hsp > 0 ? KEY_A : KEY_D);
        } else if ((hsp * dx <= 0 || std::abs(dx) > slide) && std::abs(dx) >= 8) {
            w.Toward(to, 0);
        }
        if (f->phase != 3) return "";
    }
    w.now->keys.insert(side > 0 ? KEY_D : KEY_A);
    // (The run's jump goes with the box's back edge within 10 px of the
    // floor's edge, as the run-up is measured: a step earlier lands short.)
    if (!run || side * (edge - w.x) <= 2) {
        w.now->keys.insert(KEY_W);
        f->phase = 2;
        f->from_y = w.y;
        f->jumped = true;
    }
    return "";
}

// In the air the player drifts on: braked once he would overshoot the
// point (the keys change his speed by 2 a step). Only a jump of this
// step's own counts as one (phase 2 is its take-off); a fall into the room
// or off a ledge does not.
std::string RouteBot::JumpInTheAir(WayPlay& w) {
    const WayStep& s = w.s;
    Following* f = w.f;
    if (f->phase == 2) f->phase = 1;
    double hsp = Get(w.guy, hnl::hsp).Real(), dx = s.x - w.x;
    // Up beside a ledge overhead: straight up until the feet are near its
    // top, and over then (drifting on, the head would meet its underside).
    double side = dx > 0 ? 1 : -1;
    bool overhead =
        s.y < f->from_y - 96 && w.y > s.y + 8 && Blocked(w.x + side * 9, w.y - 61, w.x + side * 30, w.y);
    if (overhead) {
        if (hsp * dx > 0) w.now->keys.insert(hsp > 0 ? KEY_A : KEY_D);
    } else if (hsp * dx > 0 && std::abs(dx) < hsp * hsp / 4 + 4) {
        w.now->keys.insert(hsp > 0 ? KEY_A : KEY_D);
    } else {
        w.Toward(s.x, 4);
    }
    // Held while rising, to the point's height; a long way short of it, to
    // the jump's top (a hop over a hole needs its length). (For a point above
    // the take-off, not with a one-way top over it, which would be risen
    // past.)
    bool far = std::abs(s.x - w.x) > 96;
    bool across = far && (s.y >= f->from_y - 8 || !OneWayOver(s.x, s.y));
    if (Get(w.guy, hnl::vsp).Real() < 0 && (w.y > s.y + 8 || across)) w.now->keys.insert(KEY_W);
    return "";
}

// On a floor over the point: towards it, or once over it (or stopped by a
// wall short of it), off the floor's nearer end.
std::string RouteBot::OffTheNearerEnd(WayPlay& w) {
    double dx = w.s.x - w.x, side = dx > 0 ? 1 : -1;
    if (w.f->off_end != 0) {
        side = w.f->off_end;
    } else if (std::abs(dx) < 8 || WallBeside(w.x, w.y, int(side))) {
        // The end a walk goes off on, not one a wall closes; the nearer.
        double right = FloorEnd(w.x, w.y, 1), left = FloorEnd(w.x, w.y, -1);
        if (right >= 0 || left >= 0) side = left < 0 || (right >= 0 && right <= left) ? 1 : -1;
        if (Tracing()) std::fprintf(stderr, "  off the floor's end at %.0f,%.0f: right %.0f, left %.0f\n", w.x, w.y, right, left);
        // (On that way until the floor ends.)
        w.f->off_end = int(side);
    }
    if (!DropStraight(w, int(side))) w.now->keys.insert(side > 0 ? KEY_D : KEY_A);
    return "";
}

// A drop to a point lower down falls as the ways plan it, straight down
// beside the floor's end: the end is come to slowly (at a walk's speed the
// fall carries on columns past it, onto another floor) and the fall is
// steered against the speed it keeps. A jump over what stopped the walk is
// no such fall while it keeps over the floor it went up from: on over it.
// True when it has the step's keys.
bool RouteBot::DropStraight(WayPlay& w, int side) {
    if (w.swimming || w.s.y <= w.y + 40) return false;
    double hsp = Get(w.guy, hnl::hsp).Real();
    if (w.falling) {
        if (w.y < stood_y_ - 8) return false;
        if (std::abs(hsp) > 1) w.now->keys.insert(hsp > 0 ? KEY_A : KEY_D);
        return true;
    }
    double ahead = 24 + hsp * hsp / 2;
    return hsp * side > 0 && std::abs(hsp) > 2 && !FloorUnder(w.x + side * ahead, w.y) &&
           !FloorUnder(w.x + side * ahead, w.y + 64);
}

// On the ground short of the point: a jump pressed afresh (a held key
// jumps once). Not before the speed has come round towards the point, and
// for a long jump not before it is near a walk's. A long one goes from the
// end of the floor: while there is floor a step ahead and the way is open,
// on.
std::string RouteBot::JumpFromTheGround(WayPlay& w) {
    const WayStep& s = w.s;
    Following* f = w.f;
    double x = w.x, y = w.y;
    f->phase = 0;
    double hsp = Get(w.guy, hnl::hsp).Real(), dx = s.x - x;
    double side = dx > 0 ? 1 : -1;
    auto take_off = [&] {
        w.now->keys.insert(KEY_W);
        f->phase = 2;
        f->from_y = y;
        f->jumped = true;
    };
    // Landed on a one-way top over the point (the jump rose through it on
    // the way): off its nearer end towards the point, to fall there.
    if (f->jumped && s.y > y + 24) return OffTheNearerEnd(w);
    // Under the end of a ledge overhead: up from where he stands (a step on
    // could be a step off a slope's top).
    if (s.y < y - 96 && std::abs(dx) < 3 * 64 && Blocked(x + side * 9, y - 140, x + side * 40, y - 40)) {
        // (Right under it, out from under it first.)
        if (Blocked(x - 8, y - 140, x + 8, y - 40)) {
            w.now->keys.insert(side > 0 ? KEY_A : KEY_D);
            return "";
        }
        if (std::abs(hsp) < 3 && f->tries % 4 < 2) take_off();
        return "";
    }
    w.Toward(s.x, 4);
    // (With no room to gain it, as in a pit, it goes as it is.)
    bool pinned = f->tries > 30 && std::abs(hsp) < 1;
    bool ready = hsp * dx >= 0 || pinned, edge = false;
    // (As is a short one to a place level with the feet: a jump from here
    // could rise into a one-way top overhead and land there.) Any jump
    // goes at once at the floor's end.
    if (ready && !pinned) {
        bool floor = FloorUnder(x + side * 24, y);
        hnl::Frame frame(nullptr, nullptr);
        // (A wall ahead is jumped from where the box is about to touch it,
        // as a standing jump is measured.)
        double front = x + side * 12;
        bool open = hnl::collision_line(x, y, front, y, hnl::block, false, true) == hnl::noone.Number();
        // (Long: three columns on or more, counted in cells as the ways
        // plan it, from the take-off cell to the landing's.)
        bool long_jump = std::abs(std::floor(s.x / 64) - std::floor(x / 64)) >= 3;
        bool walk_on = long_jump || std::abs(s.y - y) < 24;
        if (walk_on && floor && open && std::abs(y - s.y) < 2 * 64) ready = false;
        // At the floor's end the jump goes at once (the key is fresh: it
        // was not pressed on the walk there).
        edge = ready && !floor;
    }
    // No press left in this second for the jump and the floor's end within
    // the slide a step's speed carries on: no further on until the hands
    // can press (the slide would carry him off the end unjumped), be it
    // the jump from here or the walk on to the end for a long one.
    bool sliding_off = !pinned && !edge && !hands_.CanPress() && hsp * dx > 0 &&
                       !FloorUnder(x + side * (24 + hsp * hsp / 2), y);
    if (sliding_off) {
        w.now->keys.erase(dx > 0 ? KEY_D : KEY_A);
    } else if (ready && last_keys_.count(KEY_W)) {
        // Still held from the jump before (one landed on a ledge): let go
        // for a step, standing at the floor's end.
        if (edge) w.now->keys.erase(dx > 0 ? KEY_D : KEY_A);
    } else if (ready && edge && !hands_.CanPress()) {
        // No press left in this second for the jump: waiting at the
        // floor's end, not walking off it.
        w.now->keys.erase(dx > 0 ? KEY_D : KEY_A);
    } else if (ready && (edge || f->tries % 4 < 2)) {
        take_off();
    }
    return "";
}

// Swimming to the point (a swim need not hit it: the fish are quicker),
// diving to it, or leaping out of the water onto it.
std::string RouteBot::SwimDiveOrLeap(WayPlay& w) {
    const WayStep& s = w.s;
    double x = w.x, y = w.y;
    bool leap = s.move == "leap";
    if (std::hypot(x - s.x, y - s.y) < (s.move == "swim" ? 48 : 20) && (!leap || !w.swimming)) return NextWayStep(w);
    // A leap may carry up through a one-way top beside the point and land
    // on it: out and landed near it is done. (Not one landed short,
    // standing in the shallows under it, nor one still rising through a
    // one-way top.)
    CObjectInstance* line = Nearest("water", x, y);
    bool dry = !line || y < line->y;
    if (leap && !w.swimming && !w.falling && dry && std::abs(x - s.x) < 96 && y >= s.y - 24 && y <= s.y + 72)
        return NextWayStep(w);
    // Standing on a floor over the water the swim or dive goes to, or over
    // the bank a leap goes onto: off its nearer end first.
    if (!w.swimming && !w.falling && s.y > y + 40) return OffTheNearerEnd(w);
    // A leap goes from the surface under the bank: swum over to it first
    // (or until the bank stops the stroke), then up and out.
    bool under_bank = std::abs(x - s.x) < 2 * 64 + 16;
    if (leap && under_bank && w.f->way->laden && line) return LeapAsMeasured(w, line->y);
    w.Toward(s.x, 6);
    if (leap && w.swimming && !under_bank) {
        if (y > s.y + 2 * 64) w.now->keys.insert(KEY_W);
    } else if (leap ? w.swimming : y > s.y + 8) {
        w.now->keys.insert(KEY_W);
    } else if (y < s.y - 8 && w.swimming) {
        w.now->keys.insert(KEY_S);
    }
    return "";
}

// A leap of a laden way, whose leaps go to the kit's limit, played as the
// leap out of a pool two rows deep is measured (moves.txt's leap_shallow):
// under a bank of rock, the swimmer come to rest with his box 24 px off its
// face at the line, then up with W, and the key towards the bank once he
// is out of the water, W held while he rises. (Against the face he slides
// on it as he comes out, which cuts the rise; in deep water a slide down
// the face into it keeps its lighter pull for the next try, which a
// shallow pool's floor ends.) He goes up once the hands have the presses
// for W and the bank's key.
std::string RouteBot::LeapAsMeasured(WayPlay& w, double line) {
    const WayStep& s = w.s;
    Following* f = w.f;
    int side = s.x > w.x ? 1 : -1;
    if (!w.swimming) {
        w.Toward(s.x, 6);
        if (Get(w.guy, hnl::vsp).Real() < 0) w.now->keys.insert(KEY_W);
        f->phase = 0;
        return "";
    }
    // The bank's face at the line, between him and the point (a one-way
    // top over the water has none: risen through from under it).
    double face = s.x;
    for (double px = w.x; side * (face - px) > 0; px += side * 2)
        if (Blocked(px - 1, line - 12, px + 1, line - 4)) face = px;
    if (face == s.x) {
        w.Toward(s.x, 6);
        w.now->keys.insert(KEY_W);
        return "";
    }
    double spot = face - side * (24 + 9), dx = spot - w.x, hsp = Get(w.guy, hnl::hsp).Real();
    // (In the water a key changes the speed by about 1 a step, and it
    // slows by a quarter a step of itself.)
    if (hsp * dx > 0 && std::abs(dx) < hsp * hsp / 2 + 4)
        w.now->keys.insert(hsp > 0 ? KEY_A : KEY_D);
    else if (std::abs(dx) >= 6 && f->phase == 0)
        w.Toward(spot, 0);
    if (f->phase == 0 && std::abs(dx) < 8 && std::abs(hsp) < 1 && hands_.CanPress(2)) f->phase = 1;
    if (f->phase == 1) w.now->keys.insert(KEY_W);
    return "";
}

// Waits for the platform under the feet, stands on it while it carries the
// player nearer the point, then steps off to it. (A platform's origin is
// its left edge.)
std::string RouteBot::Ride(WayPlay& w) {
    CObjectInstance* platform = Nearest("moving_platform_generic", w.x, w.y + 32);
    bool there = std::abs(w.x - w.s.x) < 12 && std::abs(w.y - w.s.y) < 40;
    if (there && !w.falling) return NextWayStep(w);
    if (platform && Get(platform, hnl::up).Real() == 1) return RideLift(w, platform);
    return RideFerry(w, platform);
}

// A lift, in its shaft beside the floor: stepped onto as its top passes
// the feet or a little under them (falling onto it), ridden from when the
// feet rest on its top until its top comes level with the point's floor
// (feet at s.y + 32), stepped off there; or, going up, until it turns a
// step's height or less under that floor (of rock), stepped off up onto it.
std::string RouteBot::RideLift(WayPlay& w, CObjectInstance* platform) {
    constexpr double STEP_UP = 27;  // the highest step walked up onto rock
    Following* f = w.f;
    double middle = platform->x + 32;
    double feet = w.y + 32, goal = w.s.y + 32, top = platform->y;
    bool rising = w.s.y < f->from_y - 8;
    // (On a laden way, stepped on braked to its middle and kept there: a
    // box at its edge meets the one-way tops beside the shaft as the lift
    // carries it past them, which pull it off the lift. On every way, once
    // on it, the step's speed is braked away there: walked on over a
    // shaft with floor on its far side, it carries the player off the
    // lift onto that floor.)
    auto braked = [&] {
        double hsp = Get(w.guy, hnl::hsp).Real(), dx = middle - w.x;
        if (hsp * dx > 0 && std::abs(dx) < hsp * hsp / 4 + 4)
            w.now->keys.insert(hsp > 0 ? KEY_A : KEY_D);
        else if (std::abs(dx) > 6)
            w.Toward(middle, 0);
    };
    auto to_middle = [&] {
        if (!f->way->laden)
            w.Toward(middle, 0);
        else
            braked();
    };
    if (f->phase == 0) {
        // (On it whether or not he seems to stand: the lift carries him up
        // or down faster than a standing body's speed, and its swing sways
        // him over its width.)
        if (std::abs(middle - w.x) < 32 && std::abs(top - feet) < 4) {
            f->phase = 1;
            f->from_y = w.y;
        } else if (top >= feet - 2 && top <= feet + 48) {
            // (Not as it passes the other way at speed, from the floor: it
            // would carry him off the other way, away from the way.)
            double vsp = Get(platform, hnl::vsp).Real();
            bool against = w.s.y < w.y - 8 ? vsp > 2 : vsp < -2;
            if (!against || std::abs(middle - w.x) < 48) to_middle();
        }
    } else if (f->phase == 1) {
        bool turned_under = rising && Get(platform, hnl::vsp).Real() >= 0 && top - goal <= STEP_UP;
        if (std::abs(middle - w.x) > 48) f->phase = 0;
        else if ((rising ? top <= goal + 2 : top >= goal - 2) || turned_under) f->phase = 2;
        else braked();
    } else {
        w.Toward(w.s.x, 0);
    }
    return "";
}

// A ferry: stepped onto as it comes alongside the floor's end, towards the
// point, stood on, and stepped off once it stops or nears the point.
std::string RouteBot::RideFerry(WayPlay& w, CObjectInstance* platform) {
    Following* f = w.f;
    double x = w.x, y = w.y;
    double middle = platform ? platform->x + 32 : 0;
    bool level = platform && std::abs(platform->y - (y + 32)) < 40;
    // While it is away, the player edges up to the end of his floor (a
    // step's tap at a time, from a stand), where it comes alongside.
    auto creep = [&](double side) {
        double front = x + side * 8;
        bool ground = Blocked(front + side, y + 33, front + side * 6, y + 36);
        if (ground && Get(w.guy, hnl::hsp).Real() == 0) w.now->keys.insert(side > 0 ? KEY_D : KEY_A);
    };
    if (f->phase == 0) {
        double side = w.s.x > x ? 1 : -1;
        if (level && std::abs(middle - x) < 24) {
            f->phase = 1;
        } else if (level && side * (middle - x) > 0 && !w.falling) {
            // Stepped onto as its near edge meets the box's front, and not
            // while it draws away.
            double near_edge = side > 0 ? platform->x : platform->x + 64;
            bool alongside = side * (near_edge - (x + side * 8)) < 12;
            if (alongside && side * Get(platform, hnl::hsp).Real() <= 1) w.Toward(w.s.x, 0);
            else creep(side);
        } else if (!w.falling) {
            creep(side);
        }
    } else if (f->phase == 1) {
        // On it: the step's speed braked away (the platform carries the
        // player, his own speed takes him over its edge).
        double hsp = Get(w.guy, hnl::hsp).Real();
        if (hsp > 1) w.now->keys.insert(KEY_A);
        else if (hsp < -1) w.now->keys.insert(KEY_D);
        if (!platform || std::abs(middle - x) > 48) f->phase = 0;
        else if (std::abs(Get(platform, hnl::hsp).Real()) + std::abs(Get(platform, hnl::vsp).Real()) < 0.1 ||
                 std::abs(x - w.s.x) < 96)
            f->phase = 2;
    } else {
        w.Toward(w.s.x, 0);
    }
    return "";
}

// Waited at until its door has gone. A way to a lock that comes to a shut
// door has come to the lock's door: the lock is opened from here.
std::string RouteBot::Gate(WayPlay& w) {
    if (!w.f->way->to_exit && w.f->way->target.rfind("lock", 0) == 0) return "done";
    CObjectInstance* door = Nearest(w.s.object.c_str(), w.s.x, w.s.y);
    if (!door || std::hypot(door->x - w.s.x, door->y - w.s.y) > 80) return NextWayStep(w);
    return "";
}

// Out by the edge: along it, up through the top (jumping), down through
// the bottom (diving, in the water).
std::string RouteBot::LeaveByEdge(WayPlay& w) {
    const WayStep& s = w.s;
    // (Off a floor's end down through the floor's opening as a drop goes:
    // the end come to slowly and the fall steered straight down, else a
    // walk's speed carries it on onto what lies beside the column, the
    // more so in heavy armour.)
    if (s.edge == "bottom" && !w.swimming) {
        WayStep down = s;
        down.move = "drop", down.y = w.y + 10 * 64;
        WayPlay drop{w.f, down, w.guy, w.x, w.y, w.falling_now, w.falling, w.swimming, w.now};
        if (DropStraight(drop, s.x > w.x ? 1 : -1)) return "";
    }
    if (s.edge == "left") w.now->keys.insert(KEY_A);
    if (s.edge == "right") w.now->keys.insert(KEY_D);
    if (s.edge == "top" || s.edge == "bottom") w.Toward(s.x, 8);
    if (s.edge == "top" && std::abs(w.x - s.x) <= 24 && w.f->phase++ % 16 < 13) w.now->keys.insert(KEY_W);
    if (s.edge == "bottom" && w.swimming) w.now->keys.insert(KEY_S);
    return "";
}
