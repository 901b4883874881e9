// The tile store of a room, as far as the tile built-ins need it. Stand-in
// until the rooms module's own store exists: the same operations, by the
// same names, on the tiles of a CRoom (an array that grows by ten, the last
// found index cached). When the rooms module brings its store, this file
// goes and the includes point at the rooms module's header.
//
// A tile's area runs from (x, y) to (x + width x x scale, y + height x
// y scale), computed in double precision. Indexes are 0-based; -1 is none.
#pragma once

#include <cstdint>

#include "Files/Room/Room_Class.h"

// The last tile id given out; incremented before each new id.
extern int32_t Room_LastTileId;

// Appends a copy with the next id; answers its index.
int32_t Room_AddTile(CRoom* room, const RoomTile& tile);
int32_t Room_FindTileById(CRoom* room, int32_t id);
// The first tile whose area holds the point (right and bottom edges
// excluded): in front (depth below 0) with `foreground`, else depth 0 and up.
int32_t Room_FindTileAt(CRoom* room, int32_t x, int32_t y, bool foreground);
int32_t Room_FindTileInLayer(CRoom* room, float depth, float x, float y);
void Room_DeleteTile(CRoom* room, int32_t index);
// Every tile under the point, edges included: depth 0 and below with
// `foreground`, else depth 0 and up.
void Room_DeleteTilesAt(CRoom* room, int32_t x, int32_t y, bool foreground);
void Room_DeleteTileLayer(CRoom* room, float depth);
void Room_DeleteTileLayerAt(CRoom* room, float depth, float x, float y);
void Room_HideTileLayer(CRoom* room, float depth);
void Room_ShowTileLayer(CRoom* room, float depth);
void Room_ShiftTileLayer(CRoom* room, float depth, float dx, float dy);
void Room_SetTileLayerDepth(CRoom* room, float depth, float newDepth);
void Room_ClearTiles(CRoom* room);
