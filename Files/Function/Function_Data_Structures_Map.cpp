// The ds_map_* built-ins.
#include "Files/Function/Function_Data_Structures_Builtins.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Data_Structures_List.h"
#include "Files/Support/Support_Data_Structures_Map.h"

namespace {

using Self = CObjectInstance*;

constexpr const char* MESSAGE_BAD_LIST = "Invalid list index for value";
constexpr const char* MESSAGE_BAD_MAP = "Invalid map index for value";

// Map counterpart of ListArg: null means that the bad index has been reported.
CDS_Map* MapArg(ScriptValue* args, int i = 0) { return DS_CheckedContainer(DS_Maps, Arg_Round(args, i)); }

// The bucket count comes only from the runner's own code, which calls this
// with exactly one argument.
void ds_map_create(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    // The guard's minimum is 0, so any argument count reaches this line. A single argument of 64.9
    // gives 64 buckets; no arguments, or two and more, give the default.
    int32_t buckets = argc == 1 ? Arg_Trunc(args, 0) : DS_MAP_DEFAULT_BUCKETS;
    auto* map = new CDS_Map(buckets);
    int32_t index = DS_MapNewIndex();
    // The map is complete before an index is taken, so the slot receives it right after
    // DS_MapNewIndex.
    DS_Maps.slots[index] = map;
    Result_Real(result, index);
}

// A slot below `used` that is already free is ignored without a report.
void ds_map_destroy(ScriptValue*, Self, Self, int, ScriptValue* args) {
    int32_t index = Arg_Round(args, 0);
    // Tests the range only, so that destroying the same index twice is quiet the second time,
    // where MapArg would report it.
    if (index < 0 || index >= DS_Maps.used) {
        Error_ShowReport(DS_MESSAGE_NO_INDEX, false);
        return;
    }
    DS_MapDestroy(index);
}

void ds_map_clear(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_Map* map = MapArg(args)) map->Clear();
}

void ds_map_copy(ScriptValue*, Self, Self, int, ScriptValue* args) {
    CDS_Map* destination = MapArg(args, 0);
    // The second lookup depends on the first, so the destination is changed only when both maps
    // exist.
    CDS_Map* source = destination ? MapArg(args, 1) : nullptr;
    if (source) destination->Assign(source);
}

void ds_map_size(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Map* map = MapArg(args)) Result_Real(result, map->Size());
}

void ds_map_empty(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Map* map = MapArg(args)) Result_Real(result, map->Empty() ? 1 : 0);
}

void ds_map_add(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    // Writing 0 first makes a bad index answer the same as an addition the map refused; only the
    // report tells them apart.
    Result_Real(result, 0);
    if (CDS_Map* map = MapArg(args)) Result_Real(result, map->Add(&args[1], &args[2]) ? 1 : 0);
}

void ds_map_replace(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Result_Real(result, 0);
    if (CDS_Map* map = MapArg(args)) Result_Real(result, map->Replace(&args[1], &args[2]) ? 1 : 0);
}

// The third argument must be a real naming a container of the mark's kind;
// it is then stored with the mark, so the map owns that container.
bool MarkNested(ScriptValue* value, uint32_t mark) {
    bool valid = false;
    if (value->kind == VALUE_REAL) {
        // The value is read as a one-element argument array and truncated, so 3.9 is checked as
        // container 3. Text never gets here and counts as invalid.
        int32_t index = Arg_Trunc(value, 0);
        // The mark chooses the table, because lists and maps are numbered separately: index 2 may
        // exist as a list and not as a map.
        valid = mark == DS_MARK_MAP ? DS_TableGet(DS_Maps, index) != nullptr : DS_TableGet(DS_Lists, index) != nullptr;
    }
    if (!valid) {
        Error_ShowReport(mark == DS_MARK_MAP ? MESSAGE_BAD_MAP : MESSAGE_BAD_LIST, false);
        return false;
    }
    // This writes into the caller's argument, and the number beside the kind stays as passed.
    // AddNested relies on it, storing the same args[2] afterwards with the mark on it.
    value->kind = mark;
    return true;
}

// Shared body of the four built-ins that store a list or map inside a map; mark chooses the kind
// of container and replace the map method. It answers 1 when the map accepted the entry and 0 in
// every other case.
void AddNested(ScriptValue* result, ScriptValue* args, uint32_t mark, bool replace) {
    Result_Real(result, 0);
    CDS_Map* map = MapArg(args);
    // The map is checked first, so with a bad map index the value is neither marked nor reported
    // on.
    if (!map || !MarkNested(&args[2], mark)) return;
    bool done = replace ? map->Replace(&args[1], &args[2]) : map->Add(&args[1], &args[2]);
    Result_Real(result, done ? 1 : 0);
}

void ds_map_add_list(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    AddNested(result, args, DS_MARK_LIST, false);
}

void ds_map_add_map(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    AddNested(result, args, DS_MARK_MAP, false);
}

void ds_map_replace_list(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    AddNested(result, args, DS_MARK_LIST, true);
}

void ds_map_replace_map(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    AddNested(result, args, DS_MARK_MAP, true);
}

void ds_map_delete(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_Map* map = MapArg(args)) map->Delete(&args[1]);
}

void ds_map_exists(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    // A bad index leaves the result as it was; a missing key answers 0.
    if (CDS_Map* map = MapArg(args)) Result_Real(result, map->Exists(&args[1]) ? 1 : 0);
}

void ds_map_find_value(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    CDS_Map* map = MapArg(args);
    if (!map) return;
    DS_MapEntry* entry = map->Find(&args[1]);
    // A missing key gives the real 0, just like a key whose value is 0. ds_map_exists tells the
    // two apart.
    DS_ResultUnmarked(result, entry ? &entry->value : nullptr);
}

// Turns an entry found by the four key searches into a result: a copy of its key, or the real 0
// when there is none. A script walking a map by ds_map_find_first and ds_map_find_next therefore
// cannot tell a key of 0 from the end by the result alone.
void ResultKey(ScriptValue* result, const DS_MapEntry* entry) {
    DS_ResultUnmarked(result, entry ? &entry->key : nullptr);
}

void ds_map_find_previous(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    // The search starts from a key and not from a position, so no state is kept between calls.
    if (CDS_Map* map = MapArg(args)) ResultKey(result, map->FindPrevious(&args[1]));
}

void ds_map_find_next(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Map* map = MapArg(args)) ResultKey(result, map->FindNext(&args[1]));
}

void ds_map_find_first(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Map* map = MapArg(args)) ResultKey(result, map->FindFirst());
}

void ds_map_find_last(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Map* map = MapArg(args)) ResultKey(result, map->FindLast());
}

void ds_map_write(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Map* map = MapArg(args)) Result_TakeText(result, map->WriteToString());
}

void ds_map_read(ScriptValue*, Self, Self, int, ScriptValue* args) {
    // The text is read into an existing map, and nothing happens beyond the report if the index is
    // bad.
    if (CDS_Map* map = MapArg(args)) map->ReadFromString(Arg_Text(args, 1));
}

}  // namespace

// ds_map_create is listed with 0 although it can read one argument; its own argc test covers that
// case. The other counts match the arguments read, for example 3 for map, key and value in
// ds_map_add.
void DS_RegisterMapBuiltins() {
    const DSBuiltinEntry entries[] = {
        DS_BUILTIN(ds_map_create, 0),        DS_BUILTIN(ds_map_destroy, 1),       DS_BUILTIN(ds_map_clear, 1),
        DS_BUILTIN(ds_map_copy, 2),          DS_BUILTIN(ds_map_size, 1),          DS_BUILTIN(ds_map_empty, 1),
        DS_BUILTIN(ds_map_add, 3),           DS_BUILTIN(ds_map_add_list, 3),      DS_BUILTIN(ds_map_add_map, 3),
        DS_BUILTIN(ds_map_replace, 3),       DS_BUILTIN(ds_map_replace_list, 3),  DS_BUILTIN(ds_map_replace_map, 3),
        DS_BUILTIN(ds_map_delete, 2),        DS_BUILTIN(ds_map_exists, 2),        DS_BUILTIN(ds_map_find_value, 2),
        DS_BUILTIN(ds_map_find_previous, 2), DS_BUILTIN(ds_map_find_next, 2),     DS_BUILTIN(ds_map_find_first, 1),
        DS_BUILTIN(ds_map_find_last, 1),     DS_BUILTIN(ds_map_write, 1),         DS_BUILTIN(ds_map_read, 2),
    };
    // The entries live only during this call, but the names are string literals and the functions
    // are static, so both outlast it.
    DS_AddBuiltins(entries);
}
