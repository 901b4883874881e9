/*
 * Performs events for instances and keeps the lists that say which objects handle which event.
 * PerformEvent looks an event up along the parent chain, puts its owner, kind and number into
 * Event_Current, runs the code through CEvent_Execute and puts the former record back, so events
 * can nest. The built-ins at the end turn script arguments into such calls. ObjectLists_Build
 * derives the lists and collision pairs from the object table; they are a snapshot, so a change of
 * events or parents shows in them after the next build.
 */
#include "Files/Object/Object_Events.h"

#include <algorithm>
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

// The flag is cleared for the event's code and put back afterwards, so an event performed from
// inside a relative action neither sees the flag nor loses it for the rest of that action. A null
// event gives false; the result value is freed whether or not the code succeeded.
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
    // The object in whose slot the event was found, which may be an ancestor. With object 7 a
    // child of 3 and the event defined in 3, Event_Current.objectIndex becomes 3, and
    // event_inherited goes on from the parent of 3 instead of finding the same event again.
    int32_t owner = object_index;
    CEvent* event = Event_FindInherited(object_index, kind, sub_kind, &owner);
    if (!event) return;
    // Counted after the lookup, so an absent event costs no level. The 32nd nested event still
    // runs; the 33rd raises the depth to 33, is reported and takes its own level off again.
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
        // Taken before the event runs, since its code may change this instance's links.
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

// The kinds that have lists, each from sub-kind 0 to `last`.
struct ListedKind {
    int32_t kind, last;
};
// Each `last` is inclusive and has to stay below OBJECT_LIST_SUBKINDS, because FillLists indexes
// ObjectLists with it unchecked.
constexpr ListedKind LISTED_KINDS[] = {
    {EVENT_CREATE, 0},      {EVENT_DESTROY, 0},      {EVENT_DRAW, 0},         {EVENT_ALARM, INSTANCE_ALARM_COUNT - 1},
    {EVENT_STEP, 16},       {EVENT_KEYBOARD, 128},   {EVENT_MOUSE, 128},      {EVENT_OTHER, 128},
    {EVENT_KEYPRESS, 128},  {EVENT_KEYRELEASE, 128},
};

// Visits the object and then each parent that an event lookup walks
// (Event_FindInherited's own chain); a chain that comes round again ends.
template <typename Visit>
void ForEachInChain(int32_t object_index, Visit visit) {
    int32_t steps = 0;
    for (CObjectDef* object = Object_Get(object_index); object && steps <= Object_Count; steps++) {
        visit(object);
        if (object->parentIndex < 0) return;
        object = Object_Get(object->parentIndex);
    }
}

// Every object goes into the list of each event that it or a parent has:
// one walk of each chain rather than a lookup per object and event.
void FillLists() {
    for (int32_t index = 0; index < Object_Count; index++) {
        if (!Object_Exists(index)) continue;
        ForEachInChain(index, [&](CObjectDef* object) {
            for (const ListedKind& listed : LISTED_KINDS) {
                int32_t last = std::min(listed.last, object->events[listed.kind].count - 1);
                for (int32_t sub_kind = 0; sub_kind <= last; sub_kind++) {
                    if (!Object_GetEvent(object, listed.kind, sub_kind)) continue;
                    ObjectEventList& list = ObjectLists[listed.kind][sub_kind];
                    // Indexes come in ascending order, so a repeat, as when child and parent both
                    // have the event, can only be the entry at the end of the list.
                    if (list.count == 0 || list.objects[list.count - 1] != index) AppendObject(list, index);
                }
            }
        });
    }
}

// The objects whose collision events an object's lookup passes through for
// each other object: the other object itself, then its parents as far as
// they exist (Event_FindInherited's walk for collisions).
std::vector<std::vector<int32_t>> CollisionLookups() {
    std::vector<std::vector<int32_t>> lookups(static_cast<size_t>(std::max(Object_Count, 0)));
    for (int32_t other = 0; other < Object_Count; other++) {
        std::vector<int32_t>& names = lookups[static_cast<size_t>(other)];
        // Entered even when no such object exists, as the lookup tries the named sub-kind before
        // it asks for the object. Object 5 with parent 2, whose parent is 0, gives 5, 2, 0.
        names.push_back(other);
        CObjectDef* object = Object_Get(other);
        if (!object) continue;
        for (int32_t ancestor = object->parentIndex; ancestor >= 0 && names.size() <= static_cast<size_t>(Object_Count);) {
            CObjectDef* next = Object_Get(ancestor);
            if (!next) break;
            names.push_back(ancestor);
            ancestor = next->parentIndex;
        }
    }
    return lookups;
}

// Stores the pairs found. The array grows in steps of LIST_GROWTH; it is
// sized for all of them at once (the capacity those steps reach), rather
// than copied step by step, which for a game of many objects costs more
// than everything else its preparation does.
void StorePairs(const std::vector<CollisionPair>& pairs) {
    int32_t count = static_cast<int32_t>(pairs.size());
    if (count > collision_pair_capacity) {
        // Rounded up: going from capacity 5 to 12 pairs takes (7 + 4) / 5 = 2 steps, so 15 places.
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
    FillLists();

    ObjectLists_CollisionPairCount = 0;
    const size_t count = static_cast<size_t>(std::max(Object_Count, 0));
    std::vector<bool> present(count * count, false);  // by the pair's lower index, then its higher
    std::vector<CollisionPair> pairs;
    std::vector<std::vector<int32_t>> lookups;
    std::vector<bool> handled(static_cast<size_t>(std::max(Object_Count, 0)), false);
    for (int32_t a = 0; a < Object_Count; a++) {
        if (!Object_Exists(a)) continue;
        // The collision events along the chain of a, by the object they name.
        bool any = false;
        std::fill(handled.begin(), handled.end(), false);
        ForEachInChain(a, [&](CObjectDef* object) {
            // The slot may be longer than the table, and `handled` has Object_Count entries, so
            // the smaller number bounds b.
            int32_t last = std::min(object->events[EVENT_COLLISION].count, Object_Count) - 1;
            for (int32_t b = 0; b <= last; b++) {
                if (!Object_GetEvent(object, EVENT_COLLISION, b)) continue;
                handled[static_cast<size_t>(b)] = true;
                any = true;
            }
        });
        if (!any) continue;
        // Made once, for the first object with a collision event; a game without one does not pay
        // for it.
        if (lookups.empty()) lookups = CollisionLookups();
        for (int32_t b = 0; b < Object_Count; b++) {
            bool hits = false;
            // When the chain of a handles collisions with 1, and 6 is a child of 1, lookups[6] is
            // 6, 1 and handled[1] makes a and 6 a pair.
            for (int32_t name : lookups[static_cast<size_t>(b)]) hits = hits || handled[static_cast<size_t>(name)];
            if (!hits) continue;
            int32_t low = a < b ? a : b, high = a < b ? b : a;
            // A proxy for the bit inside `present`, so setting `seen` below marks the pair. It
            // keeps 4 against 6 from being stored again when a is 6 and b is 4.
            std::vector<bool>::reference seen = present[static_cast<size_t>(low) * count + static_cast<size_t>(high)];
            if (!seen) pairs.push_back(CollisionPair{low, high});
            seen = true;
        }
    }
    StorePairs(pairs);
}

void ObjectLists_Free() {
    for (auto& kind : ObjectLists) {
        for (ObjectEventList& list : kind) {
            Memory_Free(list.objects);
            // The capacity must go to 0 along with the pointer, or the next AppendObject would
            // write through null.
            list = ObjectEventList{};
        }
    }
    Memory_Free(ObjectLists_CollisionPairs);
    ObjectLists_CollisionPairs = nullptr;
    ObjectLists_CollisionPairCount = 0;
    collision_pair_capacity = 0;
}

// Starts at the parent of the object that owns the running event, not of self's object, so each
// level of a chain can call it in turn. Kind and number stay those of the running event.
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
    // Keeps number + 10 from overflowing; user event 0 is sub-kind 10 of EVENT_OTHER.
    if (number > INT32_MAX - 10) return;
    PerformEvent_Instance(self, other, EVENT_OTHER, number + 10);
}

// The event is looked up from the given object, which need not be self's own or an ancestor of it.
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
