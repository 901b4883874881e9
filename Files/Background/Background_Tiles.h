// The tile built-ins, on the tiles of the live room, and drawing one tile.
// A tile named by an id that the room does not hold is the non-fatal error
// "Tile does not exist." (getters then give 0); tile_exists, tile_find and
// tile_layer_find never report. Ids are taken as the doubles scripts hold.
#pragma once

#include "Files/Room/Room_Class.h"

class CObjectInstance;
struct ScriptValue;

// A visible tile whose background exists, as the room drawing draws it.
void Tile_Draw(const RoomTile& tile);

#define HOLLIN_TILE_BUILTIN(name) \
    void name(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args)

HOLLIN_TILE_BUILTIN(F_TileAdd);
HOLLIN_TILE_BUILTIN(F_TileDelete);
HOLLIN_TILE_BUILTIN(F_TileExists);
HOLLIN_TILE_BUILTIN(F_TileFind);
HOLLIN_TILE_BUILTIN(F_TileDeleteAt);
HOLLIN_TILE_BUILTIN(F_TileLayerHide);
HOLLIN_TILE_BUILTIN(F_TileLayerShow);
HOLLIN_TILE_BUILTIN(F_TileLayerDelete);
HOLLIN_TILE_BUILTIN(F_TileLayerShift);
HOLLIN_TILE_BUILTIN(F_TileLayerDeleteAt);
HOLLIN_TILE_BUILTIN(F_TileLayerDepth);
HOLLIN_TILE_BUILTIN(F_TileLayerFind);
HOLLIN_TILE_BUILTIN(F_TileGetX);
HOLLIN_TILE_BUILTIN(F_TileGetY);
HOLLIN_TILE_BUILTIN(F_TileGetLeft);
HOLLIN_TILE_BUILTIN(F_TileGetTop);
HOLLIN_TILE_BUILTIN(F_TileGetWidth);
HOLLIN_TILE_BUILTIN(F_TileGetHeight);
HOLLIN_TILE_BUILTIN(F_TileGetDepth);
HOLLIN_TILE_BUILTIN(F_TileGetVisible);
HOLLIN_TILE_BUILTIN(F_TileGetXScale);
HOLLIN_TILE_BUILTIN(F_TileGetYScale);
HOLLIN_TILE_BUILTIN(F_TileGetBlend);
HOLLIN_TILE_BUILTIN(F_TileGetAlpha);
HOLLIN_TILE_BUILTIN(F_TileGetBackground);
HOLLIN_TILE_BUILTIN(F_TileSetPosition);
HOLLIN_TILE_BUILTIN(F_TileSetVisible);
HOLLIN_TILE_BUILTIN(F_TileSetBackground);
HOLLIN_TILE_BUILTIN(F_TileSetRegion);
HOLLIN_TILE_BUILTIN(F_TileSetDepth);
HOLLIN_TILE_BUILTIN(F_TileSetScale);
HOLLIN_TILE_BUILTIN(F_TileSetBlend);
HOLLIN_TILE_BUILTIN(F_TileSetAlpha);

#undef HOLLIN_TILE_BUILTIN
