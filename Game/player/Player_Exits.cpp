// Room exits over the screen edges: the end step names the way out and the
// persistent controller takes the player there.
#include "Game/player/Player_Exits.h"

#include "HNL_Names.h"

namespace hnl {

namespace {

// How an edge of a room chooses its word: the words along it from the top
// (left and right edges) or the left (bottom and top), and the bounds between
// them, each in pixels or as a fraction of the edge's length. A position on a
// bound takes the word after it, or the one before when `on_bound_before`.
struct EdgeBound {
    double pixels;
    int numerator, denominator;  // a fraction of the edge when denominator > 0
    bool on_bound_before;
};

struct EdgeRule {
    int room;
    RoomEdge edge;
    int count;
    const char* words[3];
    EdgeBound bounds[2];
};

// The table is tools/rooms/edges.tsv, made into rows with the rooms' indices.
constexpr EdgeRule RULES[] = {
#include "Game/player/Player_EdgeRules.inc"
};

const char* PlainWord(RoomEdge edge) {
    switch (edge) {
        case RoomEdge::Left: return "left";
        case RoomEdge::Right: return "right";
        case RoomEdge::Bottom: return "down";
        case RoomEdge::Top: return "up";
    }
    return "";
}

const char* Choose(const EdgeRule& rule, double along, double length) {
    for (int i = 0; i + 1 < rule.count; i++) {
        const EdgeBound& b = rule.bounds[i];
        Value bound = b.denominator > 0 ? Value(b.numerator * length) / b.denominator : Value(b.pixels);
        bool before = b.on_bound_before ? !(Value(along) > bound) : Value(along) < bound;
        if (before) return rule.words[i];
    }
    return rule.words[rule.count - 1];
}

}  // namespace

const char* PlayerExit_Word(int room, RoomEdge edge, double x, double y, double room_width, double room_height) {
    bool side = edge == RoomEdge::Left || edge == RoomEdge::Right;
    for (const EdgeRule& rule : RULES) {
        if (rule.room == room && rule.edge == edge) {
            return side ? Choose(rule, y, room_height) : Choose(rule, x, room_width);
        }
    }
    return PlainWord(edge);
}

void PlayerExit_Check() {
    // Each test reads the position and the room afresh.
    for (RoomEdge edge : {RoomEdge::Left, RoomEdge::Right, RoomEdge::Bottom, RoomEdge::Top}) {
        Value px = self[x], py = self[y];
        Value width = global[room_width], height = global[room_height];
        bool past = false;
        switch (edge) {
            case RoomEdge::Left: past = px < -10; break;
            case RoomEdge::Right: past = px > width + 10; break;
            case RoomEdge::Bottom: past = py > height + 10; break;
            case RoomEdge::Top: past = py < -10; break;
        }
        if (!past) continue;
        Value current = global[room];
        persistent_control[room_flow] =
            PlayerExit_Word(current.Int(), edge, px.Real(), py.Real(), width.Real(), height.Real());
    }
}

}  // namespace hnl
