// The room table: a template room per room index with its name, the room
// order of the game, the instance and tile id counters, the ROOM chunk, and
// the operations that add, duplicate and assign rooms and change their
// records.
#pragma once

#include <cstdint>
#include <vector>

class CRoom;
class FormReader;

// The last instance and tile ids given out; each new id is the counter after
// incrementing it.
extern int32_t Room_LastInstanceId;
extern int32_t Room_LastTileId;

// Empties the table, the names and the order (before the game data is read).
void Room_InitTable();
// The ROOM chunk reader: a template room per record. It also takes the id
// counters and the room order from the game header (read before it). A
// record that does not fit the chunk refuses the whole chunk.
bool Room_LoadChunk(const FormReader& chunk);
void Room_LoadOrder(const std::vector<int32_t>& order);
void Room_SetLastInstanceId(int32_t id);
void Room_SetLastTileId(int32_t id);
// Compiles the creation code of rooms and placed instances when the game
// carries source text; true at once for compiled game code.
bool Room_CompileCode();
// Shutdown: the current room cleared, every template room and record
// destroyed, the order freed.
void Room_FreeTable();

int32_t Room_Count();
bool Room_Exists(int32_t index);
// The template room of an index, or null.
CRoom* Room_Get(int32_t index);
const char* Room_GetName(int32_t index);
int32_t Room_Find(const char* name);

// The room order; First and Last answer -1 for an empty order.
int32_t Room_OrderCount();
int32_t Room_OrderAt(int32_t position);
int32_t Room_First();
int32_t Room_Last();
// The neighbour of a room in the order; -1 when the order has fewer than two
// entries or the room is not in it.
int32_t Room_Previous(int32_t room_index);
int32_t Room_Next(int32_t room_index);

// A new empty room "__newroom<n>" at the end of the table (not in the order).
int32_t Room_Add();
// A new room at the end of the table, a copy of the given one; -1 when the
// index names no room.
int32_t Room_Duplicate(int32_t room_index);
// The destination becomes a copy of the source; false unless both exist.
bool Room_Assign(int32_t destination, int32_t source);
// Adds an instance record to a room's record; answers its id (-1 when the
// room does not exist).
int32_t Room_AddTemplateInstance(int32_t room_index, float x, float y, int32_t object_index);
// Adds a tile record; answers its id (-1 when the room does not exist).
int32_t Room_AddTemplateTile(int32_t room_index, int32_t background, int32_t left, int32_t top, int32_t width,
                             int32_t height, int32_t x, int32_t y, int32_t depth, float x_scale, float y_scale,
                             uint32_t colour);
// Drops the instance records of a room's record.
void Room_ClearTemplateInstances(int32_t room_index);
