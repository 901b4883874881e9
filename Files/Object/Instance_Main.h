// Instances as objects with a life: construction, creation with the Create
// event, destruction, change of object, copying, release, the instance-id
// hash, the pending lists applied after each event stage, the event-stage
// counter and the record a game save keeps of an instance.
#pragma once

#include <cstdint>

class CObjectInstance;
class CRoom;
class IBuffer;

// A list of instance pointers in which an instance stands at most once.
struct PendingList {
    CObjectInstance** items = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;

    void AddUnique(CObjectInstance* instance);
    bool Contains(const CObjectInstance* instance) const;
    // Takes the instance out (the later entries move down); false when absent.
    bool Remove(const CObjectInstance* instance);
    void Clear() { count = 0; }
    void Free();
};

// Instances whose object, depth or activation changed during the current
// stage; the pending-list pass applies them after the stage.
extern PendingList Pending_ObjectChanges;
extern PendingList Pending_DepthChanges;
extern PendingList Pending_Activations;

// Advanced when an event stage begins; an instance created after that does
// not receive the stage's event.
extern uint64_t EventStage_Counter;

// ---- The instance-id hash: every instance of every live room, active or
// deactivated, by id (512 buckets, new nodes at the tail of their bucket).

// The first instance entered under an id, or null.
CObjectInstance* Instance_Get(int32_t id);
void InstanceHash_Add(CObjectInstance* instance);
// Takes out the node of exactly this instance; false when it is not there.
bool InstanceHash_Remove(CObjectInstance* instance);
// Frees every node; the instances stay.
void InstanceHash_Clear();
int32_t InstanceHash_Count();
// Shutdown: every instance still in the hash is released and freed.
void Instance_DestroyAll();

// ---- One instance.

// Makes `instance` (a new record) an instance of the object at (x, y) with
// the id, taking the object's defaults; `join` enters it in the object's
// instance lists. Answers the instance.
CObjectInstance* Instance_Construct(CObjectInstance* instance, float x, float y, int32_t id, int32_t object_index,
                                    bool join);
// A new record constructed as above (allocated here, freed by Instance_Free).
CObjectInstance* Instance_New(float x, float y, int32_t id, int32_t object_index, bool join);
// Releases and frees a record.
void Instance_Free(CObjectInstance* instance);

// Makes the instance one of another object at once (leaving the old object's
// lists); an index of -1 is stored as 0.
void Instance_SetObject(CObjectInstance* instance, int32_t object_index, bool join);
// A new instance of the object in the current room, after its Create event;
// null (with a report) when the object does not exist.
CObjectInstance* Instance_Create(int32_t object_index, float x, float y);
// Instance_Create's id, or -1.
int32_t Instance_CreateAt(float x, float y, int32_t object_index);
// Runs the Destroy event once and marks the instance deleted; it leaves the
// lists at the next purge.
void Instance_Destroy(CObjectInstance* instance);
// Changes the instance's object, with the old object's Destroy and the new
// one's Create event when asked. The instance's object lists change when the
// pending lists are applied.
void Instance_ChangeObject(CObjectInstance* instance, int32_t object_index, bool perform_events);
void Instance_SetObjectDeferred(CObjectInstance* instance, int32_t object_index);
void Instance_ApplyObjectChange(CObjectInstance* instance);
// Sets the sprite when it exists, else reports
// "Setting instance to non-existing sprite: ".
void Instance_SetSpriteChecked(CObjectInstance* instance, int32_t sprite_index);
// Makes the instance a duplicate of the source (its own creation stamp,
// flags of its life and links stay).
void Instance_CopyFrom(CObjectInstance* instance, const CObjectInstance* source, bool join);
// Leaves the object's lists, drops the physics body, and frees the variables
// with every text and array their values hold.
void Instance_Release(CObjectInstance* instance);

// Creates the physics body of an instance of a physics object in a room with
// a physics world; Instance_RebuildPhysicsBody replaces it.
void Instance_CreatePhysicsBody(CObjectInstance* instance, CRoom* room);
void Instance_RebuildPhysicsBody(CObjectInstance* instance, CRoom* room);

// Alarm 0..11; any other index reads -1 and is not written.
int32_t Instance_GetAlarm(const CObjectInstance* instance, int32_t index);
void Instance_SetAlarm(CObjectInstance* instance, int32_t index, int32_t value);
// The frame count of the instance's sprite; 0 when the sprite does not exist.
int32_t Instance_GetImageNumber(const CObjectInstance* instance);

// The text followed by the number, in one buffer shared until the next call.
const char* Message_WithNumber(const char* text, int32_t number);

// The game-save record of an instance. Deserialise reads into a new record
// (as made by Instance_New with no object) and answers false, leaving the
// record consistent, when the buffer holds less than the record needs or the
// record holds more variable slots than the game has (fewer load with a
// warning, slot by slot).
void Instance_Serialise(CObjectInstance* instance, IBuffer* buffer);
bool Instance_Deserialise(CObjectInstance* instance, IBuffer* buffer);
