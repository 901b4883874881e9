// Rooms: a template per room of the game data, and the live room built from
// it, which owns its instances (active list sorted by depth, deactivated
// list) and its tiles.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Room/Room_Grid.h"

class CCode;
class CObjectInstance;
class IBuffer;

struct RoomBackground {
    bool visible = false;
    bool foreground = false;
    int32_t backgroundIndex = -1;
    float x = 0, y = 0;
    bool tileHorizontal = true, tileVertical = true;
    float hspeed = 0, vspeed = 0;
    float xScale = 1, yScale = 1;
    uint32_t blend = 0xFFFFFF;
    float alpha = 1;
};

struct RoomView {
    bool visible = false;
    int32_t viewX = 0, viewY = 0, viewWidth = 640, viewHeight = 480;
    int32_t portX = 0, portY = 0, portWidth = 640, portHeight = 480;
    float angle = 0;
    int32_t hborder = 32, vborder = 32;
    int32_t hspeed = -1, vspeed = -1;
    int32_t followedObject = -1;
    int32_t surface = -1;
};

struct RoomTile {
    float x, y;
    int32_t backgroundIndex;
    int32_t sourceLeft, sourceTop, sourceWidth, sourceHeight;
    float depth;
    int32_t id;
    float xScale, yScale;
    uint32_t blend;
    float alpha;
    bool visible;
};

// ---- The room's record: its starting contents --------------------------
//
// Read once from the ROOM chunk (or made by Room_Add) and shared by the
// template and every room assigned from it; the room table owns the records
// and frees them at shutdown. The records that add instances or tiles to a
// room before it is entered change the record.

struct RoomInstanceRecord {
    bool present = true;  // false: an empty entry of the list, which places nothing
    int32_t x = 0, y = 0;
    int32_t objectIndex = -1;  // negative places nothing
    int32_t id = 0;
    CCode* code = nullptr;     // creation code, owned by the record
    float xScale = 1, yScale = 1;
    uint32_t colour = 0xFFFFFFFF;  // blend in the low 24 bits, alpha in the high byte
    float rotation = 0;
};

struct RoomTileRecord {
    int32_t x = 0, y = 0;
    int32_t backgroundIndex = -1;
    int32_t sourceLeft = 0, sourceTop = 0, sourceWidth = 0, sourceHeight = 0;
    int32_t depth = 0;
    int32_t id = 0;
    float xScale = 1, yScale = 1;
    uint32_t colour = 0xFFFFFFFF;
};

struct RoomBackgroundRecord {
    int32_t visible, foreground, backgroundIndex, x, y, tileHorizontal, tileVertical, hspeed, vspeed, stretch;
};

struct RoomViewRecord {
    int32_t visible, viewX, viewY, viewWidth, viewHeight, portX, portY, portWidth, portHeight, hborder, vborder,
        hspeed, vspeed, followedObject;
};

struct RoomRecord {
    RoomRecord() = default;
    ~RoomRecord();
    RoomRecord(const RoomRecord&) = delete;
    RoomRecord& operator=(const RoomRecord&) = delete;

    char* name = nullptr;     // owned; null when the record has none
    char* caption = nullptr;  // owned; null when the record has none
    int32_t width = 0, height = 0, speed = 0;
    bool persistent = false;
    uint32_t colour = 0;
    bool showColour = false;
    CCode* creationCode = nullptr;  // owned
    const char* creationCodeText = nullptr;  // source text (in the game data), null with compiled code
    bool viewsEnabled = false;
    std::vector<RoomBackgroundRecord> backgrounds;  // at most 8
    std::vector<RoomViewRecord> views;              // at most 8
    std::vector<RoomInstanceRecord> instances;
    std::vector<RoomTileRecord> tiles;
    bool physicsWorld = false;
    float gravityX = 0, gravityY = 0, pixelsToMetres = 0.1f;
    std::vector<CCode*> retiredCodes;  // creation code of dropped instance records
};

// A doubly linked list through the instances' own next and previous links.
// It numbers its instances in their order along it (roomOrder) and counts
// the live ones; a room's active list keeps its instances in the room's
// spatial index too.
struct InstanceList {
    CObjectInstance* head = nullptr;
    CObjectInstance* tail = nullptr;
    int32_t count = 0;
    int32_t live = 0;              // neither destroyed nor deactivated
    int32_t destroyed = 0;         // marked destroyed, waiting for the purge
    InstanceGrid* grid = nullptr;  // the spatial index, or null
    uint64_t stamp = 0;            // renewed by every change of the links or of liveness (InstanceLists_NewStamp)

    void Append(CObjectInstance* instance);
    void Unlink(CObjectInstance* instance);
    // Numbers the instances afresh, evenly spaced, head to tail.
    void Renumber();
};

// Links the instance in front of the first instance whose sort depth is
// strictly greater than its depth (so the newest of equal depths is last);
// its sort depth becomes its depth.
void InstanceList_InsertByDepth(InstanceList* list, CObjectInstance* instance);

class CRoom {
public:
    // Every field at its default, every view drawing to the screen.
    CRoom();
    // Frees the room's instances (they leave the instance-id hash), tiles
    // and texts.
    ~CRoom();
    CRoom(const CRoom&) = delete;
    CRoom& operator=(const CRoom&) = delete;

    int32_t lastFoundTile = -1;
    char* caption = nullptr;
    int32_t speed = 30;
    int32_t width = 640, height = 480;
    bool persistent = false;
    uint32_t colour = 0xC0C0C0;
    bool showColour = true;
    RoomBackground backgrounds[8];
    bool viewsEnabled = false;
    RoomView views[8];
    char* creationCodeText = nullptr;
    CCode* creationCode = nullptr;  // shared with the record
    bool physicsWorld = false;
    int32_t gravityX = 0, gravityY = 0;
    float pixelsToMetres = 0.1f;
    InstanceList active;       // ascending depth
    InstanceList deactivated;  // in the order of deactivation
    InstanceGrid grid;         // the spatial index of the active list
    int32_t* createdIds = nullptr;
    int32_t createdIdCount = 0;
    RoomRecord* record = nullptr;  // shared; owned by the room table
    void* physics = nullptr;       // the physics world (an IPhysicsWorld; owned), or null
    int32_t tileCount = 0, tileCapacity = 0;
    RoomTile* tiles = nullptr;
    char* name = nullptr;
};

// Every field back to its default; both instance lists emptied (their
// instances leave the id hash and are freed), created ids and tiles freed.
void CRoom_Clear(CRoom* room);
void CRoom_SetCaption(CRoom* room, const char* caption);
void CRoom_SetName(CRoom* room, const char* name);
// Fills a template room from its record.
bool CRoom_LoadFromChunk(CRoom* room, RoomRecord* record);
// Makes the destination a copy of the source; with `create`, the record's
// instances and tiles are made (no event runs).
void CRoom_Assign(CRoom* destination, const CRoom* source, bool create);
// A new instance with the next id, in the room's active list and the id
// hash; no event runs.
CObjectInstance* CRoom_CreateInstance(CRoom* room, float x, float y, int32_t object_index);
// Takes the instance out of the hash, its list and the pending lists, then
// releases and frees it.
void CRoom_RemoveInstance(CRoom* room, CObjectInstance* instance);
void CRoom_ClearActive(CRoom* room);
void CRoom_ClearDeactivated(CRoom* room);
// Removes every active instance marked deleted.
void CRoom_PurgeDeleted(CRoom* room);
// Moves instances between the two lists after their flags changed: the
// activated ones from the deactivated list into the active list by depth,
// then the deactivated ones from the active list to the end of the
// deactivated list. The instances of the current room join and leave their
// objects' lists as they go.
void CRoom_UpdateActivation(CRoom* room);
// The same moves, the deactivated ones first, for a room that is not the
// current one (a loaded kept room): its instances join their objects when
// it is entered.
void CRoom_SortByActivation(CRoom* room);
void CRoom_ScrollBackgrounds(CRoom* room);

// ---- The tile store of a room (indexes from 0; -1 means none) ------------
// A tile's area runs from (x, y) to (x + width x x scale, y + height x
// y scale), computed in double precision. Finding uses the area without its
// right and bottom edges, deleting by point with them. Every operation does
// nothing (or answers -1) for a null room.

int32_t Room_AddTile(CRoom* room, const RoomTile& tile);
int32_t Room_FindTileById(CRoom* room, int32_t id);
int32_t Room_FindTileAt(CRoom* room, int32_t x, int32_t y, bool foreground);
int32_t Room_FindTileInLayer(CRoom* room, float depth, float x, float y);
void Room_DeleteTile(CRoom* room, int32_t index);
void Room_DeleteTilesAt(CRoom* room, int32_t x, int32_t y, bool foreground);
void Room_DeleteTileLayer(CRoom* room, float depth);
void Room_DeleteTileLayerAt(CRoom* room, float depth, float x, float y);
void Room_HideTileLayer(CRoom* room, float depth);
void Room_ShowTileLayer(CRoom* room, float depth);
void Room_ShiftTileLayer(CRoom* room, float depth, float dx, float dy);
void Room_SetTileLayerDepth(CRoom* room, float depth, float new_depth);
// Highest depth first, stable; nothing moves when already in order.
void Room_SortTiles(CRoom* room);
void Room_ClearTiles(CRoom* room);

// The live room that is stepped and drawn; null before the first room.
extern CRoom* Run_Room;

// The physics module's part in rooms and their instances (Physics_World.h,
// Physics_Body.h): a room's world is made from its record, copied with the
// room and destroyed with it; an instance's body is made in its room's world
// and destroyed with the instance. The runner's start-up installs it; until
// then the entries do nothing and no room has a world.
struct RoomPhysicsHooks {
    void (*makeWorld)(CRoom* room, float scale, float gravity_x, float gravity_y);  // Physics_MakeRoomWorld
    void (*copyWorld)(CRoom* destination, const CRoom* source);                     // Physics_CopyRoomWorld
    void (*destroyWorld)(CRoom* room);                                               // PhysicsWorld_Destroy
    void (*makeBody)(CObjectInstance* instance, CRoom* room);                        // Physics_CreateInstanceBody
    void (*destroyBody)(CObjectInstance* instance);                                  // Physics_DestroyInstanceBody
};
extern RoomPhysicsHooks Room_Physics;
