// The tile store of a live room: a contiguous array of tiles addressed by
// index, with the last found index cached for the lookups by id.
#include <cstring>

#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Platform/MemoryManager.h"

namespace {

// Extra slots gained each time the array is full, so the capacity runs 10, 20, 30 when tiles are
// only added.
constexpr int32_t TILE_GROWTH = 10;

struct TileArea {
    double left, top, right, bottom;
};

// From (x, y) to (x + width * x scale, y + height * y scale), in double
// precision from the float fields.
TileArea AreaOf(const RoomTile& tile) {
    // A tile at x 32 with width 16 and x scale 2 spans 32 to 64. A negative scale puts right below
    // left, and then neither test below can hold.
    double left = tile.x, top = tile.y;
    return TileArea{left, top, left + static_cast<double>(tile.sourceWidth) * tile.xScale,
                    top + static_cast<double>(tile.sourceHeight) * tile.yScale};
}

// The right and bottom edges are excluded, so a point on the edge shared by two adjoining tiles
// belongs to just one of them.
bool HalfOpenHolds(const RoomTile& tile, double x, double y) {
    TileArea area = AreaOf(tile);
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// All four edges count, so a point on a shared edge picks both neighbours.
bool ClosedHolds(const RoomTile& tile, double x, double y) {
    TileArea area = AreaOf(tile);
    return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
}

// Removes every tile the test picks, keeping the order of the others.
template <typename Pick>
void DeleteWhere(CRoom* room, Pick pick) {
    if (!room) return;
    int32_t kept = 0;
    for (int32_t i = 0; i < room->tileCount; i++) {
        // Compacts in place: kept never passes i, so no unread tile is overwritten. Picking tiles
        // 1 and 2 of four moves tile 3 to slot 1 and leaves a count of 2.
        if (!pick(room->tiles[i])) room->tiles[kept++] = room->tiles[i];
    }
    room->tileCount = kept;
    if (kept == 0) Room_ClearTiles(room);
}

// A layer is the set of tiles whose depth is exactly equal as a float; there is no tolerance.
template <typename Change>
void ForLayer(CRoom* room, float depth, Change change) {
    if (!room) return;
    for (int32_t i = 0; i < room->tileCount; i++) {
        if (room->tiles[i].depth == depth) change(room->tiles[i]);
    }
}

}  // namespace

int32_t Room_AddTile(CRoom* room, const RoomTile& tile) {
    if (!room) return -1;
    if (room->tileCount == room->tileCapacity) {
        room->tileCapacity = room->tileCount + TILE_GROWTH;
        MEMORY_REALLOC_PTR(&room->tiles, sizeof(RoomTile) * static_cast<size_t>(room->tileCapacity));
    }
    int32_t index = room->tileCount++;
    room->tiles[index] = tile;
    // The id in the caller's tile is overwritten, so even a copied tile gets a new one.
    room->tiles[index].id = ++Room_LastTileId;
    room->lastFoundTile = index;
    return index;
}

int32_t Room_FindTileById(CRoom* room, int32_t id) {
    if (!room) return -1;
    int32_t cached = room->lastFoundTile;
    // Deleting and sorting move tiles without updating the cached index, so it is used only while
    // it is in range and still holds this id.
    if (cached >= 0 && cached < room->tileCount && room->tiles[cached].id == id) return cached;
    for (int32_t i = 0; i < room->tileCount; i++) {
        if (room->tiles[i].id == id) return room->lastFoundTile = i;
    }
    return -1;
}

// The first match in array order wins; after Room_SortTiles that is the matching tile with the
// greatest depth. Depth 0 counts as background here.
int32_t Room_FindTileAt(CRoom* room, int32_t x, int32_t y, bool foreground) {
    if (!room) return -1;
    for (int32_t i = 0; i < room->tileCount; i++) {
        const RoomTile& tile = room->tiles[i];
        bool side = foreground ? tile.depth < 0 : tile.depth >= 0;
        if (side && HalfOpenHolds(tile, x, y)) return room->lastFoundTile = i;
    }
    return -1;
}

int32_t Room_FindTileInLayer(CRoom* room, float depth, float x, float y) {
    if (!room) return -1;
    for (int32_t i = 0; i < room->tileCount; i++) {
        const RoomTile& tile = room->tiles[i];
        if (tile.depth == depth && HalfOpenHolds(tile, x, y)) return room->lastFoundTile = i;
    }
    return -1;
}

void Room_DeleteTile(CRoom* room, int32_t index) {
    if (!room || index < 0 || index >= room->tileCount) return;
    // The ranges overlap, hence memmove. Deleting index 1 of five tiles moves three down; deleting
    // the last moves none.
    std::memmove(room->tiles + index, room->tiles + index + 1,
                 sizeof(RoomTile) * static_cast<size_t>(room->tileCount - index - 1));
    room->tileCount--;
    if (room->tileCount == 0) Room_ClearTiles(room);
}

void Room_DeleteTilesAt(CRoom* room, int32_t x, int32_t y, bool foreground) {
    DeleteWhere(room, [&](const RoomTile& tile) {
        // Depth 0 matches both sides here, unlike in Room_FindTileAt.
        bool side = foreground ? tile.depth <= 0 : tile.depth >= 0;
        return side && ClosedHolds(tile, x, y);
    });
}

void Room_DeleteTileLayer(CRoom* room, float depth) {
    DeleteWhere(room, [&](const RoomTile& tile) { return tile.depth == depth; });
}

void Room_DeleteTileLayerAt(CRoom* room, float depth, float x, float y) {
    DeleteWhere(room, [&](const RoomTile& tile) { return tile.depth == depth && HalfOpenHolds(tile, x, y); });
}

void Room_HideTileLayer(CRoom* room, float depth) {
    ForLayer(room, depth, [](RoomTile& tile) { tile.visible = false; });
}

void Room_ShowTileLayer(CRoom* room, float depth) {
    ForLayer(room, depth, [](RoomTile& tile) { tile.visible = true; });
}

void Room_ShiftTileLayer(CRoom* room, float depth, float dx, float dy) {
    ForLayer(room, depth, [&](RoomTile& tile) {
        tile.x += dx;
        tile.y += dy;
    });
}

// Tiles keep their array positions, so the order by depth may no longer hold until Room_SortTiles
// runs. Tiles already at the new depth become one layer with these.
void Room_SetTileLayerDepth(CRoom* room, float depth, float new_depth) {
    ForLayer(room, depth, [&](RoomTile& tile) { tile.depth = new_depth; });
}

void Room_SortTiles(CRoom* room) {
    if (!room) return;
    bool ordered = true;
    // One pass detects an array already in descending depth and avoids the insertion sort.
    for (int32_t i = 1; i < room->tileCount && ordered; i++) ordered = !(room->tiles[i].depth > room->tiles[i - 1].depth);
    if (ordered) return;
    for (int32_t i = 1; i < room->tileCount; i++) {
        RoomTile moving = room->tiles[i];
        int32_t j = i;
        // The strict comparison keeps tiles of equal depth in their existing order: depths 5, 10,
        // 5 become 10, 5, 5 with the first 5 still ahead of the other.
        while (j > 0 && moving.depth > room->tiles[j - 1].depth) {
            room->tiles[j] = room->tiles[j - 1];
            j--;
        }
        room->tiles[j] = moving;
    }
}

void Room_ClearTiles(CRoom* room) {
    if (!room) return;
    Memory_Free(room->tiles);
    room->tiles = nullptr;
    room->tileCount = 0;
    // Count and capacity must both be zero so that the next Room_AddTile allocates again.
    room->tileCapacity = 0;
    room->lastFoundTile = -1;
}
