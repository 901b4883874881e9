/*
 * Holds the object definitions in a hash table by index, fills it from the OBJT chunk and answers
 * lookups of objects, names, parents and events. Object_Load reads the records, then refuses
 * looping parent chains, then links the parent pointers; Object_Prepare afterwards compiles the
 * event texts when the game brings no compiled code. Walks up the parents go by parentIndex and
 * rely on chains that end. TableVersion ties the kept answers of Object_Find and
 * Object_AnyHasEvent to the state of the table. Adding or removing an instance touches the lists
 * of its object and of each ancestor.
 */
#include "Files/Object/Object_Main.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Base/Event_Current.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Names.h"
#include "Files/Runner/Runner_Container.h"
#include "Platform/MemoryManager.h"

// An upper bound for the indexes, not the number of objects: empty records and deleted objects
// leave gaps, so a loop up to it must expect Object_Get to give null.
int32_t Object_Count = 0;
bool Object_SpriteMarker = false;

namespace {

CHash<CObjectDef> object_table;
// Grows whenever an object or an event comes or goes, so that answers kept
// about the table know when they are out of date.
uint64_t TableVersion = 1;

// Parent indexes from 0 to 99999 name objects; anything else ends a chain.
constexpr int32_t PARENT_INDEX_LIMIT = 100000;

// Walks the parent chain by index (the parent pointers may not be linked
// yet); stops at an index that names no object. Chains never loop: every
// place that sets a parent refuses a loop.
template <typename Visit>
void ForEachAncestor(const CObjectDef* object, Visit visit) {
    for (int32_t index = object->parentIndex; index >= 0;) {
        CObjectDef* parent = Object_Get(index);
        if (!parent) return;
        visit(parent);
        index = parent->parentIndex;
    }
}

// True when following parents from `start` reaches `target` (or loops
// without reaching it, which counts as a loop too).
bool ChainReaches(int32_t start, int32_t target) {
    // Ends the walk on a loop that misses the target, as a chain without repeats cannot have more
    // than Object_Count objects. A start equal to the target is already true, which stops an
    // object from becoming its own parent.
    int32_t steps = 0;
    for (int32_t index = start; index >= 0; steps++) {
        if (index == target || steps > Object_Count) return true;
        CObjectDef* object = Object_Get(index);
        if (!object) return false;
        index = object->parentIndex;
    }
    return false;
}

// Every object in table order, walked as ObjectHash_Next describes.
std::vector<CObjectDef*> ObjectsInTableOrder() {
    std::vector<CObjectDef*> objects;
    ObjectHashIterator iterator;
    for (CObjectDef* object = ObjectHash_Next(&iterator); object;) {
        objects.push_back(object);
        iterator.node = iterator.node->next;
        if (iterator.node) {
            object = iterator.node->value;
        } else {
            iterator.bucket++;
            object = ObjectHash_Next(&iterator);
        }
    }
    return objects;
}

bool GameHasCompiledCode() { return Code_HasCompiledFunctions() || Code_ChunkPresent(); }

// The largest sub-kind an event record may carry: collision events are
// numbered by object, every other kind stays below 256.
int32_t SubKindLimit(uint32_t object_count) {
    // 300 objects allow sub-kinds up to 299, 100 objects up to 255.
    return object_count > 256 ? static_cast<int32_t>(object_count - 1) : 255;
}

// The event of slot (kind, sub-kind), made when absent.
CEvent* EventSlotFor(CObjectDef* object, int32_t kind, int32_t sub_kind) {
    // The array grows to exactly sub_kind + 1 pointers: a first collision event with object 40
    // makes 41, of which 40 stay null. A new CEvent has no text and so does not count as present
    // until Event_LoadActions gives it one.
    ObjectEventSlot& slot = object->events[kind];
    if (sub_kind >= slot.count) {
        MEMORY_REALLOC_PTR(&slot.events, sizeof(CEvent*) * static_cast<size_t>(sub_kind + 1));
        for (int32_t i = slot.count; i <= sub_kind; i++) slot.events[i] = nullptr;
        slot.count = sub_kind + 1;
    }
    if (!slot.events[sub_kind]) slot.events[sub_kind] = new CEvent();
    TableVersion++;
    return slot.events[sub_kind];
}

constexpr uint32_t ACTION_RECORD_SIZE = 64;
constexpr uint32_t ACTION_CODE_INDEX_AT = 32;
constexpr uint32_t ACTION_CODE_TEXT_AT = 60;

// One event record: s32 sub-kind, u32 action count, the action offsets. The
// event's code is that of its first action.
void LoadEvent(const FormReader& chunk, CObjectDef* object, int32_t kind, uint32_t record_offset,
               uint32_t object_count) {
    FormReader record = chunk.From(record_offset, "event record");
    int32_t sub_kind = record.I32(0);
    uint32_t actions = record.U32(4);
    if (!record.Ok()) return;
    if (sub_kind < 0 || sub_kind > SubKindLimit(object_count)) {
        record.Fail("object %d has an event of kind %d with the sub-kind %d, out of range", object->index, kind,
                    sub_kind);
        return;
    }
    // Computed in 64 bits: 0x40000000 actions times 4 would wrap to 0 in 32 bits and pass.
    if (!record.Has(8, uint64_t(actions) * 4)) {
        record.Fail("the %u actions of an event of object %d do not fit the chunk", actions, object->index);
        return;
    }
    CEvent* event = EventSlotFor(object, kind, sub_kind);
    (void)Event_LoadActions(chunk, record, 4, event);  // a failure is recorded in the reader the loader checks
}

}  // namespace

// Replaces what the event held, so a second record for the same sub-kind wins over the first. The
// empty text set before the action is read makes the event present, and it stays so with null code
// when there are no actions or the action cannot be read. Only the first action is used; the
// offsets of the others are merely checked to fit.
bool Event_LoadActions(const FormReader& chunk, const FormReader& record, uint32_t at, CEvent* event) {
    uint32_t actions = record.U32(at);
    if (!record.Ok()) return false;
    if (!record.Has(at + 4, uint64_t(actions) * 4)) {
        return record.Fail("the %u actions of an event do not fit the chunk", actions);
    }
    delete event->code;
    event->code = nullptr;
    event->text = "";
    TableVersion++;
    if (actions == 0) return true;  // present, but runs nothing
    FormReader action = chunk.Record(record.U32(at + 4), ACTION_RECORD_SIZE, "action record");
    if (!action.Ok()) return false;
    if (GameHasCompiledCode()) {
        event->code = CCode_FromIndex(action.I32(ACTION_CODE_INDEX_AT), false);
    } else {
        FormText text = action.Text(ACTION_CODE_TEXT_AT);
        if (!action.Ok()) return false;
        // The pointer itself is kept, and CEvent's destructor does not free it, so the characters
        // have to outlive the event.
        event->text = text.chars ? text.chars : "";
        event->code = CCode_FromText(event->text, false);
    }
    return true;
}

namespace {

// CObjectDef_Load: the fields of the record (their layout depends on the
// format version), the shape points, then the event lists.
void LoadObject(const FormReader& chunk, CObjectDef* object, uint32_t offset, uint32_t object_count) {
    FormReader r = chunk.From(offset, "object " + std::to_string(object->index));
    uint8_t version = Game_Header.version;
    FormText name = r.Text(0);
    if (name.Present() && name.length > 0) object->name = String_Duplicate(name.chars);

    uint32_t sprite = r.U32(4);
    // With bits 28 to 30 clear, the top bit is a marker and is taken off: 0x80000005 sets
    // Object_SpriteMarker and gives sprite 5. Otherwise the word is taken whole, so 0xFFFFFFFF
    // stays -1.
    if (((sprite >> 28) & 7) == 0) {
        if (sprite >> 31) Object_SpriteMarker = true;
        object->spriteIndex = static_cast<int32_t>(sprite & 0x7FFFFFFF);
    } else {
        object->spriteIndex = static_cast<int32_t>(sprite);
    }
    object->flags = (r.U32(8) ? OBJECT_FLAG_VISIBLE : 0) | (r.U32(12) ? OBJECT_FLAG_SOLID : 0) |
                    (r.U32(20) ? OBJECT_FLAG_PERSISTENT : 0);
    object->depth = r.I32(16);
    object->parentIndex = r.I32(24);
    object->maskIndex = r.I32(28);

    // Where the next part of the record begins. The event kinds stand at 32 before version 6; from
    // version 6 they follow the shape points, which begin at 68, or at 80 from version 9. A
    // version 9 record with 2 points has them at 80 + 16 = 96.
    uint32_t at = 32;
    // Values for records before version 9, which do not carry these three fields.
    object->friction = 0.2f;
    object->awake = true;
    object->kinematic = false;
    if (version >= 6) {
        object->usesPhysics = r.U32(32) != 0;
        object->physicsSensor = r.U32(36) != 0;
        object->physicsShape = r.I32(40);
        object->density = r.F32(44);
        object->restitution = r.F32(48);
        object->physicsGroup = r.I32(52);
        object->linearDamping = r.F32(56);
        object->angularDamping = r.F32(60);
        int32_t points = r.I32(64);
        at = 68;
        if (version >= 9) {
            object->friction = r.F32(68);
            object->awake = r.U32(72) != 0;
            object->kinematic = r.U32(76) != 0;
            at = 80;
        }
        if (!r.Ok()) return;
        if (points < 0 || !r.Has(at, uint64_t(points) * 8)) {
            r.Fail("the %d shape points of object %d do not fit the chunk", points, object->index);
            return;
        }
        if (points > 0) {
            object->shapePoints =
                static_cast<ObjectShapePoint*>(MEMORY_ALLOC(sizeof(ObjectShapePoint) * static_cast<size_t>(points)));
            for (int32_t i = 0; i < points; i++) {
                object->shapePoints[i].x = r.F32(at + 8 * i);
                object->shapePoints[i].y = r.F32(at + 8 * i + 4);
            }
            object->shapePointCount = points;
        }
        at += static_cast<uint32_t>(points) * 8;
    }

    uint32_t kinds = r.U32(at);
    if (!r.Ok()) return;
    uint32_t loaded = kinds < uint32_t(EVENT_KIND_COUNT) ? kinds : uint32_t(EVENT_KIND_COUNT);
    if (!r.Has(at + 4, uint64_t(loaded) * 4)) {
        r.Fail("the event kinds of object %d do not fit the chunk", object->index);
        return;
    }
    for (uint32_t k = 0; k < loaded && r.Ok(); k++) {
        uint32_t list_offset = r.U32(at + 4 + 4 * k);
        if (list_offset == 0) continue;
        // The stored offset counts from the same origin as chunk.Start(), while chunk.List is
        // given one relative to it; checking first keeps the unsigned subtraction from wrapping.
        if (list_offset < chunk.Start() || list_offset >= chunk.End()) {
            r.Fail("the event list of kind %u of object %d lies outside the chunk", k, object->index);
            return;
        }
        FormList list = chunk.List(list_offset - chunk.Start(), "event list");
        for (uint32_t e = 0; e < list.count && r.Ok(); e++) {
            uint32_t record = list.Offset(e);
            if (record != 0) LoadEvent(chunk, object, static_cast<int32_t>(k), record, object_count);
        }
    }
}

}  // namespace

CEvent::~CEvent() { delete code; }

CObjectDef::~CObjectDef() {
    Memory_Free(name);
    Memory_Free(shapePoints);
    for (ObjectEventSlot& slot : events) {
        for (int32_t i = 0; i < slot.count; i++) delete slot.events[i];
        Memory_Free(slot.events);
    }
    instances.Clear();
    instancesRecursive.Clear();
}

void Object_InitTable() { Object_FreeAll(); }

void Object_FreeAll() {
    object_table.ForEach([](int32_t, CObjectDef* object) { delete object; });
    object_table.Clear();
    Object_Count = 0;
    Object_SpriteMarker = false;
    TableVersion++;
}

void Object_Insert(CObjectDef* object) {
    TableVersion++;
    object_table.Insert(object->index, object);
    if (object->index >= Object_Count) Object_Count = object->index + 1;
}

bool Object_Load(const FormReader& chunk) {
    FormList list = chunk.List(0, "OBJT list");
    if (!chunk.Ok()) return false;
    // Set before the records are read, because an object's index is its position in the list and
    // records with offset 0 still take one.
    Object_Count = static_cast<int32_t>(list.count);
    for (uint32_t i = 0; i < list.count && chunk.Ok(); i++) {
        uint32_t offset = list.Offset(i);
        if (offset == 0) continue;
        auto* object = new CObjectDef();
        object->index = static_cast<int32_t>(i);
        LoadObject(chunk, object, offset, list.count);
        // Inserted even when LoadObject failed, so that Object_FreeAll can delete it.
        object_table.Insert(object->index, object);
        TableVersion++;
    }
    if (!chunk.Ok()) return false;
    // A corrupt file must not make a parent chain loop: every walk over the
    // parents relies on chains ending.
    for (int32_t i = 0; i < Object_Count; i++) {
        CObjectDef* object = Object_Get(i);
        if (object && object->parentIndex >= 0 && ChainReaches(object->parentIndex, i)) {
            return chunk.Fail("the parent chain of object %d (%s) loops", i, Object_GetName(i));
        }
    }
    // Left until every record is in, since a parent may stand later in the list than its child.
    Object_LinkParents();
    return true;
}

// With compiled code present it still walks and logs the objects but compiles nothing. The first
// error ends the walk with false; events compiled before it stay compiled.
bool Object_Prepare() {
    Console_Debug->Output("Preparing %d objects:\n", Object_Count);
    bool compile = !GameHasCompiledCode();
    // Compile errors name the event being prepared; afterwards the record
    // holds what it held before.
    CurrentEventRecord saved = Event_Current;
    for (CObjectDef* object : ObjectsInTableOrder()) {
        Console_Debug->Output("\tObjects %d: %s\n", object->index, object->name ? object->name : "");
        Event_Current.objectIndex = object->index;
        for (int32_t kind = 0; kind < EVENT_KIND_COUNT; kind++) {
            const ObjectEventSlot& slot = object->events[kind];
            for (int32_t sub_kind = 0; sub_kind < slot.count; sub_kind++) {
                CEvent* event = slot.events[sub_kind];
                if (!event || !event->text) continue;
                Event_Current.kind = kind;
                Event_Current.number = sub_kind;
                if (!compile || !event->code) continue;
                char name[512];
                std::string short_name = Event_GetShortName(kind, sub_kind);
                std::snprintf(name, sizeof name, "Object.%s.%s.%d", object->name ? object->name : "",
                              short_name.c_str(), sub_kind);
                if (!event->code->Compile(name)) {
                    std::string message = std::string("COMPILATION ERROR in code action\n") +
                                          (Code_ErrorText ? Code_ErrorText : "");
                    Error_ShowReport(message.c_str(), true);
                    Event_Current = saved;
                    return false;
                }
            }
        }
    }
    Event_Current = saved;
    Object_LinkParents();
    return true;
}

// Does not move along a bucket's chain: it gives the head of the first filled bucket from
// iterator->bucket on, and the caller follows node->next and then raises `bucket`, or the same
// chain would start over. At the end `bucket` becomes -1, and further calls with it give null at
// once.
CObjectDef* ObjectHash_Next(ObjectHashIterator* iterator) {
    for (int32_t b = iterator->bucket; b >= 0 && b < CHash<CObjectDef>::BUCKETS; b++) {
        if (object_table.buckets[b].head) {
            iterator->bucket = b;
            iterator->node = object_table.buckets[b].head;
            return iterator->node->value;
        }
    }
    iterator->bucket = -1;
    iterator->node = nullptr;
    return nullptr;
}

CObjectDef* Object_Get(int32_t index) { return object_table.Find(index); }

bool Object_Exists(int32_t index) { return Object_Get(index) != nullptr; }

const char* Object_GetName(int32_t index) {
    const CObjectDef* object = Object_Get(index);
    return object && object->name ? object->name : "<undefined>";
}

int32_t Object_Find(const char* name) {
    if (!name) return -1;
    // The first object of each name in the table's walk, made again after
    // any change to the table (the compiled game finds every object it names
    // as it loads).
    static std::unordered_map<std::string_view, int32_t> first_of_name;
    static decltype(TableVersion) indexed = TableVersion - 1;
    if (indexed != TableVersion) {
        // The keys point into the objects' names. Deleting an object raises TableVersion, so keys
        // to freed names are dropped before the next search.
        first_of_name.clear();
        object_table.ForEach([](int32_t index, CObjectDef* object) {
            // emplace leaves an existing key alone, which lets the first of several equal names
            // win.
            if (object->name) first_of_name.emplace(object->name, index);
        });
        indexed = TableVersion;
    }
    auto found = first_of_name.find(name);
    return found == first_of_name.end() ? -1 : found->second;
}

// Object_Delete leaves Object_Count as it is, so the new index is not one that a deleted object
// had. With a count of 10 the object gets index 10 and the name __newobject10, and the count
// becomes 11.
int32_t Object_Add() {
    auto* object = new CObjectDef();
    object->index = Object_Count;
    char name[32];
    std::snprintf(name, sizeof name, "__newobject%d", object->index);
    object->name = String_Duplicate(name);
    Object_Insert(object);
    return object->index;
}

bool Object_Delete(int32_t index) {
    CObjectDef* object = Object_Get(index);
    if (!object) return false;
    // Nothing may keep pointing at the object once it is gone: its instances
    // leave its lists (and their ancestors'), queued changes forget it, and
    // children lose their parent pointer.
    while (object->instancesRecursive.head) {
        // Each pass takes this instance's place out of the list, so the loop ends. It has to run
        // while the object and its ancestors are still in the table, since the walk upwards finds
        // them by index.
        CObjectInstance* instance = object->instancesRecursive.head->item;
        if (object->instances.Contains(instance)) {
            CObjectDef_RemoveInstance(object, instance);
            if (instance->object == object) instance->object = nullptr;
        } else {
            // An instance of a descendant: the chain above it ends here from
            // now on, so it leaves the lists of this object's ancestors too.
            object->instancesRecursive.Remove(instance);
            ForEachAncestor(object, [&](CObjectDef* parent) { parent->instancesRecursive.Remove(instance); });
        }
    }
    for (int32_t i = 0; i < Pending_ObjectChanges.count; i++) {
        CObjectInstance* instance = Pending_ObjectChanges.items[i];
        if (instance->previousObject == object) instance->previousObject = nullptr;
        if (instance->object == object) instance->object = nullptr;
    }
    object_table.ForEach([&](int32_t, CObjectDef* other) {
        if (other->parent == object) other->parent = nullptr;
    });
    object_table.Remove(index);
    delete object;
    TableVersion++;
    return true;
}

// The loop test comes before any change, so a refused parent leaves the object as it was. A
// negative index removes the parent, and an index without an object is stored with a null pointer.
// TableVersion can stay, since the answers kept under it depend on names and own events, not on
// parents.
bool Object_SetParent(int32_t index, int32_t parent_index) {
    CObjectDef* object = Object_Get(index);
    if (!object) return false;
    if (parent_index >= 0 && ChainReaches(parent_index, index)) {
        char message[256];
        std::snprintf(message, sizeof message, "Setting the parent of %s to %s would make the parent chain loop",
                      Object_GetName(index), Object_GetName(parent_index));
        Error_ShowReport(message, false);
        return false;
    }
    object->parentIndex = parent_index;
    object->parent = parent_index >= 0 && parent_index < PARENT_INDEX_LIMIT ? Object_Get(parent_index) : nullptr;
    return true;
}

// An object is not a child of itself. The walk goes to the top of the chain even after a match,
// and `object` must not be null.
bool Object_IsChildOf(const CObjectDef* object, int32_t ancestor_index) {
    bool found = false;
    ForEachAncestor(object, [&](CObjectDef* parent) { found = found || parent->index == ancestor_index; });
    return found;
}

// Sets pointers but does not clear one: when the index names no object, `parent` keeps its value.
void Object_LinkParents() {
    object_table.ForEach([](int32_t, CObjectDef* object) {
        if (object->parentIndex >= 0 && object->parentIndex < PARENT_INDEX_LIMIT) {
            if (CObjectDef* parent = Object_Get(object->parentIndex)) object->parent = parent;
        }
    });
}

// Looks at the object's own slots, not at its parents. A slot without text counts as absent; an
// event with an empty text is returned, and that ends a lookup before it reaches the parent's
// event.
CEvent* Object_GetEvent(const CObjectDef* object, int32_t kind, int32_t sub_kind) {
    if (!object || kind < 0 || kind >= EVENT_KIND_COUNT) return nullptr;
    const ObjectEventSlot& slot = object->events[kind];
    if (sub_kind < 0 || sub_kind >= slot.count) return nullptr;
    CEvent* event = slot.events[sub_kind];
    return event && event->text ? event : nullptr;
}

// Own events are enough to check, because an inherited one is found at the ancestor that has it.
// Answers are kept per kind and sub-kind and count as stale once TableVersion differs from theirs.
bool Object_AnyHasEvent(int32_t kind, int32_t sub_kind) {
    struct Answer {
        uint64_t version;
        bool any;
    };
    static std::unordered_map<int64_t, Answer> answers;
    // The cast to uint32_t keeps a negative sub-kind from spreading its sign bits over the kind in
    // the upper half.
    int64_t key = (int64_t{kind} << 32) | static_cast<uint32_t>(sub_kind);
    auto found = answers.find(key);
    if (found != answers.end() && found->second.version == TableVersion) return found->second.any;
    bool any = false;
    object_table.ForEach([&](int32_t, CObjectDef* object) { any = any || Object_GetEvent(object, kind, sub_kind); });
    answers[key] = Answer{TableVersion, any};
    return any;
}

bool Object_HasEvent(const CObjectDef* object, int32_t kind, int32_t sub_kind) {
    if (!object) return false;
    int32_t owner = 0;
    return Event_FindInherited(object->index, kind, sub_kind, &owner) != nullptr;
}

namespace {
// Step 1 of the lookup: the own chain of `object_index`.
CEvent* FindAlongChain(int32_t object_index, int32_t kind, int32_t sub_kind, int32_t* owner) {
    *owner = object_index;
    // The owner moves up with the walk; when nothing is found it names the last object reached.
    for (CObjectDef* object = Object_Get(object_index); object;) {
        if (CEvent* event = Object_GetEvent(object, kind, sub_kind)) return event;
        if (object->parentIndex < 0) return nullptr;
        CObjectDef* parent = Object_Get(object->parentIndex);
        if (!parent) return nullptr;
        *owner = object->parentIndex;
        object = parent;
    }
    return nullptr;
}
}  // namespace

// For a collision the whole own chain is tried with the other object first, then again with each
// of its ancestors. With 4 a child of 2, and 6 a child of 1, the order is 4 with 6, 2 with 6, 4
// with 1, 2 with 1, so an event of the parent that names 6 comes before the object's own that
// names 1.
CEvent* Event_FindInherited(int32_t object_index, int32_t kind, int32_t sub_kind, int32_t* owner) {
    int32_t found_owner = object_index;
    if (kind < 0 || kind >= EVENT_KIND_COUNT) {
        if (owner) *owner = found_owner;
        return nullptr;
    }
    CEvent* event = FindAlongChain(object_index, kind, sub_kind, &found_owner);
    if (!event && kind == EVENT_COLLISION) {
        if (CObjectDef* other = Object_Get(sub_kind)) {
            for (int32_t ancestor = other->parentIndex; ancestor >= 0 && !event;) {
                CObjectDef* next = Object_Get(ancestor);
                if (!next) break;
                event = FindAlongChain(object_index, kind, ancestor, &found_owner);
                ancestor = next->parentIndex;
            }
        }
    }
    if (owner) *owner = found_owner;
    return event;
}

// Object 7 with parent 3, whose parent is 1, gives an instance four places: one in the `instances`
// of 7 and one each in the `instancesRecursive` of 7, 3 and 1.
void CObjectDef_AddInstance(CObjectDef* object, CObjectInstance* instance) {
    if (!object) return;
    object->instances.Add(instance);
    object->instancesRecursive.Add(instance);
    ForEachAncestor(object, [&](CObjectDef* parent) { parent->instancesRecursive.Add(instance); });
}

// Walks the parents as they are now; a list without a place for the instance is left unchanged, as
// Remove then returns false.
void CObjectDef_RemoveInstance(CObjectDef* object, CObjectInstance* instance) {
    if (!object) return;
    object->instances.Remove(instance);
    object->instancesRecursive.Remove(instance);
    ForEachAncestor(object, [&](CObjectDef* parent) { parent->instancesRecursive.Remove(instance); });
}
