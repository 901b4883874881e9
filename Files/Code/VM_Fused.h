// Combined steps for the bytecode interpreter. The first time a block runs,
// every instruction word of it gets an entry saying whether a common
// sequence starts there that can run as one step: pushes of locals, script
// arguments and constants folded into the operator that takes them (its
// second operand may itself be such an operator's result), the
// operator's result stored straight into a local, converted to an int, or
// tested by the branch that follows, a local text grown by a constant
// text, a local or argument pushed and returned, and a local or argument
// stored into an element of a local array at a constant or computed index. The table is kept beside the block (VMBuffer::fused) and goes with
// it.
//
// A combined step does exactly what its words do, one after the other, for
// the operands it takes (reals, or a text held by a local) and declines,
// touching nothing, for anything else: the words then run one at a time and
// report what is wrong. Every instruction word has its own entry, so a jump
// into the middle of a sequence finds the rest of it there. The loop uses
// the table only while no breakpoint is armed and no step is under way.
#pragma once

#include <cstdint>

class VMBuffer;

enum VMFusedKind : uint8_t {
    FUSED_NONE = 0,     // the word runs on its own
    FUSED_ARITHMETIC,   // add, sub, mul, div or mod on reals
    FUSED_COMPARE,      // slt ... sgt on reals
    FUSED_APPEND,       // push.v L; push.s K; add.s.v; pop.v.v L
    FUSED_RETURN,       // push.v of a local or argument; ret.v
    FUSED_ELEMENT,      // a real stored into an element of a local's array
    FUSED_JUMP,         // b, to a target checked once
};

// Where an operand comes from.
enum VMSourceKind : uint8_t {
    SOURCE_STACK = 0,  // the item on the stack, of the operator's type
    SOURCE_CONSTANT,   // a pushed int or double
    SOURCE_LOCAL,      // a whole local, pushed as a variable
    SOURCE_ARGUMENT,   // argument0 ... argument15 of self, pushed as a variable
    SOURCE_INNER,      // the result of the step's inner operator (never the first operand)
};

// Where the result goes.
enum VMResultKind : uint8_t {
    RESULT_STACK = 0,   // pushed, as the operator would push it
    RESULT_INT,         // converted to an int by the conv.v.i that follows
    RESULT_LOCAL,       // stored into a whole local by the pop.v.v that follows
    RESULT_BRANCH,      // tested by the bt or bf that follows
};

struct VMSource {
    uint8_t kind = SOURCE_STACK;
    uint8_t type = 0;  // the operator's type nibble for this operand
    int8_t slot = -1;  // a local's register slot in the block, -1 for none
    int32_t id = 0;    // local id, or argument number
    double constant = 0;
};

// Locals of a block get register slots, numbered in the order the table
// meets them; a call keeps one entry pointer per slot, found by id the first
// time and kept while the call runs (a local's entry stays where it is until
// its list is cleared). Locals beyond the first VM_REGISTER_SLOTS are found
// by id each time.
constexpr int32_t VM_REGISTER_SLOTS = 32;

// A power of two in size, so the loop finds an entry from its offset with a
// shift.
struct alignas(128) VMFusedOp {
    uint8_t kind = FUSED_NONE;
    uint8_t opcode = 0;
    uint8_t typeByte = 0;  // the operator's
    uint8_t result = RESULT_STACK;
    bool branchIfTrue = false;
    uint8_t innerOpcode = 0;  // with b from SOURCE_INNER (below)
    // The interpreter's: a counter step whose loop's body it runs with it
    // (the sort of body; 0 for none).
    uint8_t loop = 0;
    uint32_t word = 0;    // the first word, as it was when the table was made
    uint32_t next = 0;    // offset after the sequence
    uint32_t target = 0;  // the branch's target (checked to be an instruction)
    int32_t local = 0;    // the local stored into
    int8_t localSlot = -1;  // its register slot, -1 for none
    bool throughJump = false;  // nextOp is the target of the jump that follows (which still counts as a branch)
    uint16_t handler = 0;      // the interpreter's own choice of routine for the step
    uint32_t at = 0;        // the entry's own offset
    // The entries at `next` and `target` (the interpreter's links: the
    // loop goes on to them without working out their place).
    const VMFusedOp* nextOp = nullptr;
    union {
        const VMFusedOp* targetOp = nullptr;
        // A call word's: what the interpreter keeps of the script it calls.
        mutable const void* callee;
    };
    uint32_t text = 0;    // the appended text's string-table index
    uint32_t operand = 0;  // the first word's operand word (the first of two for an 8-byte one), 0 for none
    VMSource a, b;        // the operands, a beneath b
    // With b from SOURCE_INNER: the arithmetic operator whose result b is,
    // and its two operands (neither from the stack). An element store keeps
    // the stored value in a, the index in b (a constant, or the inner
    // operator's result converted to an int) and the array's local in
    // `local`. `innerOpcode` (above) is that operator.
    VMSource innerA, innerB;
    // Where the interpreter's fast loop runs the step (the address of its
    // routine there, set with `handler`; null until then).
    void* routine = nullptr;
};

static_assert(sizeof(VMFusedOp) == 128, "an entry is 128 bytes");

struct VMFusedTable {
    uint32_t size = 0;  // the block's size when the table was made
    VMFusedOp* ops = nullptr;  // one per word
    int32_t slotCount = 0;  // register slots its locals use
    bool prepared = false;  // the interpreter has chosen its routines
};

// The block's table, made on first use (words under breakpoints read as
// what they cover); null when the block has no instruction map.
const VMFusedTable* VM_FusedTable(VMBuffer* code);
void VM_FreeFusedTable(VMBuffer* code);

// Which of argument0 ... argument15 the built-in variable id is, or -1.
int32_t VM_ArgumentNumber(int32_t id);
