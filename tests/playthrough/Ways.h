// The designed ways through the rooms, as the room generator writes them
// (tools/rooms/ways.txt): for a room, from each start (an arrival marker,
// the placed player, or a place acted at, named by its object) to each exit
// word and to each place, the stand points and the move that reaches each;
// and the laden kit's (tools/rooms/ways_laden.txt, the axe in hand), from
// each start to each exit, whose runjump is a jump that lands only from a
// run-up. The bot follows them (Act::Way).
//
//   way ROOM FROM X Y to exit WORD
//   way ROOM FROM X Y to place OBJECT X Y
//     walk|crawl|jump|runjump|drop|swim|dive|leap|ride X Y
//     gate OBJECT X Y
//     leave left|right|top|bottom AT
//     none REASON...
//
// '#' starts a comment; blank lines are skipped.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct WayStep {
    std::string move;    // walk, crawl, jump, runjump, drop, swim, dive, leap, ride, gate, leave or none
    double x = 0, y = 0; // the point the move ends at (a gate's door)
    std::string object;  // a gate's door, barrier or arena door
    std::string edge;    // the edge a leave crosses, at x (top, bottom) or y (sides)
    std::string reason;  // why none

    // Whether the step ends where the player stands (not a gate, an edge
    // left by or none).
    bool Stands() const { return move != "gate" && move != "leave" && move != "none"; }
};

struct Way {
    std::string room, from;
    double from_x = 0, from_y = 0;
    bool to_exit = false;
    std::string target;  // the exit word, or the place's object
    double to_x = 0, to_y = 0;
    std::vector<WayStep> steps;
    // The laden kit's (its jumps go to the kit's limits: the bot plays them
    // as they are measured, from the take-off cell's edge).
    bool laden = false;

    // Whether a move reaches the end (no "none" step).
    bool Walkable() const { return !steps.empty() && steps.front().move != "none"; }
    // Where step `i` sets off from: the stand point before it, or the way's
    // start.
    std::pair<double, double> SetOff(size_t i) const {
        for (size_t k = i; k-- > 0;)
            if (steps[k].Stands()) return {steps[k].x, steps[k].y};
        return {from_x, from_y};
    }
};

// The ways of the text; a line that is none of the forms (or a step before
// any way) leaves `error` naming its line, and the ways read before it.
std::vector<Way> ReadWays(const std::string& text, std::string* error);

// How far apart two points are for a player going from one to the other:
// a height between them counts three times (a floor above or below is
// mostly reached the long way round).
double WayDistance(double x0, double y0, double x1, double y1);

// The way through the room to the exit word (`to_exit`) or to the place of
// the object nearest (place_x, place_y), of those the one that passes
// nearest the point (x, y) at its start or a stand point; nullptr when the
// room has none.
const Way* FindWay(const std::vector<Way>& ways, const std::string& room, double x, double y, bool to_exit,
                   const std::string& target, double place_x = 0, double place_y = 0);
