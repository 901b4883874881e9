// The instance record: one live copy of an object definition in a room.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Files/Variable/Value.h"
#include "Files/Variable/Variable_Slots.h"

class CCode;
class CObjectDef;
class CObjectInstance;
class CVariableList;
class InstanceGrid;
struct InstanceList;
struct InstanceListNode;

constexpr int32_t INSTANCE_ALARM_COUNT = 12;
constexpr int32_t INSTANCE_ID_FIRST = 100000;

// One of the two flags that decide whether an instance is live (destroyed,
// deactivated). It reads and writes as a bool; a write that changes whether
// the instance is live keeps the live counts of the lists it stands in.
template <int Which>
class InstanceLifeFlag {
public:
    InstanceLifeFlag() = default;
    InstanceLifeFlag(const InstanceLifeFlag&) = delete;
    operator bool() const { return value_; }
    InstanceLifeFlag& operator=(bool value);
    InstanceLifeFlag& operator=(const InstanceLifeFlag& other) { return *this = other.value_; }

private:
    CObjectInstance* Owner();
    bool value_ = false;
};

class CObjectInstance {
public:
    CObjectInstance() {
        for (int32_t& alarm : alarms) alarm = -1;
    }
    CObjectInstance(const CObjectInstance&) = delete;
    CObjectInstance& operator=(const CObjectInstance&) = delete;
    // Records come from the instance module's blocks (Instance_Main).
    static void* operator new(size_t size);
    static void operator delete(void* record, size_t size);

    // What every walk over the room's instances reads comes first, in as few
    // cache lines as it takes: the links, the motion and image state and the
    // flags, then what the stages and the collision tests read.
    CObjectInstance* next = nullptr;      // links of the room list the instance is in
    CObjectInstance* previous = nullptr;
    float x = 0, y = 0;
    float xPrevious = 0, yPrevious = 0;
    float imageIndex = 0;
    float imageSpeed = 1;
    float hspeed = 0, vspeed = 0;
    int32_t spriteIndex = -1;
    int32_t pathIndex = -1;
    bool boxDirty = true;
    bool visible = false;
    bool solid = false;
    InstanceLifeFlag<0> deleted;      // marked destroyed: ignored everywhere, purged later
    InstanceLifeFlag<1> deactivated;  // in (or about to move to) the room's deactivated list
    bool timelineRunning = false;
    bool persistent = false;
    bool precise = false;
    float speed = 0;
    float friction = 0;
    float gravity = 0;
    float gravityDirection = 270;
    float pathPosition = 0;
    float pathPositionPrevious = 0;
    float depth = 0;
    float sortDepth = 0;
    CObjectDef* object = nullptr;
    uint64_t creationStamp = 0;
    int32_t objectIndex = 0;
    int32_t maskIndex = -1;
    float imageXScale = 1;
    float imageYScale = 1;
    float imageAngle = 0;
    int32_t boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
    int32_t id = 0;
    InstanceGrid* grid = nullptr;        // the spatial index holding it (its room's)
    int32_t gridCells[4] = {0, 0, -1, -1};  // columns and rows covered; none while right < left
    int32_t gridQueue = -1;              // its place in the index's queue of changed boxes
    uint32_t gridMark = 0;               // the last search that met it
    bool gridLarge = false;              // too large for cells: always a candidate
    // Which of the room's lists the instance stands in. The deactivated flag
    // changes at once while the lists change after the stage, so the two can
    // differ for the rest of a stage.
    bool inDeactivatedList = false;
    bool destroyDone = false;
    bool carried = false;
    bool created = false;
    bool timelineLoop = false;
    bool outside = false;
    InstanceListNode* places = nullptr;  // the instance's places in object lists (kept by them)
    InstanceList* roomList = nullptr;    // the room list it is linked in (kept by it)
    uint64_t roomOrder = 0;              // grows from head to tail of that list
    InstanceSlots slots;                 // the game's instance variables, those touched
    int32_t alarms[INSTANCE_ALARM_COUNT];
    float imageAlpha = 1;
    uint32_t imageBlend = 0xFFFFFF;
    float xStart = 0, yStart = 0;
    float direction = 0;
    void* physicsBody = nullptr;
    CVariableList* variables = nullptr;  // used instead of slots when the game has none
    float pathSpeed = 0;
    float pathScale = 1;
    float pathOrientation = 0;
    int32_t pathEndAction = 0;
    float pathOriginX = 0, pathOriginY = 0;
    int32_t timelineIndex = -1;
    float timelinePosition = 0;
    float timelineSpeed = 1;
    CCode* creationCode = nullptr;  // not owned
    CObjectDef* previousObject = nullptr;

    // Live for queries, stages and with: neither destroyed nor deactivated.
    bool IsLive() const { return !deleted && !deactivated; }
};

// The box must be computed again before it is read; the instance's spatial
// index learns of it.
void Instance_MarkBoxDirty(CObjectInstance* instance);

// One of the instance's life flags changed (the destroyed flag when
// `destroyed`): the lists it stands in count it accordingly.
void InstanceLists_FlagChanged(CObjectInstance* instance, bool destroyed, bool was_live);

template <int Which>
CObjectInstance* InstanceLifeFlag<Which>::Owner() {
    constexpr size_t offset = Which == 0 ? offsetof(CObjectInstance, deleted) : offsetof(CObjectInstance, deactivated);
    return reinterpret_cast<CObjectInstance*>(reinterpret_cast<char*>(this) - offset);
}

template <int Which>
InstanceLifeFlag<Which>& InstanceLifeFlag<Which>::operator=(bool value) {
    if (value_ == value) return *this;
    CObjectInstance* owner = Owner();
    bool was_live = owner->IsLive();
    value_ = value;
    InstanceLists_FlagChanged(owner, Which == 0, was_live);
    return *this;
}
