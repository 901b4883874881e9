// Room exits over the screen edges: the end step names the way out and the
// persistent controller takes the player there.
#include "Game/player/Player_Exits.h"

#include "HNL_Names.h"

namespace hnl {

namespace {

// Rooms by the indices the room order fixes.
enum RoomIndex {
    ROOM1_2 = 14,
    ROOM1_3 = 15,
    ROOM_EX2 = 40,
    ROOM_SWAMP2_3 = 41,
    ROOM_LAGOON_TOP = 43,
    ROOM_LAGOON_BOTTOM = 44,
    ROOM_LAGOON1 = 45,
    ROOM_LAGOON2 = 46,
    ROOM2_1 = 48,
    ROOM2_DUNGEONRIGHT = 51,
    ROOM_WATER3 = 53,
    ROOM_WATER2 = 54,
    MID2 = 69,
    MID1_BOTTOM = 72,
    HMID1 = 77,
    HMID_TOP = 78,
    TEST1 = 109,
    TEST1_ALT_LEFT = 111,
    ROOM5_2 = 114,
    TEST2 = 115,
    ROOM7_1 = 129,
    ROOM7_2 = 130,
    ROOM8_2 = 133,
    ROOM8_2_TOP = 135,
    ROOM8_3 = 136,
    ROOM_9_SOMETHING = 144,
    ROOM_9_WHY = 146,
    ROOM_9_WHO = 147,
    ROOM_FIN_SAVE = 148,
    ROOM_FIN_CENTER = 149,
    ROOM_FIN_BOTTOM = 150,
    ROOM_FIN_TOP = 152,
    ROOM10_TOP2 = 155,
    ROOM10_TOP3 = 156,
};

// How an edge of a room chooses its word: one word for the whole edge, or a
// split at a bound along it ("first" below the bound, "second" from the
// bound on; `above` turns the test round: "first" above the bound).
struct EdgeRule {
    int room;
    enum { Whole, Half, Fixed } split;
    double bound;  // for Fixed
    bool above;    // first word when the position is above the bound
    const char* first;
    const char* second;
};

constexpr EdgeRule LEFT_RULES[] = {
    {ROOM1_3, EdgeRule::Fixed, 768, false, "left", "alt_left"},
    {ROOM_SWAMP2_3, EdgeRule::Whole, 0, false, "alt_left", nullptr},
    {ROOM_WATER2, EdgeRule::Half, 0, false, "left", "alt_left"},
    {TEST1, EdgeRule::Half, 0, false, "alt_left", "left"},
    {ROOM5_2, EdgeRule::Half, 0, false, "alt_left", "left"},
    {ROOM7_2, EdgeRule::Whole, 0, false, "alt_left", nullptr},
    {ROOM_9_SOMETHING, EdgeRule::Half, 0, false, "alt_left", "left"},
    {ROOM_9_WHY, EdgeRule::Half, 0, false, "alt_left", "left"},
    {ROOM_9_WHO, EdgeRule::Whole, 0, false, "alt_left", nullptr},
};

constexpr EdgeRule RIGHT_RULES[] = {
    {ROOM1_2, EdgeRule::Fixed, 730, false, "right", "alt_right"},
    {ROOM_EX2, EdgeRule::Half, 0, false, "right", "alt_right"},
    {ROOM_WATER3, EdgeRule::Half, 0, false, "alt_right", "right"},
    {TEST1_ALT_LEFT, EdgeRule::Whole, 0, false, "alt_right", nullptr},
    {TEST2, EdgeRule::Whole, 0, false, "alt_right", nullptr},
    {ROOM7_1, EdgeRule::Half, 0, true, "alt_right", "right"},
    {ROOM_9_SOMETHING, EdgeRule::Half, 0, false, "alt_right", "right"},
    {ROOM_9_WHO, EdgeRule::Whole, 0, false, "alt_right", nullptr},
    {ROOM_FIN_SAVE, EdgeRule::Half, 0, false, "alt_right", "right"},
    {ROOM_FIN_CENTER, EdgeRule::Half, 0, false, "right", "alt_right"},
};

// room8_2's bottom edge has three exits; it is handled on its own.
constexpr EdgeRule BOTTOM_RULES[] = {
    {ROOM_LAGOON_TOP, EdgeRule::Half, 0, false, "down", "alt_down"},
    {ROOM_LAGOON1, EdgeRule::Half, 0, false, "down", "alt_down"},
    {ROOM_LAGOON2, EdgeRule::Whole, 0, false, "alt_down", nullptr},
    {ROOM2_1, EdgeRule::Half, 0, false, "down", "alt_down"},
    {MID2, EdgeRule::Whole, 0, false, "alt_down", nullptr},
    {HMID_TOP, EdgeRule::Half, 0, true, "alt_down", "down"},
    {ROOM8_2_TOP, EdgeRule::Half, 0, true, "down", "alt_down"},
    {ROOM_FIN_CENTER, EdgeRule::Half, 0, false, "down", "alt_down"},
    {ROOM_FIN_TOP, EdgeRule::Half, 0, false, "down", "alt_down"},
    {ROOM10_TOP2, EdgeRule::Whole, 0, false, "alt_down", nullptr},
    {ROOM10_TOP3, EdgeRule::Whole, 0, false, "alt_down2", nullptr},
};

constexpr EdgeRule TOP_RULES[] = {
    {ROOM_LAGOON_BOTTOM, EdgeRule::Half, 0, false, "up", "alt_up"},
    {ROOM_LAGOON1, EdgeRule::Fixed, 1710, false, "up", "alt_up"},
    {ROOM2_DUNGEONRIGHT, EdgeRule::Whole, 0, false, "alt_up", nullptr},
    {MID1_BOTTOM, EdgeRule::Half, 0, false, "up", "alt_up"},
    {HMID1, EdgeRule::Half, 0, true, "alt_up", "up"},
    {ROOM8_3, EdgeRule::Half, 0, true, "alt_up", "alt_up2"},
    {ROOM_FIN_CENTER, EdgeRule::Half, 0, false, "up", "alt_up"},
    {ROOM_FIN_BOTTOM, EdgeRule::Half, 0, false, "up", "alt_up"},
};

template <size_t N>
const char* Choose(const EdgeRule (&rules)[N], int room, double along, double length, const char* plain) {
    for (const EdgeRule& rule : rules) {
        if (rule.room != room) continue;
        if (rule.split == EdgeRule::Whole) return rule.first;
        Value bound = rule.split == EdgeRule::Half ? Value(length) / 2 : Value(rule.bound);
        bool first = rule.above ? Value(along) > bound : Value(along) < bound;
        return first ? rule.first : rule.second;
    }
    return plain;
}

// room8_2's bottom: the right third "down", the middle third "alt_down",
// the left third "alt_down2". A position exactly on the lower third's bound
// belongs to the left third, so every position has an exit.
const char* Room8_2Bottom(double x, double room_width) {
    Value at(x);
    if (at > Value(2 * room_width) / 3) return "down";
    if (at > Value(room_width) / 3) return "alt_down";
    return "alt_down2";
}

}  // namespace

const char* PlayerExit_Word(int room, RoomEdge edge, double x, double y, double room_width, double room_height) {
    switch (edge) {
        case RoomEdge::Left: return Choose(LEFT_RULES, room, y, room_height, "left");
        case RoomEdge::Right: return Choose(RIGHT_RULES, room, y, room_height, "right");
        case RoomEdge::Bottom:
            if (room == ROOM8_2) return Room8_2Bottom(x, room_width);
            return Choose(BOTTOM_RULES, room, x, room_width, "down");
        case RoomEdge::Top:
            if (room == ROOM8_2) {
                return Value(x) > Value(2 * room_width) / 3 ? "up" : "alt_up";
            }
            return Choose(TOP_RULES, room, x, room_width, "up");
    }
    return "";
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
