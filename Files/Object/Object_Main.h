// The object table: object definitions by index, their parent links, their
// events, and the OBJT chunk they load from.
#pragma once

#include <cstdint>

#include "Platform/Hash.h"

class CEvent;
class CObjectDef;
class CObjectInstance;
class FormReader;

// Number of object slots (indexes 0 .. count - 1, some possibly empty).
extern int32_t Object_Count;

// Set when an object record marks its sprite index with the top bit (shown
// by the profiler overlay).
extern bool Object_SpriteMarker;

void Object_InitTable();
// Destroys every object and empties the table (shutdown).
void Object_FreeAll();
// Enters an object under its index (the index must be free).
void Object_Insert(CObjectDef* object);

// The OBJT chunk reader: fills the table from a counted list of records and
// links the parents. A record that does not fit the chunk, an event sub-kind
// out of range or a parent chain that loops refuses the whole chunk.
bool Object_Load(const FormReader& chunk);
// Prepares every object's events: compiles them when the game carries
// source text, and links the parents. False after a compile failure.
bool Object_Prepare();

CObjectDef* Object_Get(int32_t index);
bool Object_Exists(int32_t index);
const char* Object_GetName(int32_t index);
// The index of the first object in table order with exactly this name, or -1.
int32_t Object_Find(const char* name);
// A new empty object "__newobject<index>" at index Object_Count.
int32_t Object_Add();
// Removes the object from the table and destroys it. Its instances keep
// their object index but no longer point at it; objects that had it as
// their parent keep the index, which now names nothing. False when the
// index names no object.
bool Object_Delete(int32_t index);
// Gives an object a new parent (negative: none). A parent that would make
// the chain loop is refused with an error report and nothing changes.
bool Object_SetParent(int32_t index, int32_t parent_index);
// True when `ancestor_index` stands in the object's parent chain.
bool Object_IsChildOf(const CObjectDef* object, int32_t ancestor_index);
// Sets every object's parent pointer from its parent index (0 .. 99999).
void Object_LinkParents();

// Table order: buckets in order, each bucket's nodes in the order appended.
// Start with bucket 0 and node null; each call answers the next object, or
// null (bucket -1) past the end.
struct ObjectHashIterator {
    int32_t bucket = 0;
    HashNode<CObjectDef>* node = nullptr;
};
CObjectDef* ObjectHash_Next(ObjectHashIterator* iterator);

// The object's own event (kind, sub-kind), or null when it has none or the
// event has no text.
CEvent* Object_GetEvent(const CObjectDef* object, int32_t kind, int32_t sub_kind);
// True when the object or an ancestor has the event.
bool Object_HasEvent(const CObjectDef* object, int32_t kind, int32_t sub_kind);
// True when some object has the event of its own: without one, no object
// runs it, by inheritance neither.
bool Object_AnyHasEvent(int32_t kind, int32_t sub_kind);
// The event an instance of object `object_index` runs for (kind, sub-kind),
// looked up along the parent chain; a collision event is also looked up for
// each ancestor of the other object, nearest first. `owner` receives the
// index of the object where the event was found.
CEvent* Event_FindInherited(int32_t object_index, int32_t kind, int32_t sub_kind, int32_t* owner);

// Reads the action list of an event record (a u32 count at `at`, then the
// actions' offsets) into the event: its code is that of the first action,
// its code index in a game of compiled code, else its source text. An empty
// list leaves the event present with no code. False, recorded in the
// reader, when the list or the action does not fit the chunk.
[[nodiscard]] bool Event_LoadActions(const FormReader& chunk, const FormReader& record, uint32_t at, CEvent* event);

// Enters an instance into its object's own list and into the recursive list
// of the object and each of its ancestors, and takes it out again.
void CObjectDef_AddInstance(CObjectDef* object, CObjectInstance* instance);
void CObjectDef_RemoveInstance(CObjectDef* object, CObjectInstance* instance);
