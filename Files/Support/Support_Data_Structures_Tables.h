// The six index tables of the data structures (stacks, queues, lists, maps,
// priority queues, grids) and the runner's own entry points into them (the
// ds_* built-ins: Function_Data_Structures.h).
//
// A table is a slot array: an index is valid for its kind when
// 0 <= index < used and the slot holds a container. A create takes the first
// free slot, else index `used` (the array growing by 16 slots when full);
// `used` never shrinks, so a freed index is the next one handed out, lowest
// first. Tables of different kinds are separate: a list and a map may share
// an index.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"
#include "Platform/MemoryManager.h"

class CDS_Stack;
class CDS_Queue;
class CDS_List;
class CDS_Map;
class CDS_Priority;
class CDS_Grid;

template <typename T>
struct DSIndexTable {
    int32_t capacity;  // slots the array holds
    T** slots;         // null for a free slot
    int32_t used;      // slots in use, freed ones below the highest counted
};

extern DSIndexTable<CDS_Stack> DS_Stacks;
extern DSIndexTable<CDS_Queue> DS_Queues;
extern DSIndexTable<CDS_List> DS_Lists;
extern DSIndexTable<CDS_Map> DS_Maps;
extern DSIndexTable<CDS_Priority> DS_Priorities;
extern DSIndexTable<CDS_Grid> DS_Grids;

// The container at an index, or null when the index is not valid.
template <typename T>
T* DS_TableGet(const DSIndexTable<T>& table, int32_t index) {
    if (index < 0 || index >= table.used) return nullptr;
    return table.slots[index];
}

// Reserves the first free slot of a table and answers its index: the lowest
// null slot below `used`, else index `used` (the slot array growing by 16
// slots when it is full). The caller stores the new container there at once.
template <typename T>
int32_t DS_TableTakeIndex(DSIndexTable<T>* table) {
    for (int32_t i = 0; i < table->used; i++) {
        if (!table->slots[i]) return i;
    }
    if (table->used >= table->capacity) {
        table->capacity = table->used + 16;
        MEMORY_REALLOC_PTR(&table->slots, sizeof(T*) * static_cast<size_t>(table->capacity));
    }
    return table->used++;
}
template <typename T>
int32_t DS_TableTake(DSIndexTable<T>* table, T* container) {
    int32_t index = DS_TableTakeIndex(table);
    table->slots[index] = container;
    return index;
}

// New empty containers in the first free slot of their table.
int32_t DS_StackCreate();
int32_t DS_QueueCreate();
int32_t DS_PriorityCreate();
// Reserve a slot of the list or map table; the caller stores its new list or
// map there.
int32_t DS_ListNewIndex();
int32_t DS_MapNewIndex();

// Destroy the container at an index and free its slot (the slot is emptied
// before the container goes, so nothing reached while it is destroyed can
// name it). Answer false, doing nothing, for an index that is not valid.
bool DS_StackDestroy(int32_t index);
bool DS_QueueDestroy(int32_t index);
bool DS_ListDestroy(int32_t index);
bool DS_MapDestroy(int32_t index);
bool DS_PriorityDestroy(int32_t index);
bool DS_GridDestroy(int32_t index);

// Read-only views of the slot arrays for the remote debugger.
CDS_Stack** DS_GetStacks(int32_t* used);
CDS_Queue** DS_GetQueues(int32_t* used);
CDS_Priority** DS_GetPriorities(int32_t* used);
CDS_Grid** DS_GetGrids(int32_t* used);

// A new map (4096 buckets) holding n pairs, given after n as a variable
// argument list of triples: const char* name, double real, const char* text.
// Each name is a text key; its value is the text when the triple's text is
// not null, else the real; a repeated name keeps its first value. The map
// takes its table index only once it is filled; answers that index.
int32_t DS_MapCreateFromPairs(int n, ...);
// Adds (key, real) or (key, text) to the map at an index; false, and nothing
// added, when the index names no map or the key is present.
bool DS_MapAddReal(int32_t map_index, const char* key, double real);
bool DS_MapAddString(int32_t map_index, const char* key, const char* text);

// Destroys every container and empties every table (shutdown, and tests).
void DS_FreeAll();
