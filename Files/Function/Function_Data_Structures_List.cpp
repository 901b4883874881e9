// The ds_list_* built-ins.
#include "Files/Function/Function_Data_Structures_Builtins.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Data_Structures_List.h"

namespace {

using Self = CObjectInstance*;

// Gives null after the report for a bad index, so the built-ins below only need to test the
// pointer.
CDS_List* ListArg(ScriptValue* args, int i = 0) { return DS_CheckedContainer(DS_Lists, Arg_Round(args, i)); }

void ds_list_create(ScriptValue* result, Self, Self, int, ScriptValue*) {
    int32_t index = DS_ListNewIndex();
    // The index from DS_ListNewIndex has to get its list before anything else uses the table, so
    // the slot is filled at once.
    DS_Lists.slots[index] = new CDS_List();
    Result_Real(result, index);
}

// A slot below `used` that is already free is ignored without a report.
void ds_list_destroy(ScriptValue*, Self, Self, int, ScriptValue* args) {
    int32_t index = Arg_Round(args, 0);
    // Only the range is tested, since ListArg would also report a slot that is free. With used at
    // 3, indexes -1 and 3 are reported, while 0 to 2 go on to DS_ListDestroy.
    if (index < 0 || index >= DS_Lists.used) {
        Error_ShowReport(DS_MESSAGE_NO_INDEX, false);
        return;
    }
    DS_ListDestroy(index);
}

void ds_list_clear(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_List* list = ListArg(args)) list->Clear();
}

void ds_list_copy(ScriptValue*, Self, Self, int, ScriptValue* args) {
    CDS_List* destination = ListArg(args, 0);
    // The source is looked up only after the destination is found, so at most one bad index is
    // reported.
    CDS_List* source = destination ? ListArg(args, 1) : nullptr;
    if (source) destination->Assign(source);
}

void ds_list_size(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    // No default is written first, so after a bad index the result stays as it came in, unlike
    // ds_grid_width, which answers 0.
    if (CDS_List* list = ListArg(args)) Result_Real(result, list->Size());
}

void ds_list_empty(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_List* list = ListArg(args)) Result_Real(result, list->Empty() ? 1 : 0);
}

void ds_list_add(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_List* list = ListArg(args)) list->Add(&args[1]);
}

void ds_list_insert(ScriptValue*, Self, Self, int, ScriptValue* args) {
    // The position is rounded like the list index, and the value follows it at args[2].
    if (CDS_List* list = ListArg(args)) list->Insert(Arg_Round(args, 1), &args[2]);
}

void ds_list_replace(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_List* list = ListArg(args)) list->Replace(Arg_Round(args, 1), &args[2]);
}

void ds_list_delete(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_List* list = ListArg(args)) list->Delete(Arg_Round(args, 1));
}

// The list index of this one is truncated, not rounded.
void ds_list_find_index(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    // An argument of 1.7 names list 1 here, but list 2 in the built-ins that go through ListArg.
    if (CDS_List* list = DS_CheckedContainer(DS_Lists, Arg_Trunc(args, 0)))
        Result_Real(result, list->FindIndex(&args[1]));
}

void ds_list_find_value(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    // A null entry gives the real 0, the same answer as a stored 0; a script that must tell them
    // apart can compare the position with ds_list_size first.
    if (CDS_List* list = ListArg(args)) DS_ResultUnmarked(result, list->Get(Arg_Round(args, 1)));
}

// Marks an entry of the list in place as naming a nested list or map, and answers with a copy of
// it. The copy has the top byte of its kind word cleared, so the script sees the plain value while
// the list keeps the mark.
void MarkEntry(ScriptValue* result, ScriptValue* args, uint32_t mark) {
    CDS_List* list = ListArg(args);
    if (!list) return;
    ScriptValue* entry = list->Get(Arg_Round(args, 1));
    // Get gives a pointer into the list, so this changes the stored entry itself. The mark is
    // OR-ed in to keep the kind already there.
    if (entry) entry->kind |= mark;
    DS_ResultUnmarked(result, entry);
}

void ds_list_mark_as_list(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    MarkEntry(result, args, DS_MARK_LIST);
}

void ds_list_mark_as_map(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    MarkEntry(result, args, DS_MARK_MAP);
}

void ds_list_sort(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_List* list = ListArg(args)) list->Sort(Arg_Flag(args, 1));
}

void ds_list_shuffle(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_List* list = ListArg(args)) list->Shuffle();
}

void ds_list_write(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    // As for grids, the text is handed to the result and not released here.
    if (CDS_List* list = ListArg(args)) Result_TakeText(result, list->WriteToString());
}

void ds_list_read(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_List* list = ListArg(args)) list->ReadFromString(Arg_Text(args, 1));
}

}  // namespace

// ds_list_create reads no arguments, hence its count of 0; every other entry needs at least the
// list index. A count must rise with the highest argument its function reads, because the guard
// relies on it.
void DS_RegisterListBuiltins() {
    const DSBuiltinEntry entries[] = {
        DS_BUILTIN(ds_list_create, 0),       DS_BUILTIN(ds_list_destroy, 1),      DS_BUILTIN(ds_list_clear, 1),
        DS_BUILTIN(ds_list_copy, 2),         DS_BUILTIN(ds_list_size, 1),         DS_BUILTIN(ds_list_empty, 1),
        DS_BUILTIN(ds_list_add, 2),          DS_BUILTIN(ds_list_insert, 3),       DS_BUILTIN(ds_list_replace, 3),
        DS_BUILTIN(ds_list_delete, 2),       DS_BUILTIN(ds_list_find_index, 2),   DS_BUILTIN(ds_list_find_value, 2),
        DS_BUILTIN(ds_list_mark_as_list, 2), DS_BUILTIN(ds_list_mark_as_map, 2),  DS_BUILTIN(ds_list_sort, 2),
        DS_BUILTIN(ds_list_shuffle, 1),      DS_BUILTIN(ds_list_write, 1),        DS_BUILTIN(ds_list_read, 2),
    };
    DS_AddBuiltins(entries);
}
