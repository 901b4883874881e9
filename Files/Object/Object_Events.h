// Performing events: running an object's event for an instance (found along
// the parent chain), the nesting limit, the event built-ins, and the
// per-event object lists through which the event stages visit only the
// objects that handle an event.
#pragma once

#include <cstdint>

#include "Files/Base/Event_Current.h"
#include "Files/Variable/Value.h"

class CEvent;
class CObjectInstance;

// Events performed inside one another at most this deep.
constexpr int32_t EVENT_NESTING_LIMIT = 32;

// Set while an action runs relative to its instance (the action library
// reads it); cleared while an event's code runs and restored after.
extern bool Action_Relative;

// Runs the event's code for self and other, showing any error it reports.
bool CEvent_Execute(CEvent* event, CObjectInstance* self, CObjectInstance* other);

// The event (kind, sub-kind) of object `object_index` (or its nearest
// ancestor) for self and other. While a room change is requested only the
// Create event of a persistent instance runs. Deeper than 32 performed
// events the recursion report ends the game.
void PerformEvent(CObjectInstance* self, CObjectInstance* other, int32_t object_index, int32_t kind,
                  int32_t sub_kind);
// PerformEvent with self's own object; nothing for a null self.
void PerformEvent_Instance(CObjectInstance* self, CObjectInstance* other, int32_t kind, int32_t sub_kind);
// The event for every live instance of the current room, as self and other.
void PerformEvent_All(int32_t kind, int32_t sub_kind);

// Leaves the event in place (object_event_clear changes nothing here).
void Event_Clear(int32_t object_index, int32_t kind, int32_t sub_kind);

// The objects that handle an event (themselves or through a parent), in
// ascending index order. Lists are kept for every kind and sub-kind 0..255;
// only Create, Destroy and Draw (sub-kind 0), the twelve alarms, step
// sub-kinds 0..16 and the keyboard, mouse, other, key press and key release
// sub-kinds 0..128 are filled; the others stay empty.
constexpr int32_t OBJECT_LIST_SUBKINDS = 256;
struct ObjectEventList {
    int32_t capacity;
    int32_t count;
    int32_t* objects;
};
extern ObjectEventList ObjectLists[EVENT_KIND_COUNT][OBJECT_LIST_SUBKINDS];

// The pairs of objects (smaller index first) of which the first has a
// collision event with the second, or the second with the first.
struct CollisionPair {
    int32_t first, second;
};
extern CollisionPair* ObjectLists_CollisionPairs;
extern int32_t ObjectLists_CollisionPairCount;

// Rebuilds every list from the current objects and their parents.
void ObjectLists_Build();
void ObjectLists_Free();

// The event built-ins: event_inherited (), event_perform (kind, sub-kind),
// event_user (n), event_perform_object (object, kind, sub-kind). They stand
// first in the misc family's registration, in this order.
void F_EventInherited(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                      ScriptValue* args);
void F_EventPerform(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args);
void F_EventUser(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args);
void F_EventPerformObject(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                          ScriptValue* args);
// Registers the four, in the order above.
void Event_RegisterBuiltins();
