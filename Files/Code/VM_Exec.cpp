// The bytecode interpreter: a stack machine over the words of VM_Instruction.h.
// The stack is a heap block that grows; items keep this runner's own sizes
// (a string item is a native text pointer, a variable item a whole
// ScriptValue), so nothing is ever held in 32 bits that is an address.
//
// The file's map, in its order (each part opens with a "// ----" line):
//   The stack            items and their tags, stack blocks, call records,
//                        the Machine and its stack of call records
//   The general words    operands, Binary, Compare (CompareReals is the one
//                        rule of every comparison), Convert, Unary
//   Variables            reading, writing, pushing and popping
//   Calls                scripts run inside the run, functions, returns
//   Jumps                branches, with-environments, break and breakpoints
//   Fast words on reals  the words that take reals straight off the stack
//   Combined steps       one combined step of VM_Fused.h at a time (RunFused)
//   One word fast        FastStep, and the calls the fast loop enters itself
//   Routines chosen      the handler of each combined step (ChooseHandlers)
//   Operand places       the step templates over constants, locals, arguments
//   Loops run whole      RunLoop's rounds of a counter step and its body
//   The fast loop        RunFast, its routines by address
//   The general loop     Dispatch: one word by its general instruction
//   Releasing the stack  what the items left on the stack own
//   The entry point      VM_Execute
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Compiler.h"
#include "Files/Code/Code_Interpreter.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Code/Code_Stack.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_Frame.h"
#include "Files/Code/VM_Fused.h"
#include "Files/Code/VM_Instruction.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Script/Script_Class.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_Class.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

uint32_t VM_BranchCount = 0;
bool VM_TraceCalls = false;
int32_t VM_DepthLimit = 1024;

// The fast loop's small helpers must be inlined into it for its operands to
// stay in registers.
#if defined(__GNUC__)
#define VM_HOT inline __attribute__((always_inline))
#else
#define VM_HOT inline
#endif
// The fast loop jumps to its routines by their addresses where the compiler
// takes the address of a label, and by a switch otherwise.
#if defined(__GNUC__)
#define VM_COMPUTED_GOTO 1
#else
#define VM_COMPUTED_GOTO 0
#endif
// A lambda the fast loop's helpers run that must be inlined the same way.
#if defined(__GNUC__)
#define VM_LAMBDA_HOT __attribute__((always_inline))
#else
#define VM_LAMBDA_HOT
#endif
// Routines the fast loop calls that must stay out of it, so that the
// registers of its steps are not given up to them.
#if defined(__GNUC__)
#define VM_APART __attribute__((noinline))
#else
#define VM_APART
#endif

void Code_ReportStackOverflow(const char* name) {
    std::string message = std::string("Stack overflow...\n") + (name ? name : "");
    Error_ShowReport(message.c_str(), false);
}

namespace {

// Bytecode runs in progress (the tree interpreter counts its own).
int32_t vm_run_depth = 0;

// ---- The stack: its items and blocks, call records and the machine --------

// The longest text `count * text` makes, as the compiler's folding.
constexpr size_t LONGEST_REPEATED_TEXT = 0x7FFFFFFEu;

// Bytes of a stack item of each type in this runner.
constexpr int32_t ItemSize(uint32_t type) {
    switch (type) {
        case VM_TYPE_DOUBLE:
        case VM_TYPE_LONG:
        case VM_TYPE_STRING: return 8;
        case VM_TYPE_FLOAT:
        case VM_TYPE_INT:
        case VM_TYPE_BOOL: return 4;
        case VM_TYPE_VARIABLE: return static_cast<int32_t>(sizeof(ScriptValue));
        default: return 0;
    }
}

struct WithState {
    CObjectInstance* savedSelf;
    CObjectInstance* savedOther;
    std::vector<CObjectInstance*> visit;  // still to visit, next at the back
};

// What a stack item owns, kept per 4-byte slot at the item's first slot, so
// the items left behind by exit or an error can be released: the live items
// lie packed from the bottom and each one's tag was written when it was
// pushed.
enum ItemTag : uint8_t { TAG_PLAIN4 = 0, TAG_PLAIN8 = 1, TAG_TEXT = 2, TAG_VALUE = 3 };

// A value item is moved field by field: stores and loads of the same widths
// let the processor hand a value just pushed straight to the next pop.
inline void StoreValue(uint8_t* at, const ScriptValue& value) {
    std::memcpy(at + offsetof(ScriptValue, kind), &value.kind, sizeof value.kind);
    std::memcpy(at + offsetof(ScriptValue, pointer), &value.pointer, sizeof value.pointer);
    std::memcpy(at + offsetof(ScriptValue, real), &value.real, sizeof value.real);
}
inline void LoadValue(const uint8_t* at, ScriptValue* value) {
    std::memcpy(&value->kind, at + offsetof(ScriptValue, kind), sizeof value->kind);
    std::memcpy(&value->pointer, at + offsetof(ScriptValue, pointer), sizeof value->pointer);
    std::memcpy(&value->real, at + offsetof(ScriptValue, real), sizeof value->real);
}

// Stack blocks (and their tag blocks) are kept for the next run, so that
// script calls, which nest runs, allocate nothing once warm.
struct StackBlock {
    uint8_t* bytes;
    uint8_t* tags;
    size_t capacity;
};
struct SpareBlocks : std::vector<StackBlock> {
    ~SpareBlocks() {
        for (StackBlock& block : *this) {
            std::free(block.bytes);
            std::free(block.tags);
        }
    }
} spare_blocks;

// The serials of the local caches (Machine::localCache), unique in the
// process: a record takes a new one whenever it gives back locals, so no
// entry a cache kept for one of its calls matches a later one, in any run.
uint64_t local_serials = 0;

// What the machine runs of a block: kept per script from its first call on
// (ScriptTarget), so that a call switches to it, and back, by one pointer.
struct RunCode {
    VMBuffer* buffer = nullptr;
    const uint32_t* words = nullptr;
    const uint8_t* starts = nullptr;   // the block's instruction map
    const VMFusedOp* fused = nullptr;  // the block's combined steps, one per word; null for none
    uint32_t size = 0;                 // in bytes, a whole number of words
    int32_t slots = 0;                 // register slots its combined steps number
    const char* name = "";
    VMLineTable lines{};  // its line table (count 0 for none)
    const char* source = nullptr;
    uint64_t id = 0;  // a number of its own each time it is filled in (0: the run's own code)
};

// A running code, the run's own or a script call's, in one place: what it
// runs, its frame (whose self, other and locals are the running code's
// own), register slots, locals, floor on the stack and script arguments.
// A call makes the callee's record the running one, and its end makes the
// caller's record the running one again, so the caller's state is never
// copied away and back. Records stay where they are (CallRecordStack), as
// the callee's frame names its caller's as its parent.
//
// What others may read of a call (its frame, for the error report and the
// debugger, and the script arguments' globals) is written when they may
// look, not at every call: a call the fast loop enters is quiet, only what
// the loop itself needs written, until something outside the fast steps
// runs (a general word, the message pump, an error, the loop's end), which
// publishes every quiet call first (Publish). The published calls are the
// run's own and those below the innermost one (Machine::published); a
// quiet call never runs anything that could set its arguments or push a
// with statement, so what is written for it then is what its call would
// have written.
struct CallRecord {
    CallRecord* caller = nullptr;  // the record of the code that called this one (null: the run's own)
    CallRecord* above = nullptr;   // the next record of the stack of records (CallRecordStack), null for none yet
    const RunCode* code = nullptr;
    const VMFusedOp* resume = nullptr;  // the caller's step after the call; null: on from its position
    size_t floor = 0;  // where its items begin on the stack, which no pop goes below
    size_t withBase = 0;  // the run's with statements when it began
    // Its local cache serial (local_serials): each running code has one of
    // its own, and the caller's is in force again when a call ends.
    uint64_t serial = ++local_serials;
    // What ScriptArguments, ScriptArguments_Count and ScriptArguments_Set
    // are while it runs (its own block for a call, all of it the real 0
    // while the record is not in use; the set flag kept here while a call it
    // made runs). The block of a record not in use is its own.
    ScriptValue* argumentBlock = arguments;
    int32_t argumentCount = 0;  // for a call, the arguments it was given
    bool argumentsSet = false;
    bool oneReal = false;  // the call was given one argument, a real of no flags, written as such
    uint64_t frameFor = 0;  // the RunCode::id the frame's name, block, lines and source were written for
    VMFrame frame{};
    VMLineTable lines{};
    // Its register slots (VM_Fused.h): the entry of each numbered local once
    // found, null until then.
    VariableEntry* registers[VM_REGISTER_SLOTS] = {};
    ScriptValue arguments[SCRIPT_ARGUMENT_COUNT] = {};
    CVariableList locals;
    CallRecord() { frame.locals = &locals; }
    CallRecord(const CallRecord&) = delete;
    CallRecord& operator=(const CallRecord&) = delete;
};

// The arguments a run without a self reads by the fast paths: values that
// are neither reals nor texts (an array kind without an array), so that
// every fast path declines and the general word reports what is wrong.
constexpr ScriptValue NO_ARGUMENT = {VALUE_ARRAY, {nullptr}, 0};
constexpr ScriptValue NO_ARGUMENTS_BLOCK[SCRIPT_ARGUMENT_COUNT] = {
    NO_ARGUMENT, NO_ARGUMENT, NO_ARGUMENT, NO_ARGUMENT, NO_ARGUMENT, NO_ARGUMENT, NO_ARGUMENT, NO_ARGUMENT,
    NO_ARGUMENT, NO_ARGUMENT, NO_ARGUMENT, NO_ARGUMENT, NO_ARGUMENT, NO_ARGUMENT, NO_ARGUMENT, NO_ARGUMENT};
const ScriptValue* const NO_ARGUMENTS = NO_ARGUMENTS_BLOCK;

struct Machine {
    // The running code's record (VM_Execute gives the run's own).
    CallRecord* cur = nullptr;
    // The innermost published record (VM_CurrentFrame is its frame and the
    // script arguments' globals are its own); the records above it, up to
    // `cur`, are quiet calls.
    CallRecord* published = nullptr;
    // The depth below which the fast loop enters script calls itself:
    // VM_DepthLimit, or 0 where it enters none (directCalls).
    int32_t callLimit = 0;
    uint32_t pc = 0;
    uint32_t at = 0;  // offset of the running instruction
    // The stack grows upward from base; top is the byte offset of its end.
    uint8_t* base = nullptr;
    uint8_t* tags = nullptr;  // one per 4-byte slot
    size_t capacity = 0;
    size_t top = 0;
    std::vector<WithState> withs;
    size_t withCount = 0;  // withs.size(), kept where a call finds it at once
    // Script calls the fast loop may enter itself: none while they are
    // traced or the tree interpreter runs code, nor in a run without a self
    // (a quiet call keeps its arguments at hand, which such a run has none
    // of).
    bool directCalls = false;
    // The running code's script arguments as the fast paths read them
    // (kept by the calls); without a self, as an argument is read for an
    // instance, NO_ARGUMENTS, which no fast path takes. A run has a self
    // throughout or never (a with visits live instances, a call keeps its
    // caller's self).
    const ScriptValue* arguments = NO_ARGUMENTS;
    void FindArguments() { arguments = cur->frame.self ? ScriptArguments : NO_ARGUMENTS; }
    // The running call's arguments in force, as the call's record has them.
    void ArgumentsOf(const CallRecord* record) {
        if (arguments != NO_ARGUMENTS) arguments = record->argumentBlock;
    }
    void PushWith(WithState&& state) {
        withs.push_back(std::move(state));
        withCount++;
    }
    void PopWith() {
        withs.pop_back();
        withCount--;
    }
    // Entries of locals already found, by the low bits of their ids; an
    // entry stays where it is until its list is cleared. A slot counts only
    // for the running code whose serial it has.
    struct LocalSlot {
        int32_t id;
        uint64_t serial;
        VariableEntry* entry;
    };
    LocalSlot localCache[16] = {};
    bool stopped = false;
    bool returned = false;  // ret ran, or the code ran to its end
    bool exited = false;

    void Acquire() {
        if (!spare_blocks.empty()) {
            StackBlock block = spare_blocks.back();
            spare_blocks.pop_back();
            base = block.bytes;
            tags = block.tags;
            capacity = block.capacity;
            return;
        }
        Grow(0);
    }
    void Give() {
        if (base) spare_blocks.push_back(StackBlock{base, tags, capacity});
        base = nullptr;
        tags = nullptr;
        capacity = 0;
    }
    void Grow(size_t bytes) {
        size_t grown = capacity ? capacity : 16384;
        while (top + bytes + 1024 > grown) grown += 16384;
        base = static_cast<uint8_t*>(std::realloc(base, grown));
        tags = static_cast<uint8_t*>(std::realloc(tags, grown / 4));
        capacity = grown;
    }
    void Reserve(size_t bytes) {
        if (top + bytes + 1024 > capacity) Grow(bytes);
    }
    template <typename T> void Push(const T& value) {
        Reserve(sizeof(T));
        if constexpr (std::is_same_v<T, ScriptValue>) {
            StoreValue(base + top, value);
            tags[top / 4] = TAG_VALUE;
        } else {
            std::memcpy(base + top, &value, sizeof(T));
            if constexpr (std::is_same_v<T, char*>) {
                tags[top / 4] = TAG_TEXT;
            } else {
                tags[top / 4] = sizeof(T) == 8 ? TAG_PLAIN8 : TAG_PLAIN4;
            }
        }
        top += sizeof(T);
    }
    template <typename T> T Pop() {
        T value{};
        if (top < cur->floor + sizeof(T)) {
            Fail("VM :: Execution Error - Stack underflow");
            return value;
        }
        top -= sizeof(T);
        if constexpr (std::is_same_v<T, ScriptValue>) {
            LoadValue(base + top, &value);
        } else {
            std::memcpy(&value, base + top, sizeof(T));
        }
        return value;
    }
    void Fail(const char* format, ...);
};

// The frame of the call on `record` from `caller`, at `depth`, as the error
// report and the debugger read it (the caller writes its own position).
VM_HOT void WriteFrame(CallRecord* record, CallRecord* caller, int32_t depth, CObjectInstance* self,
                       CObjectInstance* other) {
    const RunCode& run = *record->code;
    VMFrame& frame = record->frame;
    if (record->frameFor != run.id) [[unlikely]] {
        record->frameFor = run.id;
        record->lines = run.lines;
        frame.codeName = run.name;
        frame.code = run.buffer;
        frame.lines = run.lines.count ? &record->lines : nullptr;
        frame.source = run.source;
    }
    frame.depth = depth;
    frame.parent = &caller->frame;
    frame.self = self;
    frame.other = other;
}

// Writes what the quiet calls would have written when they were entered,
// the running one's position `position`: each one's frame, its caller's
// position (where its call returns to) and saved set flag, its with base,
// and the running call's script arguments into the globals. A quiet call
// sees its caller's self and other, which are the published record's: no
// with statement begins in a quiet call.
[[gnu::noinline]] void PublishQuietCalls(Machine& m, uint32_t position) {
    CallRecord* published = m.published;
    CallRecord* running = m.cur;
    CObjectInstance* self = published->frame.self;
    CObjectInstance* other = published->frame.other;
    running->frame.codePosition = static_cast<int32_t>(position);
    int32_t depth = vm_run_depth;
    for (CallRecord* record = running; record != published; record = record->caller) {
        CallRecord* caller = record->caller;
        WriteFrame(record, caller, --depth, self, other);
        record->withBase = m.withCount;
        caller->frame.codePosition = static_cast<int32_t>(record->resume->at);
        caller->argumentsSet = caller == published && ScriptArguments_Set;
    }
    ScriptArguments = running->argumentBlock;
    ScriptArguments_Count = running->argumentCount;
    ScriptArguments_Set = false;
    VM_CurrentFrame = &running->frame;
    m.published = running;
}
VM_HOT void Publish(Machine& m, uint32_t position) {
    if (m.cur != m.published) [[unlikely]] PublishQuietCalls(m, position);
}

// The message pump, which may run the debugger: the quiet calls are
// published first.
void PumpMessages(Machine& m, uint32_t position) {
    Publish(m, position);
    OS_ProcessMessages();
}

// The running frame's position, which the error report and the debugger
// read, is brought up to date only where they may look: at calls, errors
// and breaks.
void SyncFrame(Machine& m) { m.cur->frame.codePosition = static_cast<int32_t>(m.at); }

void Machine::Fail(const char* format, ...) {
    Publish(*this, at);
    SyncFrame(*this);
    // Whole, however long: the message may carry a compile report.
    va_list list, measure;
    va_start(list, format);
    va_copy(measure, list);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string message(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    std::vsnprintf(message.data(), message.size() + 1, format, list);
    va_end(list);
    stopped = true;
    pc = cur->code->size;
    if (Error_Trap) {
        Code_ErrorFlag = true;
        if (!Code_ErrorText) Code_ErrorText = String_Duplicate(message.c_str());
        return;
    }
    Error_ShowReport(message.c_str(), true);
    std::exit(-1);
}

// The call records: a stack that only grows, whose records stay where they
// are. The records of the runs and calls under way are its first ones, a
// call's the one above its caller's and a run's own the one above the
// record running where the run began, so a call mostly finds the record
// that the last call at its depth used, its frame already written for the
// same code.
struct CallRecordStack {
    CallRecord* bottom = nullptr;
    ~CallRecordStack() {
        while (bottom) {
            CallRecord* next = bottom->above;
            delete bottom;
            bottom = next;
        }
    }
    // The record above `below` (null: the bottom one), made the first time.
    [[gnu::noinline]] CallRecord* Find(CallRecord* below) {
        CallRecord*& slot = below ? below->above : bottom;
        if (!slot) slot = new CallRecord();
        return slot;
    }
    VM_HOT CallRecord* Above(CallRecord* below) {
        CallRecord* record = below->above;
        return record ? record : Find(below);
    }
    // A record no longer in use.
    VM_HOT void Give(CallRecord* record) {
        if (record->locals.count) [[unlikely]] {
            // No entry the local cache found for this call matches the next.
            record->locals.Clear();
            record->serial = ++local_serials;
        }
    }
} call_records;

// The innermost machine running (its running record is the innermost in
// use: a run begins only where nothing but general words run), null for
// none.
Machine* running_machine = nullptr;

// ---- The general words: operands, operators, comparisons, conversions -----

// An operand as the operators see it.
enum NumKind { NUM_DOUBLE, NUM_INT, NUM_LONG, NUM_BOOL, NUM_STRING, NUM_FLOAT, NUM_BAD };
struct Operand {
    NumKind kind = NUM_BAD;
    double d = 0;
    int64_t i = 0;
    char* s = nullptr;
    bool wasVariable = false;
};

Operand PopOperand(Machine& m, uint32_t type, const char* handler) {
    Operand o;
    switch (type) {
        case VM_TYPE_DOUBLE: o.kind = NUM_DOUBLE; o.d = m.Pop<double>(); break;
        case VM_TYPE_FLOAT: o.kind = NUM_FLOAT; o.d = m.Pop<float>(); break;
        case VM_TYPE_INT: o.kind = NUM_INT; o.i = m.Pop<int32_t>(); break;
        case VM_TYPE_LONG: o.kind = NUM_LONG; o.i = m.Pop<int64_t>(); break;
        case VM_TYPE_BOOL: o.kind = NUM_BOOL; o.i = (m.Pop<uint32_t>() & 0xFF) != 0; break;
        case VM_TYPE_STRING: o.kind = NUM_STRING; o.s = m.Pop<char*>(); break;
        case VM_TYPE_VARIABLE: {
            ScriptValue v = m.Pop<ScriptValue>();
            o.wasVariable = true;
            if (Value_IsReal(&v)) {
                o.kind = NUM_DOUBLE;
                o.d = v.real;
            } else if (Value_IsString(&v)) {
                o.kind = NUM_STRING;
                o.s = v.text;
            } else {
                Value_Free(&v);
                m.Fail(Value_IsArray(&v) ? "%s :: illegal array use" : "%s :: Malformed variable", handler);
            }
            break;
        }
        default: break;
    }
    return o;
}

void FreeOperand(Operand& o) {
    if (o.kind == NUM_STRING) Memory_Free(o.s);
    o.s = nullptr;
}

int64_t AsInteger(const Operand& o) { return o.kind == NUM_DOUBLE ? static_cast<int64_t>(o.d) : o.i; }
double AsDouble(const Operand& o) { return o.kind == NUM_DOUBLE ? o.d : static_cast<double>(o.i); }
bool IsNumber(const Operand& o) { return o.kind == NUM_DOUBLE || o.kind == NUM_INT || o.kind == NUM_LONG; }

void PushReal(Machine& m, double d, bool as_variable) {
    if (as_variable) {
        ScriptValue v{};
        v.real = d;
        m.Push(v);
    } else {
        m.Push(d);
    }
}
void PushText(Machine& m, char* text, bool as_variable) {
    if (as_variable) {
        ScriptValue v{};
        v.kind = VALUE_STRING;
        v.text = text;
        m.Push(v);
    } else {
        m.Push(text);
    }
}
// Pushes an integer result by the pair's type: double when a double was
// involved, int for two ints, long otherwise.
void PushNumber(Machine& m, const Operand& a, const Operand& b, double d, int64_t i) {
    bool variable = a.wasVariable || b.wasVariable;
    if (a.kind == NUM_DOUBLE || b.kind == NUM_DOUBLE || variable) {
        PushReal(m, (a.kind == NUM_DOUBLE || b.kind == NUM_DOUBLE) ? d : static_cast<double>(i), variable);
    } else if (a.kind == NUM_INT && b.kind == NUM_INT) {
        m.Push(static_cast<int32_t>(i));
    } else {
        m.Push(i);
    }
}

const char* HandlerName(uint32_t opcode) {
    switch (opcode) {
        case VM_OP_MUL: return "DoMul";
        case VM_OP_DIV: return "DoDiv";
        case VM_OP_REM: return "DoRem";
        case VM_OP_MOD: return "DoMod";
        case VM_OP_ADD: return "DoAdd";
        case VM_OP_SUB: return "DoSub";
        case VM_OP_AND: return "DoAnd";
        case VM_OP_OR: return "DoOr";
        case VM_OP_XOR: return "DoXor";
        case VM_OP_SHL: return "DoShl";
        case VM_OP_SHR: return "DoShr";
        default: return "DoSet";
    }
}

void Binary(Machine& m, uint32_t opcode, uint32_t type_byte) {
    const char* handler = HandlerName(opcode);
    Operand b = PopOperand(m, type_byte & 15, opcode == VM_OP_MUL ? "DoMul" : handler);
    if (m.stopped) return;
    Operand a = PopOperand(m, type_byte >> 4, handler);
    if (m.stopped) {
        FreeOperand(b);
        return;
    }
    bool variable = a.wasVariable || b.wasVariable;
    bool numbers = IsNumber(a) && IsNumber(b);
    bool has_double = a.kind == NUM_DOUBLE || b.kind == NUM_DOUBLE;
    auto string_error = [&]() {
        if (a.kind == NUM_STRING || b.kind == NUM_STRING) {
            m.Fail("%s :: Execution Engine - Cannot operate on string type", handler);
        } else {
            m.Fail(opcode == VM_OP_SUB ? "DoSub:: Execution Error" : "%s :: Execution Error", handler);
        }
        FreeOperand(a);
        FreeOperand(b);
    };
    switch (opcode) {
        case VM_OP_ADD:
            if (a.kind == NUM_STRING && b.kind == NUM_STRING) {
                PushText(m, String_Concat(a.s ? a.s : "", b.s ? b.s : ""), variable);
                FreeOperand(a);
                FreeOperand(b);
                return;
            }
            if (!numbers) {
                m.Fail("DoAdd :: Execution Error");
                FreeOperand(a);
                FreeOperand(b);
                return;
            }
            PushNumber(m, a, b, AsDouble(a) + AsDouble(b),
                       static_cast<int64_t>(static_cast<uint64_t>(a.i) + static_cast<uint64_t>(b.i)));
            return;
        case VM_OP_SUB:
            if (!numbers) return string_error();
            PushNumber(m, a, b, AsDouble(a) - AsDouble(b),
                       static_cast<int64_t>(static_cast<uint64_t>(a.i) - static_cast<uint64_t>(b.i)));
            return;
        case VM_OP_MUL:
            if ((a.kind == NUM_DOUBLE || a.kind == NUM_INT) && b.kind == NUM_STRING) {
                int64_t n = AsInteger(a);
                const char* piece = b.s ? b.s : "";
                size_t length = std::strlen(piece);
                size_t count = n > 0 && length > 0 ? static_cast<size_t>(n) : 0;
                // No longer than the compiler's folding makes one: a count
                // beyond it would run out of memory or wrap the size.
                if (count > LONGEST_REPEATED_TEXT / (length ? length : 1)) {
                    m.Fail("DoMul :: String repetition is too long.");
                    FreeOperand(a);
                    FreeOperand(b);
                    return;
                }
                char* text = static_cast<char*>(MEMORY_ALLOC_RAW(length * count + 1));
                for (size_t k = 0; k < count; k++) std::memcpy(text + k * length, piece, length);
                text[length * count] = '\0';
                FreeOperand(b);
                PushText(m, text, variable);
                return;
            }
            if (!numbers) {
                m.Fail("DoMul :: Execution Error");
                FreeOperand(a);
                FreeOperand(b);
                return;
            }
            PushNumber(m, a, b, AsDouble(a) * AsDouble(b),
                       static_cast<int64_t>(static_cast<uint64_t>(a.i) * static_cast<uint64_t>(b.i)));
            return;
        case VM_OP_DIV:
        case VM_OP_MOD: {
            if (!numbers) return string_error();
            bool zero = b.kind == NUM_DOUBLE ? std::fabs(b.d) < 1e-10 : b.i == 0;
            if (zero) {
                m.Fail("%s :: Divide by zero", handler);
                return;
            }
            if (opcode == VM_OP_DIV) {
                if (has_double || variable) {
                    PushReal(m, AsDouble(a) / AsDouble(b), variable);
                    return;
                }
                int64_t q = (b.i == -1) ? static_cast<int64_t>(0 - static_cast<uint64_t>(a.i)) : a.i / b.i;
                PushNumber(m, a, b, 0, q);
                return;
            }
            int64_t r = (b.i == -1) ? 0 : (b.i ? a.i % b.i : 0);
            PushNumber(m, a, b, std::fmod(AsDouble(a), AsDouble(b)), r);
            return;
        }
        case VM_OP_REM: {
            if (!numbers) return string_error();
            int64_t right = AsInteger(b), left = AsInteger(a);
            if (right == 0) {
                m.Fail("DoRem :: Divide by zero");
                return;
            }
            int64_t q = right == -1 ? static_cast<int64_t>(0 - static_cast<uint64_t>(left)) : left / right;
            PushNumber(m, a, b, static_cast<double>(q), q);
            return;
        }
        case VM_OP_AND:
        case VM_OP_OR:
        case VM_OP_XOR: {
            if (a.kind == NUM_BOOL && b.kind == NUM_BOOL) {
                bool r = opcode == VM_OP_AND ? (a.i && b.i) : opcode == VM_OP_OR ? (a.i || b.i) : (a.i != b.i);
                m.Push(static_cast<uint32_t>(r));
                return;
            }
            if (!numbers) return string_error();
            int64_t x = AsInteger(a), y = AsInteger(b);
            int64_t r = opcode == VM_OP_AND ? (x & y) : opcode == VM_OP_OR ? (x | y) : (x ^ y);
            PushNumber(m, a, b, static_cast<double>(r), r);
            return;
        }
        case VM_OP_SHL:
        case VM_OP_SHR: {
            if (!numbers) return string_error();
            bool left_shift = opcode == VM_OP_SHL;
            if (a.kind == NUM_INT && b.kind != NUM_LONG) {
                uint32_t count = static_cast<uint32_t>(AsInteger(b)) & 31;
                int32_t x = static_cast<int32_t>(a.i);
                int32_t r = left_shift ? static_cast<int32_t>(static_cast<uint32_t>(x) << count) : (x >> count);
                if (b.kind == NUM_DOUBLE || variable) {
                    PushReal(m, r, variable);
                } else {
                    m.Push(r);
                }
                return;
            }
            uint32_t count = static_cast<uint32_t>(AsInteger(b)) & 0xFF;
            int64_t x = AsInteger(a);
            int64_t r;
            if (count >= 64) {
                r = left_shift ? 0 : (x < 0 ? -1 : 0);
            } else {
                r = left_shift ? static_cast<int64_t>(static_cast<uint64_t>(x) << count) : (x >> count);
            }
            bool as_double = a.kind == NUM_DOUBLE || (a.kind == NUM_LONG && b.kind == NUM_DOUBLE);
            if (as_double || variable) {
                PushReal(m, static_cast<double>(r), variable);
            } else {
                m.Push(r);
            }
            return;
        }
        default: break;
    }
}

// The comparisons slt ... sgt of a difference d within eps: the one rule
// of every compare word, whichever way it runs.
VM_HOT bool CompareReals(uint32_t opcode, double d, double eps) {
    switch (opcode) {
        case VM_OP_SLT: return d < -eps;
        case VM_OP_SLE: return d <= eps;
        case VM_OP_SEQ: return d > -eps && d < eps;
        case VM_OP_SNE: return d < -eps || d > eps;
        case VM_OP_SGE: return d >= -eps;
        default: return d > eps;
    }
}

void Compare(Machine& m, uint32_t opcode, uint32_t type_byte) {
    Operand b = PopOperand(m, type_byte & 15, "DoSet");
    if (m.stopped) return;
    Operand a = PopOperand(m, type_byte >> 4, "DoSet");
    if (m.stopped) {
        FreeOperand(b);
        return;
    }
    double d;
    if (a.kind == NUM_STRING && b.kind == NUM_STRING) {
        int c = std::strcmp(a.s ? a.s : "", b.s ? b.s : "");
        if (a.s == b.s) b.s = nullptr;
        FreeOperand(a);
        FreeOperand(b);
        // A whole difference within 0.5 is the exact comparison of c with 0.
        m.Push(static_cast<uint32_t>(CompareReals(opcode, c, 0.5)));
        return;
    }
    bool accepted = (IsNumber(a) || a.kind == NUM_BOOL) && (IsNumber(b) || b.kind == NUM_BOOL) &&
                    !(a.kind == NUM_LONG && b.kind == NUM_LONG) && !(a.kind == NUM_LONG && b.kind == NUM_BOOL) &&
                    !(a.kind == NUM_BOOL && b.kind == NUM_LONG);
    if (!accepted) {
        FreeOperand(a);
        FreeOperand(b);
        m.Fail("DoSet :: Invalid comparison type");
        m.Push(0u);
        return;
    }
    if (a.kind == NUM_DOUBLE || b.kind == NUM_DOUBLE) {
        d = AsDouble(a) - AsDouble(b);
        if (a.kind == NUM_BOOL || b.kind == NUM_BOOL) d = std::trunc(d);
    } else if (a.kind == NUM_LONG || b.kind == NUM_LONG) {
        d = static_cast<double>(static_cast<int64_t>(static_cast<uint64_t>(a.i) - static_cast<uint64_t>(b.i)));
    } else {
        d = static_cast<int32_t>(static_cast<uint32_t>(a.i) - static_cast<uint32_t>(b.i));
    }
    double eps = Value_Epsilon;
    m.Push(static_cast<uint32_t>(CompareReals(opcode, d, eps)));
}

char* Printed(const char* format, ...) {
    char text[64];
    va_list list;
    va_start(list, format);
    std::vsnprintf(text, sizeof text, format, list);
    va_end(list);
    return String_Duplicate(text);
}

void Convert(Machine& m, uint32_t type_byte) {
    uint32_t from = type_byte & 15, to = type_byte >> 4;
    if (from == to) {
        m.Fail("DoConv :: Execution Error");
        return;
    }
    Operand o = PopOperand(m, from, "DoConv");
    if (m.stopped) return;
    if (from == VM_TYPE_VARIABLE && o.kind == NUM_DOUBLE) from = VM_TYPE_DOUBLE;
    if (from == VM_TYPE_VARIABLE && o.kind == NUM_STRING) from = VM_TYPE_STRING;
    if (to == VM_TYPE_VARIABLE) {
        if (o.kind == NUM_STRING) {
            PushText(m, o.s, true);
        } else {
            double d = o.kind == NUM_DOUBLE || o.kind == NUM_FLOAT ? o.d : static_cast<double>(o.i);
            PushReal(m, d, true);
        }
        return;
    }
    if (o.kind == NUM_STRING) {
        const char* text = o.s ? o.s : "";
        switch (to) {
            case VM_TYPE_DOUBLE: m.Push(std::strtod(text, nullptr)); break;
            case VM_TYPE_FLOAT: m.Push(static_cast<float>(std::strtod(text, nullptr))); break;
            case VM_TYPE_INT: m.Push(static_cast<int32_t>(std::strtol(text, nullptr, 10))); break;
            case VM_TYPE_LONG: m.Push(static_cast<int64_t>(static_cast<int32_t>(std::strtol(text, nullptr, 10)))); break;
            case VM_TYPE_BOOL: m.Push(static_cast<uint32_t>(std::strcmp(text, "true") == 0)); break;
            default:
                FreeOperand(o);
                m.Fail("DoConv :: Execution Error");
                return;
        }
        FreeOperand(o);
        return;
    }
    bool real = o.kind == NUM_DOUBLE || o.kind == NUM_FLOAT;
    double d = real ? o.d : static_cast<double>(o.i);
    switch (to) {
        case VM_TYPE_DOUBLE: m.Push(d); return;
        case VM_TYPE_FLOAT: m.Push(static_cast<float>(d)); return;
        case VM_TYPE_INT:
            m.Push(real ? (std::isfinite(d) && std::fabs(d) < 2147483648.0 ? static_cast<int32_t>(d) : INT32_MIN)
                        : static_cast<int32_t>(o.i));
            return;
        case VM_TYPE_LONG:
            m.Push(real ? (std::isfinite(d) && std::fabs(d) < 9.2e18 ? static_cast<int64_t>(d) : INT64_MIN) : o.i);
            return;
        case VM_TYPE_BOOL: m.Push(static_cast<uint32_t>(real ? d > 0.5 : o.i != 0)); return;
        case VM_TYPE_STRING:
            if (o.kind == NUM_BOOL) m.Push(String_Duplicate(o.i ? "true" : "false"));
            else if (real) m.Push(Printed("%g", d));
            else if (o.kind == NUM_INT) m.Push(Printed("%d", static_cast<int32_t>(o.i)));
            else m.Push(Printed("%lld", static_cast<long long>(o.i)));
            return;
        default: m.Fail("DoConv :: Execution Error"); return;
    }
}

void Unary(Machine& m, uint32_t opcode, uint32_t type) {
    const char* handler = opcode == VM_OP_NEG ? "DoNeg" : "DoNot";
    bool neg = opcode == VM_OP_NEG;
    switch (type) {
        case VM_TYPE_DOUBLE: {
            double d = m.Pop<double>();
            m.Push(neg ? -0.0 - d : static_cast<double>(~static_cast<int64_t>(d)));
            return;
        }
        case VM_TYPE_FLOAT: {
            float f = m.Pop<float>();
            m.Push(neg ? -0.0f - f : static_cast<float>(~static_cast<int32_t>(f)));
            return;
        }
        case VM_TYPE_INT: {
            uint32_t i = m.Pop<uint32_t>();
            m.Push(neg ? 0u - i : ~i);
            return;
        }
        case VM_TYPE_LONG: {
            uint64_t i = m.Pop<uint64_t>();
            m.Push(neg ? 0ull - i : ~i);
            return;
        }
        case VM_TYPE_BOOL: {
            uint32_t i = m.Pop<uint32_t>();
            m.Push(neg ? 0u - i : static_cast<uint32_t>((i & 0xFF) == 0));
            return;
        }
        case VM_TYPE_VARIABLE: {
            ScriptValue v = m.Pop<ScriptValue>();
            if (Value_IsReal(&v)) {
                v.real = neg ? -0.0 - v.real : static_cast<double>(~static_cast<int64_t>(v.real));
                m.Push(v);
                return;
            }
            bool string = Value_IsString(&v), array = Value_IsArray(&v);
            Value_Free(&v);
            if (string) m.Fail("%s :: Execution Engine - Cannot operate on string type", handler);
            else m.Fail(array ? "%s :: illegal array use" : "%s :: Malformed variable", handler);
            return;
        }
        case VM_TYPE_STRING:
            Memory_Free(m.Pop<char*>());
            m.Fail("%s :: Execution Engine - Cannot operate on string type", handler);
            return;
        default: return;
    }
}

// ---- Variables: reading, writing, pushing and popping them ----------------

bool ReadVariable(Machine& m, int32_t target, int32_t id, int32_t index, ScriptValue* out) {
    switch (target) {
        case TARGET_LOCAL: return m.cur->frame.locals->Get(id, index, out);
        case TARGET_SELF_ALT:
            if (Variable_IsGlobal(id)) return Variable_GetGlobal(id, index, out);
            return m.cur->frame.self && Variable_GetOnInstance(m.cur->frame.self, id, index, out);
        case TARGET_GLOBAL: return Variable_GetGlobal(id, index, out);
        case TARGET_NOONE: return true;
        case TARGET_OTHER: return m.cur->frame.other && Variable_GetOnInstance(m.cur->frame.other, id, index, out);
        case TARGET_SELF: return m.cur->frame.self && Variable_GetOnInstance(m.cur->frame.self, id, index, out);
        default: return Variable_GetByTarget(target, id, index, out);
    }
}

bool WriteVariable(Machine& m, int32_t target, int32_t id, int32_t index, const ScriptValue* value) {
    switch (target) {
        case TARGET_LOCAL: m.cur->frame.locals->Set(id, index, value); return true;
        case TARGET_SELF_ALT:
            if (Variable_IsGlobal(id)) {
                Variable_SetGlobal(id, index, value);
                return true;
            }
            return m.cur->frame.self && Variable_SetOnInstance(m.cur->frame.self, id, index, value);
        case TARGET_GLOBAL: Variable_SetGlobal(id, index, value); return true;
        case TARGET_NOONE: return true;
        case TARGET_OTHER: return m.cur->frame.other && Variable_SetOnInstance(m.cur->frame.other, id, index, value);
        case TARGET_SELF: return m.cur->frame.self && Variable_SetOnInstance(m.cur->frame.self, id, index, value);
        default: return Variable_SetByTarget(target, id, index, value);
    }
}

void VariableAddress(Machine& m, uint32_t word, uint32_t reference, int32_t* target, int32_t* index) {
    *index = -1;
    if (!(reference & VM_VARREF_NO_INDEX)) *index = m.Pop<int32_t>();
    if (reference & VM_VARREF_IMMEDIATE_TARGET) {
        *target = VM_WordImmediate(word);
    } else {
        *target = m.Pop<int32_t>();
    }
    if (reference & VM_VARREF_INSTANCE_TARGET) *target += VM_INSTANCE_TARGET_BASE;
}

void PushVariable(Machine& m, uint32_t word, uint32_t reference) {
    int32_t target, index;
    VariableAddress(m, word, reference, &target, &index);
    if (m.stopped) return;
    int32_t id = static_cast<int32_t>(reference & VM_VARREF_ID_MASK);
    ScriptValue value{};
    ArrayErrorInfo.flag = false;
    if (!ReadVariable(m, target, id, index, &value)) {
        Value_Free(&value);
        if (ArrayErrorInfo.flag) {
            m.Fail("Push :: Execution Error - Variable Index [%d,%d] out of range [%d,%d] - %d.%s(%d,%d)",
                   ArrayErrorInfo.i, ArrayErrorInfo.j, ArrayErrorInfo.rowCount, ArrayErrorInfo.rowLength, target,
                   Code_VariableName(id), id, index);
        } else {
            m.Fail("Push :: Execution Error - Variable Get %d.%s(%d, %d)", target, Code_VariableName(id), id, index);
        }
        return;
    }
    m.Push(value);
}

// Turns the top item of the type into a value the caller owns.
ScriptValue PopValue(Machine& m, uint32_t type, bool* ok) {
    ScriptValue value{};
    *ok = true;
    switch (type) {
        case VM_TYPE_DOUBLE: value.real = m.Pop<double>(); break;
        case VM_TYPE_INT: value.real = m.Pop<int32_t>(); break;
        case VM_TYPE_LONG: value.real = static_cast<double>(m.Pop<int64_t>()); break;
        case VM_TYPE_BOOL: value.real = (m.Pop<uint32_t>() & 0xFF) != 0; break;
        case VM_TYPE_STRING:
            value.kind = VALUE_STRING;
            value.text = m.Pop<char*>();
            break;
        case VM_TYPE_VARIABLE: value = m.Pop<ScriptValue>(); break;
        default: *ok = false; break;
    }
    return value;
}

void PopVariable(Machine& m, uint32_t word, uint32_t reference) {
    uint32_t form = VM_WordTypeByte(word) & 15, type = VM_WordTypeByte(word) >> 4;
    if (form != VM_TYPE_VARIABLE && form != VM_TYPE_INT) {
        m.Fail("Pop :: Execution Error - Instruction malformed");
        return;
    }
    int32_t target = 0, index = -1;
    ScriptValue value{};
    bool ok = true;
    if (form == VM_TYPE_VARIABLE) {
        // The value lies beneath the address.
        VariableAddress(m, word, reference, &target, &index);
        if (m.stopped) return;
        value = PopValue(m, type, &ok);
    } else {
        value = PopValue(m, type, &ok);
        VariableAddress(m, word, reference, &target, &index);
    }
    if (!ok) {
        m.Fail("Pop :: Execution Engine");
        return;
    }
    int32_t id = static_cast<int32_t>(reference & VM_VARREF_ID_MASK);
    ArrayErrorInfo.flag = false;
    bool stored = WriteVariable(m, target, id, index, &value);
    Value_Free(&value);
    if (!stored || ArrayErrorInfo.flag) {
        if (ArrayErrorInfo.flag) {
            m.Fail("Pop :: Execution Error - Variable index out of range %s", Code_VariableName(id));
        } else {
            m.Fail("Pop :: Execution Error - Variable set failed %s - read only variable?", Code_VariableName(id));
        }
    }
}

void PopDiscard(Machine& m, uint32_t type) {
    if (type == VM_TYPE_STRING) {
        Memory_Free(m.Pop<char*>());
    } else if (type == VM_TYPE_VARIABLE) {
        ScriptValue v = m.Pop<ScriptValue>();
        Value_Free(&v);
    } else {
        size_t size = static_cast<size_t>(ItemSize(type));
        m.top = m.top >= m.cur->floor + size ? m.top - size : m.cur->floor;
    }
}

void Duplicate(Machine& m, uint32_t type, uint32_t count) {
    uint32_t n = count + 1;
    if ((type == VM_TYPE_STRING || type == VM_TYPE_VARIABLE) && m.top - m.cur->floor < static_cast<size_t>(ItemSize(type))) {
        m.Fail("VM :: Execution Error - Stack underflow");
        return;
    }
    if (type == VM_TYPE_STRING) {
        char* text;
        std::memcpy(&text, m.base + m.top - 8, 8);
        for (uint32_t k = 0; k < n; k++) m.Push(String_Duplicate(text));
        return;
    }
    if (type == VM_TYPE_VARIABLE) {
        ScriptValue v;
        std::memcpy(&v, m.base + m.top - sizeof v, sizeof v);
        for (uint32_t k = 0; k < n; k++) {
            ScriptValue copy{};
            Value_Copy(&copy, &v);
            m.Push(copy);
        }
        return;
    }
    size_t item = static_cast<size_t>(ItemSize(type));
    size_t block = item * n;
    if (block == 0 || block > m.top - m.cur->floor) return;
    m.Reserve(block);
    std::memmove(m.base + m.top, m.base + m.top - block, block);
    for (size_t at = m.top; at < m.top + block; at += item) m.tags[at / 4] = item == 8 ? TAG_PLAIN8 : TAG_PLAIN4;
    m.top += block;
}

// ---- Calls of scripts and functions, and returns --------------------------

// The code of a script that can run as a call inside this run: bytecode
// ready to run, and no array among the arguments (an array knows the value
// that holds it, so it cannot simply move into the call's block; the
// arguments are checked where they lie); null otherwise.
CCode* InlineScriptCode(int32_t script, int32_t n, const ScriptValue* arguments) {
    if (!Code_UseVM) return nullptr;
    CScript* entry = Script_Get(script);
    CCode* code = entry ? entry->GetCode() : nullptr;
    if (!code || entry->compiledFunction || code->compiledFunction || code->pendingCompile || code->compileFailed ||
        code->kind != CODE_PROGRAM || !code->vmCode || !code->vmCode->words || code->vmCode->size < 4 ||
        (!code->vmCode->instructionMap && !VM_InstructionMap(code->vmCode))) {
        return nullptr;
    }
    for (int32_t k = 0; k < n; k++) {
        if (Value_IsArray(&arguments[k])) return nullptr;
    }
    return code;
}

void ChooseHandlers(VMFusedTable* table);
VM_HOT const VMFusedOp* FusedOps(VMBuffer* code, int32_t* slots);

// What a call of a script runs, kept per script from the first call on
// while the scripts' code stays as it was (Script_CodeGeneration), so a
// call finds the callee's
// block, combined steps and line table without looking them up. Targets
// stay where they are once made (a call's record names its caller's code).
struct ScriptTarget {
    uint64_t generation = 0;  // 0: not filled
    CCode* code = nullptr;
    RunCode run;
};
std::vector<std::unique_ptr<ScriptTarget>> script_targets;
size_t script_target_count = 0;  // script_targets.size(), kept where the call finds it at once
uint64_t target_fills = 0;

// The script's target when its bytecode can run as a call inside a run
// (InlineScriptCode without the arguments' check), null otherwise.
const ScriptTarget* FillTarget(int32_t script) {
    CCode* code = InlineScriptCode(script, 0, nullptr);
    if (!code) return nullptr;
    VMBuffer* buffer = code->vmCode;
    RunCode run;
    run.fused = FusedOps(buffer, &run.slots);  // may make the table, which counts as a change
    run.buffer = buffer;
    run.words = buffer->words;
    run.starts = buffer->instructionMap;
    run.size = buffer->size;
    const char* name = code->Name();
    run.name = name ? name : "";
    VMBuffer* debug = code->debugInfo;
    if (debug && debug->words && debug->size >= 8) {
        run.lines.entries = reinterpret_cast<const VMLineEntry*>(debug->words);
        run.lines.count = static_cast<int32_t>(debug->size / 8);
    }
    run.source = code->sourceText;
    run.id = ++target_fills;
    if (static_cast<size_t>(script) >= script_targets.size()) script_targets.resize(static_cast<size_t>(script) + 1);
    script_target_count = script_targets.size();
    std::unique_ptr<ScriptTarget>& t = script_targets[static_cast<size_t>(script)];
    if (!t) t = std::make_unique<ScriptTarget>();
    t->generation = Script_CodeGeneration;
    t->code = code;
    t->run = run;
    return t.get();
}

VM_HOT const ScriptTarget* TargetOf(int32_t script) {
    if (!Code_UseVM) return nullptr;
    if (script >= 0 && static_cast<size_t>(script) < script_target_count) {
        const ScriptTarget* t = script_targets[static_cast<size_t>(script)].get();
        // A block that goes away or comes in counts as a change.
        if (t && t->generation == Script_CodeGeneration) [[likely]] return t;
    }
    return FillTarget(script);
}

// The block's combined steps with the interpreter's routines chosen; null
// when the block has none.
VM_HOT VMFusedTable* FusedTable(VMBuffer* code) {
    VMFusedTable* table = code->fused && code->fused->size == code->size
                              ? code->fused
                              : const_cast<VMFusedTable*>(VM_FusedTable(code));
    if (table && !table->prepared) ChooseHandlers(table);
    return table;
}

VM_HOT const VMFusedOp* FusedOps(VMBuffer* code, int32_t* slots) {
    VMFusedTable* table = FusedTable(code);
    *slots = table ? table->slotCount : 0;
    return table ? table->ops : nullptr;
}

// Makes the record the running one for a call of the script's code inside
// the run, its block already holding the call's `n` arguments (and
// `oneReal` set for the call). The caller goes on with the step `resume`
// when the callee returns (null: from its position), the result on top of
// its items (ReturnFromScript). Only what the fast loop needs is written:
// the call is quiet until it is published.
VM_HOT void EnterQuietly(Machine& m, const RunCode& run, int32_t n, CallRecord* record, const VMFusedOp* resume) {
    record->caller = m.cur;
    record->code = &run;
    record->resume = resume;
    record->floor = m.top;
    record->argumentCount = n;
    if (run.slots > 0) std::memset(record->registers, 0, sizeof(VariableEntry*) * static_cast<size_t>(run.slots));
    m.arguments = record->arguments;
    m.cur = record;
    vm_run_depth++;
}

// A call entered by the general call word, published at once: the caller
// is (nothing but the fast loop runs quiet calls) and its position is
// `position`.
void EnterScript(Machine& m, const ScriptTarget& t, int32_t n, CallRecord* record, const VMFusedOp* resume,
                 uint32_t position) {
    CallRecord* caller = m.cur;
    caller->frame.codePosition = static_cast<int32_t>(position);
    caller->argumentsSet = ScriptArguments_Set;
    record->oneReal = false;
    const ScriptValue* in_force = m.arguments;
    EnterQuietly(m, t.run, n, record, resume);
    if (in_force == NO_ARGUMENTS) m.arguments = NO_ARGUMENTS;
    record->withBase = m.withCount;
    WriteFrame(record, caller, vm_run_depth - 1, caller->frame.self, caller->frame.other);
    record->frame.codePosition = 0;
    ScriptArguments = record->arguments;
    ScriptArguments_Count = n;
    ScriptArguments_Set = false;
    m.pc = 0;
    VM_CurrentFrame = &record->frame;
    m.published = record;
}

void ReleaseFrom(Machine& m, size_t from, ScriptValue* result);

// Gives back what the first `count` arguments hold, leaving them the real 0.
[[gnu::noinline]] void ClearArguments(ScriptValue* arguments, int32_t count) {
    for (int32_t k = 0; k < count; k++) {
        ScriptValue& argument = arguments[k];
        if (!Value_IsReal(&argument)) Value_Free(&argument);
        argument = ScriptValue{};
    }
}

// The arguments a call was given given back, leaving its block as a record
// not in use keeps it: all of them when it set any (`set`), else the ones it was given.
VM_HOT void ReleaseArguments(CallRecord* record, bool set) {
    if (set) [[unlikely]] {
        ClearArguments(record->arguments, SCRIPT_ARGUMENT_COUNT);
    } else if (record->oneReal) [[likely]] {
        record->arguments[0].real = 0;
    } else {
        ClearArguments(record->arguments, record->argumentCount);
    }
}

// A quiet call ends: its arguments are given back (nothing but the fast
// steps ran in it: none set one) and its caller runs again.
// `record` is the running one; answers its caller.
VM_HOT CallRecord* LeaveQuietly(Machine& m, CallRecord* record) {
    CallRecord* caller = record->caller;
    vm_run_depth--;
    ReleaseArguments(record, false);
    m.cur = caller;
    m.arguments = caller->argumentBlock;  // quiet calls run only where there is a self
    call_records.Give(record);
    return caller;
}

// The running call ends: its arguments are given back and its caller runs
// again. A published call also leaves
// its with statements (a quiet one began none), puts its caller's
// arguments and frame in force and sets the caller's position as its pc.
VM_HOT void LeaveScript(Machine& m) {
    CallRecord* record = m.cur;
    CallRecord* caller = record->caller;
    if (record == m.published) [[unlikely]] {
        vm_run_depth--;
        while (m.withCount > record->withBase) m.PopWith();
        ReleaseArguments(record, ScriptArguments_Set);
        ScriptArguments = caller->argumentBlock;
        ScriptArguments_Count = caller->argumentCount;
        ScriptArguments_Set = caller->argumentsSet;
        VM_CurrentFrame = &caller->frame;
        m.published = caller;
        m.pc = static_cast<uint32_t>(caller->frame.codePosition);
        m.cur = caller;
        m.ArgumentsOf(caller);
        call_records.Give(record);
    } else {
        LeaveQuietly(m, record);
    }
}

// A trapped error the callee left stops the caller too.
VM_HOT void FailOnCalleeError(Machine& m) {
    if (Code_ErrorFlag && Error_Trap) [[unlikely]] m.Fail("%s", Code_ErrorText ? Code_ErrorText : "");
}

// The callee ran to its end, ret or exit: its items are released (the top
// value item is its result, unless it exited), the caller runs on with the
// result on top of its items. A result that is the callee's only item
// stays where it lies.
VM_HOT void ReturnFromScript(Machine& m) {
    size_t base = m.cur->floor;
    bool in_place = !m.exited && m.top == base + sizeof(ScriptValue) && m.tags[base / 4] == TAG_VALUE;
    ScriptValue result;
    if (!in_place) {
        result = ScriptValue{};
        ReleaseFrom(m, base, m.exited ? nullptr : &result);
    }
    m.exited = false;
    m.returned = false;
    LeaveScript(m);
    if (!in_place) m.Push(result);
    FailOnCalleeError(m);
}

// The callee returns a real (its kind word and number) with nothing of its
// own on the stack (its floor is its top): as ReturnFromScript leaves it.
VM_HOT void ReturnRealFromScript(Machine& m, uint32_t kind, double r) {
    size_t base = m.cur->floor;
    LeaveScript(m);
    m.top = base;
    m.Reserve(sizeof(ScriptValue));
    uint8_t* at = m.base + base;
    void* none = nullptr;
    std::memcpy(at + offsetof(ScriptValue, kind), &kind, sizeof kind);
    std::memcpy(at + offsetof(ScriptValue, pointer), &none, sizeof none);
    std::memcpy(at + offsetof(ScriptValue, real), &r, sizeof r);
    m.tags[base / 4] = TAG_VALUE;
    m.top = base + sizeof(ScriptValue);
    FailOnCalleeError(m);
}

// A quiet call returns a real (its kind word and number) with nothing of
// its own on the stack, as ReturnRealFromScript returns it: answers the
// caller's step after the call, the caller's register slots in `registers`.
const VMFusedOp* ReturnRealQuietlyGrown(Machine& m, uint32_t kind, double r, VariableEntry*** registers);
VM_HOT const VMFusedOp* ReturnRealQuietly(Machine& m, uint32_t kind, double r, VariableEntry*** registers) {
    CallRecord* record = m.cur;
    size_t base = record->floor;
    if (base + sizeof(ScriptValue) + 1024 > m.capacity) [[unlikely]] {
        return ReturnRealQuietlyGrown(m, kind, r, registers);
    }
    // The result is written before the call is left, so that nothing waits
    // in memory across the leaving's rare calls.
    uint8_t* at = m.base + base;
    void* none = nullptr;
    std::memcpy(at + offsetof(ScriptValue, kind), &kind, sizeof kind);
    std::memcpy(at + offsetof(ScriptValue, pointer), &none, sizeof none);
    std::memcpy(at + offsetof(ScriptValue, real), &r, sizeof r);
    m.tags[base / 4] = TAG_VALUE;
    m.top = base + sizeof(ScriptValue);
    const VMFusedOp* resume = record->resume;
    *registers = LeaveQuietly(m, record)->registers;
    return resume;
}
// The same where the stack must grow first, out of the way.
[[gnu::noinline]] const VMFusedOp* ReturnRealQuietlyGrown(Machine& m, uint32_t kind, double r,
                                                          VariableEntry*** registers) {
    m.top = m.cur->floor;
    m.Grow(sizeof(ScriptValue));
    return ReturnRealQuietly(m, kind, r, registers);
}

// A stopped run gives back every call's arguments; the stack goes with the
// run's own release. An error published every call.
void UnwindScripts(Machine& m) {
    Publish(m, m.at);
    while (CallRecord* record = m.cur->caller ? m.cur : nullptr) {
        vm_run_depth--;
        ReleaseArguments(record, ScriptArguments_Set);
        const CallRecord* caller = record->caller;
        ScriptArguments = caller->argumentBlock;
        ScriptArguments_Count = caller->argumentCount;
        ScriptArguments_Set = caller->argumentsSet;
        m.cur = record->caller;
        call_records.Give(record);
    }
    m.published = m.cur;
}

void CallFunction(Machine& m, uint32_t word, int32_t id) {
    if ((VM_WordTypeByte(word) & 15) != VM_TYPE_INT) {
        m.Fail("DoCall :: Execution Engine type error");
        return;
    }
    int32_t n = static_cast<int32_t>(word & 0xFFFF);
    if (n > SCRIPT_ARGUMENT_COUNT) n = SCRIPT_ARGUMENT_COUNT;
    size_t bytes = sizeof(ScriptValue) * static_cast<size_t>(n);
    if (bytes > m.top - m.cur->floor) {
        m.Fail("DoCall :: Execution Engine type error");
        return;
    }
    // Arguments were pushed last to first: argument 0 is the top item.
    ScriptValue arguments[SCRIPT_ARGUMENT_COUNT];
    for (int32_t k = 0; k < n; k++) arguments[k] = m.Pop<ScriptValue>();
    ScriptValue result{};
    if (id < FUNCTION_ID_SCRIPT_BASE) {
        SyncFrame(m);
        const BuiltinFunctionEntry* entry = BuiltinFunction_Get(id);
        if (VM_TraceCalls) Console_Debug->Output("func call = %s\n", entry ? entry->name : "?");
        if (entry && entry->function) entry->function(&result, m.cur->frame.self, m.cur->frame.other, n, arguments);
    } else if (id >= FUNCTION_ID_EXTENSION_BASE) {
        // Its result is the extension's, or the real 0 when it has none.
        Extension_CallDll(id - FUNCTION_ID_EXTENSION_BASE, n, arguments, &result);
    } else {
        if (!Script_Exists(id - FUNCTION_ID_SCRIPT_BASE)) {
            for (int32_t k = 0; k < n; k++) Value_Free(&arguments[k]);
            m.Fail("call to non-existent script\n");
            return;
        }
        if (VM_TraceCalls) Console_Debug->Output("script call = %s\n", Script_GetName(id - FUNCTION_ID_SCRIPT_BASE));
        CCode* code = InlineScriptCode(id - FUNCTION_ID_SCRIPT_BASE, n, arguments);
        const ScriptTarget* target = code ? TargetOf(id - FUNCTION_ID_SCRIPT_BASE) : nullptr;
        if (target) {
            CallRecord* record = call_records.Above(m.cur);
            if (VM_TraceCalls) Console_Debug->Output("script = %s\n", code->Name() ? code->Name() : "");
            Code_ErrorFlag = false;
            if (vm_run_depth >= VM_DepthLimit) {
                call_records.Give(record);
                for (int32_t k = 0; k < n; k++) Value_Free(&arguments[k]);
                Code_ReportStackOverflow(code->Name());
                m.Push(ScriptValue{});
                return;
            }
            for (int32_t k = 0; k < n; k++) record->arguments[k] = arguments[k];
            EnterScript(m, *target, n, record, nullptr, m.pc);
            return;
        }
        ScriptArgumentBlock block{n, arguments};
        VMFrame* saved = VM_CurrentFrame;
        SyncFrame(m);
        m.cur->frame.codePosition = static_cast<int32_t>(m.pc);
        Script_Run(id - FUNCTION_ID_SCRIPT_BASE, m.cur->frame.self, m.cur->frame.other, n, &result, &block);
        VM_CurrentFrame = saved;
        if (Code_ErrorFlag && Error_Trap) m.Fail("%s", Code_ErrorText ? Code_ErrorText : "");
    }
    for (int32_t k = 0; k < n; k++) Value_Free(&arguments[k]);
    m.Push(result);
}

// ---- Jumps, branches, with-environments and break -------------------------

bool ValidTarget(Machine& m, int64_t target) {
    if (target < 0 || target > static_cast<int64_t>(m.cur->code->size) || (target & 3) != 0) return false;
    return target == static_cast<int64_t>(m.cur->code->size) || m.cur->code->starts[static_cast<size_t>(target / 4)];
}

void Jump(Machine& m, uint32_t at, uint32_t word) {
    int64_t target = static_cast<int64_t>(at) + 4 * static_cast<int64_t>(VM_WordBranchOffset(word));
    if (!ValidTarget(m, target)) {
        m.Fail("VM :: Execution Error - Jump outside the code (%lld)", static_cast<long long>(target));
        return;
    }
    m.pc = static_cast<uint32_t>(target);
}

void Branch(Machine& m, uint32_t at, uint32_t word, uint32_t opcode) {
    if ((++VM_BranchCount & 0xFFF) == 0) PumpMessages(m, at);
    if (opcode != VM_OP_B) {
        bool flag = (m.Pop<uint32_t>() & 0xFF) != 0;
        if (flag != (opcode == VM_OP_BT)) return;
    }
    Jump(m, at, word);
}

void PushEnvironment(Machine& m, uint32_t at, uint32_t word) {
    int32_t target = m.Pop<int32_t>();
    if (target == TARGET_LOCAL) return m.Fail("Cannot use local in with statement");
    if (target == TARGET_GLOBAL) return m.Fail("Cannot use global in with statement");
    WithState state{m.cur->frame.self, m.cur->frame.other, {}};
    CObjectInstance* first = nullptr;
    std::vector<CObjectInstance*> found;
    if (target == TARGET_SELF || target == TARGET_SELF_ALT) {
        first = m.cur->frame.self;
    } else if (target == TARGET_OTHER) {
        first = m.cur->frame.other;
    } else if (target >= VM_INSTANCE_TARGET_BASE) {
        CObjectInstance* instance = Instance_Get(target);
        if (instance && instance->IsLive()) first = instance;
    } else if (target == TARGET_ALL) {
        if (Run_Room) {
            for (CObjectInstance* i = Run_Room->active.head; i; i = i->next) {
                if (i->IsLive()) found.push_back(i);
            }
        }
    } else if (target >= 0) {
        if (CObjectDef* object = Object_Get(target)) {
            for (auto* node = object->instancesRecursive.head; node; node = node->next) {
                if (node->item->IsLive()) found.push_back(node->item);
            }
            for (int32_t k = 0; k < Pending_ObjectChanges.count; k++) {
                CObjectInstance* i = Pending_ObjectChanges.items[k];
                if (i->IsLive() && i->objectIndex == target) found.push_back(i);
            }
        }
    }
    if (!found.empty()) {
        // Two are visited in order; three or more from the last to the first.
        if (found.size() == 2) {
            first = found[0];
            state.visit.push_back(found[1]);
        } else {
            first = found.back();
            for (size_t k = 0; k + 1 < found.size(); k++) state.visit.push_back(found[k]);
        }
    }
    if (!first) {
        // Nothing to visit: on past the matching popenv.
        Jump(m, at, word);
        if (!m.stopped) m.pc += 4;
        return;
    }
    m.PushWith(std::move(state));
    m.cur->frame.other = m.cur->frame.self;
    m.cur->frame.self = first;
}

void PopEnvironment(Machine& m, uint32_t at, uint32_t word) {
    if (m.withs.empty()) return m.Fail("VM :: Execution Error - popenv without pushenv");
    WithState& state = m.withs.back();
    if (VM_WordTypeByte(word) != 0xF0 && !state.visit.empty()) {
        m.cur->frame.self = state.visit.back();
        state.visit.pop_back();
        Jump(m, at, word);
        return;
    }
    m.cur->frame.self = state.savedSelf;
    m.cur->frame.other = state.savedOther;
    m.PopWith();
}

void Dispatch(Machine& m, uint32_t at, uint32_t word);

// A breakpoint or the step break at `at`: the debugger gets its pause, then
// the instruction's own word runs.
void Break(Machine& m, uint32_t at) {
    Breakpoint_DisarmAll();
    m.pc = at;
    SyncFrame(m);
    if (VM_BreakHandler) {
        VM_BreakHandler(&m.cur->frame);
    } else if (VM_DebuggerPause) {
        VM_DebuggerPause();
    }
    VM_CurrentFrame = &m.cur->frame;
    uint32_t word = m.cur->code->words[at / 4];
    if (VM_WordOpcode(word) == VM_OP_BREAK && (word & 0xFFFF) == 0) {
        m.pc = at + 4;  // a break word of the code itself covers nothing
    } else {
        Dispatch(m, at, word);
    }
    Breakpoint_ArmAll();
}

// ---- Fast words on reals: operators, locals, arguments, elements ----------

// The remainder of two reals, as std::fmod gives it; whole numbers (the
// usual case, an index or a counter) are divided as integers, which gives
// the same, sign of a zero included, in a fraction of the time.
VM_HOT double RealRemainder(double a, double b) {
    constexpr double EXACT = 9007199254740992.0;  // 2^53: every whole number below is exact
    if (std::fabs(a) < EXACT && std::fabs(b) < EXACT && std::fabs(b) >= 1) {
        auto ia = static_cast<int64_t>(a), ib = static_cast<int64_t>(b);
        if (static_cast<double>(ia) == a && static_cast<double>(ib) == b) {
            double r = static_cast<double>(ia % ib);
            return r == 0 ? std::copysign(0.0, a) : r;
        }
    }
    return std::fmod(a, b);
}

// Fast paths for the commonest instructions on reals and locals. Each one
// does exactly what the general instruction does for the operands it takes
// and answers false, touching nothing, for anything else: the general
// instruction then runs (and reports what is wrong).

VM_HOT VariableEntry* LocalEntry(Machine& m, int32_t id) {
    Machine::LocalSlot& slot = m.localCache[id & 15];
    if (slot.serial == m.cur->serial && slot.id == id) return slot.entry;
    VariableEntry* entry = m.cur->frame.locals->Find(id);
    if (entry) slot = Machine::LocalSlot{id, m.cur->serial, entry};
    return entry;
}

// The local a push or pop of a whole variable names, or -1 when the word
// names anything else.
constexpr uint32_t LOCAL_REFERENCE_BITS = VM_VARREF_NO_INDEX | VM_VARREF_IMMEDIATE_TARGET | VM_VARREF_INSTANCE_TARGET;
inline int32_t WholeLocalId(uint32_t word, uint32_t reference) {
    if ((reference & LOCAL_REFERENCE_BITS) != (VM_VARREF_NO_INDEX | VM_VARREF_IMMEDIATE_TARGET)) return -1;
    if (VM_WordImmediate(word) != TARGET_LOCAL) return -1;
    return static_cast<int32_t>(reference & VM_VARREF_ID_MASK);
}

// Stack bytes of an item the fast operators take (int, double, variable), 0
// for any other type.
inline size_t RealItemSize(uint32_t type) {
    switch (type) {
        case VM_TYPE_INT: return 4;
        case VM_TYPE_DOUBLE: return 8;
        case VM_TYPE_VARIABLE: return sizeof(ScriptValue);
        default: return 0;
    }
}
// The item at `at` as a real; false for a variable that holds no real.
inline bool ReadRealItem(const uint8_t* at, uint32_t type, double* out) {
    switch (type) {
        case VM_TYPE_INT: {
            int32_t i;
            std::memcpy(&i, at, 4);
            *out = i;
            return true;
        }
        case VM_TYPE_DOUBLE: std::memcpy(out, at, 8); return true;
        default: {
            uint32_t kind;
            std::memcpy(&kind, at + offsetof(ScriptValue, kind), sizeof kind);
            if ((kind & VALUE_KIND_MASK) != VALUE_REAL) return false;
            std::memcpy(out, at + offsetof(ScriptValue, real), sizeof *out);
            return true;
        }
    }
}

// The two operands of a binary word as reals, popped; false (nothing popped)
// unless both are ints, doubles or variables holding reals and not both ints.
inline bool PopRealPair(Machine& m, uint32_t type_byte, double* a, double* b) {
    uint32_t tb = type_byte & 15, ta = type_byte >> 4;
    size_t sb = RealItemSize(tb), sa = RealItemSize(ta);
    if (!sa || !sb || (ta == VM_TYPE_INT && tb == VM_TYPE_INT) || m.top - m.cur->floor < sa + sb) return false;
    const uint8_t* at = m.base + m.top - sb - sa;
    if (!ReadRealItem(at, ta, a) || !ReadRealItem(at + sa, tb, b)) return false;
    m.top -= sa + sb;
    return true;
}

inline void PushRealResult(Machine& m, uint32_t type_byte, double r) {
    if ((type_byte & 15) == VM_TYPE_VARIABLE || (type_byte >> 4) == VM_TYPE_VARIABLE) {
        ScriptValue v{};
        v.real = r;
        m.Push(v);
    } else {
        m.Push(r);
    }
}

bool FastArithmetic(Machine& m, uint32_t opcode, uint32_t type_byte) {
    double a, b;
    uint32_t tb = type_byte & 15;
    if ((opcode == VM_OP_DIV || opcode == VM_OP_MOD) && m.top - m.cur->floor >= RealItemSize(tb) && RealItemSize(tb)) {
        // A divisor of (about) zero is the general instruction's error.
        double divisor;
        if (!ReadRealItem(m.base + m.top - RealItemSize(tb), tb, &divisor) || std::fabs(divisor) < 1e-10) return false;
    }
    if (!PopRealPair(m, type_byte, &a, &b)) return false;
    double r;
    switch (opcode) {
        case VM_OP_ADD: r = a + b; break;
        case VM_OP_SUB: r = a - b; break;
        case VM_OP_MUL: r = a * b; break;
        case VM_OP_DIV: r = a / b; break;
        default: r = RealRemainder(a, b); break;
    }
    PushRealResult(m, type_byte, r);
    return true;
}

bool FastCompare(Machine& m, uint32_t opcode, uint32_t type_byte) {
    double a, b;
    if (!PopRealPair(m, type_byte, &a, &b)) return false;
    double d = a - b, eps = Value_Epsilon;
    m.Push(static_cast<uint32_t>(CompareReals(opcode, d, eps)));
    return true;
}

bool FastConvert(Machine& m, uint32_t type_byte) {
    uint32_t from = type_byte & 15, to = type_byte >> 4;
    if (from == VM_TYPE_VARIABLE && (to == VM_TYPE_INT || to == VM_TYPE_DOUBLE)) {
        double d;
        if (m.top - m.cur->floor < sizeof(ScriptValue) || !ReadRealItem(m.base + m.top - sizeof(ScriptValue), from, &d))
            return false;
        m.top -= sizeof(ScriptValue);
        if (to == VM_TYPE_DOUBLE)
            m.Push(d);
        else
            m.Push(std::isfinite(d) && std::fabs(d) < 2147483648.0 ? static_cast<int32_t>(d) : INT32_MIN);
        return true;
    }
    if ((from == VM_TYPE_INT || from == VM_TYPE_DOUBLE) && to == VM_TYPE_VARIABLE) {
        size_t size = RealItemSize(from);
        if (m.top - m.cur->floor < size) return false;
        ScriptValue v{};
        ReadRealItem(m.base + m.top - size, from, &v.real);
        m.top -= size;
        m.Push(v);
        return true;
    }
    return false;
}

bool FastPushLocal(Machine& m, uint32_t word, uint32_t reference) {
    int32_t id = WholeLocalId(word, reference);
    if (id < 0) return false;
    VariableEntry* entry = LocalEntry(m, id);
    if (!entry || Value_IsArray(&entry->value)) return false;
    ScriptValue v{};
    if (Value_IsReal(&entry->value)) {
        v.kind = entry->value.kind;
        v.real = entry->value.real;
    } else {
        Value_Copy(&v, &entry->value);
    }
    m.Push(v);
    return true;
}

// A script argument read whole for an instance: what its built-in gives.
bool FastPushArgument(Machine& m, uint32_t word, uint32_t reference) {
    if ((reference & LOCAL_REFERENCE_BITS) != (VM_VARREF_NO_INDEX | VM_VARREF_IMMEDIATE_TARGET)) return false;
    int32_t target = VM_WordImmediate(word);
    if (target != TARGET_SELF_ALT && target != TARGET_SELF) return false;
    int32_t k = VM_ArgumentNumber(static_cast<int32_t>(reference & VM_VARREF_ID_MASK));
    if (k < 0) return false;
    const ScriptValue& argument = m.arguments[k];
    if (Value_IsArray(&argument)) return false;  // NO_ARGUMENTS among them
    ScriptValue v{};
    if (Value_IsReal(&argument)) {
        v.kind = argument.kind;
        v.real = argument.real;
    } else {
        Value_Copy(&v, &argument);
    }
    m.Push(v);
    return true;
}

// A whole value stored into a local: what the stack item owns moves in.
bool FastPopLocal(Machine& m, uint32_t word, uint32_t reference) {
    uint32_t form = VM_WordTypeByte(word) & 15, type = VM_WordTypeByte(word) >> 4;
    if (form != VM_TYPE_VARIABLE) return false;
    int32_t id = WholeLocalId(word, reference);
    if (id < 0) return false;
    VariableEntry* entry = LocalEntry(m, id);
    if (!entry || Value_IsArray(&entry->value)) return false;
    ScriptValue value{};
    if (type == VM_TYPE_VARIABLE) {
        if (m.top - m.cur->floor < sizeof value) return false;
        LoadValue(m.base + m.top - sizeof value, &value);
        if (Value_IsArray(&value)) return false;
        m.top -= sizeof value;
    } else if (type == VM_TYPE_INT || type == VM_TYPE_DOUBLE) {
        size_t size = RealItemSize(type);
        if (m.top - m.cur->floor < size) return false;
        ReadRealItem(m.base + m.top - size, type, &value.real);
        m.top -= size;
    } else {
        return false;
    }
    Value_Free(&entry->value);
    entry->value.kind = value.kind;
    entry->value.pointer = value.pointer;
    entry->value.real = value.real;
    return true;
}

// The item of element `index` (not negative) of the local's own array (the
// entry is the local's, null when it has none), made ready for a real to go
// in: grown as the general store grows the row or the row table when the
// element is not there yet, what it held given back; null, changing
// nothing, when the local holds no array or shares one it does not own.
// StoreIntoElement puts the real in.
VM_HOT ScriptValue* ElementForReal(VariableEntry* entry, int32_t index) {
    if (!entry || !Value_IsArray(&entry->value) || !entry->value.array) [[unlikely]] return nullptr;
    ScriptArray* array = entry->value.array;
    if (array->owner != &entry->value) [[unlikely]] {
        // Another value's array, or one nobody owns yet, only when the
        // local holds the one reference.
        if (array->refCount != 1) return nullptr;
        if (!array->owner) array->owner = &entry->value;
    }
    // Most indexes name the first row, which needs no division.
    int32_t i = 0, j = index;
    ScriptValue* item;
    if (index < ARRAY_ROW_STRIDE && array->rowCount > 0 && index < array->rows[0].length) [[likely]] {
        item = &array->rows[0].items[index];
    } else {
        if (index >= ARRAY_ROW_STRIDE) {
            i = index / ARRAY_ROW_STRIDE;
            j = index - i * ARRAY_ROW_STRIDE;
        }
        if (i < array->rowCount && j < array->rows[i].length) {
            item = &array->rows[i].items[j];
        } else {
            item = Array_GrowToHold(array, i, j);  // a new item is the real 0
        }
    }
    if (!Value_IsReal(item)) [[unlikely]] Value_Free(item);
    return item;
}
VM_HOT void PutRealItem(ScriptValue* item, double real) {
    item->kind = VALUE_REAL;
    item->pointer = nullptr;
    item->real = real;
}
VM_HOT bool StoreIntoElement(VariableEntry* entry, double real, int32_t index) {
    ScriptValue* item = ElementForReal(entry, index);
    if (!item) return false;
    PutRealItem(item, real);
    return true;
}

// A real stored into an element of a local's own array, as the general
// store would leave it.
bool FastPopLocalElement(Machine& m, uint32_t word, uint32_t reference) {
    if (VM_WordTypeByte(word) != VM_TypeByte(VM_TYPE_VARIABLE, VM_TYPE_VARIABLE) ||
        (reference & LOCAL_REFERENCE_BITS)) {
        return false;
    }
    constexpr size_t ITEMS = 8 + sizeof(ScriptValue);  // value, target, index
    if (m.top - m.cur->floor < ITEMS) return false;
    int32_t index, target;
    std::memcpy(&index, m.base + m.top - 4, 4);
    std::memcpy(&target, m.base + m.top - 8, 4);
    double real;
    if (target != TARGET_LOCAL || index < 0 || !ReadRealItem(m.base + m.top - ITEMS, VM_TYPE_VARIABLE, &real)) {
        return false;
    }
    VariableEntry* entry = LocalEntry(m, static_cast<int32_t>(reference & VM_VARREF_ID_MASK));
    if (!StoreIntoElement(entry, real, index)) return false;
    m.top -= ITEMS;
    return true;
}

// ---- Combined steps (VM_Fused.h), one at a time ---------------------------

// The combined steps of VM_Fused.h. Each checks everything it needs before
// it changes anything, and answers false when the words must run one at a
// time.

// The operator on two reals; false for a divisor of (about) zero, which is
// the general instruction's error.
VM_HOT bool Arithmetic(uint32_t opcode, double a, double b, double* r) {
    switch (opcode) {
        case VM_OP_ADD: *r = a + b; return true;
        case VM_OP_SUB: *r = a - b; return true;
        case VM_OP_MUL: *r = a * b; return true;
        case VM_OP_DIV:
            if (std::fabs(b) < 1e-10) return false;
            *r = a / b;
            return true;
        default:
            if (std::fabs(b) < 1e-10) return false;
            *r = RealRemainder(a, b);
            return true;
    }
}

bool SourceReal(Machine& m, const VMFusedOp& op, const VMSource& source, const uint8_t* item, double* out);

// A numbered local's entry: from its register slot once found there, by id
// (and kept in the slot) the first time; locals without a slot go through
// the cache.
VM_HOT VariableEntry* RegisterEntry(Machine& m, int32_t slot, int32_t id) {
    VariableEntry*& entry = m.cur->registers[slot];
    if (!entry) entry = m.cur->frame.locals->Find(id);
    return entry;
}
VM_HOT VariableEntry* SlotEntry(Machine& m, int32_t slot, int32_t id) {
    return slot < 0 ? LocalEntry(m, id) : RegisterEntry(m, slot, id);
}

// `found` receives the local's entry when the operand is a local.
inline bool PlainSourceReal(Machine& m, const VMSource& source, const uint8_t* item, double* out,
                            VariableEntry** found = nullptr) {
    switch (source.kind) {
        case SOURCE_CONSTANT: *out = source.constant; return true;
        case SOURCE_LOCAL: {
            VariableEntry* entry = SlotEntry(m, source.slot, source.id);
            if (!entry || !Value_IsReal(&entry->value)) return false;
            *out = entry->value.real;
            if (found) *found = entry;
            return true;
        }
        case SOURCE_ARGUMENT: {
            const ScriptValue& argument = m.arguments[source.id];
            if (!Value_IsReal(&argument)) return false;
            *out = argument.real;
            return true;
        }
        default: return ReadRealItem(item, source.type, out);
    }
}

bool SourceReal(Machine& m, const VMFusedOp& op, const VMSource& source, const uint8_t* item, double* out) {
    if (source.kind != SOURCE_INNER) return PlainSourceReal(m, source, item, out);
    double a, b;
    return PlainSourceReal(m, op.innerA, nullptr, &a) && PlainSourceReal(m, op.innerB, nullptr, &b) &&
           Arithmetic(op.innerOpcode, a, b, out);
}

inline bool RunFusedReal(Machine& m, const VMFusedOp& op) {
    size_t sa = op.a.kind == SOURCE_STACK ? RealItemSize(op.a.type) : 0;
    size_t sb = op.b.kind == SOURCE_STACK ? RealItemSize(op.b.type) : 0;
    if (m.top - m.cur->floor < sa + sb) return false;
    const uint8_t* items = m.base + m.top - sa - sb;
    double a, b;
    VariableEntry* first = nullptr;
    if (!PlainSourceReal(m, op.a, items, &a, &first) || !SourceReal(m, op, op.b, items + sa, &b)) return false;
    if (op.kind == FUSED_COMPARE) {
        double d = a - b, eps = Value_Epsilon;
        bool r = CompareReals(op.opcode, d, eps);
        m.top -= sa + sb;
        if (op.result != RESULT_BRANCH) {
            m.Push(static_cast<uint32_t>(r));
            m.pc = op.next;
            return true;
        }
        if ((++VM_BranchCount & 0xFFF) == 0) PumpMessages(m, op.at);
        m.pc = r == op.branchIfTrue ? op.target : op.next;
        return true;
    }
    double r;
    if (!Arithmetic(op.opcode, a, b, &r)) return false;
    switch (op.result) {
        case RESULT_LOCAL: {
            // x = x + ...: the first operand's entry is the one stored into.
            VariableEntry* entry = first && op.a.id == op.local ? first : SlotEntry(m, op.localSlot, op.local);
            if (!entry || Value_IsArray(&entry->value)) return false;
            m.top -= sa + sb;
            if (!Value_IsReal(&entry->value)) Value_Free(&entry->value);
            entry->value.kind = VALUE_REAL;
            entry->value.pointer = nullptr;
            entry->value.real = r;
            break;
        }
        case RESULT_INT:
            m.top -= sa + sb;
            m.Push(std::isfinite(r) && std::fabs(r) < 2147483648.0 ? static_cast<int32_t>(r) : INT32_MIN);
            break;
        default:
            m.top -= sa + sb;
            PushRealResult(m, op.typeByte, r);
            break;
    }
    m.pc = op.next;
    return true;
}

// A local's text grown by a constant text in place: the block grows by half
// again when it must, so a text built a piece at a time is not copied for
// every piece.
VM_HOT bool AppendToLocal(Machine& m, const VMFusedOp& op, VariableEntry* entry) {
    if (!entry || !Value_IsString(&entry->value) || !entry->value.text) return false;
    if (!m.cur->code->buffer->strings || op.text >= m.cur->code->buffer->stringCount || !m.cur->code->buffer->strings[op.text]) return false;
    const char* piece = m.cur->code->buffer->strings[op.text];
    char* text = entry->value.text;
    size_t capacity = Memory_Size(text);
    if (capacity == 0) return false;  // not a tracked block
    size_t length = std::strlen(text), extra = std::strlen(piece);
    size_t needed = length + extra + 1;
    if (needed > capacity) {
        size_t grown = needed + needed / 2;
        if (grown < 16) grown = 16;
        if (grown >= 0x7FFFFFFFu) grown = needed;
        text = static_cast<char*>(MEMORY_REALLOC(text, grown));
    }
    std::memcpy(text + length, piece, extra + 1);
    entry->value.kind = VALUE_STRING;
    entry->value.text = text;
    return true;
}
inline bool RunFusedAppend(Machine& m, const VMFusedOp& op) {
    if (!AppendToLocal(m, op, SlotEntry(m, op.localSlot, op.local))) return false;
    m.pc = op.next;
    return true;
}

// A real value pushed as the push would push it and the code marked as
// ended by ret; false, changing nothing, for no value or one not real.
VM_HOT bool ReturnReal(Machine& m, const ScriptValue* value) {
    if (!value || !Value_IsReal(value)) return false;
    m.Reserve(sizeof(ScriptValue));
    uint8_t* at = m.base + m.top;
    void* none = nullptr;
    std::memcpy(at + offsetof(ScriptValue, kind), &value->kind, sizeof value->kind);
    std::memcpy(at + offsetof(ScriptValue, pointer), &none, sizeof none);
    std::memcpy(at + offsetof(ScriptValue, real), &value->real, sizeof value->real);
    m.tags[m.top / 4] = TAG_VALUE;
    m.top += sizeof(ScriptValue);
    m.returned = true;
    return true;
}

// A real local or argument pushed as the push would push it, and the code
// ended as ret ends it.
inline bool RunFusedReturn(Machine& m, const VMFusedOp& op) {
    if (op.a.kind == SOURCE_LOCAL) {
        VariableEntry* entry = SlotEntry(m, op.a.slot, op.a.id);
        if (!ReturnReal(m, entry ? &entry->value : nullptr)) return false;
    } else if (!ReturnReal(m, &m.arguments[op.a.id])) {
        return false;
    }
    m.pc = m.cur->code->size;
    return true;
}

// A real local or argument stored into an element that a local's own array
// already has, as FastPopLocalElement stores it after the pushes.
inline bool RunFusedElement(Machine& m, const VMFusedOp& op) {
    double real, index_real;
    if (!PlainSourceReal(m, op.a, nullptr, &real) || !SourceReal(m, op, op.b, nullptr, &index_real)) return false;
    int32_t index = op.b.kind == SOURCE_INNER
                        ? (std::isfinite(index_real) && std::fabs(index_real) < 2147483648.0
                               ? static_cast<int32_t>(index_real)
                               : INT32_MIN)
                        : static_cast<int32_t>(index_real);
    if (index < 0 || !StoreIntoElement(SlotEntry(m, op.localSlot, op.local), real, index)) return false;
    m.pc = op.next;
    return true;
}

inline bool RunFused(Machine& m, const VMFusedOp& op) {
    switch (op.kind) {
        case FUSED_ELEMENT: return RunFusedElement(m, op);
        case FUSED_JUMP:
            if ((++VM_BranchCount & 0xFFF) == 0) PumpMessages(m, op.at);
            m.pc = op.target;
            return true;
        case FUSED_RETURN: return RunFusedReturn(m, op);
        case FUSED_ARITHMETIC:
        case FUSED_COMPARE: return RunFusedReal(m, op);
        case FUSED_APPEND: return RunFusedAppend(m, op);
        default: return false;
    }
}

// ---- One word by its fast path; the calls the fast loop enters itself -----

// Runs the word at `at` by a fast path when one takes it.
inline bool FastStep(Machine& m, uint32_t at, uint32_t word) {
    uint32_t opcode = VM_WordOpcode(word), type_byte = VM_WordTypeByte(word);
    switch (opcode) {
        case VM_OP_PUSH:
            switch (type_byte & 15) {
                case VM_TYPE_IMMEDIATE:
                    m.Push(static_cast<int32_t>(VM_WordImmediate(word)));
                    m.pc = at + 4;
                    return true;
                case VM_TYPE_VARIABLE:
                    if (!FastPushLocal(m, word, m.cur->code->words[at / 4 + 1]) &&
                        !FastPushArgument(m, word, m.cur->code->words[at / 4 + 1])) {
                        return false;
                    }
                    m.pc = at + 8;
                    return true;
                case VM_TYPE_INT:
                    m.Push(m.cur->code->words[at / 4 + 1]);
                    m.pc = at + 8;
                    return true;
                case VM_TYPE_DOUBLE: {
                    double d;
                    std::memcpy(&d, m.cur->code->words + at / 4 + 1, 8);
                    m.Push(d);
                    m.pc = at + 12;
                    return true;
                }
                default: return false;
            }
        case VM_OP_B:
        case VM_OP_BT:
        case VM_OP_BF:
            m.pc = at + 4;
            Branch(m, at, word, opcode);
            return true;
        case VM_OP_POP:
            // Only a store of a whole value has the operand these take (a
            // pop of another form may be the block's last word).
            if ((type_byte & 15) != VM_TYPE_VARIABLE ||
                (!FastPopLocal(m, word, m.cur->code->words[at / 4 + 1]) && !FastPopLocalElement(m, word, m.cur->code->words[at / 4 + 1]))) {
                return false;
            }
            m.pc = at + 8;
            return true;
        case VM_OP_ADD:
        case VM_OP_SUB:
        case VM_OP_MUL:
        case VM_OP_DIV:
        case VM_OP_MOD:
            if (!FastArithmetic(m, opcode, type_byte)) return false;
            m.pc = at + 4;
            return true;
        case VM_OP_SLT:
        case VM_OP_SLE:
        case VM_OP_SEQ:
        case VM_OP_SNE:
        case VM_OP_SGE:
        case VM_OP_SGT:
            if (!FastCompare(m, opcode, type_byte)) return false;
            m.pc = at + 4;
            return true;
        case VM_OP_CONV:
            if (!FastConvert(m, type_byte)) return false;
            m.pc = at + 4;
            return true;
        case VM_OP_RET:
            m.pc = m.cur->code->size;
            m.returned = true;
            return true;
        default: return false;
    }
}

// Breakpoints armed or a step under way: every word runs on its own.
inline bool DebuggerActive() { return VM_BreakpointsArmed || VM_BreakPending || VM_StepLine; }

inline bool IsBranch(uint32_t opcode) { return opcode == VM_OP_B || opcode == VM_OP_BT || opcode == VM_OP_BF; }

// The target of a call word's entry when the fast loop may enter it itself
// (a script's bytecode with combined steps that can run inside the run, no
// tracing, below the depth limit); null otherwise, when the general call
// runs the word and reports what is wrong. The entry keeps the script's
// target (which stays where it is) once found; a script that does not
// exist has none.
// An entry without a target keeps NO_TARGET, whose generation is no
// generation of the scripts' code.
const ScriptTarget NO_TARGET{};
[[gnu::noinline]] const ScriptTarget* FindCallTarget(const Machine& m, const VMFusedOp& call) {
    if (!m.directCalls || call.local < 0 || vm_run_depth >= VM_DepthLimit) return nullptr;
    const auto* target = static_cast<const ScriptTarget*>(call.callee);
    if (target->generation != Script_CodeGeneration) target = TargetOf(call.local);
    if (target && !target->run.fused) target = nullptr;
    call.callee = target ? target : &NO_TARGET;
    return target;
}
VM_HOT const ScriptTarget* CallTarget(const Machine& m, const VMFusedOp& call) {
    const auto* target = static_cast<const ScriptTarget*>(call.callee);
    if (target->generation == Script_CodeGeneration && vm_run_depth < m.callLimit) [[likely]] return target;
    return FindCallTarget(m, call);
}

// The call word of the entry `call` entered at once, quietly, as the
// general call enters it; false, with nothing changed, for anything else (a
// built-in or extension function, a script that runs on its own, an array
// argument, the depth limit, tracing).
VM_APART bool EnterScriptCall(Machine& m, const VMFusedOp& call) {
    const ScriptTarget* target = CallTarget(m, call);
    // No more than a script takes (CalledScript).
    auto n = static_cast<int32_t>(call.word & 0xFFFF);
    size_t bytes = sizeof(ScriptValue) * static_cast<size_t>(n);
    if (!target || bytes > m.top - m.cur->floor) return false;
    // Arguments were pushed last to first: argument 0 is the top item.
    const uint8_t* top = m.base + m.top;
    for (int32_t k = 0; k < n; k++) {
        uint32_t kind;
        std::memcpy(&kind, top - sizeof(ScriptValue) * static_cast<size_t>(k + 1) + offsetof(ScriptValue, kind),
                    sizeof kind);
        if ((kind & VALUE_KIND_MASK) == VALUE_ARRAY) return false;
    }
    CallRecord* record = call_records.Above(m.cur);
    for (int32_t k = 0; k < n; k++) {
        LoadValue(top - sizeof(ScriptValue) * static_cast<size_t>(k + 1), &record->arguments[k]);
    }
    m.top -= bytes;
    record->oneReal = false;
    Code_ErrorFlag = false;
    EnterQuietly(m, target->run, n, record, &call + 2);
    return true;
}

template <int PLACE>
VM_HOT bool PlaceReal(Machine& m, const VMSource& source, double* out, VariableEntry** found);
template <uint32_t OPCODE> VM_HOT bool ArithmeticAs(uint32_t opcode, double a, double b, double* r);

// push A; push B; operator (OPCODE, or any for 0), whose result (a variable
// item) is the only argument of the call word that follows: the result goes
// straight into the call's argument block and the call is entered quietly:
// `next` becomes the callee's first step, `registers` its register slots.
// When the call is one the fast loop does not enter, the result is pushed
// as the operator pushes it and `next` becomes the call word's entry. False,
// changing nothing, when the operator declines.
template <int A, int B, uint32_t OPCODE>
VM_HOT bool PushAndCall(Machine& m, const VMFusedOp& op, VariableEntry*** registers, const VMFusedOp** next) {
    // The call's target and record are found first, so that nothing the
    // operator works out waits in memory across a look-up.
    const VMFusedOp& call = *op.nextOp;
    const ScriptTarget* target = CallTarget(m, call);
    double a, b, r;
    VariableEntry* found = nullptr;
    if (!target) [[unlikely]] {
        if (!PlaceReal<A>(m, op.a, &a, &found) || !PlaceReal<B>(m, op.b, &b, &found) ||
            !ArithmeticAs<OPCODE>(op.opcode, a, b, &r)) {
            return false;
        }
        PushRealResult(m, op.typeByte, r);
        *next = &call;
        return true;
    }
    CallRecord* record = call_records.Above(m.cur);
    if (!PlaceReal<A>(m, op.a, &a, &found) || !PlaceReal<B>(m, op.b, &b, &found) ||
        !ArithmeticAs<OPCODE>(op.opcode, a, b, &r)) {
        return false;
    }
    // The block of a record not in use is all the real 0: the number is all
    // there is to write.
    record->arguments[0].real = r;
    record->oneReal = true;
    Code_ErrorFlag = false;
    EnterQuietly(m, target->run, 1, record, &call + 2);
    *registers = record->registers;
    *next = target->run.fused;
    return true;
}

// ---- The fast loop's routines, chosen once per table ----------------------

// The routines the fast loop runs combined steps by, chosen once per
// table. The commonest steps have routines of their own for the places
// their operands come from (0 a constant, 1 a local, 2 a script argument):
// a compare that branches, and an operator whose result goes into a local
// (its second operand either plain or the inner operator's result). Every
// other step runs through RunFused.
enum StepHandler : uint16_t {
    STEP_NONE = 0,  // no combined step: the word's fast path
    STEP_GENERIC,
    STEP_JUMP,
    STEP_BRANCH,                    // + 6 * (3 * first + second) + compare (slt ... sgt)
    STEP_STORE = STEP_BRANCH + 54,  // + 3 * first + second
    STEP_STORE_INNER = STEP_STORE + 9,  // + 9 * first + 3 * inner first + inner second
    STEP_ELEMENT = STEP_STORE_INNER + 27,  // + 9 * value + 3 * inner first + inner second
    STEP_ELEMENT_AT = STEP_ELEMENT + 27,   // + value
    STEP_PUSH = STEP_ELEMENT_AT + 3,       // + 3 * first + second
    STEP_STACK = STEP_PUSH + 9,            // an operator on two variable items of the stack
    STEP_RETURN = STEP_STACK + 1,          // + place of the value returned (a local or an argument)
    // A local changed by an operator on itself (x = x + B): + second.
    STEP_UPDATE = STEP_RETURN + 3,
    STEP_UPDATE_INNER = STEP_UPDATE + 3,  // x = x + (X * Y): + 3 * inner first + inner second
    // x = x + B, then the jump back to the loop's test of x against C:
    // + 3 * second + C's place.
    STEP_UPDATE_BRANCH = STEP_UPDATE_INNER + 9,
    // The same with their operators known: x = x + K or x - K (+ 1 for
    // the difference), x = x + X * Y or x - X * Y (+ 9 * difference + 3 *
    // inner first + inner second), and x = x + K or x - K on into the test
    // (+ 18 * difference + 6 * C's place + compare).
    STEP_UPDATE_ADDS = STEP_UPDATE_BRANCH + 9,
    STEP_UPDATE_PRODUCT = STEP_UPDATE_ADDS + 2,
    STEP_COUNT_BRANCH = STEP_UPDATE_PRODUCT + 18,
    STEP_ELEMENT_MOD = STEP_COUNT_BRANCH + 36,  // + 3 * value + the index's operand (0: the value itself)
    STEP_END = STEP_ELEMENT_MOD + 9,  // the entry after the last word: the code's end
    STEP_RET,        // a ret word
    // A push step whose result is the argument of a call (PushAndCall): + 9
    // * operator (0 a sum, 1 a difference, 2 any other) + 3 * first + second.
    STEP_PUSH_CALL,
    // STEP_STACK followed by a ret word: + operator (0 a sum, 1 a
    // difference, 2 any other).
    STEP_STACK_RET = STEP_PUSH_CALL + 27,
    // A push step whose result is the first operand of the compare and
    // branch after it (PushAndBranch): + 3 * first + second.
    STEP_PUSH_BRANCH = STEP_STACK_RET + 3,
    STEP_APPEND = STEP_PUSH_BRANCH + 9,  // a local's text grown by a constant text
    STEP_COUNT,
};

inline bool IsUpdate(uint16_t handler) {
    return (handler >= STEP_UPDATE && handler < STEP_UPDATE_BRANCH) ||
           (handler >= STEP_UPDATE_ADDS && handler < STEP_COUNT_BRANCH);
}

// The bodies a loop's counter step runs with it (RunLoop): one update of a
// local, x = x op (X op Y) or x = x op B, or one element store at `local
// mod constant`.
enum LoopSort : uint8_t { LOOP_NONE = 0, LOOP_INNER, LOOP_PLAIN, LOOP_ELEMENT };
LoopSort LoopSortOf(uint16_t handler) {
    if ((handler >= STEP_UPDATE_INNER && handler < STEP_UPDATE_BRANCH) ||
        (handler >= STEP_UPDATE_PRODUCT && handler < STEP_COUNT_BRANCH)) {
        return LOOP_INNER;
    }
    if ((handler >= STEP_UPDATE && handler < STEP_UPDATE_INNER) ||
        (handler >= STEP_UPDATE_ADDS && handler < STEP_UPDATE_PRODUCT)) {
        return LOOP_PLAIN;
    }
    return handler >= STEP_ELEMENT_MOD && handler < STEP_ELEMENT_MOD + 9 ? LOOP_ELEMENT : LOOP_NONE;
}
// The body of the loop whose counter step is `c`: the step the counter
// step goes on to that goes straight back to it; null for none.
const VMFusedOp* LoopBodyOf(const VMFusedOp& c) {
    for (const VMFusedOp* body : {c.targetOp, c.nextOp}) {
        if (body && body != &c && body->nextOp == &c) return body;
    }
    return nullptr;
}

#if VM_COMPUTED_GOTO
void* const* FastRoutines();
#endif

// 0, 1 or 2 for an operand the own routines take (a local only with a
// register slot), -1 otherwise.
int PlainPlace(const VMSource& source) {
    switch (source.kind) {
        case SOURCE_CONSTANT: return 0;
        case SOURCE_LOCAL: return source.slot >= 0 ? 1 : -1;
        case SOURCE_ARGUMENT: return 2;
        default: return -1;
    }
}

// A constant divisor the element steps take an integer remainder by: whole,
// and from 2 to 2^31 - 1 in size (so no remainder of an int overflows).
bool IntegerModulus(double k) {
    return std::fabs(k) >= 2 && std::fabs(k) <= 2147483647.0 && k == std::trunc(k);
}

// The script a call word calls with at most as many arguments as a script
// takes, -1 for any other word.
int32_t CalledScript(const VMFusedOp& op) {
    if (VM_WordOpcode(op.word) != VM_OP_CALL || (VM_WordTypeByte(op.word) & 15) != VM_TYPE_INT ||
        (op.word & 0xFFFF) > static_cast<uint32_t>(SCRIPT_ARGUMENT_COUNT)) {
        return -1;
    }
    auto id = static_cast<int32_t>(op.operand);
    return id >= FUNCTION_ID_SCRIPT_BASE && id < FUNCTION_ID_EXTENSION_BASE ? id - FUNCTION_ID_SCRIPT_BASE : -1;
}

void ChooseHandlers(VMFusedTable* table) {
    // The entry after the last word stands for the code's end.
    table->ops[table->size / 4].at = table->size;
    table->ops[table->size / 4].handler = STEP_END;
    for (uint32_t k = 0; k < table->size / 4; k++) {
        VMFusedOp& op = table->ops[k];
        op.at = k * 4;
        if (op.kind != FUSED_NONE) {
            op.nextOp = &table->ops[op.next / 4];
            if (op.result == RESULT_BRANCH) op.targetOp = &table->ops[op.target / 4];
        }
        int a = PlainPlace(op.a), b = PlainPlace(op.b), x = PlainPlace(op.innerA), y = PlainPlace(op.innerB);
        bool slotted = op.localSlot >= 0;  // the local stored into, where there is one
        if (op.kind == FUSED_NONE) {
            op.handler = VM_WordOpcode(op.word) == VM_OP_RET ? STEP_RET : STEP_NONE;
            op.local = CalledScript(op);
            op.callee = &NO_TARGET;
        } else if (op.kind == FUSED_JUMP) {
            op.handler = STEP_JUMP;
        } else if (op.kind == FUSED_COMPARE && op.result == RESULT_BRANCH && a >= 0 && b >= 0) {
            op.handler = static_cast<uint16_t>(STEP_BRANCH + 6 * (3 * a + b) + (op.opcode - VM_OP_SLT));
        } else if (op.kind == FUSED_ARITHMETIC && op.result == RESULT_LOCAL && slotted && a == 1 &&
                   op.a.id == op.local && (b >= 0 || (op.b.kind == SOURCE_INNER && x >= 0 && y >= 0))) {
            // The local is its own first operand: read once, known to hold a real when stored into.
            op.handler = static_cast<uint16_t>(b >= 0 ? STEP_UPDATE + b : STEP_UPDATE_INNER + 3 * x + y);
        } else if (op.kind == FUSED_ARITHMETIC && op.result == RESULT_LOCAL && slotted && a >= 0 && b >= 0) {
            op.handler = static_cast<uint16_t>(STEP_STORE + 3 * a + b);
        } else if (op.kind == FUSED_ARITHMETIC && op.result == RESULT_LOCAL && slotted && a >= 0 &&
                   op.b.kind == SOURCE_INNER &&
                   x >= 0 && y >= 0) {
            op.handler = static_cast<uint16_t>(STEP_STORE_INNER + 9 * a + 3 * x + y);
        } else if (op.kind == FUSED_RETURN && a >= 1) {
            op.handler = static_cast<uint16_t>(STEP_RETURN + a);
        } else if (op.kind == FUSED_ARITHMETIC && op.result == RESULT_STACK && op.a.kind == SOURCE_STACK &&
                   op.b.kind == SOURCE_STACK && op.typeByte == VM_TypeByte(VM_TYPE_VARIABLE, VM_TYPE_VARIABLE)) {
            op.handler = STEP_STACK;
        } else if (op.kind == FUSED_ARITHMETIC && op.result == RESULT_STACK && a >= 0 && b >= 0) {
            op.handler = static_cast<uint16_t>(STEP_PUSH + 3 * a + b);
        } else if (op.kind == FUSED_ELEMENT && slotted && a >= 1 && op.b.kind == SOURCE_INNER && x >= 1 && y == 0 &&
                   op.innerOpcode == VM_OP_MOD && IntegerModulus(op.innerB.constant)) {
            bool same = op.innerA.kind == op.a.kind &&
                        (op.a.kind == SOURCE_LOCAL ? op.innerA.slot == op.a.slot : op.innerA.id == op.a.id);
            op.handler = static_cast<uint16_t>(STEP_ELEMENT_MOD + 3 * a + (same ? 0 : x));
            op.innerB.id = static_cast<int32_t>(op.innerB.constant);  // the step's modulus as an int
        } else if (op.kind == FUSED_ELEMENT && slotted && a >= 1 && op.b.kind == SOURCE_INNER && x >= 0 && y >= 0) {
            op.handler = static_cast<uint16_t>(STEP_ELEMENT + 9 * a + 3 * x + y);
        } else if (op.kind == FUSED_ELEMENT && slotted && a >= 1 && op.b.kind == SOURCE_CONSTANT) {
            op.handler = static_cast<uint16_t>(STEP_ELEMENT_AT + a);
        } else if (op.kind == FUSED_APPEND) {
            op.handler = STEP_APPEND;
        } else {
            op.handler = STEP_GENERIC;
        }
    }
    // A step of the own routines that goes on to a plain jump goes on to
    // the jump's target at once (the loop still counts the branch).
    for (uint32_t k = 0; k < table->size / 4; k++) {
        VMFusedOp& op = table->ops[k];
        bool sequential = (op.handler >= STEP_STORE && op.handler < STEP_RETURN) || IsUpdate(op.handler) ||
                          (op.handler >= STEP_ELEMENT_MOD && op.handler < STEP_ELEMENT_MOD + 9) ||
                          op.handler == STEP_APPEND;
        const VMFusedOp* after = op.nextOp;
        if (sequential && after && after->kind == FUSED_JUMP && after->targetOp) {
            op.nextOp = after->targetOp;
            op.throughJump = true;
        }
    }
    // A push step that makes the one argument of the call after it, and an
    // operator on two results that the code then returns.
    for (uint32_t k = 0; k < table->size / 4; k++) {
        VMFusedOp& op = table->ops[k];
        const VMFusedOp* after = op.nextOp;
        if (!after || op.throughJump) continue;
        uint32_t opcode = VM_WordOpcode(after->word);
        bool variable = (op.typeByte & 15) == VM_TYPE_VARIABLE || (op.typeByte >> 4) == VM_TYPE_VARIABLE;
        if (op.handler >= STEP_PUSH && op.handler < STEP_PUSH + 9 && variable && after->kind == FUSED_NONE &&
            opcode == VM_OP_CALL && (after->word & 0xFFFF) == 1) {
            int sort = op.opcode == VM_OP_ADD ? 0 : op.opcode == VM_OP_SUB ? 1 : 2;
            op.handler = static_cast<uint16_t>(STEP_PUSH_CALL + 9 * sort + (op.handler - STEP_PUSH));
        } else if (op.handler >= STEP_PUSH && op.handler < STEP_PUSH + 9 && variable &&
                   after->kind == FUSED_COMPARE && after->result == RESULT_BRANCH && after->a.kind == SOURCE_STACK &&
                   after->a.type == VM_TYPE_VARIABLE && PlainPlace(after->b) >= 0) {
            op.handler = static_cast<uint16_t>(STEP_PUSH_BRANCH + (op.handler - STEP_PUSH));
        } else if (op.handler == STEP_STACK && opcode == VM_OP_RET && after->handler == STEP_RET) {
            int sort = op.opcode == VM_OP_ADD ? 0 : op.opcode == VM_OP_SUB ? 1 : 2;
            op.handler = static_cast<uint16_t>(STEP_STACK_RET + sort);
        }
    }
    // A loop's counter step (x = x + B, then the jump back) runs on into
    // the loop's test when the test compares x itself.
    for (uint32_t k = 0; k < table->size / 4; k++) {
        VMFusedOp& op = table->ops[k];
        const VMFusedOp* test = op.nextOp;
        if (op.handler < STEP_UPDATE || op.handler >= STEP_UPDATE + 3 || !op.throughJump || !test ||
            test->handler < STEP_BRANCH || test->handler >= STEP_STORE || test->a.kind != SOURCE_LOCAL ||
            test->a.id != op.local) {
            continue;
        }
        int b = op.handler - STEP_UPDATE, c = PlainPlace(test->b), compare = test->opcode - VM_OP_SLT;
        // A sum or difference of a constant is a counter of its own routine.
        bool counts = b == 0 && (op.opcode == VM_OP_ADD || op.opcode == VM_OP_SUB);
        op.handler = static_cast<uint16_t>(counts ? STEP_COUNT_BRANCH + 18 * (op.opcode == VM_OP_SUB) + 6 * c + compare
                                                 : STEP_UPDATE_BRANCH + 3 * b + c);
        // The step keeps what it needs of the test (its compare, its second
        // operand and its branch) and goes on to where the test goes;
        // `target` names the test, for when the test must run as its own
        // step.
        op.innerOpcode = test->opcode;
        op.innerB = test->b;
        op.branchIfTrue = test->branchIfTrue;
        op.target = test->at;
        op.targetOp = test->targetOp;
        op.nextOp = test->nextOp;
    }
    // Counter steps and sums of products get routines of their operators.
    for (uint32_t k = 0; k < table->size / 4; k++) {
        VMFusedOp& op = table->ops[k];
        bool adds = op.opcode == VM_OP_ADD || op.opcode == VM_OP_SUB;
        int difference = op.opcode == VM_OP_SUB;
        if (!adds) continue;
        if (op.handler == STEP_UPDATE) {
            op.handler = static_cast<uint16_t>(STEP_UPDATE_ADDS + difference);
        } else if (op.handler >= STEP_UPDATE_INNER && op.handler < STEP_UPDATE_BRANCH &&
                   op.innerOpcode == VM_OP_MUL) {
            op.handler = static_cast<uint16_t>(STEP_UPDATE_PRODUCT + 9 * difference + (op.handler - STEP_UPDATE_INNER));
        }
    }
    // A counter step whose loop's body is one update of another local or one
    // element store runs the loop on by itself (RunLoop).
    for (uint32_t k = 0; k < table->size / 4; k++) {
        VMFusedOp& op = table->ops[k];
        bool counts = (op.handler >= STEP_COUNT_BRANCH && op.handler < STEP_COUNT_BRANCH + 36) ||
                      (op.handler >= STEP_UPDATE_BRANCH && op.handler < STEP_UPDATE_ADDS);
        const VMFusedOp* body = counts ? LoopBodyOf(op) : nullptr;
        if (body && body->local != op.local) op.loop = LoopSortOf(body->handler);
    }
#if VM_COMPUTED_GOTO
    void* const* routines = FastRoutines();
    for (uint32_t k = 0; k <= table->size / 4; k++) table->ops[k].routine = routines[table->ops[k].handler];
#endif
    table->prepared = true;
}

// ---- The routines' operand places and their step templates ----------------

// A numbered local's entry through the running call's register slots (the
// fast loop keeps them at hand), found by id the first time (out of line, so
// the usual way does not load the id).
#if defined(__GNUC__)
__attribute__((noinline, cold))
#endif
VariableEntry* FindRegister(VariableEntry** registers, Machine& m, const VMSource& source) {
    return registers[source.slot] = m.cur->frame.locals->Find(source.id);
}
VM_HOT VariableEntry* RegisterEntryIn(VariableEntry** registers, Machine& m, const VMSource& source) {
    VariableEntry* entry = registers[source.slot];
    return entry ? entry : FindRegister(registers, m, source);
}

// The entry of an operand from its place when it is a local, null
// otherwise. A step finds all its entries before it reads any real, so
// that no real has to wait in memory across the lookup that fills a slot
// the first time.
template <int PLACE>
VM_HOT VariableEntry* EntryAt(VariableEntry** registers, Machine& m, const VMSource& source) {
    if constexpr (PLACE == 1) {
        return RegisterEntryIn(registers, m, source);
    } else {
        return nullptr;
    }
}
// An operand from its place as a real, a local's entry found already;
// false for one that holds no real.
template <int PLACE>
VM_HOT bool RealAt(const Machine& m, const VMSource& source, const VariableEntry* entry, double* out) {
    if constexpr (PLACE == 0) {
        *out = source.constant;
        return true;
    } else if constexpr (PLACE == 1) {
        if (!entry || !Value_IsReal(&entry->value)) return false;
        *out = entry->value.real;
        return true;
    } else {
        const ScriptValue& argument = m.arguments[source.id];
        if (!Value_IsReal(&argument)) return false;
        *out = argument.real;
        return true;
    }
}
// An operand from its place as a real; false for one that holds no real.
// A local's entry goes to `found`.
template <int PLACE>
VM_HOT bool PlaceRealIn(VariableEntry** registers, Machine& m, const VMSource& source, double* out,
                        VariableEntry** found) {
    VariableEntry* entry = EntryAt<PLACE>(registers, m, source);
    if (!RealAt<PLACE>(m, source, entry, out)) return false;
    if constexpr (PLACE == 1) *found = entry;
    return true;
}
template <int PLACE>
VM_HOT bool PlaceReal(Machine& m, const VMSource& source, double* out, VariableEntry** found) {
    return PlaceRealIn<PLACE>(m.cur->registers, m, source, out, found);
}

// The compare slt ... sgt (0 to 5) of a - b within eps, as CompareReals
// has it.
template <int COMPARE> VM_HOT bool CompareAs(double d, double eps) {
    return CompareReals(static_cast<uint32_t>(VM_OP_SLT + COMPARE), d, eps);
}

// push A; push B; compare; bt/bf: whether the branch is taken.
template <int A, int B, int COMPARE>
VM_HOT bool StepBranch(VariableEntry** registers, Machine& m, const VMFusedOp& op, bool* taken) {
    double a, b;
    VariableEntry* ea = EntryAt<A>(registers, m, op.a);
    VariableEntry* eb = EntryAt<B>(registers, m, op.b);
    if (!RealAt<A>(m, op.a, ea, &a) || !RealAt<B>(m, op.b, eb, &b)) return false;
    *taken = CompareAs<COMPARE>(a - b, Value_Epsilon) == op.branchIfTrue;
    return true;
}

// The operator's result stored into a whole local, as pop.v.v stores it.
template <int A> VM_HOT bool StoreResult(Machine& m, const VMFusedOp& op, VariableEntry* first, double r) {
    VariableEntry* entry = A == 1 && op.a.id == op.local ? first : RegisterEntry(m, op.localSlot, op.local);
    if (!entry || Value_IsArray(&entry->value)) return false;
    if (!Value_IsReal(&entry->value)) Value_Free(&entry->value);
    entry->value.kind = VALUE_REAL;
    entry->value.pointer = nullptr;
    entry->value.real = r;
    return true;
}

// push A; push B; operator; pop.v.v L.
template <int A, int B> VM_HOT bool StepStore(Machine& m, const VMFusedOp& op, uint32_t* pc) {
    double a, b, r;
    VariableEntry* first = nullptr;
    VariableEntry* second = nullptr;
    if (!PlaceReal<A>(m, op.a, &a, &first) || !PlaceReal<B>(m, op.b, &b, &second) ||
        !Arithmetic(op.opcode, a, b, &r) || !StoreResult<A>(m, op, first, r)) {
        return false;
    }
    *pc = op.next;
    return true;
}

// push A; push X; push Y; inner operator; operator; pop.v.v L.
template <int A, int X, int Y> VM_HOT bool StepStoreInner(Machine& m, const VMFusedOp& op, uint32_t* pc) {
    double a, x, y, b, r;
    VariableEntry* first = nullptr;
    VariableEntry* found = nullptr;
    if (!PlaceReal<A>(m, op.a, &a, &first) || !PlaceReal<X>(m, op.innerA, &x, &found) ||
        !PlaceReal<Y>(m, op.innerB, &y, &found) || !Arithmetic(op.innerOpcode, x, y, &b) ||
        !Arithmetic(op.opcode, a, b, &r) || !StoreResult<A>(m, op, first, r)) {
        return false;
    }
    *pc = op.next;
    return true;
}

// A real put into the entry of a local that holds a real, as pop.v.v puts
// it there.
VM_HOT void PutReal(VariableEntry* entry, double r) {
    entry->value.kind = VALUE_REAL;
    entry->value.pointer = nullptr;
    entry->value.real = r;
}

// The operator `opcode` on two reals as Arithmetic takes it, known to be
// OPCODE when that is not 0.
template <uint32_t OPCODE> VM_HOT bool ArithmeticAs(uint32_t opcode, double a, double b, double* r) {
    if constexpr (OPCODE == VM_OP_ADD) {
        *r = a + b;
        return true;
    } else if constexpr (OPCODE == VM_OP_SUB) {
        *r = a - b;
        return true;
    } else if constexpr (OPCODE == VM_OP_MUL) {
        *r = a * b;
        return true;
    } else {
        return Arithmetic(opcode, a, b, r);
    }
}

// push.v x; push B; operator; pop.v.v x, with x a slotted local: x is read
// once, and holds a real when the result goes in. Its new value goes to `r`.
template <int B, uint32_t OPCODE = 0>
VM_HOT bool StepUpdate(VariableEntry** registers, Machine& m, const VMFusedOp& op, double* r) {
    double a, b;
    VariableEntry* entry = EntryAt<1>(registers, m, op.a);
    VariableEntry* eb = EntryAt<B>(registers, m, op.b);
    if (!RealAt<1>(m, op.a, entry, &a) || !RealAt<B>(m, op.b, eb, &b) || !ArithmeticAs<OPCODE>(op.opcode, a, b, r)) {
        return false;
    }
    PutReal(entry, *r);
    return true;
}

// push.v x; push X; push Y; inner operator; operator; pop.v.v x.
template <int X, int Y, uint32_t OPCODE = 0, uint32_t INNER = 0>
VM_HOT bool StepUpdateInner(VariableEntry** registers, Machine& m, const VMFusedOp& op) {
    double a, x, y, b, r;
    VariableEntry* entry = EntryAt<1>(registers, m, op.a);
    VariableEntry* ex = EntryAt<X>(registers, m, op.innerA);
    VariableEntry* ey = EntryAt<Y>(registers, m, op.innerB);
    if (!RealAt<1>(m, op.a, entry, &a) || !RealAt<X>(m, op.innerA, ex, &x) || !RealAt<Y>(m, op.innerB, ey, &y) ||
        !ArithmeticAs<INNER>(op.innerOpcode, x, y, &b) || !ArithmeticAs<OPCODE>(op.opcode, a, b, &r)) {
        return false;
    }
    PutReal(entry, r);
    return true;
}

// The loop's test that follows a counter step (push.v x; push C; compare;
// bt/bf, kept in the step's innerOpcode, innerB and branchIfTrue), with x's
// new value `a` already at hand; the compare slt ... sgt is COMPARE (0 to
// 5), or the kept one for -1.
template <int C, int COMPARE>
VM_HOT bool TestAfterUpdate(VariableEntry** registers, Machine& m, const VMFusedOp& op, double a, bool* taken) {
    double c;
    VariableEntry* found = nullptr;
    if (!PlaceRealIn<C>(registers, m, op.innerB, &c, &found)) return false;
    if constexpr (COMPARE < 0) {
        *taken = CompareReals(op.innerOpcode, a - c, Value_Epsilon) == op.branchIfTrue;
    } else {
        *taken = CompareAs<COMPARE>(a - c, Value_Epsilon) == op.branchIfTrue;
    }
    return true;
}

// push A; push B; operator: the result pushed as the operator pushes it.
template <int A, int B> VM_HOT bool StepPush(Machine& m, const VMFusedOp& op, uint32_t* pc) {
    double a, b, r;
    VariableEntry* found = nullptr;
    if (!PlaceReal<A>(m, op.a, &a, &found) || !PlaceReal<B>(m, op.b, &b, &found) || !Arithmetic(op.opcode, a, b, &r))
        return false;
    PushRealResult(m, op.typeByte, r);
    *pc = op.next;
    return true;
}

// push.v A; ret.v with a real in A: pushed as the push pushes it, and the
// code ended as ret ends it. A is a local or an argument, never a constant.
template <int A> VM_HOT bool StepReturn(Machine& m, const VMFusedOp& op, uint32_t* pc) {
    if constexpr (A == 1) {
        VariableEntry* entry = RegisterEntry(m, op.a.slot, op.a.id);
        if (!ReturnReal(m, entry ? &entry->value : nullptr)) return false;
    } else if (!ReturnReal(m, &m.arguments[op.a.id])) {
        return false;
    }
    *pc = m.cur->code->size;
    return true;
}

// The value a return step gives back (a local's or an argument's), when it
// is a real; null otherwise.
template <int A> VM_HOT const ScriptValue* ReturnedReal(Machine& m, const VMFusedOp& op) {
    const ScriptValue* value;
    if constexpr (A == 1) {
        VariableEntry* entry = RegisterEntry(m, op.a.slot, op.a.id);
        if (!entry) return nullptr;
        value = &entry->value;
    } else {
        value = &m.arguments[op.a.id];
    }
    return Value_IsReal(value) ? value : nullptr;
}

// An operator on the two variable items on top of the stack, both reals.
VM_HOT bool StepStack(Machine& m, const VMFusedOp& op, uint32_t* pc) {
    constexpr size_t ITEM = sizeof(ScriptValue);
    if (m.top - m.cur->floor < 2 * ITEM) return false;
    const uint8_t* items = m.base + m.top - 2 * ITEM;
    double a, b, r;
    if (!ReadRealItem(items, VM_TYPE_VARIABLE, &a) || !ReadRealItem(items + ITEM, VM_TYPE_VARIABLE, &b) ||
        !Arithmetic(op.opcode, a, b, &r)) {
        return false;
    }
    // The result takes the first operand's place, as popping both and
    // pushing it would leave it.
    uint8_t* at = m.base + m.top - 2 * ITEM;
    uint32_t kind = VALUE_REAL;
    void* none = nullptr;
    std::memcpy(at + offsetof(ScriptValue, kind), &kind, sizeof kind);
    std::memcpy(at + offsetof(ScriptValue, pointer), &none, sizeof none);
    std::memcpy(at + offsetof(ScriptValue, real), &r, sizeof r);
    m.tags[(m.top - 2 * ITEM) / 4] = TAG_VALUE;
    m.top -= ITEM;
    *pc = op.next;
    return true;
}

// push ...; call; push ...; call; operator (OPCODE, or any for 0); ret in a
// quiet call whose only items are the two results: the result takes the
// first one's place and the call returns with it there, as StepStack and
// the general return leave it. `next` becomes the caller's step after the
// call, `registers` its register slots; false, changing nothing, for
// anything else (operands that are not reals, a published call, more
// items).
template <uint32_t OPCODE>
VM_HOT bool ReturnStackQuietly(Machine& m, const VMFusedOp& op, VariableEntry*** registers, const VMFusedOp** next) {
    constexpr size_t ITEM = sizeof(ScriptValue);
    CallRecord* record = m.cur;
    size_t top = m.top;
    if (record == m.published || top != record->floor + 2 * ITEM) return false;
    uint8_t* items = m.base + top - 2 * ITEM;
    double a, b, r;
    if (!ReadRealItem(items, VM_TYPE_VARIABLE, &a) || !ReadRealItem(items + ITEM, VM_TYPE_VARIABLE, &b) ||
        !ArithmeticAs<OPCODE>(op.opcode, a, b, &r)) {
        return false;
    }
    // The result is written before the call is left, so that nothing waits
    // in memory across the leaving's rare calls.
    uint32_t kind = VALUE_REAL;
    void* none = nullptr;
    std::memcpy(items + offsetof(ScriptValue, kind), &kind, sizeof kind);
    std::memcpy(items + offsetof(ScriptValue, pointer), &none, sizeof none);
    std::memcpy(items + offsetof(ScriptValue, real), &r, sizeof r);
    m.tags[(top - 2 * ITEM) / 4] = TAG_VALUE;
    m.top = top - ITEM;
    *next = record->resume;
    *registers = LeaveQuietly(m, record)->registers;
    return true;
}

// A real stored into an element that the local's own array already has, as
// FastPopLocalElement stores it.
VM_HOT bool StoreElement(Machine& m, const VMFusedOp& op, double real, int32_t index) {
    return index >= 0 && StoreIntoElement(RegisterEntry(m, op.localSlot, op.local), real, index);
}

// push.v A; push.e local; push X; push Y; operator; conv.v.i; pop.v.v L[].
template <int A, int X, int Y> VM_HOT bool StepElement(Machine& m, const VMFusedOp& op, uint32_t* pc) {
    double real, x, y, index;
    VariableEntry* found = nullptr;
    if (!PlaceReal<A>(m, op.a, &real, &found) || !PlaceReal<X>(m, op.innerA, &x, &found) ||
        !PlaceReal<Y>(m, op.innerB, &y, &found) || !Arithmetic(op.innerOpcode, x, y, &index) ||
        !StoreElement(m, op, real,
                      std::isfinite(index) && std::fabs(index) < 2147483648.0 ? static_cast<int32_t>(index)
                                                                               : INT32_MIN)) {
        return false;
    }
    *pc = op.next;
    return true;
}

// The index `x mod k` with k an integer modulus (IntegerModulus) as the
// element steps work it out; false for a negative index, which the general
// store takes (-1 names the whole value, the rest are errors). The real
// remainder of x keeps x's whole part's remainder and its fraction, so
// turned into an int it is the int remainder of x's whole part: an x whose
// whole part lies in the int range is divided as an int (a zero of either
// sign becoming the index 0), anything else (the int range's least value
// among them) goes through the real remainder.
VM_HOT bool RemainderIndex(double x, double k, int32_t whole_k, int32_t* index) {
    int32_t whole;
#if defined(__SSE2__)
    whole = _mm_cvttsd_si32(_mm_set_sd(x));  // INT32_MIN for anything out of range
#else
    whole = std::fabs(x) < 2147483648.0 ? static_cast<int32_t>(x) : INT32_MIN;
#endif
    int32_t r;
    if (whole != INT32_MIN) [[likely]] {
        r = whole % whole_k;
    } else {
        double real = RealRemainder(x, k);
        r = std::isfinite(real) && std::fabs(real) < 2147483648.0 ? static_cast<int32_t>(real) : INT32_MIN;
    }
    *index = r;
    return r >= 0;
}

// A slotted local's entry found by id and kept in its slot, out of the way
// of the steps that find it there.
[[gnu::noinline, gnu::cold]] VariableEntry* FindForSlot(Machine& m, int32_t slot, int32_t id) {
    return m.cur->registers[slot] = m.cur->frame.locals->Find(id);
}

// push.v A; push.e local; push.v X; push.i K; mod; conv.v.i; pop.v.v L[]
// with K an integer modulus; X 0 is the value's own local or argument,
// read once.
template <int A, int X>
VM_HOT bool StepElementMod(VariableEntry** registers, Machine& m, const VMFusedOp& op, uint32_t* pc) {
    VariableEntry* value = EntryAt<A>(registers, m, op.a);
    VariableEntry* indexed = X == 0 ? nullptr : EntryAt<X>(registers, m, op.innerA);
    VariableEntry* array = registers[op.localSlot];
    if (!array) [[unlikely]] array = FindForSlot(m, op.localSlot, op.local);
    double x;
    if (!RealAt<A>(m, op.a, value, &x)) [[unlikely]] return false;  // the value is a real
    if constexpr (X != 0) {
        if (!RealAt<X>(m, op.innerA, indexed, &x)) [[unlikely]] return false;
    }
    int32_t index;
    // The modulus as an int is kept in the constant's id.
    if (!RemainderIndex(x, op.innerB.constant, op.innerB.id, &index)) [[unlikely]] return false;
    ScriptValue* item = ElementForReal(array, index);
    if (!item) [[unlikely]] return false;
    // The value read after the growth, so that no real waits in memory
    // across it.
    PutRealItem(item, A == 1 ? value->value.real : m.arguments[op.a.id].real);
    *pc = op.next;
    return true;
}

// push.v A; push.e local; push.i K; pop.v.v L[].
template <int A> VM_HOT bool StepElementAt(Machine& m, const VMFusedOp& op, uint32_t* pc) {
    double real;
    VariableEntry* found = nullptr;
    if (!PlaceReal<A>(m, op.a, &real, &found) || !StoreElement(m, op, real, static_cast<int32_t>(op.b.constant)))
        return false;
    *pc = op.next;
    return true;
}

// The append step (RunFusedAppend) on the local's entry through the
// register slots.
VM_HOT bool AppendPiece(VariableEntry** registers, Machine& m, const VMFusedOp& op) {
    VariableEntry* entry;
    if (op.localSlot < 0) {
        entry = LocalEntry(m, op.local);
    } else {
        entry = registers[op.localSlot];
        if (!entry) [[unlikely]] entry = FindForSlot(m, op.localSlot, op.local);
    }
    return AppendToLocal(m, op, entry);
}

// An operand of a place the own routines take (PlainPlace) as a real, the
// place looked at as it runs; false for one that holds no real.
VM_HOT bool PlainRealIn(VariableEntry** registers, Machine& m, const VMSource& source, double* out) {
    switch (source.kind) {
        case SOURCE_CONSTANT: *out = source.constant; return true;
        case SOURCE_LOCAL: return RealAt<1>(m, source, RegisterEntryIn(registers, m, source), out);
        default: return RealAt<2>(m, source, nullptr, out);
    }
}

enum PushBranch : uint8_t { PUSH_DECLINED, PUSH_PUSHED, PUSH_BRANCHED };
// push A; push B; operator, whose result (a variable item) is the first
// operand of the compare and branch after it: the compare is taken with the
// result and `next` becomes where the branch goes (PUSH_BRANCHED, a branch
// to count). When the compare's second operand holds no real, the result is
// pushed as the operator pushes it and `next` becomes the compare's entry,
// which runs as its own step (PUSH_PUSHED); PUSH_DECLINED, changing nothing,
// when the operator declines.
template <int A, int B>
VM_HOT PushBranch PushAndBranch(VariableEntry** registers, Machine& m, const VMFusedOp& op, const VMFusedOp** next) {
    double a, b, r, c;
    VariableEntry* ea = EntryAt<A>(registers, m, op.a);
    VariableEntry* eb = EntryAt<B>(registers, m, op.b);
    if (!RealAt<A>(m, op.a, ea, &a) || !RealAt<B>(m, op.b, eb, &b) || !Arithmetic(op.opcode, a, b, &r)) {
        return PUSH_DECLINED;
    }
    const VMFusedOp& test = *op.nextOp;
    if (!PlainRealIn(registers, m, test.b, &c)) [[unlikely]] {
        PushRealResult(m, op.typeByte, r);
        *next = &test;
        return PUSH_PUSHED;
    }
    *next = CompareReals(test.opcode, r - c, Value_Epsilon) == test.branchIfTrue ? test.targetOp : test.nextOp;
    return PUSH_BRANCHED;
}

// ---- Loops run whole: a compare and branch with the update before it ------

// A loop whose body is one step (an update of a local or an element store)
// followed by its counter step runs, from the body on, in RunLoop: the
// counter's and the updated local's values stay in registers from round to
// round (each is stored as its step stores it, every round, so the locals
// hold what the steps leave at every point), and the other operands, which
// nothing in the loop changes, are read once. Each round does what the two
// steps do, in their order, declines where they decline and counts the
// branches they count, so a step that declines, the message pump and the
// loop's end come at the same word with the same state as without it.

// Where an operand of the loop comes from while it runs.
enum LoopPlace : uint8_t { LOOP_FIXED, LOOP_COUNTER, LOOP_UPDATED, LOOP_NO_REAL };
struct LoopOperand {
    uint8_t place = LOOP_FIXED;
    double fixed = 0;
};
// The counter's and the updated local's entries (null for none) stand for
// their registers; anything else is read now.
VM_HOT LoopOperand LoopOperandOf(VariableEntry** registers, Machine& m, const VMSource& source,
                                 const VariableEntry* counter, const VariableEntry* updated) {
    LoopOperand o;
    const ScriptValue* value = nullptr;
    switch (source.kind) {
        case SOURCE_CONSTANT: o.fixed = source.constant; return o;
        case SOURCE_LOCAL: {
            VariableEntry* entry = RegisterEntryIn(registers, m, source);
            if (entry && entry == counter) o.place = LOOP_COUNTER;
            if (entry && entry == updated) o.place = LOOP_UPDATED;
            if (o.place != LOOP_FIXED) return o;
            value = entry ? &entry->value : nullptr;
            break;
        }
        default: value = &m.arguments[source.id]; break;  // an argument
    }
    if (!value || !Value_IsReal(value)) {
        o.place = LOOP_NO_REAL;
    } else {
        o.fixed = value->real;
    }
    return o;
}
VM_HOT double LoopValue(const LoopOperand& o, double counter, double updated) {
    return o.place == LOOP_COUNTER ? counter : o.place == LOOP_UPDATED ? updated : o.fixed;
}
// The places of the body's two operands, when the rounds know them: each
// the counter or fixed (bit 0 for the first, bit 1 for the second, set for
// the counter), the counter step's B and the test's bound fixed;
// LOOP_ANY_PLACES when they look at the places as they run.
constexpr uint32_t LOOP_ANY_PLACES = 4;
template <uint32_t PLACES, int WHICH>
VM_HOT double LoopValueAs(const LoopOperand& o, double counter, double updated) {
    if constexpr (PLACES == LOOP_ANY_PLACES) {
        return LoopValue(o, counter, updated);
    } else if constexpr (WHICH < 0) {
        return o.fixed;  // the counter step's B or the bound
    } else {
        return (PLACES >> WHICH) & 1 ? counter : o.fixed;
    }
}

// How a loop run ended: on with `next` as usual, with the words of `next` one
// at a time (its step declines), or with the message pump before `next`.
enum LoopEnd : uint8_t { LOOP_ON, LOOP_WORDS, LOOP_PUMP };
struct LoopRun {
    LoopEnd end;
    const VMFusedOp* next;
    uint32_t branches;
};

// What a loop's rounds work on, found when the loop begins.
struct LoopState {
    const VMFusedOp& c;     // the counter step
    const VMFusedOp& body;
    VariableEntry* counter;
    VariableEntry* local;  // the body's: the one it updates, or the array it stores into
    LoopOperand first, second;  // the value stored and the index; X and Y; B
    LoopOperand step, bound;    // the counter step's B and the test's bound
    const VMFusedOp* test;      // the test's entry
    double eps;
};

// The rounds of a loop whose body is of SORT, with its operator (and the
// inner one, for x = x op (X op Y)) OP and INNER (0: any), and whose
// counter step's operator and compare are OPCODE and COMPARE (0 and -1:
// the kept ones); `x` is the counter's value and `value` the updated
// local's.
template <LoopSort SORT, uint32_t OP, uint32_t INNER, uint32_t OPCODE, int COMPARE, uint32_t PLACES>
VM_HOT LoopRun LoopRounds(const LoopState& s, uint32_t branches, double x, double value) {
    // What the rounds read of the two steps, at hand: the stores of a round
    // may not change it, but the compiler cannot know that.
    const VMFusedOp* const body = &s.body;
    const VMFusedOp* const counterStep = &s.c;
    const VMFusedOp* const onTrue = s.c.targetOp;
    const VMFusedOp* const onFalse = s.c.nextOp;
    const VMFusedOp* const test = s.test;
    const uint32_t bodyOp = s.body.opcode, innerOp = s.body.innerOpcode, countOp = s.c.opcode;
    const uint32_t compare = s.c.innerOpcode;
    const bool branchIfTrue = s.c.branchIfTrue, through = s.body.throughJump;
    // Whether the test's compare goes on to the body when it holds (1) or
    // when it does not (0); 2 when both of its ways (or none) lead there,
    // and the rounds then look at where it goes.
    const bool bodyOnTrue = onTrue == body, bodyOnFalse = onFalse == body;
    const int goesOnIf = bodyOnTrue != bodyOnFalse ? branchIfTrue == bodyOnTrue : 2;
    const double modulus = s.body.innerB.constant, eps = s.eps;
    const int32_t wholeModulus = s.body.innerB.id;
    const LoopOperand first = s.first, second = s.second, step = s.step, bound = s.bound;
    VariableEntry* const counter = s.counter;
    VariableEntry* const local = s.local;
    // The first row of the array stored into, once it has taken a store.
    ScriptValue* rowItems = nullptr;
    int32_t rowLength = 0;
    bool stored = false;  // the updated local has taken a store
    // An index that is the counter's remainder, followed as the counter
    // moves: while the counter is a whole number from 0 to 2^31 - 1 moved by
    // a whole step, its remainder moves by the step's. Such a counter moves
    // exactly (every sum stays below 2^53), so the rounds it stays in that
    // range for are known at the start (`left`, counted down).
    constexpr bool FOLLOWS = SORT == LOOP_ELEMENT && PLACES != LOOP_ANY_PLACES && ((PLACES >> 1) & 1) &&
                             (OPCODE == VM_OP_ADD || OPCODE == VM_OP_SUB);
    bool following = false;
    int32_t remainder = 0, moved = 0;
    int64_t left = 0;
    const int32_t divisor = wholeModulus < 0 ? -wholeModulus : wholeModulus;
    if constexpr (FOLLOWS) {
        double by = OPCODE == VM_OP_ADD ? step.fixed : -step.fixed;
        if (x >= 0 && x < 2147483648.0 && x == std::trunc(x) && std::fabs(by) < 2147483648.0 && by == std::trunc(by)) {
            following = true;
            remainder = static_cast<int32_t>(x) % divisor;
            moved = static_cast<int32_t>(static_cast<int64_t>(by) % divisor);
            if (moved < 0) moved += divisor;
            // The last round k after which x + k * by still lies in the range.
            auto from = static_cast<int64_t>(x), stride = static_cast<int64_t>(by);
            left = stride > 0   ? (int64_t{2147483647} - from) / stride
                   : stride < 0 ? from / -stride
                                : INT64_MAX;
        }
    }
    // Rounds whose branches all fall short of the message pump's run
    // without counting them one by one (`per` a round), when the counter
    // step cannot decline (a sum or difference): nothing but the rounds runs
    // meanwhile, so the counter and the updated local are written when they
    // end. A round whose body would do more than the usual (grow the row,
    // give back an element, decline) is left to the rounds below.
    const uint32_t per = through ? 3 : 2;
    for (;;) {
        if constexpr (OPCODE == VM_OP_ADD || OPCODE == VM_OP_SUB) {
            uint32_t quiet = (0xFFFu - (branches & 0xFFFu)) / per;
            if (FOLLOWS && following && left < static_cast<int64_t>(quiet)) quiet = static_cast<uint32_t>(left) + 1;
            uint32_t n = 0;
            bool ended = false, holds = false;
            double xs = x, vs = value;
            int32_t rem = remainder;
            // The rounds, with the remainder followed or not.
            auto rounds = [&]<bool FOLLOWING>() VM_LAMBDA_HOT {
                while (n < quiet) {
                    if constexpr (SORT == LOOP_ELEMENT) {
                        int32_t index;
                        if constexpr (FOLLOWING) {
                            index = rem;
                        } else if (!RemainderIndex(LoopValueAs<PLACES, 1>(second, xs, vs), modulus, wholeModulus,
                                                   &index)) {
                            break;
                        }
                        if (index >= rowLength) break;
                        ScriptValue* item = &rowItems[index];
                        if (!Value_IsReal(item)) break;
                        PutRealItem(item, LoopValueAs<PLACES, 0>(first, xs, vs));
                    } else {
                        double operand = LoopValueAs<PLACES, 0>(first, xs, vs);
                        if constexpr (SORT == LOOP_INNER) {
                            double with = LoopValueAs<PLACES, 1>(second, xs, vs);
                            if (!ArithmeticAs<INNER>(innerOp, operand, with, &operand)) break;
                        }
                        if (!ArithmeticAs<OP>(bodyOp, vs, operand, &vs)) break;
                    }
                    ArithmeticAs<OPCODE>(countOp, xs, LoopValueAs<PLACES, -1>(step, xs, vs), &xs);
                    if constexpr (FOLLOWING) {
                        rem += moved;
                        if (rem >= divisor) rem -= divisor;
                    }
                    n++;
                    double d = xs - LoopValueAs<PLACES, -1>(bound, xs, vs);
                    if constexpr (COMPARE < 0) {
                        holds = CompareReals(compare, d, eps);
                    } else {
                        holds = CompareAs<COMPARE>(d, eps);
                    }
                    if (static_cast<int>(holds) != goesOnIf) {
                        ended = true;
                        break;
                    }
                }
            };
            if (FOLLOWS && following) {
                rounds.template operator()<true>();
            } else {
                rounds.template operator()<false>();
            }
            if (n > 0) {
                branches += n * per;
                x = xs;
                counter->value.real = x;  // a plain real: the counter step before the rounds stored into it
                if constexpr (SORT != LOOP_ELEMENT) {
                    value = vs;
                    if (stored) {
                        local->value.real = value;
                    } else {
                        PutReal(local, value);
                        stored = true;
                    }
                }
                if constexpr (FOLLOWS) {
                    remainder = rem;
                    if (following) {
                        left -= n;
                        following = left >= 0;
                    }
                }
            }
            if (ended) {
                const VMFusedOp* next = (holds == branchIfTrue) ? onTrue : onFalse;
                if (next != body) return {LOOP_ON, next, branches};
                continue;
            }
            if (n > 0 && n == quiet) continue;
        }
        // A round one step at a time, its branches counted as they come. The
        // body; where it declines, its step runs and declines too.
        if constexpr (SORT == LOOP_ELEMENT) {
            int32_t index;
            if (following) [[likely]] {
                index = remainder;
            } else if (!RemainderIndex(LoopValueAs<PLACES, 1>(second, x, value), modulus, wholeModulus, &index))
                [[unlikely]] {
                return {LOOP_ON, body, branches};
            }
            // An element the array's first row has, once the array has
            // taken a store (and is known to be the local's own), without
            // its checks again; any other the way the step finds it (which
            // may grow the row).
            ScriptValue* item;
            if (index < rowLength) [[likely]] {
                item = &rowItems[index];
                if (!Value_IsReal(item)) [[unlikely]] Value_Free(item);
            } else {
                item = ElementForReal(local, index);
                if (!item) [[unlikely]] return {LOOP_ON, body, branches};
                if (index < ARRAY_ROW_STRIDE) {
                    ScriptArray* array = local->value.array;
                    rowItems = array->rows[0].items;
                    rowLength = array->rows[0].length;
                }
            }
            PutRealItem(item, LoopValueAs<PLACES, 0>(first, x, value));
        } else {
            double operand = LoopValueAs<PLACES, 0>(first, x, value), result;
            if constexpr (SORT == LOOP_INNER) {
                if (!ArithmeticAs<INNER>(innerOp, operand, LoopValueAs<PLACES, 1>(second, x, value), &operand))
                    [[unlikely]] {
                    return {LOOP_ON, body, branches};
                }
            }
            if (!ArithmeticAs<OP>(bodyOp, value, operand, &result)) [[unlikely]] return {LOOP_ON, body, branches};
            // The local holds a plain real once the first round has stored
            // into it; from then on only its number changes.
            if (stored) [[likely]] {
                local->value.real = result;
            } else {
                PutReal(local, result);
                stored = true;
            }
            value = result;
        }
        if (through && (++branches & 0xFFF) == 0) [[unlikely]] return {LOOP_PUMP, counterStep, branches};
        // The counter step, then the loop's test.
        double r;
        if (!ArithmeticAs<OPCODE>(countOp, x, LoopValueAs<PLACES, -1>(step, x, value), &r)) [[unlikely]] {
            return {LOOP_WORDS, counterStep, branches};
        }
        counter->value.real = r;  // a plain real: the counter step before the rounds stored into it
        x = r;
        if constexpr (FOLLOWS) {
            if (following) {
                remainder += moved;
                if (remainder >= divisor) remainder -= divisor;
                following = --left >= 0;
            }
        }
        if ((++branches & 0xFFF) == 0) [[unlikely]] return {LOOP_PUMP, test, branches};
        double d = x - LoopValueAs<PLACES, -1>(bound, x, value);
        bool holds;
        if constexpr (COMPARE < 0) {
            holds = CompareReals(compare, d, eps);
        } else {
            holds = CompareAs<COMPARE>(d, eps);
        }
        ++branches;
        if (static_cast<int>(holds) == goesOnIf && (branches & 0xFFF) != 0) [[likely]] continue;
        const VMFusedOp* next = (holds == branchIfTrue) ? onTrue : onFalse;
        if ((branches & 0xFFF) == 0) [[unlikely]] return {LOOP_PUMP, next, branches};
        if (next != body) return {LOOP_ON, next, branches};
    }
}

// The counter step `c` (x = x op B, OPCODE the operator or 0 for any; then
// the loop's test, by the compare COMPARE, -1 for the kept one) has just run
// and gone on to its loop's body; `x` is the counter's value. Runs the body
// and the counter step in turn for as long as the test goes on to the body.
// Out of the fast loop, so that the loop's registers are its own.
template <uint32_t OPCODE, int COMPARE>
VM_APART LoopRun RunLoop(VariableEntry** registers, Machine& m, const VMFusedOp& c, const VMFusedOp& body,
                         uint32_t branches, double x) {
    const LoopSort sort = static_cast<LoopSort>(c.loop);
    if (LoopSortOf(body.handler) != sort) return {LOOP_ON, &body, branches};  // not the body it was chosen for
    VariableEntry* counter = EntryAt<1>(registers, m, c.a);
    VariableEntry* local;
    if (sort == LOOP_ELEMENT) {
        local = registers[body.localSlot];
        if (!local) local = FindForSlot(m, body.localSlot, body.local);
    } else {
        local = EntryAt<1>(registers, m, body.a);
        // An updated local that holds no real is the step's to decline.
        if (!local || local == counter || !Value_IsReal(&local->value)) return {LOOP_ON, &body, branches};
    }
    if (!counter) return {LOOP_ON, &body, branches};
    const VariableEntry* updated = sort == LOOP_ELEMENT ? nullptr : local;
    LoopState s{c, body, counter, local, {}, {}, {}, {}, m.cur->code->fused + c.target / 4, Value_Epsilon};
    if (sort == LOOP_ELEMENT) {
        s.first = LoopOperandOf(registers, m, body.a, counter, nullptr);
        // The index is the value's own operand, or another.
        s.second = (body.handler - STEP_ELEMENT_MOD) % 3 == 0
                       ? s.first
                       : LoopOperandOf(registers, m, body.innerA, counter, nullptr);
    } else if (sort == LOOP_INNER) {
        s.first = LoopOperandOf(registers, m, body.innerA, counter, updated);
        s.second = LoopOperandOf(registers, m, body.innerB, counter, updated);
    } else {
        s.first = LoopOperandOf(registers, m, body.b, counter, updated);
    }
    s.step = LoopOperandOf(registers, m, c.b, counter, updated);
    s.bound = LoopOperandOf(registers, m, c.innerB, counter, updated);
    // An operand that holds no real: the step it belongs to declines, as it
    // does without the loop.
    if (s.first.place == LOOP_NO_REAL || s.second.place == LOOP_NO_REAL || s.step.place == LOOP_NO_REAL ||
        s.bound.place == LOOP_NO_REAL) {
        return {LOOP_ON, &body, branches};
    }
    double value = updated ? updated->value.real : 0;
    uint32_t op = body.opcode, inner = body.innerOpcode;
    // The places of the body's operands when the rounds may know them.
    auto known = [&](const LoopOperand& o) { return o.place == LOOP_FIXED || o.place == LOOP_COUNTER; };
    uint32_t places = LOOP_ANY_PLACES;
    if (s.step.place == LOOP_FIXED && s.bound.place == LOOP_FIXED && known(s.first) && known(s.second)) {
        places = (s.first.place == LOOP_COUNTER ? 1u : 0u) | (s.second.place == LOOP_COUNTER ? 2u : 0u);
    }
#define VM_LOOP_ROUNDS(sort, o, i, p) LoopRounds<sort, o, i, OPCODE, COMPARE, p>(s, branches, x, value)
    switch (sort) {
        case LOOP_ELEMENT:
            // a[x mod K] = x, a[x mod K] = fixed.
            if (places == 3) return VM_LOOP_ROUNDS(LOOP_ELEMENT, 0, 0, 3);
            if (places == 2) return VM_LOOP_ROUNDS(LOOP_ELEMENT, 0, 0, 2);
            return VM_LOOP_ROUNDS(LOOP_ELEMENT, 0, 0, LOOP_ANY_PLACES);
        case LOOP_INNER:
            // v = v + K * x, v = v + x * K, v = v + x * x, and the differences.
            if (inner == VM_OP_MUL && (op == VM_OP_ADD || op == VM_OP_SUB)) {
                bool sum = op == VM_OP_ADD;
                switch (places) {
                    case 1: return sum ? VM_LOOP_ROUNDS(LOOP_INNER, VM_OP_ADD, VM_OP_MUL, 1)
                                       : VM_LOOP_ROUNDS(LOOP_INNER, VM_OP_SUB, VM_OP_MUL, 1);
                    case 2: return sum ? VM_LOOP_ROUNDS(LOOP_INNER, VM_OP_ADD, VM_OP_MUL, 2)
                                       : VM_LOOP_ROUNDS(LOOP_INNER, VM_OP_SUB, VM_OP_MUL, 2);
                    case 3: return sum ? VM_LOOP_ROUNDS(LOOP_INNER, VM_OP_ADD, VM_OP_MUL, 3)
                                       : VM_LOOP_ROUNDS(LOOP_INNER, VM_OP_SUB, VM_OP_MUL, 3);
                    default: break;
                }
            }
            return VM_LOOP_ROUNDS(LOOP_INNER, 0, 0, LOOP_ANY_PLACES);
        default:
            // v = v + x, v = v + fixed, and the differences.
            if ((op == VM_OP_ADD || op == VM_OP_SUB) && (places == 0 || places == 1)) {
                bool sum = op == VM_OP_ADD;
                if (places == 1) return sum ? VM_LOOP_ROUNDS(LOOP_PLAIN, VM_OP_ADD, 0, 1) : VM_LOOP_ROUNDS(LOOP_PLAIN, VM_OP_SUB, 0, 1);
                return sum ? VM_LOOP_ROUNDS(LOOP_PLAIN, VM_OP_ADD, 0, 0) : VM_LOOP_ROUNDS(LOOP_PLAIN, VM_OP_SUB, 0, 0);
            }
            return VM_LOOP_ROUNDS(LOOP_PLAIN, 0, 0, LOOP_ANY_PLACES);
    }
#undef VM_LOOP_ROUNDS
}

#define VM_PLACE_PAIRS(X) X(0, 0) X(0, 1) X(0, 2) X(1, 0) X(1, 1) X(1, 2) X(2, 0) X(2, 1) X(2, 2)
#define VM_PLACES(X) X(0) X(1) X(2)
#define VM_PLACE_TRIPLES_OF(X, a) \
    X(a, 0, 0) X(a, 0, 1) X(a, 0, 2) X(a, 1, 0) X(a, 1, 1) X(a, 1, 2) X(a, 2, 0) X(a, 2, 1) X(a, 2, 2)
#define VM_PLACE_TRIPLES(X) VM_PLACE_TRIPLES_OF(X, 0) VM_PLACE_TRIPLES_OF(X, 1) VM_PLACE_TRIPLES_OF(X, 2)

#define VM_COMPARES_OF(X, a, b) X(a, b, 0) X(a, b, 1) X(a, b, 2) X(a, b, 3) X(a, b, 4) X(a, b, 5)
#define VM_PLACE_PAIRS_COMPARES(X)                                                                         \
    VM_COMPARES_OF(X, 0, 0) VM_COMPARES_OF(X, 0, 1) VM_COMPARES_OF(X, 0, 2) VM_COMPARES_OF(X, 1, 0)       \
    VM_COMPARES_OF(X, 1, 1) VM_COMPARES_OF(X, 1, 2) VM_COMPARES_OF(X, 2, 0) VM_COMPARES_OF(X, 2, 1)       \
    VM_COMPARES_OF(X, 2, 2)
// 0 for a sum, 1 for a difference.
#define VM_DIFFERENCES(X) X(0) X(1)
#define VM_DIFFERENCE_PAIRS(X) VM_PLACE_TRIPLES_OF(X, 0) VM_PLACE_TRIPLES_OF(X, 1)
// The sorts of operator a push step before a call has: 0 a sum, 1 a
// difference, 2 any other; with the places of its operands.
#define VM_PUSH_CALL_SORTS(X) VM_PLACE_TRIPLES_OF(X, 0) VM_PLACE_TRIPLES_OF(X, 1) VM_PLACE_TRIPLES_OF(X, 2)
#define VM_PUSH_CALL_OPCODE(o) (o == 0 ? uint32_t{VM_OP_ADD} : o == 1 ? uint32_t{VM_OP_SUB} : 0u)
// The same sorts of operator alone.
#define VM_OPERATOR_SORTS(X) X(0) X(1) X(2)
#define VM_DIFFERENCE_PLACE_COMPARES(X)                                                                    \
    VM_COMPARES_OF(X, 0, 0) VM_COMPARES_OF(X, 0, 1) VM_COMPARES_OF(X, 0, 2) VM_COMPARES_OF(X, 1, 0)       \
    VM_COMPARES_OF(X, 1, 1) VM_COMPARES_OF(X, 1, 2)

// ---- The fast loop --------------------------------------------------------

// Runs combined steps and fast paths back to back, until a word needs its
// general instruction, the code ends or the debugger wants to watch. Each
// step jumps straight to its routine (computed goto to the address kept in
// the entry where the compiler has it, a switch otherwise). Only the
// branches can hand control to the debugger (OS_ProcessMessages), so the
// loop looks again after each of them.
//
// No step checks that its words are still the ones its entry was made
// from: nothing but the breakpoints writes into a block once it is made,
// arming them keeps this loop from running at all, and disarming puts every
// word back as it was (an entry made while they were armed was made from
// the words they cover).
//
// With `routines`, only gives the addresses of the routines, by handler.
void RunSteps(Machine& m, void* const** routines = nullptr) {
#if VM_COMPUTED_GOTO
#define VM_BRANCH_LABEL(a, b, c) &&branch_##a##b##c,
#define VM_STORE_LABEL(a, b) &&store_##a##b,
#define VM_INNER_LABEL(a, x, y) &&inner_##a##x##y,
#define VM_ELEMENT_LABEL(a, x, y) &&element_##a##x##y,
#define VM_ELEMENT_AT_LABEL(a) &&element_at_##a,
#define VM_PUSH_LABEL(a, b) &&push_##a##b,
#define VM_RETURN_LABEL(a) &&return_##a,
#define VM_UPDATE_LABEL(b) &&update_##b,
#define VM_UPDATE_INNER_LABEL(x, y) &&update_inner_##x##y,
#define VM_UPDATE_BRANCH_LABEL(b, c) &&update_branch_##b##c,
#define VM_UPDATE_ADDS_LABEL(d) &&update_adds_##d,
#define VM_UPDATE_PRODUCT_LABEL(d, x, y) &&update_product_##d##x##y,
#define VM_COUNT_BRANCH_LABEL(d, c, compare) &&count_branch_##d##c##compare,
#define VM_ELEMENT_MOD_LABEL(a, x) &&element_mod_##a##x,
#define VM_PUSH_CALL_LABEL(o, a, b) &&push_call_##o##a##b,
#define VM_STACK_RET_LABEL(o) &&stack_ret_##o,
#define VM_PUSH_BRANCH_LABEL(a, b) &&push_branch_##a##b,
    static void* const ROUTINES[STEP_COUNT] = {
        &&none, &&generic, &&jump, VM_PLACE_PAIRS_COMPARES(VM_BRANCH_LABEL) VM_PLACE_PAIRS(VM_STORE_LABEL)
        VM_PLACE_TRIPLES(VM_INNER_LABEL) VM_PLACE_TRIPLES(VM_ELEMENT_LABEL) VM_PLACES(VM_ELEMENT_AT_LABEL)
        VM_PLACE_PAIRS(VM_PUSH_LABEL) &&stack, VM_PLACES(VM_RETURN_LABEL) VM_PLACES(VM_UPDATE_LABEL)
        VM_PLACE_PAIRS(VM_UPDATE_INNER_LABEL) VM_PLACE_PAIRS(VM_UPDATE_BRANCH_LABEL)
        VM_DIFFERENCES(VM_UPDATE_ADDS_LABEL) VM_DIFFERENCE_PAIRS(VM_UPDATE_PRODUCT_LABEL)
        VM_DIFFERENCE_PLACE_COMPARES(VM_COUNT_BRANCH_LABEL) VM_PLACE_PAIRS(VM_ELEMENT_MOD_LABEL) &&end, &&ret,
        VM_PUSH_CALL_SORTS(VM_PUSH_CALL_LABEL) VM_OPERATOR_SORTS(VM_STACK_RET_LABEL)
        VM_PLACE_PAIRS(VM_PUSH_BRANCH_LABEL) &&append};
#undef VM_ELEMENT_MOD_LABEL
#undef VM_PUSH_CALL_LABEL
#undef VM_STACK_RET_LABEL
#undef VM_PUSH_BRANCH_LABEL
#undef VM_COUNT_BRANCH_LABEL
#undef VM_UPDATE_PRODUCT_LABEL
#undef VM_UPDATE_ADDS_LABEL
#undef VM_UPDATE_BRANCH_LABEL
#undef VM_UPDATE_INNER_LABEL
#undef VM_UPDATE_LABEL
#undef VM_RETURN_LABEL
#undef VM_PUSH_LABEL
#undef VM_BRANCH_LABEL
#undef VM_STORE_LABEL
#undef VM_INNER_LABEL
#undef VM_ELEMENT_LABEL
#undef VM_ELEMENT_AT_LABEL
    if (routines) {
        *routines = ROUTINES;
        return;
    }
#define VM_NEXT_STEP goto* op->routine
#define VM_DISPATCH VM_NEXT_STEP
#else
    if (routines) {
        *routines = nullptr;
        return;
    }
#define VM_BRANCH_CASE(a, b, c) case STEP_BRANCH + 6 * (3 * a + b) + c: goto branch_##a##b##c;
#define VM_STORE_CASE(a, b) case STEP_STORE + 3 * a + b: goto store_##a##b;
#define VM_INNER_CASE(a, x, y) case STEP_STORE_INNER + 9 * a + 3 * x + y: goto inner_##a##x##y;
#define VM_ELEMENT_CASE(a, x, y) case STEP_ELEMENT + 9 * a + 3 * x + y: goto element_##a##x##y;
#define VM_ELEMENT_AT_CASE(a) case STEP_ELEMENT_AT + a: goto element_at_##a;
#define VM_PUSH_CASE(a, b) case STEP_PUSH + 3 * a + b: goto push_##a##b;
#define VM_ELEMENT_MOD_CASE(a, x) case STEP_ELEMENT_MOD + 3 * a + x: goto element_mod_##a##x;
#define VM_PUSH_CALL_CASE(o, a, b) case STEP_PUSH_CALL + 9 * o + 3 * a + b: goto push_call_##o##a##b;
#define VM_PUSH_BRANCH_CASE(a, b) case STEP_PUSH_BRANCH + 3 * a + b: goto push_branch_##a##b;
#define VM_RETURN_CASE(a) case STEP_RETURN + a: goto return_##a;
#define VM_UPDATE_CASE(b) case STEP_UPDATE + b: goto update_##b;
#define VM_UPDATE_INNER_CASE(x, y) case STEP_UPDATE_INNER + 3 * x + y: goto update_inner_##x##y;
#define VM_UPDATE_BRANCH_CASE(b, c) case STEP_UPDATE_BRANCH + 3 * b + c: goto update_branch_##b##c;
#define VM_UPDATE_ADDS_CASE(d) case STEP_UPDATE_ADDS + d: goto update_adds_##d;
#define VM_UPDATE_PRODUCT_CASE(d, x, y) case STEP_UPDATE_PRODUCT + 9 * d + 3 * x + y: goto update_product_##d##x##y;
#define VM_COUNT_BRANCH_CASE(d, c, compare) \
    case STEP_COUNT_BRANCH + 18 * d + 6 * c + compare: goto count_branch_##d##c##compare;
// Routines that go on to the next step come back here, so the switch is
// not expanded inside the lists of routines it names.
#define VM_NEXT_STEP goto dispatch
#define VM_DISPATCH                                                                                           \
    switch (op->handler) {                                                                                    \
        case STEP_GENERIC: goto generic;                                                                      \
        case STEP_JUMP: goto jump;                                                                            \
        case STEP_STACK: goto stack;                                                                          \
        case STEP_END: goto end;                                                                              \
        case STEP_RET: goto ret;                                                                              \
        case STEP_STACK_RET: goto stack_ret_0;                                                                \
        case STEP_STACK_RET + 1: goto stack_ret_1;                                                            \
        case STEP_STACK_RET + 2: goto stack_ret_2;                                                            \
        case STEP_APPEND: goto append;                                                                        \
        VM_PLACE_PAIRS(VM_PUSH_BRANCH_CASE)                                                                   \
        VM_PLACE_PAIRS_COMPARES(VM_BRANCH_CASE) VM_PLACE_PAIRS(VM_STORE_CASE) VM_PLACE_TRIPLES(VM_INNER_CASE) \
        VM_PLACE_TRIPLES(VM_ELEMENT_CASE) VM_PLACES(VM_ELEMENT_AT_CASE) VM_PLACE_PAIRS(VM_PUSH_CASE)          \
        VM_PLACES(VM_RETURN_CASE) VM_PLACES(VM_UPDATE_CASE) VM_PLACE_PAIRS(VM_UPDATE_INNER_CASE)              \
        VM_PLACE_PAIRS(VM_UPDATE_BRANCH_CASE) VM_DIFFERENCES(VM_UPDATE_ADDS_CASE)                             \
        VM_DIFFERENCE_PAIRS(VM_UPDATE_PRODUCT_CASE) VM_DIFFERENCE_PLACE_COMPARES(VM_COUNT_BRANCH_CASE)        \
        VM_PLACE_PAIRS(VM_ELEMENT_MOD_CASE) VM_PUSH_CALL_SORTS(VM_PUSH_CALL_CASE)                             \
        default: goto none;                                                                                   \
    }
#endif
    if (DebuggerActive()) return;
    m.callLimit = m.directCalls ? VM_DepthLimit : 0;
    // The running call's register slots, looked up again whenever another
    // call runs.
    VariableEntry** registers = m.cur->registers;
    uint32_t pc = m.pc;
    uint32_t word = 0;
    // The loop goes from entry to entry by their links, so the next step's
    // place never waits for the offset a step works out.
    const VMFusedOp* op = &m.cur->code->fused[(pc < m.cur->code->size ? pc : m.cur->code->size) / 4];
    uint32_t ignored = 0;
    bool taken = false;
    const VMFusedOp* resume = nullptr;
    double r = 0;
    // The branch count is kept here and written back before anything else
    // may look at it.
    uint32_t branches = VM_BranchCount;
    // On to the next entry; through a jump, counted as its branch.
#define VM_ONWARD                        \
    {                                    \
        bool through = op->throughJump;  \
        op = op->nextOp;                 \
        if (through) goto branched;      \
        VM_NEXT_STEP;                    \
    }
    // On to the entry a branch went to, the branch counted: each routine
    // that branches jumps on from its own place.
#define VM_BRANCHED                                          \
    {                                                        \
        if ((++branches & 0xFFF) == 0) [[unlikely]] goto pump; \
        VM_NEXT_STEP;                                        \
    }
    for (;;) {
#if !VM_COMPUTED_GOTO
    dispatch:
#endif
        VM_DISPATCH;

#define VM_BRANCH_ROUTINE(a, b, c)                                                        \
    branch_##a##b##c : if (!StepBranch<a, b, c>(registers, m, *op, &taken)) goto none; \
    op = taken ? op->targetOp : op->nextOp;                                               \
    VM_BRANCHED;
        VM_PLACE_PAIRS_COMPARES(VM_BRANCH_ROUTINE)
#undef VM_BRANCH_ROUTINE
#define VM_STORE_ROUTINE(a, b) \
    store_##a##b : if (!StepStore<a, b>(m, *op, &ignored)) goto none; VM_ONWARD;
        VM_PLACE_PAIRS(VM_STORE_ROUTINE)
#undef VM_STORE_ROUTINE
#define VM_INNER_ROUTINE(a, x, y) \
    inner_##a##x##y : if (!StepStoreInner<a, x, y>(m, *op, &ignored)) goto none; VM_ONWARD;
        VM_PLACE_TRIPLES(VM_INNER_ROUTINE)
#undef VM_INNER_ROUTINE
#define VM_UPDATE_ROUTINE(b) \
    update_##b : if (!StepUpdate<b>(registers, m, *op, &r)) goto none; VM_ONWARD;
        VM_PLACES(VM_UPDATE_ROUTINE)
#undef VM_UPDATE_ROUTINE
#define VM_UPDATE_INNER_ROUTINE(x, y) \
    update_inner_##x##y : if (!StepUpdateInner<x, y>(registers, m, *op)) goto none; VM_ONWARD;
        VM_PLACE_PAIRS(VM_UPDATE_INNER_ROUTINE)
#undef VM_UPDATE_INNER_ROUTINE
#define VM_DIFFERENCE_OPCODE(d) (d ? VM_OP_SUB : VM_OP_ADD)
#define VM_UPDATE_ADDS_ROUTINE(d) \
    update_adds_##d : if (!StepUpdate<0, VM_DIFFERENCE_OPCODE(d)>(registers, m, *op, &r)) goto none; VM_ONWARD;
        VM_DIFFERENCES(VM_UPDATE_ADDS_ROUTINE)
#undef VM_UPDATE_ADDS_ROUTINE
#define VM_UPDATE_PRODUCT_ROUTINE(d, x, y)                                                                    \
    update_product_##d##x##y                                                                                  \
        : if (!StepUpdateInner<x, y, VM_DIFFERENCE_OPCODE(d), VM_OP_MUL>(registers, m, *op)) goto none; \
    VM_ONWARD;
        VM_DIFFERENCE_PAIRS(VM_UPDATE_PRODUCT_ROUTINE)
#undef VM_UPDATE_PRODUCT_ROUTINE
        // The counter step, its jump counted as a branch, and straight on to
        // the loop's test with the counter's new value; a test that declines
        // runs as its own step.
#define VM_TEST_AFTER_UPDATE(c, compare, opcode)                                                         \
    if ((++branches & 0xFFF) == 0) {                                                                     \
        op = m.cur->code->fused + op->target / 4;                                                         \
        goto pump;                                                                                       \
    }                                                                                                    \
    if (!TestAfterUpdate<c, compare>(registers, m, *op, r, &taken)) {                                    \
        op = m.cur->code->fused + op->target / 4;                                                         \
        VM_NEXT_STEP;                                                                                    \
    }                                                                                                    \
    {                                                                                                    \
        const VMFusedOp* counted = op;                                                                   \
        op = taken ? op->targetOp : op->nextOp;                                                          \
        if ((++branches & 0xFFF) == 0) goto pump;                                                        \
        if (counted->loop && op->nextOp == counted) {                                                    \
            /* On into the loop's body: the loop runs by itself. */                                     \
            LoopRun run = RunLoop<opcode, compare>(registers, m, *counted, *op, branches, r);            \
            branches = run.branches;                                                                     \
            op = run.next;                                                                               \
            if (run.end == LOOP_WORDS) goto none;                                                        \
            if (run.end == LOOP_PUMP) goto pump;                                                         \
        }                                                                                                \
        VM_NEXT_STEP;                                                                                    \
    }
#define VM_COUNT_BRANCH_ROUTINE(d, c, compare)                                                                   \
    count_branch_##d##c##compare : if (!StepUpdate<0, VM_DIFFERENCE_OPCODE(d)>(registers, m, *op, &r)) goto none; \
    VM_TEST_AFTER_UPDATE(c, compare, VM_DIFFERENCE_OPCODE(d))
        VM_DIFFERENCE_PLACE_COMPARES(VM_COUNT_BRANCH_ROUTINE)
#undef VM_COUNT_BRANCH_ROUTINE
#define VM_UPDATE_BRANCH_ROUTINE(b, c)                                               \
    update_branch_##b##c : if (!StepUpdate<b>(registers, m, *op, &r)) goto none; \
    VM_TEST_AFTER_UPDATE(c, -1, 0u)
        VM_PLACE_PAIRS(VM_UPDATE_BRANCH_ROUTINE)
#undef VM_UPDATE_BRANCH_ROUTINE
#undef VM_TEST_AFTER_UPDATE
#undef VM_DIFFERENCE_OPCODE
#define VM_ELEMENT_ROUTINE(a, x, y) \
    element_##a##x##y : if (!StepElement<a, x, y>(m, *op, &ignored)) goto none; VM_ONWARD;
        VM_PLACE_TRIPLES(VM_ELEMENT_ROUTINE)
#undef VM_ELEMENT_ROUTINE
#define VM_ELEMENT_AT_ROUTINE(a) \
    element_at_##a : if (!StepElementAt<a>(m, *op, &ignored)) goto none; VM_ONWARD;
        VM_PLACES(VM_ELEMENT_AT_ROUTINE)
#undef VM_ELEMENT_AT_ROUTINE
#define VM_ELEMENT_MOD_ROUTINE(a, x) \
    element_mod_##a##x : if (!StepElementMod<a, x>(registers, m, *op, &ignored)) [[unlikely]] goto none; VM_ONWARD;
        VM_PLACE_PAIRS(VM_ELEMENT_MOD_ROUTINE)
#undef VM_ELEMENT_MOD_ROUTINE
#define VM_PUSH_ROUTINE(a, b) \
    push_##a##b : if (!StepPush<a, b>(m, *op, &ignored)) goto none; VM_ONWARD;
        VM_PLACE_PAIRS(VM_PUSH_ROUTINE)
#undef VM_PUSH_ROUTINE
        // On to where the branch goes, or to the compare's entry when the
        // compare is left to its own step.
#define VM_PUSH_BRANCH_ROUTINE(a, b)                                      \
    push_branch_##a##b : switch (PushAndBranch<a, b>(registers, m, *op, &op)) { \
        case PUSH_BRANCHED: VM_BRANCHED;                                   \
        case PUSH_PUSHED: VM_NEXT_STEP;                                    \
        default: goto none;                                                \
    }
        VM_PLACE_PAIRS(VM_PUSH_BRANCH_ROUTINE)
#undef VM_PUSH_BRANCH_ROUTINE
    append:
        if (!AppendPiece(registers, m, *op)) goto none;
        VM_ONWARD;
    stack:
        if (!StepStack(m, *op, &ignored)) goto none;
        VM_ONWARD;
#define VM_RETURN_ROUTINE(a)                                                               \
    return_##a : {                                                                         \
        const ScriptValue* value = ReturnedReal<a>(m, *op);                                \
        if (!value) goto none;                                                             \
        if (m.top == m.cur->floor) {                                                       \
            /* Straight back to the caller, the value in its result's place. */            \
            if (m.cur != m.published) [[likely]] {                                         \
                op = ReturnRealQuietly(m, value->kind, value->real, &registers);           \
                VM_NEXT_STEP;                                                              \
            }                                                                              \
            resume = m.cur->resume;                                                        \
            if (m.cur->caller) {                                                           \
                ReturnRealFromScript(m, value->kind, value->real);                         \
                goto returned;                                                             \
            }                                                                              \
        }                                                                                  \
        if (!StepReturn<a>(m, *op, &ignored)) goto none;                                   \
        op = m.cur->code->fused + m.cur->code->size / 4;                                   \
        VM_NEXT_STEP;                                                                      \
    }
        VM_PLACES(VM_RETURN_ROUTINE)
#undef VM_RETURN_ROUTINE

#define VM_STACK_RET_ROUTINE(o)                                                                   \
    stack_ret_##o : if (!ReturnStackQuietly<VM_PUSH_CALL_OPCODE(o)>(m, *op, &registers, &op)) goto stack_ret; \
    VM_NEXT_STEP;
        VM_OPERATOR_SORTS(VM_STACK_RET_ROUTINE)
#undef VM_STACK_RET_ROUTINE
    stack_ret:
        if (!StepStack(m, *op, &ignored)) goto none;
        if (m.cur->caller) {
            // Straight back to the caller, the result where it lies.
            resume = m.cur->resume;
            ReturnFromScript(m);
            goto returned;
        }
        op = op->nextOp;
    ret:
        m.returned = true;
        op = m.cur->code->fused + m.cur->code->size / 4;
        VM_NEXT_STEP;

        // On to the callee's first step, or to the call word when the
        // call is not one to enter here.
#define VM_PUSH_CALL_ROUTINE(o, a, b)                                                              \
    push_call_##o##a##b : if (!PushAndCall<a, b, VM_PUSH_CALL_OPCODE(o)>(m, *op, &registers, &op)) goto none; \
    VM_NEXT_STEP;
        VM_PUSH_CALL_SORTS(VM_PUSH_CALL_ROUTINE)
#undef VM_PUSH_CALL_ROUTINE

    end:
        // A script call ran to its end: back to its caller.
        if (!m.cur->caller) break;
        m.pc = m.cur->code->size;
        VM_BranchCount = branches;
        resume = m.cur->resume;
        ReturnFromScript(m);
    returned:
        // The caller goes on with the step after its call.
        registers = m.cur->registers;
        if (m.stopped) [[unlikely]] {
            VM_BranchCount = branches;
            return;
        }
        if (resume) [[likely]] {
            op = resume;
            VM_NEXT_STEP;
        }
        if (!m.cur->code->fused) {
            VM_BranchCount = branches;
            return;
        }
        op = &m.cur->code->fused[m.pc / 4];
        VM_NEXT_STEP;

    jump:
        op = op->targetOp;
    branched:
        VM_BRANCHED;
    pump:
        VM_BranchCount = branches;
        PumpMessages(m, op->at);
        branches = VM_BranchCount;
        if (DebuggerActive()) break;
        m.callLimit = m.directCalls ? VM_DepthLimit : 0;
        VM_NEXT_STEP;

    generic:
        pc = op->at;
        m.pc = pc;
        VM_BranchCount = branches;
        if (RunFused(m, *op)) {
            branches = VM_BranchCount;
            bool branch = op->result == RESULT_BRANCH;
            op = &m.cur->code->fused[m.pc / 4];
            if (branch && DebuggerActive()) break;
            VM_NEXT_STEP;
        }
    none:
        pc = op->at;
        word = m.cur->code->words[pc / 4];
        m.pc = pc;
        m.at = pc;
        VM_BranchCount = branches;
        if (VM_WordOpcode(word) == VM_OP_CALL) {
            if (!EnterScriptCall(m, *op)) return;
            // The callee runs from its first word.
            registers = m.cur->registers;
            op = m.cur->code->fused;
            VM_NEXT_STEP;
        }
        if (!FastStep(m, pc, word)) return;
        if (m.stopped || (IsBranch(VM_WordOpcode(word)) && DebuggerActive())) return;
        branches = VM_BranchCount;
        op = &m.cur->code->fused[m.pc / 4];
    }
#undef VM_DISPATCH
#undef VM_NEXT_STEP
#undef VM_ONWARD
#undef VM_BRANCHED
    VM_BranchCount = branches;
    m.pc = op->at;
}

// The fast loop, from the machine's pc until a word needs its general
// instruction: the quiet calls it leaves are published, as the general
// words run published.
void RunFast(Machine& m) {
    RunSteps(m);
    Publish(m, m.pc);
}

#if VM_COMPUTED_GOTO
// The fast loop's routines by handler, asked of the loop once.
void* const* FastRoutines() {
    static void* const* routines = [] {
        Machine probe;
        void* const* table = nullptr;
        RunSteps(probe, &table);
        return table;
    }();
    return routines;
}
#endif

// ---- The general loop -----------------------------------------------------

void Dispatch(Machine& m, uint32_t at, uint32_t word) {
    m.pc = at + 4;
    uint32_t opcode = VM_WordOpcode(word), type_byte = VM_WordTypeByte(word);
    const uint32_t* operand = nullptr;
    if (opcode & VM_OPCODE_HAS_OPERAND) {
        operand = m.cur->code->words + m.pc / 4;
        m.pc += static_cast<uint32_t>(VM_OperandSize(type_byte & 15));
    }
    switch (opcode) {
        case VM_OP_CONV: Convert(m, type_byte); return;
        case VM_OP_MUL: case VM_OP_DIV: case VM_OP_REM: case VM_OP_MOD: case VM_OP_ADD: case VM_OP_SUB:
        case VM_OP_AND: case VM_OP_OR: case VM_OP_XOR: case VM_OP_SHL: case VM_OP_SHR:
            Binary(m, opcode, type_byte);
            return;
        case VM_OP_NEG: case VM_OP_NOT: Unary(m, opcode, type_byte & 15); return;
        case VM_OP_SLT: case VM_OP_SLE: case VM_OP_SEQ: case VM_OP_SNE: case VM_OP_SGE: case VM_OP_SGT:
            Compare(m, opcode, type_byte);
            return;
        case VM_OP_POP:
            // The forms without an operand read none.
            if ((type_byte & 15) == VM_TYPE_IMMEDIATE) return;
            if ((type_byte & 15) != VM_TYPE_VARIABLE && (type_byte & 15) != VM_TYPE_INT) {
                m.Fail("Pop :: Execution Error - Instruction malformed");
                return;
            }
            PopVariable(m, word, *operand);
            return;
        case VM_OP_DUP: Duplicate(m, type_byte & 15, word & 0xFFFF); return;
        case VM_OP_RET: m.pc = m.cur->code->size; m.returned = true; return;
        case VM_OP_EXIT: m.pc = m.cur->code->size; m.exited = true; return;
        case VM_OP_POPZ: PopDiscard(m, type_byte & 15); return;
        case VM_OP_B: case VM_OP_BT: case VM_OP_BF: Branch(m, at, word, opcode); return;
        case VM_OP_PUSHENV: PushEnvironment(m, at, word); return;
        case VM_OP_POPENV: PopEnvironment(m, at, word); return;
        case VM_OP_PUSH:
            switch (type_byte & 15) {
                case VM_TYPE_IMMEDIATE: m.Push(static_cast<int32_t>(VM_WordImmediate(word))); return;
                case VM_TYPE_DOUBLE: case VM_TYPE_LONG: { uint64_t bits; std::memcpy(&bits, operand, 8); m.Push(bits); return; }
                case VM_TYPE_FLOAT: case VM_TYPE_INT: case VM_TYPE_BOOL: m.Push(*operand); return;
                case VM_TYPE_STRING: {
                    uint32_t index = *operand;
                    const char* text = m.cur->code->buffer->strings && index < m.cur->code->buffer->stringCount ? m.cur->code->buffer->strings[index] : nullptr;
                    m.Push(text ? String_Duplicate(text) : static_cast<char*>(nullptr));
                    return;
                }
                case VM_TYPE_VARIABLE: PushVariable(m, word, *operand); return;
                default: return;
            }
        case VM_OP_CALL:
            if ((type_byte & 15) != VM_TYPE_INT) {  // no function id follows
                m.Fail("DoCall :: Execution Engine type error");
                return;
            }
            CallFunction(m, word, static_cast<int32_t>(*operand));
            return;
        case VM_OP_BREAK:
            if ((word & 0xFFFF) == 0) {
                Break(m, at);
            } else if ((word & 0xFFFF) == VM_BREAK_ARRAY_CHECK && m.top >= m.cur->floor + 4) {
                int32_t index;
                std::memcpy(&index, m.base + m.top - 4, 4);
                if (index < 0) m.Fail("Array index must be +'ve");
                else if (index >= VM_ARRAY_ROW_STRIDE) m.Fail("Array index must be < %d", VM_ARRAY_ROW_STRIDE);
            }
            return;
        default: return;
    }
}

// ---- Releasing the stack --------------------------------------------------

// Releases what the items left on the stack own, bottom to top. With
// `result`, the top item becomes the run's result when it is a value (the
// code leaves its value as a variable item); it is kept otherwise.
void ReleaseFrom(Machine& m, size_t from, ScriptValue* result) {
    size_t at = from;
    while (at < m.top) {
        uint8_t tag = m.tags[at / 4];
        size_t item = tag == TAG_VALUE ? sizeof(ScriptValue) : tag == TAG_PLAIN4 ? 4 : 8;
        if (at + item > m.top) break;  // a partial item owns nothing it can give back
        if (tag == TAG_TEXT) {
            char* text;
            std::memcpy(&text, m.base + at, sizeof text);
            Memory_Free(text);
        } else if (tag == TAG_VALUE) {
            ScriptValue value;
            std::memcpy(&value, m.base + at, sizeof value);
            if (result && at + item == m.top) {
                Value_Free(result);
                *result = value;
            } else {
                Value_Free(&value);
            }
        }
        at += item;
    }
    m.top = from;
}

void Release(Machine& m, ScriptValue* result) {
    ReleaseFrom(m, 0, result);
    m.Give();
}

}  // namespace

// ---- The entry point ------------------------------------------------------

void VM_Execute(const char* name, CObjectInstance* self, CObjectInstance* other, VMBuffer* code,
                ScriptValue* result, VMBuffer* debug_info, const char* source) {
    if (!code || !code->words || code->size == 0) return;
    if (VM_TraceCalls) Console_Debug->Output("script = %s\n", name ? name : "");
    if (vm_run_depth >= VM_DepthLimit || Code_StackExhausted()) {
        Code_ReportStackOverflow(name);
        return;
    }
    Machine m;
    RunCode own;
    own.buffer = code;
    own.words = code->words;
    own.size = code->size & ~3u;
    own.name = name ? name : "";
    own.source = source;
    if (debug_info && debug_info->words && debug_info->size >= 8) {
        own.lines.entries = reinterpret_cast<const VMLineEntry*>(debug_info->words);
        own.lines.count = static_cast<int32_t>(debug_info->size / 8);
    }
    // The run's own code runs on a record of the stack too, so that its
    // calls find their caller's state where they find any other's.
    CallRecord* record = call_records.Find(running_machine ? running_machine->cur : nullptr);
    record->caller = nullptr;
    record->code = &own;
    record->resume = nullptr;
    record->floor = 0;
    record->withBase = 0;
    record->argumentBlock = ScriptArguments;
    record->argumentCount = ScriptArguments_Count;
    record->oneReal = false;
    record->frameFor = 0;  // written for no script's code now
    VMFrame& frame = record->frame;
    frame.depth = vm_run_depth;
    frame.codeName = own.name;
    frame.code = code;
    frame.lines = own.lines.count ? &own.lines : nullptr;
    frame.source = source;
    frame.codePosition = 0;
    frame.parent = VM_CurrentFrame;
    frame.self = self;
    frame.other = other;
    m.cur = record;
    m.published = record;
    m.FindArguments();
    Machine* outer = running_machine;
    m.directCalls = Code_UseVM && !VM_TraceCalls && self;
    own.starts = VM_InstructionMap(code);
    if (!own.starts) {
        m.Fail("VM :: Execution Error - Operand runs past the end of %s", own.name);
        record->argumentBlock = record->arguments;
        call_records.Give(record);
        return;
    }
    running_machine = &m;
    own.fused = FusedOps(code, &own.slots);
    if (own.slots > 0) std::memset(record->registers, 0, sizeof(VariableEntry*) * static_cast<size_t>(own.slots));
    int32_t saved_count = ScriptArguments_Count;
    vm_run_depth++;
    m.Acquire();
    VMFrame* saved_frame = VM_CurrentFrame;
    SyncFrame(m);
    VM_CurrentFrame = &frame;
    // The run's code and the scripts it calls, each to its end; a stopped
    // run ends them all.
    for (;;) {
        while (m.pc < m.cur->code->size && !m.stopped) {
            if (m.cur->code->fused && !DebuggerActive()) {
                RunFast(m);
                if (m.pc >= m.cur->code->size || m.stopped) continue;
            }
            uint32_t at = m.pc;
            m.at = at;
            if (VM_StepLine) {
                const char* running = m.cur->frame.source;
                int32_t line = VM_LineNumber(VM_FindLine(m.cur->frame.lines, static_cast<int32_t>(at)), running, nullptr);
                if (line != VM_StepLineNumber || running != VM_StepSource) {
                    VM_BreakPending = true;
                    VM_StepLine = false;
                }
            }
            uint32_t word = m.cur->code->words[at / 4];
            if (VM_BreakPending) {
                VM_BreakPending = false;
                word = VM_STEP_BREAK_WORD;
            }
            if (FastStep(m, at, word)) continue;
            Dispatch(m, at, word);
        }
        if (!m.cur->caller) break;
        if (m.stopped) {
            UnwindScripts(m);
            break;
        }
        ReturnFromScript(m);
    }
    vm_run_depth--;
    VM_CurrentFrame = saved_frame;
    ScriptArguments_Count = saved_count;
    while (!m.withs.empty()) m.PopWith();
    Release(m, !m.stopped && !m.exited ? result : nullptr);
    record->argumentBlock = record->arguments;
    call_records.Give(record);  // its locals go with it
    running_machine = outer;
}
