// The general ds_* built-ins and those of stacks, queues and priority queues.
#include "Files/Function/Function_Data_Structures_Builtins.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Data_Structures_Grid.h"
#include "Files/Support/Support_Data_Structures_List.h"
#include "Files/Support/Support_Data_Structures_Map.h"
#include "Files/Support/Support_Data_Structures_Priority.h"
#include "Files/Support/Support_Data_Structures_Queue.h"
#include "Files/Support/Support_Data_Structures_Stack.h"

namespace {

using Self = CObjectInstance*;

// ds_exists kind numbers.
enum DSKind : int32_t { DS_KIND_MAP = 1, DS_KIND_LIST, DS_KIND_STACK, DS_KIND_QUEUE, DS_KIND_GRID, DS_KIND_PRIORITY };

// Hands the first argument on as a real and writes no result, as the unnamed result parameter
// shows.
void ds_set_precision(ScriptValue*, Self, Self, int, ScriptValue* args) { DS_SetPrecision(Arg_Real(args, 0)); }

// Answers 1 or 0 from a plain DS_TableGet on the table that the kind picks, without the checked
// lookup the container built-ins use. The kind is needed because the tables are separate and one
// index can be live in several. For arguments (3, 2), slot 3 of DS_Lists is tested.
void ds_exists(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    int32_t index = Arg_Round(args, 0);
    bool exists = false;
    switch (Arg_Round(args, 1)) {
        case DS_KIND_MAP: exists = DS_TableGet(DS_Maps, index); break;
        case DS_KIND_LIST: exists = DS_TableGet(DS_Lists, index); break;
        case DS_KIND_STACK: exists = DS_TableGet(DS_Stacks, index); break;
        case DS_KIND_QUEUE: exists = DS_TableGet(DS_Queues, index); break;
        case DS_KIND_GRID: exists = DS_TableGet(DS_Grids, index); break;
        case DS_KIND_PRIORITY: exists = DS_TableGet(DS_Priorities, index); break;
        // An unknown kind, such as 0 or 7, leaves exists false, so the answer is 0.
        default: break;
    }
    Result_Real(result, exists ? 1 : 0);
}

// Stacks.

CDS_Stack* StackArg(ScriptValue* args, int i = 0) { return DS_CheckedContainer(DS_Stacks, Arg_Round(args, i)); }

// The real returned here is the index that the other stack built-ins round and look up in
// DS_Stacks.
void ds_stack_create(ScriptValue* result, Self, Self, int, ScriptValue*) { Result_Real(result, DS_StackCreate()); }

// The lookup serves only as a test: the destroy call takes the index, not the pointer. A null
// lookup makes the call do nothing.
void ds_stack_destroy(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (StackArg(args)) DS_StackDestroy(Arg_Round(args, 0));
}

// Works on the object in place and leaves its table slot alone, so the index goes on naming the
// same stack.
void ds_stack_clear(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_Stack* stack = StackArg(args)) stack->Clear();
}

void ds_stack_copy(ScriptValue*, Self, Self, int, ScriptValue* args) {
    CDS_Stack* destination = StackArg(args, 0);
    // The source is looked up only once the destination is found, so a bad destination index means
    // a single checked lookup. Argument 0 is written to and argument 1 is read. Nothing stops both
    // from naming the same stack, in which case Assign gets its own object.
    CDS_Stack* source = destination ? StackArg(args, 1) : nullptr;
    if (source) destination->Assign(source);
}

// When the lookup gives null, result is not written, so the caller sees what it held before the
// call. The same holds for the other stack, queue and priority queue readers that test the pointer
// this way.
void ds_stack_size(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Stack* stack = StackArg(args)) Result_Real(result, stack->Size());
}

void ds_stack_empty(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Stack* stack = StackArg(args)) Result_Real(result, stack->Empty() ? 1 : 0);
}

// Takes exactly one value per call: args[1] is passed by address and later arguments are not
// looked at.
void ds_stack_push(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_Stack* stack = StackArg(args)) stack->Push(&args[1]);
}

// No test for an empty stack is made here. Whatever Pop returns goes straight to DS_ResultEntry,
// which fills result.
void ds_stack_pop(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Stack* stack = StackArg(args)) DS_ResultEntry(result, stack->Pop());
}

void ds_stack_top(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Stack* stack = StackArg(args)) DS_ResultEntry(result, stack->Top());
}

// The text made by WriteToString goes directly to Result_TakeText and is neither kept nor released
// here.
void ds_stack_write(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Stack* stack = StackArg(args)) Result_TakeText(result, stack->WriteToString());
}

// Gives no result, so a script has to query the stack afterwards, for instance with ds_stack_size,
// to see what was read.
void ds_stack_read(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_Stack* stack = StackArg(args)) stack->ReadFromString(Arg_Text(args, 1));
}

// Queues.

CDS_Queue* QueueArg(ScriptValue* args, int i = 0) { return DS_CheckedContainer(DS_Queues, Arg_Round(args, i)); }

void ds_queue_create(ScriptValue* result, Self, Self, int, ScriptValue*) { Result_Real(result, DS_QueueCreate()); }

// As with stacks, the pointer is only tested and the index is what gets destroyed.
void ds_queue_destroy(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (QueueArg(args)) DS_QueueDestroy(Arg_Round(args, 0));
}

void ds_queue_clear(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_Queue* queue = QueueArg(args)) queue->Clear();
}

void ds_queue_copy(ScriptValue*, Self, Self, int, ScriptValue* args) {
    CDS_Queue* destination = QueueArg(args, 0);
    // Same order as in ds_stack_copy: destination first, and the source only if that was found.
    CDS_Queue* source = destination ? QueueArg(args, 1) : nullptr;
    if (source) destination->Assign(source);
}

// DS_QueueSize calls this too and relies on result staying untouched when the lookup gives null.
void ds_queue_size(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Queue* queue = QueueArg(args)) Result_Real(result, queue->Size());
}

void ds_queue_empty(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Queue* queue = QueueArg(args)) Result_Real(result, queue->Empty() ? 1 : 0);
}

void ds_queue_enqueue(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_Queue* queue = QueueArg(args)) queue->Enqueue(&args[1]);
}

// Also the working part of DS_QueueDequeue, so a change here reaches native callers as well as
// scripts.
void ds_queue_dequeue(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Queue* queue = QueueArg(args)) DS_ResultEntry(result, queue->Dequeue());
}

void ds_queue_head(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Queue* queue = QueueArg(args)) DS_ResultEntry(result, queue->Head());
}

void ds_queue_tail(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Queue* queue = QueueArg(args)) DS_ResultEntry(result, queue->Tail());
}

void ds_queue_write(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Queue* queue = QueueArg(args)) Result_TakeText(result, queue->WriteToString());
}

void ds_queue_read(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_Queue* queue = QueueArg(args)) queue->ReadFromString(Arg_Text(args, 1));
}

// Priority queues.

CDS_Priority* PriorityArg(ScriptValue* args, int i = 0) {
    // The default i of 0 fits the built-ins that act on one queue; ds_priority_copy passes 1 for
    // its source. Callers must test for null before using the pointer.
    return DS_CheckedContainer(DS_Priorities, Arg_Round(args, i));
}

void ds_priority_create(ScriptValue* result, Self, Self, int, ScriptValue*) {
    Result_Real(result, DS_PriorityCreate());
}

void ds_priority_destroy(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (PriorityArg(args)) DS_PriorityDestroy(Arg_Round(args, 0));
}

void ds_priority_clear(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_Priority* queue = PriorityArg(args)) queue->Clear();
}

void ds_priority_copy(ScriptValue*, Self, Self, int, ScriptValue* args) {
    CDS_Priority* destination = PriorityArg(args, 0);
    // A null destination skips the second lookup and leaves source null, so the single test below
    // covers both arguments.
    CDS_Priority* source = destination ? PriorityArg(args, 1) : nullptr;
    if (source) destination->Assign(source);
}

void ds_priority_size(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Priority* queue = PriorityArg(args)) Result_Real(result, queue->Size());
}

void ds_priority_empty(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Priority* queue = PriorityArg(args)) Result_Real(result, queue->Empty() ? 1 : 0);
}

// args[1] is the value, the same position that ds_priority_find_priority and
// ds_priority_delete_value search by, and args[2] is its priority. Both are passed by address.
void ds_priority_add(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_Priority* queue = PriorityArg(args)) queue->Add(&args[1], &args[2]);
}

void ds_priority_change_priority(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_Priority* queue = PriorityArg(args)) queue->ChangePriority(&args[1], &args[2]);
}

// The priority comes back through DS_ResultEntry, so it takes the same path into result as a
// stored value does.
void ds_priority_find_priority(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Priority* queue = PriorityArg(args)) DS_ResultEntry(result, queue->FindPriority(&args[1]));
}

void ds_priority_delete_value(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_Priority* queue = PriorityArg(args)) queue->DeleteValue(&args[1]);
}

void ds_priority_delete_min(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    CDS_Priority* queue = PriorityArg(args);
    if (!queue) return;
    // DeleteMin fills result directly instead of returning an entry for DS_ResultEntry, so the old
    // content has to be released first. This comes after the null test, so a failed lookup leaves
    // result as it was.
    Value_Free(result);
    queue->DeleteMin(result);
}

void ds_priority_find_min(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Priority* queue = PriorityArg(args)) DS_ResultEntry(result, queue->FindMin());
}

void ds_priority_delete_max(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    CDS_Priority* queue = PriorityArg(args);
    if (!queue) return;
    // Same order as in ds_priority_delete_min: release the old content, then let DeleteMax write
    // into result.
    Value_Free(result);
    queue->DeleteMax(result);
}

void ds_priority_find_max(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Priority* queue = PriorityArg(args)) DS_ResultEntry(result, queue->FindMax());
}

void ds_priority_write(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    if (CDS_Priority* queue = PriorityArg(args)) Result_TakeText(result, queue->WriteToString());
}

void ds_priority_read(ScriptValue*, Self, Self, int, ScriptValue* args) {
    if (CDS_Priority* queue = PriorityArg(args)) queue->ReadFromString(Arg_Text(args, 1));
}

}  // namespace

// The entry table is a local array that ends with this call, so DS_AddBuiltins has to take what it
// needs before it returns. The three register functions below work the same way.
void DS_RegisterGeneralBuiltins() {
    const DSBuiltinEntry entries[] = {
        DS_BUILTIN(ds_set_precision, 1),
        DS_BUILTIN(ds_exists, 2),
    };
    DS_AddBuiltins(entries);
}

// Each count is one more than the highest args index the function reads: ds_stack_copy reads 0 and
// 1 and is entered with 2. Reading a further argument means raising the count here.
void DS_RegisterStackBuiltins() {
    const DSBuiltinEntry entries[] = {
        DS_BUILTIN(ds_stack_create, 0), DS_BUILTIN(ds_stack_destroy, 1), DS_BUILTIN(ds_stack_clear, 1),
        DS_BUILTIN(ds_stack_copy, 2),   DS_BUILTIN(ds_stack_size, 1),    DS_BUILTIN(ds_stack_empty, 1),
        DS_BUILTIN(ds_stack_push, 2),   DS_BUILTIN(ds_stack_pop, 1),     DS_BUILTIN(ds_stack_top, 1),
        DS_BUILTIN(ds_stack_write, 1),  DS_BUILTIN(ds_stack_read, 2),
    };
    DS_AddBuiltins(entries);
}

void DS_RegisterQueueBuiltins() {
    const DSBuiltinEntry entries[] = {
        DS_BUILTIN(ds_queue_create, 0),  DS_BUILTIN(ds_queue_destroy, 1), DS_BUILTIN(ds_queue_clear, 1),
        DS_BUILTIN(ds_queue_copy, 2),    DS_BUILTIN(ds_queue_size, 1),    DS_BUILTIN(ds_queue_empty, 1),
        DS_BUILTIN(ds_queue_enqueue, 2), DS_BUILTIN(ds_queue_dequeue, 1), DS_BUILTIN(ds_queue_head, 1),
        DS_BUILTIN(ds_queue_tail, 1),    DS_BUILTIN(ds_queue_write, 1),   DS_BUILTIN(ds_queue_read, 2),
    };
    DS_AddBuiltins(entries);
}

// ds_priority_add and ds_priority_change_priority have count 3 because they read args[2]; a
// smaller number would not cover that access.
void DS_RegisterPriorityBuiltins() {
    const DSBuiltinEntry entries[] = {
        DS_BUILTIN(ds_priority_create, 0),
        DS_BUILTIN(ds_priority_destroy, 1),
        DS_BUILTIN(ds_priority_clear, 1),
        DS_BUILTIN(ds_priority_copy, 2),
        DS_BUILTIN(ds_priority_size, 1),
        DS_BUILTIN(ds_priority_empty, 1),
        DS_BUILTIN(ds_priority_add, 3),
        DS_BUILTIN(ds_priority_change_priority, 3),
        DS_BUILTIN(ds_priority_find_priority, 2),
        DS_BUILTIN(ds_priority_delete_value, 2),
        DS_BUILTIN(ds_priority_delete_min, 1),
        DS_BUILTIN(ds_priority_find_min, 1),
        DS_BUILTIN(ds_priority_delete_max, 1),
        DS_BUILTIN(ds_priority_find_max, 1),
        DS_BUILTIN(ds_priority_write, 1),
        DS_BUILTIN(ds_priority_read, 2),
    };
    DS_AddBuiltins(entries);
}

// Lets native code dequeue through the script built-in. A negative index returns before the
// checked lookup and leaves out untouched. The instance pointers may be null because
// ds_queue_dequeue ignores them.
void DS_QueueDequeue(int32_t queue_index, ScriptValue* out) {
    if (queue_index < 0) return;
    ScriptValue argument{};
    // Only the number is set, so the kind of a value-initialised ScriptValue must be one that
    // Arg_Round reads as a real. An int32_t fits a double exactly, so index 5 arrives as 5.
    argument.real = queue_index;
    ds_queue_dequeue(out, nullptr, nullptr, 1, &argument);
}

// Gives 0 for a negative index, and also when the lookup gives null, since result then keeps its
// zeroed start.
int32_t DS_QueueSize(int32_t queue_index) {
    if (queue_index < 0) return 0;
    ScriptValue argument{}, result{};
    argument.real = queue_index;
    ds_queue_size(&result, nullptr, nullptr, 1, &argument);
    return Arg_Round(&result, 0);
}

// The local result only fills the parameter: ds_queue_clear does not write it and nothing reads it
// afterwards.
void DS_QueueClear(int32_t queue_index) {
    if (queue_index < 0) return;
    ScriptValue argument{}, result{};
    argument.real = queue_index;
    ds_queue_clear(&result, nullptr, nullptr, 1, &argument);
}
