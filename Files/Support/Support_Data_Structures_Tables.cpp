/*
 * Keeps one global table per container type, in which an integer index stands for a container.
 * Creating puts a new object into a table and returns its index; destroying empties the slot and
 * deletes the object. The map helpers build temporary keys and values around the caller's texts
 * and leave the copying to CDS_Map::Add. DS_FreeAll tears down all six tables, lists and maps
 * first.
 */
#include "Files/Support/Support_Data_Structures_Tables.h"

#include <cstdarg>

#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Data_Structures_Grid.h"
#include "Files/Support/Support_Data_Structures_List.h"
#include "Files/Support/Support_Data_Structures_Map.h"
#include "Files/Support/Support_Data_Structures_Priority.h"
#include "Files/Support/Support_Data_Structures_Queue.h"
#include "Files/Support/Support_Data_Structures_Stack.h"

DSIndexTable<CDS_Stack> DS_Stacks{};
DSIndexTable<CDS_Queue> DS_Queues{};
DSIndexTable<CDS_List> DS_Lists{};
DSIndexTable<CDS_Map> DS_Maps{};
DSIndexTable<CDS_Priority> DS_Priorities{};
DSIndexTable<CDS_Grid> DS_Grids{};

namespace {

template <typename T>
bool DestroyAt(DSIndexTable<T>* table, int32_t index) {
    T* container = DS_TableGet(*table, index);
    if (!container) return false;
    // The slot is emptied before the delete because a list's or map's destructor can destroy
    // further containers; a cycle leading back to this index then finds no object.
    table->slots[index] = nullptr;
    delete container;
    return true;
}

template <typename T>
void FreeTable(DSIndexTable<T>* table) {
    for (int32_t i = 0; i < table->used; i++) DestroyAt(table, i);
    // The slot array goes last, since DestroyAt reads and writes it for each index. Resetting the
    // table afterwards leaves no dangling pointer behind.
    Memory_Free(table->slots);
    *table = DSIndexTable<T>{};
}

// Hands out the table's own array, not a copy. Slots of destroyed containers are null, and the
// pointer is dead after DS_FreeAll.
template <typename T>
T** SlotsOf(const DSIndexTable<T>& table, int32_t* used) {
    if (used) *used = table.used;
    return table.slots;
}

}  // namespace

int32_t DS_StackCreate() { return DS_TableTake(&DS_Stacks, new CDS_Stack()); }
int32_t DS_QueueCreate() { return DS_TableTake(&DS_Queues, new CDS_Queue()); }
int32_t DS_PriorityCreate() { return DS_TableTake(&DS_Priorities, new CDS_Priority()); }
// Lists and maps only get an index here; no container is constructed, unlike in the three
// functions above.
int32_t DS_ListNewIndex() { return DS_TableTakeIndex(&DS_Lists); }
int32_t DS_MapNewIndex() { return DS_TableTakeIndex(&DS_Maps); }

bool DS_StackDestroy(int32_t index) { return DestroyAt(&DS_Stacks, index); }
bool DS_QueueDestroy(int32_t index) { return DestroyAt(&DS_Queues, index); }
bool DS_ListDestroy(int32_t index) { return DestroyAt(&DS_Lists, index); }
bool DS_MapDestroy(int32_t index) { return DestroyAt(&DS_Maps, index); }
bool DS_PriorityDestroy(int32_t index) { return DestroyAt(&DS_Priorities, index); }
bool DS_GridDestroy(int32_t index) { return DestroyAt(&DS_Grids, index); }

CDS_Stack** DS_GetStacks(int32_t* used) { return SlotsOf(DS_Stacks, used); }
CDS_Queue** DS_GetQueues(int32_t* used) { return SlotsOf(DS_Queues, used); }
CDS_Priority** DS_GetPriorities(int32_t* used) { return SlotsOf(DS_Priorities, used); }
CDS_Grid** DS_GetGrids(int32_t* used) { return SlotsOf(DS_Grids, used); }

// Each pair takes three arguments: name, real and text, where a non-null text wins over the real.
// With n = 2, the arguments "a", 1.5, null, "b", 0.0, "x" store 1.5 under a and "x" under b. The
// real must be passed as a floating-point value, since an integer there is undefined behaviour. A
// repeated name keeps its first value, because Add refuses the second.
int32_t DS_MapCreateFromPairs(int n, ...) {
    auto* map = new CDS_Map();
    va_list pairs;
    va_start(pairs, n);
    for (int i = 0; i < n; i++) {
        const char* name = va_arg(pairs, const char*);
        double real = va_arg(pairs, double);
        const char* text = va_arg(pairs, const char*);
        ScriptValue key{};
        key.kind = VALUE_STRING;
        key.text = const_cast<char*>(name);
        ScriptValue value{};
        if (text) {
            value.kind = VALUE_STRING;
            value.text = const_cast<char*>(text);
        } else {
            value.real = real;
        }
        map->Add(&key, &value);  // copies both; the borrowed texts stay the caller's
    }
    va_end(pairs);
    return DS_TableTake(&DS_Maps, map);
}

namespace {

// False means either that the index has no map or that the key is already present, in which case
// the old value stays.
bool AddToMap(int32_t map_index, const char* key_text, const ScriptValue* value) {
    CDS_Map* map = DS_TableGet(DS_Maps, map_index);
    if (!map) return false;
    ScriptValue key{};
    key.kind = VALUE_STRING;
    key.text = const_cast<char*>(key_text);
    return map->Add(&key, value);
}

}  // namespace

bool DS_MapAddReal(int32_t map_index, const char* key, double real) {
    ScriptValue value{};
    value.real = real;
    return AddToMap(map_index, key, &value);
}

bool DS_MapAddString(int32_t map_index, const char* key, const char* text) {
    ScriptValue value{};
    value.kind = VALUE_STRING;
    value.text = const_cast<char*>(text);
    return AddToMap(map_index, key, &value);
}

// Lists go while the map table is still filled, so maps owned by their entries can still be
// reached. When the maps follow, the list table is already blank.
void DS_FreeAll() {
    FreeTable(&DS_Lists);
    FreeTable(&DS_Maps);
    FreeTable(&DS_Stacks);
    FreeTable(&DS_Queues);
    FreeTable(&DS_Priorities);
    FreeTable(&DS_Grids);
}
