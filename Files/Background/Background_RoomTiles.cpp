/*
 * Keeps a room's tiles in one packed array, in the order they were added, and finds, edits or
 * removes them by id, point or depth. Deletions go through RemoveWhere and layer edits through
 * ForLayer, so a caller supplies just a test or a change. Finds and additions leave their index in
 * lastFoundTile; a removal resets it, because indexes shift. With a null room, finds and additions
 * answer -1 and the rest do nothing.
 */
#include "Files/Background/Background_RoomTiles.h"

#include "Platform/MemoryManager.h"

int32_t Room_LastTileId = 0;

namespace {

// A tile at x 10, 16 wide with scale 2, ends at 42. For a positive width, a zero or negative scale
// puts the end at or before the start, so the half-open test then holds no point.
double Right(const RoomTile& t) { return static_cast<double>(t.x) + static_cast<double>(t.sourceWidth) * t.xScale; }
double Bottom(const RoomTile& t) {
    return static_cast<double>(t.y) + static_cast<double>(t.sourceHeight) * t.yScale;
}

bool HoldsHalfOpen(const RoomTile& t, double x, double y) {
    return x >= t.x && x < Right(t) && y >= t.y && y < Bottom(t);
}

// Removes the tiles `doomed` names, keeping the order of the others.
template <typename Doomed>
void RemoveWhere(CRoom* room, Doomed doomed) {
    if (!room) return;
    // Survivors slide down over the removed tiles in one pass, so an index or pointer taken
    // earlier may name another tile afterwards.
    int32_t kept = 0;
    for (int32_t i = 0; i < room->tileCount; i++)
        if (!doomed(room->tiles[i])) room->tiles[kept++] = room->tiles[i];
    room->tileCount = kept;
    room->lastFoundTile = -1;
    // An emptied room gives its array back; otherwise the capacity stays for later additions.
    if (kept == 0) Room_ClearTiles(room);
}

template <typename Change>
void ForLayer(CRoom* room, float depth, Change change) {
    if (!room) return;
    // Depths match by exact float equality. Each tile is tested once, so a change may alter the
    // depth itself.
    for (int32_t i = 0; i < room->tileCount; i++)
        if (room->tiles[i].depth == depth) change(room->tiles[i]);
}

int32_t Found(CRoom* room, int32_t index) {
    room->lastFoundTile = index;
    return index;
}

}  // namespace

int32_t Room_AddTile(CRoom* room, const RoomTile& tile) {
    if (!room) return -1;
    if (room->tileCount >= room->tileCapacity) {
        room->tileCapacity = room->tileCount + 10;
        // The block may move: RoomTile pointers held across an addition become invalid, and the
        // tile passed in must not lie in this array.
        MEMORY_REALLOC_PTR(&room->tiles, sizeof(RoomTile) * static_cast<size_t>(room->tileCapacity));
    }
    RoomTile& added = room->tiles[room->tileCount];
    added = tile;
    added.id = ++Room_LastTileId;
    return Found(room, room->tileCount++);
}

int32_t Room_FindTileById(CRoom* room, int32_t id) {
    if (!room) return -1;
    int32_t cached = room->lastFoundTile;
    // The id is compared again, so a stale cached index costs a search but never gives the wrong
    // tile.
    if (cached >= 0 && cached < room->tileCount && room->tiles[cached].id == id) return cached;
    for (int32_t i = 0; i < room->tileCount; i++)
        if (room->tiles[i].id == id) return Found(room, i);
    return -1;
}

int32_t Room_FindTileAt(CRoom* room, int32_t x, int32_t y, bool foreground) {
    if (!room) return -1;
    for (int32_t i = 0; i < room->tileCount; i++) {
        const RoomTile& t = room->tiles[i];
        if (HoldsHalfOpen(t, x, y) && (foreground ? t.depth < 0 : t.depth >= 0)) return Found(room, i);
    }
    return -1;
}

int32_t Room_FindTileInLayer(CRoom* room, float depth, float x, float y) {
    if (!room) return -1;
    for (int32_t i = 0; i < room->tileCount; i++) {
        const RoomTile& t = room->tiles[i];
        if (t.depth == depth && HoldsHalfOpen(t, x, y)) return Found(room, i);
    }
    return -1;
}

void Room_DeleteTile(CRoom* room, int32_t index) {
    if (!room || index < 0 || index >= room->tileCount) return;
    int32_t i = 0;
    // The counter works because RemoveWhere calls the test exactly once per tile, from index 0 up.
    RemoveWhere(room, [&](const RoomTile&) { return i++ == index; });
}

void Room_DeleteTilesAt(CRoom* room, int32_t x, int32_t y, bool foreground) {
    RemoveWhere(room, [=](const RoomTile& t) {
        bool under = x >= t.x && x <= Right(t) && y >= t.y && y <= Bottom(t);
        return under && (foreground ? t.depth <= 0 : t.depth >= 0);
    });
}

void Room_DeleteTileLayer(CRoom* room, float depth) {
    RemoveWhere(room, [=](const RoomTile& t) { return t.depth == depth; });
}

void Room_DeleteTileLayerAt(CRoom* room, float depth, float x, float y) {
    RemoveWhere(room, [=](const RoomTile& t) { return t.depth == depth && HoldsHalfOpen(t, x, y); });
}

void Room_HideTileLayer(CRoom* room, float depth) {
    ForLayer(room, depth, [](RoomTile& t) { t.visible = false; });
}

void Room_ShowTileLayer(CRoom* room, float depth) {
    ForLayer(room, depth, [](RoomTile& t) { t.visible = true; });
}

void Room_ShiftTileLayer(CRoom* room, float depth, float dx, float dy) {
    ForLayer(room, depth, [=](RoomTile& t) {
        t.x += dx;
        t.y += dy;
    });
}

void Room_SetTileLayerDepth(CRoom* room, float depth, float newDepth) {
    // Tiles already at newDepth are left alone, so the two layers merge and cannot be told apart
    // later.
    ForLayer(room, depth, [=](RoomTile& t) { t.depth = newDepth; });
}

void Room_ClearTiles(CRoom* room) {
    if (!room) return;
    Memory_Free(room->tiles);
    room->tiles = nullptr;
    room->tileCount = room->tileCapacity = 0;
    room->lastFoundTile = -1;
}
