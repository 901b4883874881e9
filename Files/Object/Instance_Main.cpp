/*
 * Carries instances through their whole life: record memory, look-up by id, creation and
 * destruction with their events, change of object, copying, and saving and loading.
 * Instance_Create gets a record from the current room and runs its create event; Instance_Destroy
 * only marks it, and Instance_Free later detaches it and gives the memory back. A change of object
 * during play shows in the instance at once, while the object and room lists catch up in
 * Instance_ApplyObjectChange. The id hash, the free records and the pending lists are shared by
 * all instances. Instance_Serialise and Instance_Deserialise walk the same fields in the same
 * order and must be changed together.
 */
#include "Files/Object/Instance_Main.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Grid.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/Variable_Class.h"
#include "Files/Variable/Variable_Globals.h"
#include "Platform/Hash.h"
#include "Platform/MemoryManager.h"

// Filled by Instance_SetObjectDeferred. While an instance waits here, its previousObject, when
// set, names the object whose lists still hold it.
PendingList Pending_ObjectChanges;
PendingList Pending_DepthChanges;
PendingList Pending_Activations;
// Instance_Construct copies this into creationStamp, so instances built under the same count carry
// equal stamps.
uint64_t EventStage_Counter = 0;

namespace {
// Maps ids to records and keeps plain pointers: removing a node does not free the instance.
CHash<CObjectInstance> instance_hash;
constexpr int32_t PENDING_FIRST_CAPACITY = 32;

// ---- Records of instances that come and go ---------------------------------
//
// Records come from blocks of many, so that the walks over a room's
// instances read memory that lies together; a freed record serves the next
// instance. (Under the address sanitizer records come from the heap, so that
// a use after the free is still caught.)

#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOL_RECORDS = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool POOL_RECORDS = false;
#else
constexpr bool POOL_RECORDS = true;
#endif
#else
constexpr bool POOL_RECORDS = true;
#endif

constexpr size_t RECORDS_PER_BLOCK = 256;
// A free record holds the link to the next free one in its own bytes, so the list needs no extra
// memory. The union is at least as large and as strictly aligned as an instance.
union FreeRecord {
    FreeRecord* next;
    alignas(CObjectInstance) unsigned char bytes[sizeof(CObjectInstance)];
};
// The last record freed is the first reused. Blocks are not returned to the heap, and the list has
// no lock, so instances must be made and freed by one thread at a time.
FreeRecord* FreeRecords = nullptr;

}  // namespace

void* CObjectInstance::operator new(size_t size) {
    // A derived class of another size goes to the heap. The delete operator repeats this very
    // test; if the two disagreed, heap memory would enter the pool or the reverse.
    if (!POOL_RECORDS || size != sizeof(CObjectInstance)) return ::operator new(size);
    if (!FreeRecords) {
        auto* block = static_cast<FreeRecord*>(::operator new(sizeof(FreeRecord) * RECORDS_PER_BLOCK));
        // Pushed from the last record to the first, so that a new block is handed out in rising
        // address order and instances made in a row lie side by side.
        for (size_t i = RECORDS_PER_BLOCK; i-- > 0;) {
            block[i].next = FreeRecords;
            FreeRecords = &block[i];
        }
    }
    FreeRecord* record = FreeRecords;
    FreeRecords = record->next;
    // The memory still holds whatever the last user left; the constructor and the member defaults
    // set it up anew.
    return record;
}

void CObjectInstance::operator delete(void* record, size_t size) {
    if (!record) return;
    if (!POOL_RECORDS || size != sizeof(CObjectInstance)) {
        ::operator delete(record);
        return;
    }
    auto* free_record = static_cast<FreeRecord*>(record);
    free_record->next = FreeRecords;
    FreeRecords = free_record;
}

// ---- Pending lists ---------------------------------------------------------

bool PendingList::Contains(const CObjectInstance* instance) const {
    // A linear search by pointer, which also makes each AddUnique cost time in proportion to the
    // list's length.
    for (int32_t i = 0; i < count; i++) {
        if (items[i] == instance) return true;
    }
    return false;
}

// Adding an instance twice leaves it once, at its first place, so it is handled a single time and
// in the order of arrival.
void PendingList::AddUnique(CObjectInstance* instance) {
    if (Contains(instance)) return;
    if (count == capacity) {
        // The room grows from 0 to 32, then 64, 128 and so on.
        capacity = capacity ? capacity * 2 : PENDING_FIRST_CAPACITY;
        MEMORY_REALLOC_PTR(&items, sizeof(CObjectInstance*) * static_cast<size_t>(capacity));
    }
    items[count++] = instance;
}

bool PendingList::Remove(const CObjectInstance* instance) {
    for (int32_t i = 0; i < count; i++) {
        if (items[i] != instance) continue;
        // Closes the gap and keeps the order: removing entry 1 of 4 moves 4 - 1 - 1 = 2 pointers
        // down. One match is enough, as AddUnique admits no duplicates.
        std::memmove(items + i, items + i + 1, sizeof(CObjectInstance*) * static_cast<size_t>(count - i - 1));
        count--;
        return true;
    }
    return false;
}

// Frees the array, not the instances in it. With the capacity back at 0 the list can be filled
// again.
void PendingList::Free() {
    Memory_Free(items);
    items = nullptr;
    count = capacity = 0;
}

// ---- The id hash -----------------------------------------------------------

CObjectInstance* Instance_Get(int32_t id) { return instance_hash.Find(id); }

// The id must not change while the instance is in the hash, because InstanceHash_Remove looks in
// the bucket of its present id.
void InstanceHash_Add(CObjectInstance* instance) { instance_hash.Insert(instance->id, instance); }

bool InstanceHash_Remove(CObjectInstance* instance) {
    auto& bucket = instance_hash.buckets[instance->id & CHash<CObjectInstance>::MASK];
    for (HashNode<CObjectInstance>* node = bucket.head; node; node = node->next) {
        // Compared by record and not by id, so another instance that happens to share the id keeps
        // its node.
        if (node->value != instance) continue;
        (node->previous ? node->previous->next : bucket.head) = node->next;
        (node->next ? node->next->previous : bucket.tail) = node->previous;
        Memory_Free(node);
        instance_hash.count--;
        return true;
    }
    return false;
}

void InstanceHash_Clear() { instance_hash.Clear(); }

int32_t InstanceHash_Count() { return instance_hash.count; }

void Instance_DestroyAll() {
    for (int32_t b = CHash<CObjectInstance>::BUCKETS - 1; b >= 0; b--) {
        // The head is read afresh each round because the removal frees its node. The loop advances
        // only if the removal succeeds, which again needs each instance to sit in the bucket of
        // its present id.
        while (HashNode<CObjectInstance>* node = instance_hash.buckets[b].head) {
            CObjectInstance* instance = node->value;
            // Taken out of the hash before the record is freed, so that no look-up can meet a dead
            // pointer. No destroy event runs on this path.
            InstanceHash_Remove(instance);
            Instance_Free(instance);
        }
    }
    instance_hash.Clear();
}

// ---- Construction and the object ------------------------------------------

CObjectInstance* Instance_Construct(CObjectInstance* instance, float x, float y, int32_t id, int32_t object_index,
                                    bool join) {
    instance->creationStamp = EventStage_Counter;
    // An instance keeps its variables either in slots or in a list, never both from here. The
    // copy, save and load code tells the two apart by whether the variables pointer is set.
    if (Variable_InstanceSlotCount >= 1) {
        InstanceSlots_Open(&instance->slots, object_index);
    } else {
        instance->variables = new CVariableList();
    }
    Instance_SetObject(instance, object_index, join);
    instance->x = instance->xStart = instance->xPrevious = x;
    instance->y = instance->yStart = instance->yPrevious = y;
    instance->id = id;
    for (int32_t& alarm : instance->alarms) alarm = -1;
    // Instance_SetObject returns early, without marking the box, when the object does not exist,
    // so the box is marked here as well. The zeros below are only placeholders until it is
    // computed.
    Instance_MarkBoxDirty(instance);
    instance->boxLeft = instance->boxTop = instance->boxRight = instance->boxBottom = 0;
    return instance;
}

CObjectInstance* Instance_New(float x, float y, int32_t id, int32_t object_index, bool join) {
    return Instance_Construct(new CObjectInstance(), x, y, id, object_index, join);
}

void Instance_Free(CObjectInstance* instance) {
    if (!instance) return;
    // Must come before the delete: the object lists hold pointers to the record, and its memory
    // may be handed to the next new instance.
    Instance_Release(instance);
    delete instance;
}

namespace {
// The defaults an instance takes from its object, and the image-index rule:
// an index past the new sprite's frames starts the animation again.
void TakeObjectFields(CObjectInstance* instance, const CObjectDef* object) {
    instance->maskIndex = object->maskIndex;
    instance->depth = static_cast<float>(object->depth);
    instance->solid = (object->flags & OBJECT_FLAG_SOLID) != 0;
    instance->visible = (object->flags & OBJECT_FLAG_VISIBLE) != 0;
    instance->persistent = (object->flags & OBJECT_FLAG_PERSISTENT) != 0;
    instance->spriteIndex = object->spriteIndex;
    // Needs the new sprite index already set, since the frame count is read through it. Index 3.7
    // stays with 4 frames, as 3 < 4, but becomes 0 with 3 frames. The negated test also sends NaN
    // to 0.
    double frame = std::trunc(static_cast<double>(instance->imageIndex));
    if (!(frame < static_cast<double>(Instance_GetImageNumber(instance)))) instance->imageIndex = 0;
    Instance_MarkBoxDirty(instance);
}
}  // namespace

void Instance_SetObject(CObjectInstance* instance, int32_t object_index, bool join) {
    instance->objectIndex = object_index == -1 ? 0 : object_index;
    if (instance->object) {
        // Leaves the old object's lists whatever `join` says, and before the pointer that names
        // them is lost.
        CObjectDef_RemoveInstance(instance->object, instance);
        instance->object = nullptr;
    }
    CObjectDef* object = Object_Get(object_index);
    // Without such an object the instance stays without one and keeps its present sprite, depth
    // and flags.
    if (!object) return;
    InstanceSlots_Follow(&instance->slots, object_index);
    instance->object = object;
    // A caller passes false for an instance that must stay out of the object's lists, as
    // Instance_Deserialise does for a deactivated one.
    if (join) CObjectDef_AddInstance(object, instance);
    TakeObjectFields(instance, object);
}

CObjectInstance* Instance_Create(int32_t object_index, float x, float y) {
    if (!Object_Exists(object_index)) {
        Error_ShowReport(Message_WithNumber("Creating instance for non-existing object: ", object_index), false);
        return nullptr;
    }
    // Without a running room there is nowhere to put an instance; this gives null without a
    // report.
    if (!Run_Room) return nullptr;
    CObjectInstance* instance = CRoom_CreateInstance(Run_Room, x, y, object_index);
    // The event may already destroy the new instance. The pointer can still be used below because
    // Instance_Destroy only marks the record.
    PerformEvent_Instance(instance, instance, EVENT_CREATE, 0);
    instance->created = true;
    return instance;
}

int32_t Instance_CreateAt(float x, float y, int32_t object_index) {
    CObjectInstance* instance = Instance_Create(object_index, x, y);
    return instance ? instance->id : -1;
}

void Instance_Destroy(CObjectInstance* instance) {
    if (!instance || instance->destroyDone) return;
    // Set before the event, so a destroy event that destroys its own instance again returns at
    // once instead of recursing.
    instance->destroyDone = true;
    PerformEvent_Instance(instance, instance, EVENT_DESTROY, 0);
    // Set after the event, so the instance still counts as live while its own destroy event runs.
    // The record itself stays allocated.
    instance->deleted = true;
}

void Instance_ChangeObject(CObjectInstance* instance, int32_t object_index, bool perform_events) {
    if (!instance) return;
    if (!Object_Exists(object_index)) {
        Error_ShowReport(Message_WithNumber("Asking to change into non-existing object: ", object_index), false);
        return;
    }
    // Changing into the present object does nothing, not even the events.
    if (object_index == instance->objectIndex) return;
    // The destroy event runs under the old object and the create event under the new one, so the
    // change has to stand between them. destroyDone is not set here: the instance lives on and can
    // still have its real destruction later.
    if (perform_events && !instance->destroyDone) PerformEvent_Instance(instance, instance, EVENT_DESTROY, 0);
    Instance_SetObjectDeferred(instance, object_index);
    if (perform_events) PerformEvent_Instance(instance, instance, EVENT_CREATE, 0);
}

void Instance_SetObjectDeferred(CObjectInstance* instance, int32_t object_index) {
    Pending_ObjectChanges.AddUnique(instance);
    // Only the first change is remembered. After A to B to C in a row the lists still hold the
    // instance under A, so A is the object it must be removed from.
    if (!instance->previousObject) instance->previousObject = instance->object;
    instance->objectIndex = object_index;
    instance->object = Object_Get(object_index);
    if (instance->object) {
        TakeObjectFields(instance, instance->object);
        // The new object may bring another depth, so the instance is queued for that as well.
        Pending_DepthChanges.AddUnique(instance);
    }
}

void Instance_ApplyObjectChange(CObjectInstance* instance) {
    // An instance in the deactivated list stands in no object's lists; the
    // activation pass joins it to its (new) object when it comes back.
    if (instance->inDeactivatedList) {
        instance->previousObject = nullptr;
        return;
    }
    if (instance->previousObject) {
        CObjectDef_RemoveInstance(instance->previousObject, instance);
        instance->previousObject = nullptr;
    }
    CObjectDef_AddInstance(instance->object, instance);
    // The room list is ordered by depth, so the instance is taken out and put back at its new
    // place. One already flagged deactivated is left where it is, as it is about to change lists
    // anyway.
    if (!instance->deactivated && Run_Room) {
        Run_Room->active.Unlink(instance);
        InstanceList_InsertByDepth(&Run_Room->active, instance);
    }
}

void Instance_SetSpriteChecked(CObjectInstance* instance, int32_t sprite_index) {
    if (Sprite_Exists(sprite_index)) {
        Instance_SetSpriteIndex(instance, sprite_index);
    } else {
        Error_ShowReport(Message_WithNumber("Setting instance to non-existing sprite: ", sprite_index), false);
    }
}

void Instance_CopyFrom(CObjectInstance* instance, const CObjectInstance* source, bool join) {
    // With an object change still queued, the lists hold the instance under its previous object,
    // not under the one it shows.
    CObjectDef_RemoveInstance(instance->previousObject ? instance->previousObject : instance->object, instance);
    instance->previousObject = nullptr;
    instance->carried = false;
    // The hash is not told of the new id. Whoever keeps this instance in the hash must see that
    // its entry matches.
    instance->id = source->id;
    instance->spriteIndex = source->spriteIndex;
    instance->imageIndex = source->imageIndex;
    instance->imageSpeed = source->imageSpeed;
    instance->imageXScale = source->imageXScale;
    instance->imageYScale = source->imageYScale;
    instance->imageAngle = source->imageAngle;
    instance->imageAlpha = source->imageAlpha;
    instance->imageBlend = source->imageBlend;
    instance->maskIndex = source->maskIndex;
    instance->depth = source->depth;
    instance->precise = source->precise;
    instance->x = source->x;
    instance->y = source->y;
    instance->xStart = source->xStart;
    instance->yStart = source->yStart;
    instance->xPrevious = source->xPrevious;
    instance->yPrevious = source->yPrevious;
    instance->direction = source->direction;
    instance->speed = source->speed;
    instance->friction = source->friction;
    instance->gravityDirection = source->gravityDirection;
    instance->gravity = source->gravity;
    instance->hspeed = source->hspeed;
    instance->vspeed = source->vspeed;
    // The flag travels with the box: if the source's box was stale, the copy knows that its own
    // must be computed before use.
    instance->boxDirty = source->boxDirty;
    instance->boxLeft = source->boxLeft;
    instance->boxTop = source->boxTop;
    instance->boxRight = source->boxRight;
    instance->boxBottom = source->boxBottom;
    if (instance->grid) instance->grid->Queue(instance);  // placed by its new box at the next search
    instance->visible = source->visible;
    instance->solid = source->solid;
    instance->persistent = source->persistent;
    instance->objectIndex = source->objectIndex;
    instance->object = source->object;
    // Joined after the object pointer is replaced, so the instance enters the lists of the
    // source's object.
    if (join && instance->object) CObjectDef_AddInstance(instance->object, instance);
    for (int32_t i = 0; i < INSTANCE_ALARM_COUNT; i++) instance->alarms[i] = source->alarms[i];
    // The target's own way of storing variables decides. A target with a list is emptied when the
    // source has none, so that no old values survive.
    if (instance->variables) {
        if (source->variables) {
            instance->variables->CopyFrom(source->variables);
        } else {
            instance->variables->Clear();
        }
    } else if (instance->slots && source->slots) {
        InstanceSlots_CopyDeep(&instance->slots, &source->slots);
    }
    // These two go through InstanceLifeFlag, which reports a change of liveness to the lists; a
    // raw memory copy would leave their live counts wrong. The list links, the grid place and the
    // physics body belong to each record and are not copied.
    instance->deleted = source->deleted;
    instance->deactivated = source->deactivated;
    instance->pathIndex = source->pathIndex;
    instance->pathPosition = source->pathPosition;
    instance->pathPositionPrevious = source->pathPositionPrevious;
    instance->pathSpeed = source->pathSpeed;
    instance->pathScale = source->pathScale;
    instance->pathOrientation = source->pathOrientation;
    instance->pathEndAction = source->pathEndAction;
    instance->pathOriginX = source->pathOriginX;
    instance->pathOriginY = source->pathOriginY;
    instance->timelineIndex = source->timelineIndex;
    instance->timelinePosition = source->timelinePosition;
    instance->timelineSpeed = source->timelineSpeed;
    instance->timelineRunning = source->timelineRunning;
    instance->timelineLoop = source->timelineLoop;
    instance->creationCode = source->creationCode;
    instance->outside = source->outside;
}

void Instance_Release(CObjectInstance* instance) {
    // An instance whose object change is still queued stands in the lists of
    // its previous object.
    CObjectDef_RemoveInstance(instance->previousObject ? instance->previousObject : instance->object, instance);
    // Places the object chain no longer reaches (its parents changed since
    // the instance joined): no list may keep a freed instance.
    while (instance->places && instance->places->list) instance->places->list->Remove(instance);
    // The object and list references are cleared before the rest of the instance is torn down.
    instance->places = nullptr;
    instance->previousObject = nullptr;
    instance->object = nullptr;
    Room_Physics.destroyBody(instance);
    delete instance->variables;
    instance->variables = nullptr;
    InstanceSlots_Release(&instance->slots);
}

void Instance_CreatePhysicsBody(CObjectInstance* instance, CRoom* room) {
    // Bodies exist only in a room with a physics world.
    if (!instance->object || !instance->object->usesPhysics || !room || !room->physics) return;
    Room_Physics.makeBody(instance, room);
}

void Instance_RebuildPhysicsBody(CObjectInstance* instance, CRoom* room) {
    // The old body goes first, so the instance never has two. None replaces it if the object no
    // longer uses physics or the room has no physics world.
    Room_Physics.destroyBody(instance);
    if (instance->object && instance->object->usesPhysics) Instance_CreatePhysicsBody(instance, room);
}

// ---- Small queries ---------------------------------------------------------

int32_t Instance_GetAlarm(const CObjectInstance* instance, int32_t index) {
    // The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295, far above 12.
    // The answer -1 is also what an alarm that was never set holds.
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(INSTANCE_ALARM_COUNT)) return -1;
    return instance->alarms[index];
}

void Instance_SetAlarm(CObjectInstance* instance, int32_t index, int32_t value) {
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(INSTANCE_ALARM_COUNT)) return;
    instance->alarms[index] = value;
}

int32_t Instance_GetImageNumber(const CObjectInstance* instance) {
    const CSprite* sprite = Sprite_Get(instance->spriteIndex);
    // A missing sprite counts as 0 frames, which makes TakeObjectFields restart an index of 0 or
    // more.
    return sprite ? sprite->frameCount : 0;
}

const char* Message_WithNumber(const char* text, int32_t number) {
    // One buffer serves all calls: the text holds until the next call, so use or copy it before
    // that. Longer text is cut to fit.
    static char buffer[1024];
    std::snprintf(buffer, sizeof buffer, "%s%d", text ? text : "", number);
    return buffer;
}

// ---- The game-save record --------------------------------------------------

namespace {

void WriteNumber(IBuffer* buffer, int type, double number) {
    // Every number passes through a double, which holds all 32-bit integers exactly; the type
    // tells the buffer what to write.
    ScriptValue value{};
    value.real = number;
    buffer->Write(type, &value);
}

// The counterpart of WriteNumber. It turns whatever number the buffer holds into a field value
// without an out-of-range cast, which C++ leaves undefined.
class RecordReader {
public:
    explicit RecordReader(IBuffer* buffer) : buffer_(buffer) {}
    double Number(int type) {
        ScriptValue value{};
        buffer_->Read(type, &value);
        double number = value.real;
        // The number is copied out first, because the value is released here.
        Value_Free(&value);
        return number;
    }
    // Integers by truncation, clamped so that no value is out of range.
    int32_t Int(int type) {
        double number = Number(type);
        // Only NaN differs from itself; it becomes 0, since neither limit below would catch it.
        if (!(number == number)) return 0;
        if (number >= 2147483647.0) return 2147483647;
        if (number <= -2147483648.0) return -2147483647 - 1;
        return static_cast<int32_t>(number);
    }
    uint32_t U32() {
        double number = Number(BUFFER_U32);
        // The negated test covers negative numbers and NaN together.
        if (!(number >= 0)) return 0;
        if (number >= 4294967295.0) return 0xFFFFFFFFu;
        return static_cast<uint32_t>(number);
    }
    float Float() { return static_cast<float>(Number(BUFFER_F32)); }
    bool Flag() { return Number(BUFFER_S32) != 0; }

private:
    IBuffer* buffer_;
};

// Every field of the record before the variables is 4 bytes wide.
constexpr int32_t RECORD_FIXED_FIELDS = 62;
// The 62 fields make 248 bytes, 12 of the fields being alarms. A field added to the record must
// raise that count too, because Instance_Deserialise checks the size once before it reads them
// all.
constexpr int32_t FIELD_BYTES = 4;

// The value a slot has before it is first touched: all zero bytes.
bool IsFreshZero(const ScriptValue* value) {
    const ScriptValue zero{};
    // Compared byte by byte, so a real -0.0, which has its sign bit set, is not taken for an
    // untouched slot.
    return std::memcmp(value, &zero, sizeof(ScriptValue)) == 0;
}

}  // namespace

void Instance_Serialise(CObjectInstance* instance, IBuffer* buffer) {
    // The box is part of the record but its dirty flag is not, so it must be up to date before it
    // is written.
    if (instance->boxDirty) Instance_ComputeBBox(instance);
    auto s32 = [&](double v) { WriteNumber(buffer, BUFFER_S32, v); };
    auto f32 = [&](float v) { WriteNumber(buffer, BUFFER_F32, v); };
    auto flag = [&](bool v) { WriteNumber(buffer, BUFFER_S32, v ? 1 : 0); };
    s32(instance->id);
    flag(instance->deactivated);
    s32(instance->objectIndex);
    s32(instance->spriteIndex);
    for (float v : {instance->imageIndex, instance->imageSpeed, instance->imageXScale, instance->imageYScale,
                    instance->imageAngle, instance->imageAlpha}) {
        f32(v);
    }
    WriteNumber(buffer, BUFFER_U32, instance->imageBlend);
    s32(instance->maskIndex);
    f32(instance->depth);
    flag(instance->precise);
    for (float v : {instance->x, instance->y, instance->xStart, instance->yStart, instance->xPrevious,
                    instance->yPrevious, instance->direction, instance->speed, instance->friction,
                    instance->gravityDirection, instance->gravity, instance->hspeed, instance->vspeed}) {
        f32(v);
    }
    // The order is left, right, top, bottom, unlike the order of declaration; the loader follows
    // the same one.
    for (int32_t v : {instance->boxLeft, instance->boxRight, instance->boxTop, instance->boxBottom}) s32(v);
    flag(instance->visible);
    flag(instance->solid);
    flag(instance->persistent);
    for (int32_t alarm : instance->alarms) s32(alarm);
    flag(instance->deleted);
    s32(instance->pathIndex);
    for (float v : {instance->pathPosition, instance->pathPositionPrevious, instance->pathSpeed, instance->pathScale,
                    instance->pathOrientation}) {
        f32(v);
    }
    s32(instance->pathEndAction);
    f32(instance->pathOriginX);
    f32(instance->pathOriginY);
    s32(instance->timelineIndex);
    f32(instance->timelinePosition);
    f32(instance->timelineSpeed);
    flag(instance->timelineRunning);
    flag(instance->timelineLoop);
    flag(instance->outside);
    // The variables come last because their length varies, while everything before them has a
    // fixed size.
    if (instance->variables) {
        instance->variables->Save(buffer);
    } else {
        s32(Variable_InstanceSlotCount);
        // Every slot is written, used or not, so a value's position in the record is its slot
        // number.
        for (int32_t i = 0; i < Variable_InstanceSlotCount; i++) Value_Save(instance->slots.Peek(i), buffer);
    }
}

bool Instance_Deserialise(CObjectInstance* instance, IBuffer* buffer) {
    // A short buffer is refused before the instance is touched. A failure further on leaves it
    // partly loaded, so the caller must not go on with it as if it were whole.
    if (buffer->BytesRemaining() < RECORD_FIXED_FIELDS * FIELD_BYTES) return false;
    RecordReader r(buffer);
    instance->id = r.Int(BUFFER_S32);
    // Read before the object is set, since it decides whether the instance joins the object's
    // lists.
    instance->deactivated = r.Flag();
    // Has to come before the fields below: it fills sprite, mask, depth and flags with the
    // object's defaults, which the saved values then replace.
    Instance_SetObject(instance, r.Int(BUFFER_S32), !instance->deactivated);
    instance->spriteIndex = r.Int(BUFFER_S32);
    instance->imageIndex = r.Float();
    instance->imageSpeed = r.Float();
    instance->imageXScale = r.Float();
    instance->imageYScale = r.Float();
    instance->imageAngle = r.Float();
    instance->imageAlpha = r.Float();
    instance->imageBlend = r.U32();
    instance->maskIndex = r.Int(BUFFER_S32);
    instance->depth = r.Float();
    instance->precise = r.Flag();
    for (float* field : {&instance->x, &instance->y, &instance->xStart, &instance->yStart, &instance->xPrevious,
                         &instance->yPrevious, &instance->direction, &instance->speed, &instance->friction,
                         &instance->gravityDirection, &instance->gravity, &instance->hspeed, &instance->vspeed}) {
        *field = r.Float();
    }
    for (int32_t* field : {&instance->boxLeft, &instance->boxRight, &instance->boxTop, &instance->boxBottom}) {
        *field = r.Int(BUFFER_S32);
    }
    instance->visible = r.Flag();
    instance->solid = r.Flag();
    instance->persistent = r.Flag();
    for (int32_t& alarm : instance->alarms) alarm = r.Int(BUFFER_S32);
    instance->deleted = r.Flag();
    instance->pathIndex = r.Int(BUFFER_S32);
    instance->pathPosition = r.Float();
    instance->pathPositionPrevious = r.Float();
    instance->pathSpeed = r.Float();
    instance->pathScale = r.Float();
    instance->pathOrientation = r.Float();
    instance->pathEndAction = r.Int(BUFFER_S32);
    instance->pathOriginX = r.Float();
    instance->pathOriginY = r.Float();
    instance->timelineIndex = r.Int(BUFFER_S32);
    instance->timelinePosition = r.Float();
    instance->timelineSpeed = r.Float();
    instance->timelineRunning = r.Flag();
    instance->timelineLoop = r.Flag();
    instance->outside = r.Flag();
    if (instance->variables) return instance->variables->Load(buffer);

    if (buffer->BytesRemaining() < FIELD_BYTES) return false;
    // With 40 bytes left, a count above 10 cannot be true and fails the check below.
    int32_t stored = r.Int(BUFFER_S32);
    // Each stored value takes at least its 4-byte kind word: a count the
    // buffer cannot hold is refused before anything is read.
    if (stored < 0 || stored > buffer->BytesRemaining() / FIELD_BYTES) return false;
    // More values than the game has slots belong to another game: refused.
    if (stored > Variable_InstanceSlotCount || !instance->slots) return false;
    // Fewer stored values than slots is allowed with a warning: the first ones are loaded and the
    // remaining slots stay as they are.
    if (stored != Variable_InstanceSlotCount) {
        Console_Debug->Output("WARNING! game_load variable mismatch - unpredictable results!\n");
    }
    for (int32_t i = 0; i < stored; i++) {
        ScriptValue loaded{};
        // The result is looked at only after the value has been dealt with, so that whatever a
        // failed load did produce ends up in the slot and is not lost.
        bool ok = Value_Load(&loaded, buffer);
        // A slot still untouched that loads the real 0 stays without room.
        if (IsFreshZero(&loaded) && !instance->slots.Touched(i)) {
            if (!ok) return false;
            continue;
        }
        ScriptValue* slot = instance->slots.At(i);
        // The slot's old content is released before it is overwritten. Afterwards the slot holds
        // what was loaded, so `loaded` itself must not be freed.
        Value_Free(slot);
        *slot = loaded;
        // An array loaded into the local variable names that variable as its owner. It must name
        // the slot instead, or the pointer would dangle once this round of the loop ends.
        if (Value_IsArray(slot) && slot->array && slot->array->owner == &loaded) slot->array->owner = slot;
        if (!ok) return false;
    }
    return true;
}
