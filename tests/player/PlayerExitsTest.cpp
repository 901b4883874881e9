// The exit word for every edge of every room that does not simply give the
// edge's plain word, at both sides of each split and on its bound.
#include <gtest/gtest.h>

#include <string>

#include "Game/player/Player_Exits.h"

namespace {

using hnl::PlayerExit_Word;
using hnl::RoomEdge;

constexpr double ROOM_W = 3000, ROOM_H = 2000;  // the room's size in every case
// Has to stay a number for which no exit rule exists, because the last rows use it to show the
// plain word on all four edges.
constexpr int PLAIN_ROOM = 20;

// One position on one edge and the word expected there. Most splits have a row on each side and
// one on or near the bound, because the bound does not fall the same way everywhere: at half
// height room 54 already gives "alt_left" on its left edge, while room 129 still gives "right" on
// its right edge. Rows with a single position, or with two far apart and the same word, stand for
// edges without a split.
struct ExitCase {
    // Appears in the failure message and takes no part in the lookup, which goes by the number in
    // room.
    const char* room_name;
    int room;
    RoomEdge edge;
    // Some splits lie at fixed distances and not at half of the room: 768 for room 15, 730 for
    // room 14 and 1710 for the top of room 45, where 1600 is past the half but still gives "up".
    // Room 133 has three bands along its bottom: 2001 gives "down", 1001 to 2000 give "alt_down",
    // and 1000 or less gives "alt_down2". The row at 1000.000001 also expects "alt_down2", so a
    // value that close above the bound counts as equal to it.
    double along;  // y for the left and right edges, x for the bottom and top
    const char* word;
};

// Half of the room is 1000 along the left and right edges, 1500 along the
// bottom and top.
const ExitCase EXITS[] = {
    // Left edge.
    {"room1_3", 15, RoomEdge::Left, 700, "left"},
    {"room1_3", 15, RoomEdge::Left, 800, "alt_left"},
    {"room1_3", 15, RoomEdge::Left, 768, "alt_left"},
    {"room_swamp2_3", 41, RoomEdge::Left, 10, "alt_left"},
    {"room_swamp2_3", 41, RoomEdge::Left, 1900, "alt_left"},
    {"room_water2", 54, RoomEdge::Left, 999, "left"},
    {"room_water2", 54, RoomEdge::Left, 1000, "alt_left"},
    {"test1", 109, RoomEdge::Left, 999, "alt_left"},
    {"test1", 109, RoomEdge::Left, 1001, "left"},
    {"room5_2", 114, RoomEdge::Left, 999, "alt_left"},
    {"room5_2", 114, RoomEdge::Left, 1000, "left"},
    {"room7_2", 130, RoomEdge::Left, 1500, "alt_left"},
    {"room_9_something", 144, RoomEdge::Left, 999, "alt_left"},
    {"room_9_something", 144, RoomEdge::Left, 1001, "left"},
    {"room_9_why", 146, RoomEdge::Left, 999, "alt_left"},
    {"room_9_why", 146, RoomEdge::Left, 1000, "left"},
    {"room_9_who", 147, RoomEdge::Left, 5, "alt_left"},
    // Right edge.
    {"room1_2", 14, RoomEdge::Right, 729, "right"},
    {"room1_2", 14, RoomEdge::Right, 731, "alt_right"},
    {"room1_2", 14, RoomEdge::Right, 730, "alt_right"},
    {"room_ex2", 40, RoomEdge::Right, 999, "right"},
    {"room_ex2", 40, RoomEdge::Right, 1000, "alt_right"},
    {"room_water3", 53, RoomEdge::Right, 999, "alt_right"},
    {"room_water3", 53, RoomEdge::Right, 1001, "right"},
    {"test1_alt_left", 111, RoomEdge::Right, 100, "alt_right"},
    {"test2", 115, RoomEdge::Right, 1800, "alt_right"},
    {"room7_1", 129, RoomEdge::Right, 1001, "alt_right"},
    {"room7_1", 129, RoomEdge::Right, 1000, "right"},
    {"room7_1", 129, RoomEdge::Right, 999, "right"},
    {"room_9_something", 144, RoomEdge::Right, 999, "alt_right"},
    {"room_9_something", 144, RoomEdge::Right, 1000, "right"},
    {"room_9_who", 147, RoomEdge::Right, 1999, "alt_right"},
    {"room_fin_save", 148, RoomEdge::Right, 999, "alt_right"},
    {"room_fin_save", 148, RoomEdge::Right, 1001, "right"},
    {"room_fin_center", 149, RoomEdge::Right, 999, "right"},
    {"room_fin_center", 149, RoomEdge::Right, 1000, "alt_right"},
    // Bottom edge.
    {"room_lagoon_top", 43, RoomEdge::Bottom, 1499, "down"},
    {"room_lagoon_top", 43, RoomEdge::Bottom, 1500, "alt_down"},
    {"room_lagoon1", 45, RoomEdge::Bottom, 1499, "down"},
    {"room_lagoon1", 45, RoomEdge::Bottom, 1501, "alt_down"},
    {"room_lagoon2", 46, RoomEdge::Bottom, 100, "alt_down"},
    {"room2_1", 48, RoomEdge::Bottom, 1499, "down"},
    {"room2_1", 48, RoomEdge::Bottom, 1500, "alt_down"},
    {"mid2", 69, RoomEdge::Bottom, 2900, "alt_down"},
    {"hmid_top", 78, RoomEdge::Bottom, 1501, "alt_down"},
    {"hmid_top", 78, RoomEdge::Bottom, 1500, "down"},
    {"room8_2", 133, RoomEdge::Bottom, 2001, "down"},
    {"room8_2", 133, RoomEdge::Bottom, 2000, "alt_down"},
    {"room8_2", 133, RoomEdge::Bottom, 1001, "alt_down"},
    {"room8_2", 133, RoomEdge::Bottom, 1000, "alt_down2"},
    {"room8_2", 133, RoomEdge::Bottom, 1000.000001, "alt_down2"},
    {"room8_2", 133, RoomEdge::Bottom, 999, "alt_down2"},
    {"room8_2_top", 135, RoomEdge::Bottom, 1501, "down"},
    {"room8_2_top", 135, RoomEdge::Bottom, 1500, "alt_down"},
    {"room_fin_center", 149, RoomEdge::Bottom, 1499, "down"},
    {"room_fin_center", 149, RoomEdge::Bottom, 1500, "alt_down"},
    {"room_fin_top", 152, RoomEdge::Bottom, 1499, "down"},
    {"room_fin_top", 152, RoomEdge::Bottom, 1501, "alt_down"},
    {"room10_top2", 155, RoomEdge::Bottom, 10, "alt_down"},
    {"room10_top3", 156, RoomEdge::Bottom, 10, "alt_down2"},
    // Top edge.
    {"room_lagoon_bottom", 44, RoomEdge::Top, 1499, "up"},
    {"room_lagoon_bottom", 44, RoomEdge::Top, 1500, "alt_up"},
    {"room_lagoon1", 45, RoomEdge::Top, 1709, "up"},
    {"room_lagoon1", 45, RoomEdge::Top, 1710, "alt_up"},
    {"room_lagoon1", 45, RoomEdge::Top, 1600, "up"},
    {"room2_dungeonright", 51, RoomEdge::Top, 0, "alt_up"},
    {"mid1_bottom", 72, RoomEdge::Top, 1499, "up"},
    {"mid1_bottom", 72, RoomEdge::Top, 1501, "alt_up"},
    {"hmid1", 77, RoomEdge::Top, 1501, "alt_up"},
    {"hmid1", 77, RoomEdge::Top, 1500, "up"},
    {"room8_2", 133, RoomEdge::Top, 2001, "up"},
    {"room8_2", 133, RoomEdge::Top, 2000, "alt_up"},
    {"room8_2", 133, RoomEdge::Top, 10, "alt_up"},
    {"room8_3", 136, RoomEdge::Top, 1501, "alt_up"},
    {"room8_3", 136, RoomEdge::Top, 1500, "alt_up2"},
    {"room_fin_center", 149, RoomEdge::Top, 1499, "up"},
    {"room_fin_center", 149, RoomEdge::Top, 1500, "alt_up"},
    {"room_fin_bottom", 150, RoomEdge::Top, 1499, "up"},
    {"room_fin_bottom", 150, RoomEdge::Top, 1501, "alt_up"},
    // Edges these rooms do not list give the plain word.
    {"room1_3", 15, RoomEdge::Right, 800, "right"},
    {"room1_2", 14, RoomEdge::Left, 800, "left"},
    {"room_swamp2_3", 41, RoomEdge::Bottom, 100, "down"},
    {"room_lagoon2", 46, RoomEdge::Top, 2000, "up"},
    {"an unlisted room", PLAIN_ROOM, RoomEdge::Left, 1900, "left"},
    {"an unlisted room", PLAIN_ROOM, RoomEdge::Right, 5, "right"},
    {"an unlisted room", PLAIN_ROOM, RoomEdge::Bottom, 2999, "down"},
    {"an unlisted room", PLAIN_ROOM, RoomEdge::Top, 1, "up"},
};

const char* EdgeName(RoomEdge edge) {
    // Used for the failure message alone. Without a default case, a compiler that warns about
    // switches can point out an edge added later; the return after it covers a value outside the
    // enumeration.
    switch (edge) {
        case RoomEdge::Left: return "left";
        case RoomEdge::Right: return "right";
        case RoomEdge::Bottom: return "bottom";
        case RoomEdge::Top: return "top";
    }
    return "";
}

TEST(PlayerExitWord, EveryListedRoomEdgeGivesItsWord) {
    for (const ExitCase& c : EXITS) {
        // On the left and right edges the position along the edge is y, and on the bottom and top
        // it is x. The flag decides which coordinate takes the value from the table.
        bool across = c.edge == RoomEdge::Left || c.edge == RoomEdge::Right;
        // The other coordinate is set 11 beyond the edge, as for a player who has just left the
        // room: -11 or 3011 for x here, and -11 or 2011 for y below. The case of room 14 at 729 is
        // therefore asked with x = 3011 and y = 729.
        double x = across ? (c.edge == RoomEdge::Left ? -11 : ROOM_W + 11) : c.along;
        double y = across ? c.along : (c.edge == RoomEdge::Top ? -11 : ROOM_H + 11);
        // Wrapped in a string so that the characters are compared; two plain pointers would be
        // compared by address. The check is not fatal, so one run lists all the rows that differ.
        EXPECT_EQ(std::string(PlayerExit_Word(c.room, c.edge, x, y, ROOM_W, ROOM_H)), c.word)
            << c.room_name << " " << EdgeName(c.edge) << " edge at " << c.along;
    }
}

}  // namespace
