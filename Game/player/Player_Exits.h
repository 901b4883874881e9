// The word with which the player leaves a room over one of its edges. Most
// edges give their plain word; some rooms give another word for a whole
// edge, or split an edge by the player's position along it. The persistent
// controller goes to the room that the pair (room, word) leads to.
#pragma once

namespace hnl {

enum class RoomEdge { Left, Right, Bottom, Top };

// The exit word for the player at (x, y) past `edge` of the room with index
// `room` and the given size. Every position gives a word. Comparisons take
// the runtime's epsilon: a position on a bound takes the word after it, or
// the word before where tools/rooms/edges.tsv marks the bound with "+".
const char* PlayerExit_Word(int room, RoomEdge edge, double x, double y, double room_width, double room_height);

// Writes the exit word of every edge the calling player is past, in the
// order left, right, bottom, top (so at a corner the top or bottom word
// stays), to the persistent controller's room_flow.
void PlayerExit_Check();

}  // namespace hnl
