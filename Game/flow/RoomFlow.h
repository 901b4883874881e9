// The room-connection table: which room an exit word leads to from a room.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// The name of the room that the word leads to from the named room, or null
// when that room has no such exit.
const char* RoomFlow_NextRoomName(const std::string& from, const std::string& word);
// The pairs of the table: their count, and the n-th (its from room, with
// its word and next room), or null past the end.
int RoomFlow_PairCount();
const char* RoomFlow_Pair(int n, const char** word, const char** to);

}  // namespace hnl
