/*
 * Builds, copies and clears rooms, and keeps the ordered instance lists they hold. A room is
 * filled with settings from its record by CRoom_LoadFromChunk, and CRoom_Assign then copies it to
 * another room, creating the record's instances and tiles when asked to. The lists are linked
 * through the instances themselves, so an instance stands in one list at a time and must leave it
 * before it joins another or is freed. Joining and unlinking keep the counts, the stamp, the order
 * numbers and the grid in step. Physics is reached through a table of hooks, apart from the call
 * that makes an instance's body.
 */
#include "Files/Room/Room_Class.h"

#include <cmath>
#include <cstring>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Class.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_InstanceList.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Main.h"
#include "Platform/MemoryManager.h"

CRoom* Run_Room = nullptr;

namespace {

void NoWorld(CRoom*, float, float, float) {}
void NoWorldCopy(CRoom*, const CRoom*) {}
void NoWorldToDestroy(CRoom*) {}
void NoBody(CObjectInstance*, CRoom*) {}
void NoBodyToDestroy(CObjectInstance*) {}

}  // namespace

// Until other hooks are put in, these entries do nothing, so the room code can call them without a
// null test.
RoomPhysicsHooks Room_Physics = {NoWorld, NoWorldCopy, NoWorldToDestroy, NoBody, NoBodyToDestroy};

namespace {

// A float of the data truncated toward zero into 32 bits without overflow.
int32_t TruncateToInt(float value) {
    // Only NaN differs from itself. It has to be caught here, because converting it to an integer
    // is undefined.
    if (!(value == value)) return 0;
    // This is the largest float below 2^31, so any value from here up gives the highest integer
    // instead of overflowing in the cast.
    if (value >= 2147483520.0f) return 2147483647;
    if (value <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int32_t>(value);
}

// The old text is freed before the new one is copied, so text must not point into the field being
// replaced. A null text leaves the field null.
void CopyText(char** field, const char* text) {
    Memory_Free(*field);
    *field = text ? String_Duplicate(text) : nullptr;
}

RoomTile TileFromRecord(const RoomTileRecord& record) {
    RoomTile tile{};
    tile.x = static_cast<float>(record.x);
    tile.y = static_cast<float>(record.y);
    tile.backgroundIndex = record.backgroundIndex;
    tile.sourceLeft = record.sourceLeft;
    tile.sourceTop = record.sourceTop;
    tile.sourceWidth = record.sourceWidth;
    tile.sourceHeight = record.sourceHeight;
    tile.depth = static_cast<float>(record.depth);
    tile.id = record.id;
    tile.xScale = record.xScale;
    tile.yScale = record.yScale;
    // The colour word carries the blend in its low 24 bits and the alpha in its top byte:
    // 0x7F00FF00 gives blend 0x00FF00 and alpha 127 / 255, about 0.498.
    tile.blend = record.colour & 0xFFFFFF;
    tile.alpha = static_cast<float>(record.colour >> 24) / 255.0f;
    tile.visible = true;
    return tile;
}

// Frees the instances from the head until the list is empty. Each is taken out of the list, the
// hash and the pending lists first, since those steps still need the instance and none of them may
// keep a pointer to it afterwards.
void ClearList(InstanceList& list) {
    while (CObjectInstance* instance = list.head) {
        list.Unlink(instance);
        InstanceHash_Remove(instance);
        Pending_ObjectChanges.Remove(instance);
        Pending_DepthChanges.Remove(instance);
        Pending_Activations.Remove(instance);
        Instance_Free(instance);
    }
    // Resetting the list would also drop its grid, which is attached once in the room's
    // constructor, so the pointer is carried over. The new stamp makes the emptied list differ
    // from its earlier state.
    InstanceGrid* grid = list.grid;
    list = InstanceList{};
    list.grid = grid;
    list.stamp = InstanceLists_NewStamp();
}

// Places along a room list are numbered this far apart, so that an
// instance linked in between usually finds a number free.
constexpr uint64_t ORDER_SPACING = uint64_t{1} << 20;

// The instance now stands in the list (its links are set).
void Joined(InstanceList* list, CObjectInstance* instance) {
    instance->roomList = list;
    list->count++;
    list->stamp = InstanceLists_NewStamp();
    // The flags are read at this moment, and Unlink reads them again to subtract. Code that
    // changes them while the instance is linked must adjust these counts too, or they drift.
    if (instance->IsLive()) list->live++;
    if (instance->deleted) list->destroyed++;
    // The head has no predecessor and counts from 0, so the first instance of an empty list gets
    // 1048576.
    uint64_t before = instance->previous ? instance->previous->roomOrder : 0;
    if (!instance->next) {
        // Near the top of the 64-bit range another step could wrap round and break the rising
        // order, so the whole list is numbered afresh.
        if (before > UINT64_MAX - 2 * ORDER_SPACING) {
            list->Renumber();
        } else {
            instance->roomOrder = before + ORDER_SPACING;
        }
    } else if (instance->next->roomOrder - before >= 2) {
        // Takes the middle of the gap: between 1048576 and 2097152 it gives 1572864. Repeated
        // inserts before the same neighbour halve the gap each time, so after 20 of them it is 1,
        // no number is free and the next insert renumbers the list.
        instance->roomOrder = before + (instance->next->roomOrder - before) / 2;
    } else {
        list->Renumber();
    }
    if (list->grid) list->grid->Insert(instance);
}

}  // namespace

// The record owns the compiled code. Rooms and instances only borrow these pointers, so the record
// must outlive every room made from it.
RoomRecord::~RoomRecord() {
    Memory_Free(name);
    Memory_Free(caption);
    delete creationCode;
    for (RoomInstanceRecord& instance : instances) delete instance.code;
    for (CCode* code : retiredCodes) delete code;
}

// Links at the tail without looking at depth. For a list sorted by depth the caller must already
// know that the tail is not deeper.
void InstanceList::Append(CObjectInstance* instance) {
    instance->next = nullptr;
    instance->previous = tail;
    if (tail) {
        tail->next = instance;
    } else {
        head = instance;
    }
    tail = instance;
    Joined(this, instance);
}

// The instance must stand in this list, which is not checked. A missing neighbour means that the
// head or the tail moves instead.
void InstanceList::Unlink(CObjectInstance* instance) {
    (instance->previous ? instance->previous->next : head) = instance->next;
    (instance->next ? instance->next->previous : tail) = instance->previous;
    // With the links cleared, a loop that unlinks as it walks must have read the next instance
    // beforehand.
    instance->next = instance->previous = nullptr;
    count--;
    stamp = InstanceLists_NewStamp();
    if (instance->IsLive()) live--;
    if (instance->deleted) destroyed--;
    if (instance->roomList == this) instance->roomList = nullptr;
    if (grid) grid->Remove(instance);
}

// Gives 1048576, 2097152 and so on from head to tail. The order stays the same, but numbers read
// earlier can no longer be compared with the new ones.
void InstanceList::Renumber() {
    uint64_t order = 0;
    for (CObjectInstance* instance = head; instance; instance = instance->next) instance->roomOrder = order += ORDER_SPACING;
}

void InstanceList_InsertByDepth(InstanceList* list, CObjectInstance* instance) {
    // The list is sorted by this copy, so a later change of depth does not upset the order; the
    // instance has to be unlinked and inserted again to move.
    instance->sortDepth = instance->depth;
    instance->inDeactivatedList = false;
    // The list is sorted by sort depth, so when the tail is not deeper no
    // instance is, and the walk would end at the tail: append at once.
    if (!list->tail || !(list->tail->sortDepth > instance->depth)) {
        list->Append(instance);
        return;
    }
    // Stops at the first deeper instance, so equals keep their order of arrival: a new depth 10 in
    // 0, 10, 10, 20 lands just before the 20.
    CObjectInstance* before = list->head;
    while (before && !(before->sortDepth > instance->depth)) before = before->next;
    if (!before) {
        list->Append(instance);
        return;
    }
    instance->next = before;
    instance->previous = before->previous;
    (before->previous ? before->previous->next : list->head) = instance;
    // Must come after the line above, which still needs the old predecessor to link it to the new
    // instance.
    before->previous = instance;
    Joined(list, instance);
}

// The grid is given the addresses of the width and height, since their values are set only later,
// by CRoom_Clear and the loaders.
CRoom::CRoom() : grid(&width, &height) {
    active.grid = &grid;
    // CRoom_Clear saves and restores each view's surface, so the value must be set before it runs.
    for (RoomView& view : views) view.surface = -1;
    CRoom_Clear(this);
}

CRoom::~CRoom() {
    // The world goes first, while the instances with bodies in it still exist; CRoom_Clear frees
    // them next.
    Room_Physics.destroyWorld(this);
    CRoom_Clear(this);
    Memory_Free(caption);
    caption = nullptr;
    Memory_Free(creationCodeText);
    creationCodeText = nullptr;
    Memory_Free(name);
    name = nullptr;
}

// Puts the settings back to their defaults and frees the instances and tiles. The name and the
// physics world stay, so callers deal with those themselves.
void CRoom_Clear(CRoom* room) {
    room->lastFoundTile = -1;
    CRoom_SetCaption(room, nullptr);
    room->speed = 30;
    room->width = 640;
    room->height = 480;
    room->persistent = false;
    room->colour = 0xC0C0C0;
    room->showColour = true;
    for (RoomBackground& background : room->backgrounds) background = RoomBackground{};
    room->viewsEnabled = false;
    for (RoomView& view : room->views) {
        int32_t surface = view.surface;  // clearing a room keeps the views' surfaces
        view = RoomView{};
        view.surface = surface;
    }
    Memory_Free(room->creationCodeText);
    room->creationCodeText = nullptr;
    // Dropped without being deleted, because the record owns it.
    room->creationCode = nullptr;
    room->record = nullptr;
    ClearList(room->active);
    ClearList(room->deactivated);
    Memory_Free(room->createdIds);
    room->createdIds = nullptr;
    room->createdIdCount = 0;
    Room_ClearTiles(room);
    // Only the flag is reset; a world already made stays until the destroy hook runs.
    room->physicsWorld = false;
}

void CRoom_SetCaption(CRoom* room, const char* caption) { CopyText(&room->caption, caption); }

void CRoom_SetName(CRoom* room, const char* name) { CopyText(&room->name, name); }

// Takes over the settings only. Instances and tiles stay in the record until CRoom_Assign is
// called with create set.
bool CRoom_LoadFromChunk(CRoom* room, RoomRecord* record) {
    CRoom_Clear(room);
    room->record = record;
    CRoom_SetName(room, record->name);
    CRoom_SetCaption(room, record->caption);
    room->width = record->width;
    room->height = record->height;
    room->speed = record->speed;
    room->persistent = record->persistent;
    room->showColour = record->showColour;
    room->colour = record->colour;
    room->creationCodeText = String_Duplicate(record->creationCodeText ? record->creationCodeText : "");
    room->creationCode = record->creationCode;
    room->viewsEnabled = record->viewsEnabled;
    room->physicsWorld = record->physicsWorld;
    if (room->physicsWorld) {
        // The fraction of the gravity is dropped: 9.8 becomes 9 and -0.5 becomes 0.
        room->gravityX = TruncateToInt(record->gravityX);
        room->gravityY = TruncateToInt(record->gravityY);
        room->pixelsToMetres = record->pixelsToMetres;
        Room_Physics.makeWorld(room, room->pixelsToMetres, static_cast<float>(room->gravityX),
                               static_cast<float>(room->gravityY));
    } else {
        // The room may still have a world from an earlier load, which CRoom_Clear left in place.
        Room_Physics.destroyWorld(room);
    }
    // A room has 8 slots: further entries are ignored, and slots without an entry keep their
    // defaults.
    for (size_t i = 0; i < record->backgrounds.size() && i < 8; i++) {
        const RoomBackgroundRecord& in = record->backgrounds[i];
        RoomBackground& out = room->backgrounds[i];
        out.visible = in.visible != 0;
        out.foreground = in.foreground != 0;
        out.backgroundIndex = in.backgroundIndex;
        out.x = static_cast<float>(in.x);
        out.y = static_cast<float>(in.y);
        out.tileHorizontal = in.tileHorizontal != 0;
        out.tileVertical = in.tileVertical != 0;
        out.hspeed = static_cast<float>(in.hspeed);
        out.vspeed = static_cast<float>(in.vspeed);
        out.blend = 0xFFFFFF;
        out.alpha = 1;
        const CBackground* image = in.stretch != 0 ? Background_Get(in.backgroundIndex) : nullptr;
        if (image) {
            // A stretched image is scaled to the size of the room: 64 pixels wide in a room of 640
            // gives 10. A missing image or a zero size leaves the default scale.
            if (image->width > 0) out.xScale = static_cast<float>(room->width) / static_cast<float>(image->width);
            if (image->height > 0) out.yScale = static_cast<float>(room->height) / static_cast<float>(image->height);
        }
    }
    for (size_t i = 0; i < record->views.size() && i < 8; i++) {
        const RoomViewRecord& in = record->views[i];
        RoomView& out = room->views[i];
        out.visible = in.visible != 0;
        out.viewX = in.viewX;
        out.viewY = in.viewY;
        out.viewWidth = in.viewWidth;
        out.viewHeight = in.viewHeight;
        out.portX = in.portX;
        out.portY = in.portY;
        out.portWidth = in.portWidth;
        out.portHeight = in.portHeight;
        out.hborder = in.hborder;
        out.vborder = in.vborder;
        out.hspeed = in.hspeed;
        out.vspeed = in.vspeed;
        out.followedObject = in.followedObject;
        out.angle = 0;
    }
    return true;
}

// The destination is cleared before anything is read, so it must not be the source. A null source
// leaves a cleared room. The name is not copied.
void CRoom_Assign(CRoom* destination, const CRoom* source, bool create) {
    CRoom_Clear(destination);
    if (!source) return;
    CRoom_SetCaption(destination, source->caption);
    destination->width = source->width;
    destination->height = source->height;
    destination->speed = source->speed;
    destination->persistent = source->persistent;
    destination->colour = source->colour;
    destination->showColour = source->showColour;
    CopyText(&destination->creationCodeText, source->creationCodeText);
    destination->creationCode = source->creationCode;
    destination->physicsWorld = source->physicsWorld;
    destination->gravityX = source->gravityX;
    destination->gravityY = source->gravityY;
    destination->pixelsToMetres = source->pixelsToMetres;
    for (int i = 0; i < 8; i++) destination->backgrounds[i] = source->backgrounds[i];
    destination->viewsEnabled = source->viewsEnabled;
    for (int i = 0; i < 8; i++) {
        int32_t surface = destination->views[i].surface;
        destination->views[i] = source->views[i];
        destination->views[i].surface = surface;
    }
    destination->record = source->record;
    // The world has to be in place before the instances below get their bodies in the destination.
    Room_Physics.copyWorld(destination, source);

    if (create && source->record) {
        RoomRecord* record = source->record;
        size_t count = record->instances.size();
        if (count > 0) {
            // Sized for every entry of the record; skipped entries make the final count smaller
            // than the block.
            destination->createdIds = static_cast<int32_t*>(MEMORY_ALLOC(sizeof(int32_t) * count));
        }
        destination->createdIdCount = 0;
        for (const RoomInstanceRecord& in : record->instances) {
            if (!in.present || in.objectIndex < 0) continue;
            CObjectInstance* instance =
                Instance_New(static_cast<float>(in.x), static_cast<float>(in.y), in.id, in.objectIndex, true);
            instance->creationCode = in.code;
            instance->imageXScale = in.xScale;
            instance->imageYScale = in.yScale;
            instance->imageBlend = in.colour & 0xFFFFFF;
            instance->imageAlpha = static_cast<float>(in.colour >> 24) / 255.0f;
            instance->imageAngle = in.rotation;
            // The body is made once scale and angle are set, and before the instance joins the
            // list and the hash.
            Instance_CreatePhysicsBody(instance, destination);
            InstanceList_InsertByDepth(&destination->active, instance);
            InstanceHash_Add(instance);
            destination->createdIds[destination->createdIdCount++] = in.id;
        }
        if (!record->tiles.empty()) {
            destination->tileCapacity = static_cast<int32_t>(record->tiles.size());
            destination->tiles =
                static_cast<RoomTile*>(MEMORY_ALLOC(sizeof(RoomTile) * record->tiles.size()));
            for (const RoomTileRecord& tile : record->tiles) {
                destination->tiles[destination->tileCount++] = TileFromRecord(tile);
            }
        }
    } else if (source->tileCount > 0) {
        // Also reached with create set when the source has no record. Tiles are plain values, so
        // copying the bytes is enough.
        destination->tileCapacity = source->tileCount;
        destination->tiles = static_cast<RoomTile*>(MEMORY_ALLOC(sizeof(RoomTile) * source->tileCount));
        std::memcpy(destination->tiles, source->tiles, sizeof(RoomTile) * source->tileCount);
        destination->tileCount = source->tileCount;
    }

    // Instances that stand in the source itself are copied in either mode and keep their ids.
    for (CObjectInstance* from = source->active.head; from; from = from->next) {
        CObjectInstance* copy = Instance_New(from->x, from->y, from->id, from->objectIndex, false);
        Instance_CopyFrom(copy, from, true);
        InstanceList_InsertByDepth(&destination->active, copy);
        InstanceHash_Add(copy);
    }
    for (CObjectInstance* from = source->deactivated.head; from; from = from->next) {
        CObjectInstance* copy = Instance_New(from->x, from->y, from->id, from->objectIndex, false);
        Instance_CopyFrom(copy, from, false);
        destination->deactivated.Append(copy);
        // Append does not set this flag, and CRoom_RemoveInstance relies on it to choose the list.
        copy->inDeactivatedList = true;
        InstanceHash_Add(copy);
    }
}

CObjectInstance* CRoom_CreateInstance(CRoom* room, float x, float y, int32_t object_index) {
    // The counter holds the last id handed out, so it is raised before use: after 100000 the new
    // instance gets 100001.
    int32_t id = ++Room_LastInstanceId;
    CObjectInstance* instance = Instance_New(x, y, id, object_index, true);
    Instance_CreatePhysicsBody(instance, room);
    InstanceList_InsertByDepth(&room->active, instance);
    InstanceHash_Add(instance);
    return instance;
}

// The instance must belong to this room, and the pointer is dead on return.
void CRoom_RemoveInstance(CRoom* room, CObjectInstance* instance) {
    InstanceHash_Remove(instance);
    if (instance->inDeactivatedList) {
        room->deactivated.Unlink(instance);
    } else {
        room->active.Unlink(instance);
    }
    // No pending list may keep an instance that is about to be freed.
    Pending_ObjectChanges.Remove(instance);
    Pending_DepthChanges.Remove(instance);
    Pending_Activations.Remove(instance);
    Instance_Free(instance);
}

void CRoom_ClearActive(CRoom* room) { ClearList(room->active); }

void CRoom_ClearDeactivated(CRoom* room) { ClearList(room->deactivated); }

void CRoom_PurgeDeleted(CRoom* room) {
    // The count of destroyed instances spares the walk when there is nothing to free. Only the
    // active list is purged.
    if (!room || room->active.destroyed == 0) return;
    for (CObjectInstance* instance = room->active.head; instance;) {
        // Read first, because removal frees the instance.
        CObjectInstance* next = instance->next;
        if (instance->deleted) {
            Pending_DepthChanges.Remove(instance);
            CRoom_RemoveInstance(room, instance);
        }
        instance = next;
    }
}

namespace {

// The activated instances from the deactivated list into the active list
// by depth.
void MoveActivated(CRoom* room, bool join_objects) {
    for (CObjectInstance* instance = room->deactivated.head; instance;) {
        CObjectInstance* next = instance->next;
        if (!instance->deactivated) {
            room->deactivated.Unlink(instance);
            InstanceList_InsertByDepth(&room->active, instance);
            // With join_objects false only the room lists change, and the object's own list is
            // left as it was.
            if (join_objects) CObjectDef_AddInstance(instance->object, instance);
        }
        instance = next;
    }
}

// The deactivated instances from the active list to the end of the
// deactivated list.
void MoveDeactivated(CRoom* room, bool join_objects) {
    for (CObjectInstance* instance = room->active.head; instance;) {
        CObjectInstance* next = instance->next;
        if (instance->deactivated) {
            room->active.Unlink(instance);
            room->deactivated.Append(instance);
            instance->inDeactivatedList = true;
            if (join_objects) CObjectDef_RemoveInstance(instance->object, instance);
        }
        instance = next;
    }
}

}  // namespace

void CRoom_UpdateActivation(CRoom* room) {
    if (!room) return;
    // No instance moves twice: the first pass brings over those whose flag is clear, and the
    // second takes out only those whose flag is set.
    MoveActivated(room, true);
    MoveDeactivated(room, true);
}

// The deactivated ones leave first, as the loader has always had it: an
// activated instance then finds its depth among the active ones alone.
void CRoom_SortByActivation(CRoom* room) {
    if (!room) return;
    MoveDeactivated(room, false);
    MoveActivated(room, false);
}

void CRoom_ScrollBackgrounds(CRoom* room) {
    if (!room) return;
    for (RoomBackground& background : room->backgrounds) {
        // Each call adds one step, for hidden backgrounds too, and the position is not wrapped
        // here.
        background.x += background.hspeed;
        background.y += background.vspeed;
    }
}
