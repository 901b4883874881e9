/*
 * Lets scripts create, find, change and delete the tiles of Run_Room, and draws a single tile. A
 * built-in checks its argument count first and does nothing when there are too few, leaving the
 * result untouched. Those that name a tile by id resolve it through TileOf; the getters and
 * setters share the Get and Set templates and pass a lambda for the field concerned. The others
 * hand their converted arguments to the room's tile store, which works with indexes, so IdOrNone
 * turns an index back into the id scripts use.
 */
#include "Files/Background/Background_Tiles.h"

#include <cmath>

#include "Files/Background/Background_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Graphics/Graphics_Float.h"

namespace {

// Layer depths are compared exactly as floats, so depths being stored and depths being looked up
// must both pass through this conversion; a value such as 0.1 then matches itself.
float FloatArg(const ScriptValue* args, int i) { return GR_Float(args[i].real); }
// Goes through float before rounding, so whole numbers above 16777216 may lose their low bits. In
// the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundFloatArg(const ScriptValue* args, int i) { return Arg_Saturate(std::nearbyint(FloatArg(args, i))); }

// The tile an id names in the live room, or null after the report.
RoomTile* TileOf(const ScriptValue* args, bool report = true) {
    // Without a live room the search answers -1, so that case is reported as a missing tile and
    // Run_Room is not dereferenced.
    int32_t index = Room_FindTileById(Run_Room, Arg_Round(args, 0));
    if (index < 0) {
        if (report) Error_ShowReport("Tile does not exist.", false);
        return nullptr;
    }
    // Points into the room's array: use it at once, as adding or deleting a tile may move or
    // replace what it points at.
    return &Run_Room->tiles[index];
}

// The index is tested first because -1 may also mean that there is no room to read from.
double IdOrNone(int32_t index) { return index < 0 ? -1.0 : Run_Room->tiles[index].id; }

template <typename Field>
void Get(ScriptValue* result, int argc, ScriptValue* args, Field field) {
    // The result is set in both remaining cases, so a script that goes on after the report still
    // receives a number.
    if (argc < 1) return;
    RoomTile* tile = TileOf(args);
    Result_Real(result, tile ? field(*tile) : 0.0);
}

template <typename Change>
void Set(int argc, int needed, ScriptValue* args, Change change) {
    // The count includes the id, so it is one more than the number of values set. It must cover
    // the highest argument the lambda reads, since nothing checks that later.
    if (argc < needed) return;
    if (RoomTile* tile = TileOf(args)) change(*tile);
}

}  // namespace

void Tile_Draw(const RoomTile& tile) {
    if (!tile.visible) return;
    // Looked up at each draw, because the background may have been deleted, or the tile given an
    // unused index, since the last one.
    CBackground* background = Background_Get(tile.backgroundIndex);
    if (!background) return;
    // The source rectangle is held in whole numbers and widened here; scale applies to the drawn
    // size, not to the part taken from the background.
    background->DrawPart(static_cast<float>(tile.sourceLeft), static_cast<float>(tile.sourceTop),
                         static_cast<float>(tile.sourceWidth), static_cast<float>(tile.sourceHeight), tile.x, tile.y,
                         tile.xScale, tile.yScale, tile.blend, tile.alpha);
}

void F_TileAdd(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc < 8) return;
    int32_t background = Arg_Round(args, 0);
    // Checked before the tile is built, so a failed call adds nothing and uses up no tile id.
    if (!Background_Exists(background)) {
        Error_ShowReport("Background does not exist.", false);
        Result_Real(result, -1);
        return;
    }
    RoomTile tile{};
    // The script's order is background, left, top, width, height, x, y, depth, so the position
    // comes after the source rectangle.
    tile.x = FloatArg(args, 5);
    tile.y = FloatArg(args, 6);
    tile.backgroundIndex = background;
    tile.sourceLeft = Arg_Round(args, 1);
    tile.sourceTop = Arg_Round(args, 2);
    tile.sourceWidth = Arg_Round(args, 3);
    tile.sourceHeight = Arg_Round(args, 4);
    tile.depth = FloatArg(args, 7);
    tile.xScale = tile.yScale = 1;
    tile.blend = 0xFFFFFF;
    tile.alpha = 1;
    tile.visible = true;
    // The id is filled in by the store on its own copy; the local tile keeps id 0, which is why
    // the answer is read back from the room.
    int32_t index = Room_AddTile(Run_Room, tile);
    Result_Real(result, IdOrNone(index));
}

void F_TileDelete(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // This lookup is there for the report. It also leaves the index cached, so the second lookup
    // below finds the tile without a search.
    if (argc < 1 || !TileOf(args)) return;
    Room_DeleteTile(Run_Room, Room_FindTileById(Run_Room, Arg_Round(args, 0)));
}

void F_TileExists(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc < 1) return;
    // Passes false for the report, as a missing tile is an ordinary answer here.
    Result_Real(result, TileOf(args, false) ? 1 : 0);
}

void F_TileFind(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc < 3) return;
    // The store gives the first match in array order, so of overlapping tiles the one added
    // earliest is found, whatever their depths within the chosen side.
    int32_t index = Room_FindTileAt(Run_Room, Arg_Round(args, 0), Arg_Round(args, 1), Arg_Flag(args, 2));
    Result_Real(result, IdOrNone(index));
}

void F_TileDeleteAt(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc < 3) return;
    Room_DeleteTilesAt(Run_Room, Arg_Round(args, 0), Arg_Round(args, 1), Arg_Flag(args, 2));
}

void F_TileLayerHide(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc >= 1) Room_HideTileLayer(Run_Room, FloatArg(args, 0));
}

void F_TileLayerShow(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc >= 1) Room_ShowTileLayer(Run_Room, FloatArg(args, 0));
}

void F_TileLayerDelete(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc >= 1) Room_DeleteTileLayer(Run_Room, FloatArg(args, 0));
}

void F_TileLayerShift(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // The arguments are the depth, then the x and y distances, which are added to the present
    // positions; repeated calls accumulate.
    if (argc >= 3) Room_ShiftTileLayer(Run_Room, FloatArg(args, 0), FloatArg(args, 1), FloatArg(args, 2));
}

void F_TileLayerDeleteAt(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc >= 3) Room_DeleteTileLayerAt(Run_Room, FloatArg(args, 0), FloatArg(args, 1), FloatArg(args, 2));
}

void F_TileLayerDepth(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc >= 2) Room_SetTileLayerDepth(Run_Room, FloatArg(args, 0), FloatArg(args, 1));
}

void F_TileLayerFind(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc < 3) return;
    // The point stays fractional, where F_TileFind passes whole coordinates: x 15.6 still lies
    // within a tile that runs from 0 to 16.
    int32_t index = Room_FindTileInLayer(Run_Room, FloatArg(args, 0), FloatArg(args, 1), FloatArg(args, 2));
    Result_Real(result, IdOrNone(index));
}

void F_TileGetX(ScriptValue* r, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // The stored float is widened, so a script that set 0.1 reads back about 0.100000001.
    Get(r, argc, args, [](const RoomTile& t) { return static_cast<double>(t.x); });
}
void F_TileGetY(ScriptValue* r, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Get(r, argc, args, [](const RoomTile& t) { return static_cast<double>(t.y); });
}
void F_TileGetLeft(ScriptValue* r, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Get(r, argc, args, [](const RoomTile& t) { return static_cast<double>(t.sourceLeft); });
}
void F_TileGetTop(ScriptValue* r, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Get(r, argc, args, [](const RoomTile& t) { return static_cast<double>(t.sourceTop); });
}
void F_TileGetWidth(ScriptValue* r, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // The width in the background, before scaling: a 16 wide tile at scale 2 still answers 16.
    Get(r, argc, args, [](const RoomTile& t) { return static_cast<double>(t.sourceWidth); });
}
void F_TileGetHeight(ScriptValue* r, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Get(r, argc, args, [](const RoomTile& t) { return static_cast<double>(t.sourceHeight); });
}
void F_TileGetDepth(ScriptValue* r, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Get(r, argc, args, [](const RoomTile& t) { return static_cast<double>(t.depth); });
}
void F_TileGetVisible(ScriptValue* r, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Get(r, argc, args, [](const RoomTile& t) { return t.visible ? 1.0 : 0.0; });
}
void F_TileGetXScale(ScriptValue* r, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Get(r, argc, args, [](const RoomTile& t) { return static_cast<double>(t.xScale); });
}
void F_TileGetYScale(ScriptValue* r, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Get(r, argc, args, [](const RoomTile& t) { return static_cast<double>(t.yScale); });
}
void F_TileGetBlend(ScriptValue* r, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // The blend is unsigned, so a value with its top bit set reads as a large positive number.
    Get(r, argc, args, [](const RoomTile& t) { return static_cast<double>(t.blend); });
}
void F_TileGetAlpha(ScriptValue* r, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Get(r, argc, args, [](const RoomTile& t) { return static_cast<double>(t.alpha); });
}
void F_TileGetBackground(ScriptValue* r, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Get(r, argc, args, [](const RoomTile& t) { return static_cast<double>(t.backgroundIndex); });
}

void F_TileSetPosition(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Set(argc, 3, args, [&](RoomTile& t) {
        t.x = FloatArg(args, 1);
        t.y = FloatArg(args, 2);
    });
}
void F_TileSetVisible(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // The threshold is inclusive: 0.5 shows the tile, while 0.49 and negative numbers hide it.
    Set(argc, 2, args, [&](RoomTile& t) { t.visible = FloatArg(args, 1) >= 0.5f; });
}
void F_TileSetBackground(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // Any index is taken; a tile whose background does not exist draws nothing.
    Set(argc, 2, args, [&](RoomTile& t) { t.backgroundIndex = RoundFloatArg(args, 1); });
}
void F_TileSetRegion(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // Width and height also set the area that point searches and deletions test, so a new region
    // changes where the tile is found.
    Set(argc, 5, args, [&](RoomTile& t) {
        t.sourceLeft = RoundFloatArg(args, 1);
        t.sourceTop = RoundFloatArg(args, 2);
        t.sourceWidth = RoundFloatArg(args, 3);
        t.sourceHeight = RoundFloatArg(args, 4);
    });
}
void F_TileSetDepth(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // Moves this tile alone to another layer; its place in the array, and so its rank in searches,
    // stays.
    Set(argc, 2, args, [&](RoomTile& t) { t.depth = FloatArg(args, 1); });
}
void F_TileSetScale(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // Scale changes the tile's tested area as well as its drawn size.
    Set(argc, 3, args, [&](RoomTile& t) {
        t.xScale = FloatArg(args, 1);
        t.yScale = FloatArg(args, 2);
    });
}
void F_TileSetBlend(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // The cast keeps the bits of the signed number, so negative input becomes a large unsigned
    // value.
    Set(argc, 2, args, [&](RoomTile& t) { t.blend = static_cast<uint32_t>(Arg_Round(args, 1)); });
}
void F_TileSetAlpha(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // Stored as given, with no clamping to the range 0 to 1.
    Set(argc, 2, args, [&](RoomTile& t) { t.alpha = FloatArg(args, 1); });
}
