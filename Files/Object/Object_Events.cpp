#include "Files/Object/Object_Events.h"

#include <set>
#include <utility>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_Table.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_State.h"
#include "Platform/MemoryManager.h"

bool Action_Relative = false;
ObjectEventList ObjectLists[EVENT_KIND_COUNT][OBJECT_LIST_SUBKINDS] = {};
CollisionPair* ObjectLists_CollisionPairs = nullptr;
int32_t ObjectLists_CollisionPairCount = 0;

namespace {
int32_t collision_pair_capacity = 0;
constexpr int32_t LIST_GROWTH = 5;
}  // namespace

bool CEvent_Execute(CEvent* event, CObjectInstance* self, CObjectInstance* other) {
    if (!event) return false;
    bool relative = Action_Relative;
    Action_Relative = false;
    ScriptValue result{};
    bool ok = Code_ExecuteShowError(self, other, event->code, &result);
    Value_Free(&result);
    Action_Relative = relative;
    return ok;
}

void PerformEvent(CObjectInstance* self, CObjectInstance* other, int32_t object_index, int32_t kind,
                  int32_t sub_kind) {
    if (Run_RoomRequest != ROOM_REQUEST_NONE && !(kind == EVENT_CREATE && self && self->persistent)) return;
    int32_t owner = object_index;
    CEvent* event = Event_FindInherited(object_index, kind, sub_kind, &owner);
    if (!event) return;
    if (++Event_Current.depth > EVENT_NESTING_LIMIT) {
        Error_ShowReport(
            "PerformEvent recursion depth failure - check for infinite loops, check objects for parenting", true);
        Event_Current.depth--;
        return;
    }
    int32_t saved_object = Event_Current.objectIndex;
    int32_t saved_kind = Event_Current.kind;
    int32_t saved_number = Event_Current.number;
    Event_Current.objectIndex = owner;
    Event_Current.kind = kind;
    Event_Current.number = sub_kind;
    CEvent_Execute(event, self, other);
    Event_Current.depth--;
    Event_Current.objectIndex = saved_object;
    Event_Current.kind = saved_kind;
    Event_Current.number = saved_number;
}

void PerformEvent_Instance(CObjectInstance* self, CObjectInstance* other, int32_t kind, int32_t sub_kind) {
    if (!self) return;
    PerformEvent(self, other, self->objectIndex, kind, sub_kind);
}

void PerformEvent_All(int32_t kind, int32_t sub_kind) {
    if (Run_RoomRequest != ROOM_REQUEST_NONE || !Run_Room) return;
    for (CObjectInstance* instance = Run_Room->active.head; instance;) {
        CObjectInstance* next = instance->next;
        if (instance->IsLive()) PerformEvent(instance, instance, instance->objectIndex, kind, sub_kind);
        instance = next;
    }
}

void Event_Clear(int32_t, int32_t, int32_t) {}

namespace {

void AppendObject(ObjectEventList& list, int32_t object_index) {
    if (list.count == list.capacity) {
        list.capacity += LIST_GROWTH;
        MEMORY_REALLOC_PTR(&list.objects, sizeof(int32_t) * static_cast<size_t>(list.capacity));
    }
    list.objects[list.count++] = object_index;
}

void FillList(int32_t kind, int32_t sub_kind) {
    ObjectEventList& list = ObjectLists[kind][sub_kind];
    list.count = 0;
    for (int32_t index = 0; index < Object_Count; index++) {
        if (!Object_Exists(index)) continue;
        int32_t owner = 0;
        if (Event_FindInherited(index, kind, sub_kind, &owner)) AppendObject(list, index);
    }
}

// Stores the pairs found. The array grows in steps of LIST_GROWTH; it is
// sized for all of them at once (the capacity those steps reach), rather
// than copied step by step, which for a game of many objects costs more
// than everything else its preparation does.
void StorePairs(const std::vector<CollisionPair>& pairs) {
    int32_t count = static_cast<int32_t>(pairs.size());
    if (count > collision_pair_capacity) {
        int32_t steps = (count - collision_pair_capacity + LIST_GROWTH - 1) / LIST_GROWTH;
        collision_pair_capacity += steps * LIST_GROWTH;
        MEMORY_REALLOC_PTR(&ObjectLists_CollisionPairs,
                           sizeof(CollisionPair) * static_cast<size_t>(collision_pair_capacity));
    }
    for (int32_t p = 0; p < count; p++) ObjectLists_CollisionPairs[p] = pairs[static_cast<size_t>(p)];
    ObjectLists_CollisionPairCount = count;
}

}  // namespace

void ObjectLists_Build() {
    for (auto& kind : ObjectLists) {
        for (ObjectEventList& list : kind) list.count = 0;
    }
    FillList(EVENT_CREATE, 0);
    FillList(EVENT_DESTROY, 0);
    FillList(EVENT_DRAW, 0);
    for (int32_t alarm = 0; alarm < INSTANCE_ALARM_COUNT; alarm++) FillList(EVENT_ALARM, alarm);
    for (int32_t step = 0; step <= 16; step++) FillList(EVENT_STEP, step);
    for (int32_t kind : {EVENT_KEYBOARD, EVENT_MOUSE, EVENT_OTHER, EVENT_KEYPRESS, EVENT_KEYRELEASE}) {
        for (int32_t sub_kind = 0; sub_kind <= 128; sub_kind++) FillList(kind, sub_kind);
    }

    ObjectLists_CollisionPairCount = 0;
    std::set<std::pair<int32_t, int32_t>> present;
    std::vector<CollisionPair> pairs;
    for (int32_t a = 0; a < Object_Count; a++) {
        if (!Object_Exists(a)) continue;
        for (int32_t b = 0; b < Object_Count; b++) {
            int32_t owner = 0;
            if (!Event_FindInherited(a, EVENT_COLLISION, b, &owner)) continue;
            std::pair<int32_t, int32_t> pair{a < b ? a : b, a < b ? b : a};
            if (present.insert(pair).second) pairs.push_back(CollisionPair{pair.first, pair.second});
        }
    }
    StorePairs(pairs);
}

void ObjectLists_Free() {
    for (auto& kind : ObjectLists) {
        for (ObjectEventList& list : kind) {
            Memory_Free(list.objects);
            list = ObjectEventList{};
        }
    }
    Memory_Free(ObjectLists_CollisionPairs);
    ObjectLists_CollisionPairs = nullptr;
    ObjectLists_CollisionPairCount = 0;
    collision_pair_capacity = 0;
}

void F_EventInherited(ScriptValue*, CObjectInstance* self, CObjectInstance* other, int, ScriptValue*) {
    CObjectDef* object = Object_Get(Event_Current.objectIndex);
    if (!object || !Object_Exists(object->parentIndex)) return;
    PerformEvent(self, other, object->parentIndex, Event_Current.kind, Event_Current.number);
}

void F_EventPerform(ScriptValue*, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args) {
    if (argc < 2) return;
    PerformEvent_Instance(self, other, Arg_Round(args, 0), Arg_Round(args, 1));
}

void F_EventUser(ScriptValue*, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args) {
    if (argc < 1) return;
    int32_t number = Arg_Round(args, 0);
    if (number > INT32_MAX - 10) return;
    PerformEvent_Instance(self, other, EVENT_OTHER, number + 10);
}

void F_EventPerformObject(ScriptValue*, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args) {
    if (argc < 3) return;
    PerformEvent(self, other, Arg_Round(args, 0), Arg_Round(args, 1), Arg_Round(args, 2));
}

void Event_RegisterBuiltins() {
    BuiltinFunction_Add("event_inherited", F_EventInherited, 0);
    BuiltinFunction_Add("event_perform", F_EventPerform, 2);
    BuiltinFunction_Add("event_user", F_EventUser, 1);
    BuiltinFunction_Add("event_perform_object", F_EventPerformObject, 3);
}
