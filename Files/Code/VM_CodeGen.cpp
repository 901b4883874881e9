/*
 * Walks a parse tree and writes it as 32-bit words for a stack machine, along with a string table
 * and a table that ties code offsets to text positions. CodeGen keeps a list of the types the
 * written code would leave on the VM stack, and uses it to choose conversions and operand types.
 * Jumps go through Labels, which patch earlier branches once their place is known. Callers run
 * CodeGen_Init, CodeGen_CreateBuffers, an emit function, then CodeGen_TakeBuffers to keep the
 * result and CodeGen_Free.
 */
#include "Files/Code/VM_CodeGen.h"

#include <cmath>
#include <cstring>

#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Compiler.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_ParseTree.h"
#include "Files/Code/VM_Instruction.h"
#include "Platform/MemoryManager.h"

// Capacity is in bytes and is raised to at least 4, because Write grows the buffer by doubling and
// a capacity of 0 would stay 0 for ever.
VMWriteBuffer::VMWriteBuffer(uint32_t capacity_in_bytes)
    : VMBuffer(0, static_cast<uint32_t*>(MEMORY_ALLOC(capacity_in_bytes < 4 ? 4 : capacity_in_bytes)), false),
      capacity(capacity_in_bytes < 4 ? 4 : capacity_in_bytes) {}

VMWriteBuffer::~VMWriteBuffer() {
    for (char* text : texts_) Memory_Free(text);
}

void VMWriteBuffer::Write(uint32_t word) {
    // Position moves in steps of 4 and stays within capacity, so the unsigned subtraction cannot
    // wrap. With a capacity of 6 and position 4 only 2 bytes are left, and the buffer doubles to
    // 12.
    while (capacity - position < 4) {
        capacity *= 2;
        Memory_ReallocPtr(&words, capacity, __FILE__, __LINE__);
    }
    words[position / 4] = word;
    position += 4;
}

uint32_t VMWriteBuffer::AddString(const char* text) {
    texts_.push_back(String_Duplicate(text ? text : ""));
    // The vector may move its storage when it grows, so the base class's pointer and count are
    // renewed after each addition. The buffer owns its copy of the text, and equal texts are not
    // merged: each call gives a new index.
    strings = texts_.data();
    stringCount = static_cast<uint32_t>(texts_.size());
    return stringCount - 1;
}

namespace {

// Branch distances are signed 24-bit counts of words, not bytes: from -8388608 to 8388607.
constexpr int32_t BRANCH_OFFSET_MIN = -(1 << 23);
constexpr int32_t BRANCH_OFFSET_MAX = (1 << 23) - 1;

// A jump target of a statement.
struct Label {
    explicit Label(const char* name) : name(name) {}
    const char* name;             // for reading a dump
    uint32_t offset = 0;
    // Filled by Branch while the label has no place, and emptied by Place, which writes the real
    // distance into each of these words.
    std::vector<uint32_t> waiting;  // offsets of branch words waiting for it
    bool placed = false;
    int32_t breaks = 0;           // break statements that jump to it
};

bool IsLabel(const ParseNode& node) {
    return node.kind == NODE_CASE || node.kind == NODE_CONSTANT_CASE || node.kind == NODE_DEFAULT;
}

}  // namespace

// State of one generation run. The rule that holds it together is that an instruction which adds
// or removes VM stack items is matched by Push or Pop on types. An expression adds one item and a
// statement leaves the depth as it found it; breaking this gives later instructions wrong operand
// types.
struct CodeGen {
    CCode* code = nullptr;
    VMWriteBuffer* buffer = nullptr;
    VMWriteBuffer* debug = nullptr;
    std::vector<uint32_t> types;  // the types the code leaves on the VM stack
    Label* continueLabel = nullptr;
    Label* breakLabel = nullptr;
    // The value types of the switch statements being written, innermost last,
    // and how many of them lie outside the current continue target: a
    // continue removes the others from the VM stack before it jumps.
    std::vector<uint32_t> switchTypes;
    size_t continueSwitchDepth = 0;
    bool failed = false;

    // ---- words and types
    [[gnu::noinline]] void Emit(uint32_t word) { buffer->Write(word); }
    void Emit64(uint64_t bits) {
        // The low half goes first, then the high half, for both long and double constants.
        Emit(static_cast<uint32_t>(bits));
        Emit(static_cast<uint32_t>(bits >> 32));
    }
    void Push(uint32_t type) { types.push_back(type); }
    uint32_t Pop() {
        // An empty list answers with the immediate type instead of reading past its end. Top does
        // the same.
        if (types.empty()) return VM_TYPE_IMMEDIATE;
        uint32_t type = types.back();
        types.pop_back();
        return type;
    }
    uint32_t Top() const { return types.empty() ? VM_TYPE_IMMEDIATE : types.back(); }
    [[gnu::noinline]] void ConvertTo(uint32_t type) {
        uint32_t top = Top();
        // Nothing is written when the type already fits, so callers can ask for a conversion
        // freely. Otherwise the type byte names the wanted type first and the present one second,
        // and the item's entry is replaced.
        if (top == type) return;
        Emit(VM_Word(VM_OP_CONV, VM_TypeByte(type, top), 0));
        Pop();
        Push(type);
    }
    // A binary instruction on the two top items.
    [[gnu::noinline]] void Operator(uint32_t opcode, bool comparison) {
        // The right operand was pushed last and so comes off first; swapping the two pops would
        // swap the types in the instruction.
        uint32_t right = Pop(), left = Pop();
        Emit(VM_Word(opcode, VM_TypeByte(left, right), 0));
        if (comparison) {
            Push(VM_TYPE_BOOL);
        } else {
            // The result takes the type of the operand that fills more of the stack. On a tie it
            // is the left one's type. Comparisons leave a bool whatever they compare.
            Push(VM_StackItemSize(right) > VM_StackItemSize(left) ? right : left);
        }
    }
    void Fail(const char* message) {
        // Only the first failure is reported. Generation goes on, and the emit functions return
        // false at the end because of the flag.
        if (!failed) Error_Compile(code, 0, message);
        failed = true;
    }

    // ---- labels
    uint32_t BranchWord(uint32_t opcode, uint32_t from, uint32_t to) {
        // Both offsets are in bytes and count from the branch word itself. From 100 to 112 the
        // distance is 3 words; from 112 back to 100 it is -3, stored in the low 24 bits as
        // 0xFFFFFD. The subtraction is done in 64 bits so that it can go negative.
        int64_t delta = (static_cast<int64_t>(to) - static_cast<int64_t>(from)) / 4;
        if (delta < BRANCH_OFFSET_MIN || delta > BRANCH_OFFSET_MAX) {
            Fail("Code is too long to branch within.");
            delta = 0;
        }
        return (opcode << 24) | (static_cast<uint32_t>(delta) & 0xFFFFFFu);
    }
    void Branch(uint32_t opcode, Label* label) {
        uint32_t here = buffer->Position();
        // A backward jump knows its distance at once. A forward one writes the opcode with an
        // empty distance and queues its offset for Place. The type list is untouched here, so
        // callers must pop what a conditional branch consumes.
        if (label->placed) {
            Emit(BranchWord(opcode, here, label->offset));
        } else {
            Emit(opcode << 24);
            label->waiting.push_back(here);
        }
    }
    void Place(Label* label) {
        label->offset = buffer->Position();
        label->placed = true;
        for (uint32_t branch : label->waiting) {
            // The opcode is read back from the waiting word, so different kinds of branch can wait
            // for the same label.
            uint32_t opcode = VM_WordOpcode(buffer->WordAt(branch));
            buffer->Patch(branch, BranchWord(opcode, branch, label->offset));
        }
        label->waiting.clear();
    }

    // The loop labels of a statement, restored when it ends.
    struct LoopScope {
        LoopScope(CodeGen* generator, Label* continue_label, Label* break_label)
            : generator(generator),
              savedContinue(generator->continueLabel),
              savedBreak(generator->breakLabel),
              savedDepth(generator->continueSwitchDepth) {
            generator->continueLabel = continue_label;
            generator->breakLabel = break_label;
            // Switches already open when the loop begins lie outside it, and their values must
            // stay on the VM stack when the body continues. Only those opened later are removed.
            generator->continueSwitchDepth = generator->switchTypes.size();
        }
        ~LoopScope() {
            // The destructor puts back the labels of the enclosing loop, so a break or continue
            // after an inner loop belongs to the outer one again.
            generator->continueLabel = savedContinue;
            generator->breakLabel = savedBreak;
            generator->continueSwitchDepth = savedDepth;
        }
        CodeGen* generator;
        Label* savedContinue;
        Label* savedBreak;
        size_t savedDepth;
    };

    // ---- expressions
    [[gnu::noinline]] void PushInt(int32_t number) {
        // Numbers that fit 16 signed bits travel inside the instruction word: 32767 takes one word
        // and 32768 takes two. Either way the item counts as an int.
        if (number >= -32768 && number <= 32767) {
            Emit(VM_Word(VM_OP_PUSH, VM_TYPE_IMMEDIATE, static_cast<uint32_t>(number)));
        } else {
            Emit(VM_Word(VM_OP_PUSH, VM_TYPE_INT, 0));
            Emit(static_cast<uint32_t>(number));
        }
        Push(VM_TYPE_INT);
    }

    [[gnu::noinline]] void Constant(const ScriptValue& value) {
        if (value.kind == VALUE_STRING) {
            Emit(VM_Word(VM_OP_PUSH, VM_TYPE_STRING, 0));
            Emit(buffer->AddString(value.text));
            Push(VM_TYPE_STRING);
            return;
        }
        double real = value.real;
        // Whole numbers are pushed as the narrowest integer that holds them: 3 as an int,
        // 4294967296 as a long. Fractions such as 0.5, infinities, NaN and larger numbers go on as
        // doubles. Each range is checked before its cast, which would be undefined outside it.
        if (std::isfinite(real) && real == std::trunc(real)) {
            if (real >= -2147483648.0 && real <= 2147483647.0) {
                PushInt(static_cast<int32_t>(real));
                return;
            }
            // The upper bound is strict because 2 to the 63rd is itself a double but no longer
            // fits an int64_t.
            if (real >= -9223372036854775808.0 && real < 9223372036854775808.0) {
                Emit(VM_Word(VM_OP_PUSH, VM_TYPE_LONG, 0));
                Emit64(static_cast<uint64_t>(static_cast<int64_t>(real)));
                Push(VM_TYPE_LONG);
                return;
            }
        }
        uint64_t bits;
        // Copies the bit pattern without converting the number or breaking C++ aliasing rules.
        std::memcpy(&bits, &real, sizeof bits);
        Emit(VM_Word(VM_OP_PUSH, VM_TYPE_DOUBLE, 0));
        Emit64(bits);
        Push(VM_TYPE_DOUBLE);
    }

    // The one-word form of a constant target: its immediate and reference
    // bits. False when the target does not fit 16 bits; it then goes on the
    // stack instead.
    static bool ImmediateTarget(int32_t target, uint32_t* immediate, uint32_t* bits) {
        // Instance ids are stored as their distance from VM_INSTANCE_TARGET_BASE, with a bit that
        // says so: the base plus 5 becomes 5. This test comes first; other small targets are
        // stored as they are, so -5 becomes 0xFFFB.
        if (target >= VM_INSTANCE_TARGET_BASE && target - VM_INSTANCE_TARGET_BASE <= 32767) {
            *immediate = static_cast<uint32_t>(target - VM_INSTANCE_TARGET_BASE);
            *bits = VM_VARREF_IMMEDIATE_TARGET | VM_VARREF_INSTANCE_TARGET;
            return true;
        }
        if (target >= -32768 && target <= 32767) {
            *immediate = static_cast<uint32_t>(target) & 0xFFFFu;
            *bits = VM_VARREF_IMMEDIATE_TARGET;
            return true;
        }
        return false;
    }

    // The target and the one index of a variable node, as ints on the stack;
    // answers whether there is an index.
    [[gnu::noinline]] bool TargetAndIndex(const ParseNode* node) {
        // Leaves the target below and the index on top, both as ints. Callers use the answer to
        // know whether one or two items have to come off.
        Expression(&node->children[0]);
        ConvertTo(VM_TYPE_INT);
        if (node->childCount < 2) return false;
        Expression(&node->children[1]);
        ConvertTo(VM_TYPE_INT);
        if (node->childCount >= 3) {
            // Two indexes are folded into one on the VM stack as row * VM_ARRAY_ROW_STRIDE +
            // column, so the variable instructions deal with a single index.
            PushInt(VM_ARRAY_ROW_STRIDE);
            Operator(VM_OP_MUL, false);
            Expression(&node->children[2]);
            ConvertTo(VM_TYPE_INT);
            Operator(VM_OP_ADD, false);
        }
        return true;
    }

    static uint32_t Reference(const ParseNode* node, bool indexed) {
        // The id is masked to its own bits, and a flag marks the absence of an index, which tells
        // the instruction how many items belong to it.
        return (static_cast<uint32_t>(node->id) & VM_VARREF_ID_MASK) | (indexed ? 0 : VM_VARREF_NO_INDEX);
    }

    [[gnu::noinline]] void ReadVariable(const ParseNode* node) {
        uint32_t immediate, bits;
        // The short form puts the target in the instruction word and nothing on the stack.
        // Otherwise the target, and maybe an index, are pushed first and the read consumes them,
        // hence the pops before the result is recorded.
        if (node->kind == NODE_SLOT && ImmediateTarget(node->slotTarget, &immediate, &bits)) {
            Emit(VM_Word(VM_OP_PUSH, VM_TYPE_VARIABLE, immediate));
            Emit(Reference(node, false) | bits);
        } else {
            bool indexed = false;
            if (node->kind == NODE_SLOT) {
                PushInt(node->slotTarget);
            } else {
                indexed = TargetAndIndex(node);
            }
            Emit(VM_Word(VM_OP_PUSH, VM_TYPE_VARIABLE, 0));
            Emit(Reference(node, indexed));
            if (indexed) Pop();
            Pop();
        }
        Push(VM_TYPE_VARIABLE);
    }

    // Stores the value of type `value` on top of the stack.
    [[gnu::noinline]] void WriteVariable(const ParseNode* node, uint32_t value) {
        uint32_t immediate, bits;
        if (node->kind == NODE_SLOT && ImmediateTarget(node->slotTarget, &immediate, &bits)) {
            // The type byte names the type of the stored value and the variable type, so the value
            // needs no conversion beforehand.
            Emit(VM_Word(VM_OP_POP, VM_TypeByte(value, VM_TYPE_VARIABLE), immediate));
            Emit(Reference(node, false) | bits);
        } else {
            bool indexed = false;
            if (node->kind == NODE_SLOT) {
                PushInt(node->slotTarget);
            } else {
                // Target and index are pushed above the value, which is already on the stack. They
                // come off first, and the last Pop in this method removes the value itself.
                indexed = TargetAndIndex(node);
            }
            Emit(VM_Word(VM_OP_POP, VM_TypeByte(value, VM_TYPE_VARIABLE), 0));
            Emit(Reference(node, indexed));
            if (indexed) Pop();
            Pop();
        }
        Pop();
    }

    [[gnu::noinline]] void Call(const ParseNode* node) {
        // Arguments are written last to first, so the first one ends on top of the stack: f(a, b,
        // c) evaluates c, then b, then a. Each becomes a variable, the one type the call
        // instruction deals with.
        for (int32_t i = node->childCount - 1; i >= 0; i--) {
            Expression(&node->children[i]);
            ConvertTo(VM_TYPE_VARIABLE);
        }
        Emit(VM_Word(VM_OP_CALL, VM_TYPE_INT, static_cast<uint32_t>(node->childCount)));
        Emit(static_cast<uint32_t>(node->id));
        // The call consumes its arguments and leaves one result, even for functions called only
        // for their effect; Statement drops it then.
        for (int32_t i = 0; i < node->childCount; i++) Pop();
        Push(VM_TYPE_VARIABLE);
    }

    [[gnu::noinline]] void Unary(const ParseNode* node) {
        Expression(&node->children[0]);
        uint32_t type = Top();
        switch (node->id) {
            case TOKEN_MINUS:
                Emit(VM_Word(VM_OP_NEG, type, 0));
                break;
            case TOKEN_BIT_NOT:
                // Bits can only be flipped in an integer, so reals and variables become ints
                // first. An int or a long keeps its type.
                if (type == VM_TYPE_DOUBLE || type == VM_TYPE_FLOAT || type == VM_TYPE_VARIABLE) {
                    ConvertTo(VM_TYPE_INT);
                }
                Emit(VM_Word(VM_OP_NOT, Top(), 0));
                break;
            case TOKEN_NOT:
                // The logical form works on a bool. Number types and variables are converted
                // first, so the NOT flips a truth value and not the bits of a number.
                if (type == VM_TYPE_DOUBLE || type == VM_TYPE_FLOAT || type == VM_TYPE_INT || type == VM_TYPE_LONG ||
                    type == VM_TYPE_VARIABLE) {
                    ConvertTo(VM_TYPE_BOOL);
                }
                Emit(VM_Word(VM_OP_NOT, VM_TYPE_BOOL, 0));
                Pop();
                Push(VM_TYPE_BOOL);
                break;
            default:  // unary plus
                break;
        }
    }

    // Brings the top operand to what the operator takes.
    [[gnu::noinline]] void Adapt(int32_t op) {
        switch (op) {
            case TOKEN_LOGICAL_AND:
            case TOKEN_LOGICAL_OR:
            case TOKEN_LOGICAL_XOR:
                // Adapt runs right after each operand is written, because a conversion reaches
                // only the top of the stack. Called after both operands, it could no longer change
                // the left one.
                ConvertTo(VM_TYPE_BOOL);
                break;
            case TOKEN_PLUS:
            case TOKEN_MINUS:
            case TOKEN_TIMES:
            case TOKEN_SLASH:
            case TOKEN_DIV:
            case TOKEN_MOD:
            case TOKEN_ADD_ASSIGN:
            case TOKEN_SUB_ASSIGN:
            case TOKEN_MUL_ASSIGN:
            case TOKEN_DIV_ASSIGN:
                // Arithmetic takes the types as they are, except that a bool becomes an int, so
                // that adding two comparison results counts them.
                if (Top() == VM_TYPE_BOOL) ConvertTo(VM_TYPE_INT);
                break;
            case TOKEN_BIT_OR:
            case TOKEN_BIT_AND:
            case TOKEN_BIT_XOR:
            case TOKEN_SHIFT_LEFT:
            case TOKEN_SHIFT_RIGHT:
                ConvertTo(VM_TYPE_INT);
                break;
            case TOKEN_OR_ASSIGN:
            case TOKEN_AND_ASSIGN:
            case TOKEN_XOR_ASSIGN:
                // These assignments let a long keep its 64 bits, while the plain bit operators
                // above convert to int.
                if (Top() != VM_TYPE_INT && Top() != VM_TYPE_LONG) ConvertTo(VM_TYPE_INT);
                break;
            default:
                break;
        }
    }

    // The instruction of an operator token; comparisons have their own.
    static bool IsComparison(int32_t op) {
        switch (op) {
            // Inside an expression a single = is an equality test, so it is treated like
            // TOKEN_EQUAL here and in OperatorOpcode. As a statement it goes through Assignment
            // instead.
            case TOKEN_ASSIGN:
            case TOKEN_EQUAL:
            case TOKEN_LESS:
            case TOKEN_LESS_EQUAL:
            case TOKEN_NOT_EQUAL:
            case TOKEN_GREATER_EQUAL:
            case TOKEN_GREATER:
                return true;
            default:
                return false;
        }
    }
    static uint32_t OperatorOpcode(int32_t op) {
        switch (op) {
            case TOKEN_ASSIGN:
            case TOKEN_EQUAL: return VM_OP_SEQ;
            case TOKEN_LESS: return VM_OP_SLT;
            case TOKEN_LESS_EQUAL: return VM_OP_SLE;
            case TOKEN_NOT_EQUAL: return VM_OP_SNE;
            case TOKEN_GREATER_EQUAL: return VM_OP_SGE;
            case TOKEN_GREATER: return VM_OP_SGT;
            case TOKEN_LOGICAL_AND:
            case TOKEN_BIT_AND:
            case TOKEN_AND_ASSIGN: return VM_OP_AND;
            case TOKEN_LOGICAL_OR:
            case TOKEN_BIT_OR:
            case TOKEN_OR_ASSIGN: return VM_OP_OR;
            case TOKEN_LOGICAL_XOR:
            case TOKEN_BIT_XOR:
            case TOKEN_XOR_ASSIGN: return VM_OP_XOR;
            case TOKEN_PLUS:
            case TOKEN_ADD_ASSIGN: return VM_OP_ADD;
            case TOKEN_MINUS:
            case TOKEN_SUB_ASSIGN: return VM_OP_SUB;
            case TOKEN_TIMES:
            case TOKEN_MUL_ASSIGN: return VM_OP_MUL;
            case TOKEN_SLASH:
            case TOKEN_DIV_ASSIGN: return VM_OP_DIV;
            // TOKEN_DIV and TOKEN_SLASH have separate instructions: the div keyword's token takes
            // VM_OP_REM, and the slash takes VM_OP_DIV.
            case TOKEN_DIV: return VM_OP_REM;
            case TOKEN_MOD: return VM_OP_MOD;
            case TOKEN_SHIFT_LEFT: return VM_OP_SHL;
            case TOKEN_SHIFT_RIGHT: return VM_OP_SHR;
            default: return 0;
        }
    }

    // The walk recurses through Expression and Binary once per level of a
    // tree: both keep their frames small, and the other forms stay out of
    // line.
    void Binary(const ParseNode* node) {
        Expression(&node->children[0]);
        Adapt(node->id);
        // Both operands are written with no branch between them, so the right side of a logical
        // and or or is evaluated whatever the left side gives.
        Expression(&node->children[1]);
        Adapt(node->id);
        Operator(OperatorOpcode(node->id), IsComparison(node->id));
    }

    void Expression(const ParseNode* node) {
        // Each case leaves exactly one new item on the stack and in types, and the surrounding
        // code counts on that.
        switch (node->kind) {
            case NODE_CONSTANT: Constant(node->value); return;
            case NODE_VARIABLE:
            case NODE_SLOT: ReadVariable(node); return;
            case NODE_CALL: Call(node); return;
            case NODE_UNARY: Unary(node); return;
            case NODE_BINARY: Binary(node); return;
            default:
                // The parser makes no other node where a value is wanted.
                Fail("Internal error: unexpected node in an expression.");
                PushInt(0);
                return;
        }
    }

    // ---- statements
    [[gnu::noinline]] void Assignment(const ParseNode* node) {
        const ParseNode* target = &node->children[0];
        if (node->id == TOKEN_ASSIGN) {
            // The value is computed before the target and index expressions are, because
            // WriteVariable expects it underneath them.
            Expression(&node->children[1]);
            WriteVariable(target, Top());
            return;
        }
        // A compound assignment reads the target, combines and stores it. The target's words,
        // index expressions included, are therefore written twice: once for the read and once for
        // the store.
        ReadVariable(target);
        Expression(&node->children[1]);
        Adapt(node->id);
        uint32_t value = Pop();
        Pop();
        // The left operand is the variable just read and the result stays a variable. This is
        // recorded by hand because Operator would pick the result type by size.
        Emit(VM_Word(OperatorOpcode(node->id), VM_TypeByte(VM_TYPE_VARIABLE, value), 0));
        Push(VM_TYPE_VARIABLE);
        WriteVariable(target, VM_TYPE_VARIABLE);
    }

    void Condition(const ParseNode* node) {
        Expression(node);
        ConvertTo(VM_TYPE_BOOL);
    }

    [[gnu::noinline]] void If(const ParseNode* node) {
        Label else_label("Else"), end("End");
        Condition(&node->children[0]);
        Branch(VM_OP_BF, &else_label);
        // The branch consumes the bool, on the jump as well as on the way through. One Pop covers
        // both paths, since the types list follows the text and not the run.
        Pop();
        Statement(&node->children[1]);
        if (node->childCount > 2) {
            // Skips the else part after the then part has run. Without an else there is nothing to
            // skip, and the false branch lands right behind the statement.
            Branch(VM_OP_B, &end);
            Place(&else_label);
            Statement(&node->children[2]);
            Place(&end);
        } else {
            Place(&else_label);
        }
    }

    [[gnu::noinline]] void While(const ParseNode* node) {
        Label repeat("Repeat"), end("End");
        Place(&repeat);
        Condition(&node->children[0]);
        Branch(VM_OP_BF, &end);
        Pop();
        {
            // A continue goes back to the label before the condition, so it is tested again. The
            // scope opens after the condition is written and closes before the jump back.
            LoopScope scope(this, &repeat, &end);
            Statement(&node->children[1]);
        }
        Branch(VM_OP_B, &repeat);
        Place(&end);
    }

    [[gnu::noinline]] void DoUntil(const ParseNode* node) {
        Label repeat("Repeat"), condition("Start"), end("End");
        Place(&repeat);
        {
            // A continue goes forward to the condition, not to the top of the body, so the loop
            // can still end on that pass.
            LoopScope scope(this, &condition, &end);
            Statement(&node->children[0]);
        }
        Place(&condition);
        Condition(&node->children[1]);
        // Jumps back while the condition is false, which is what makes this an until.
        Branch(VM_OP_BF, &repeat);
        Pop();
        Place(&end);
    }

    [[gnu::noinline]] void For(const ParseNode* node) {
        Label start("Start"), repeat("Repeat"), end("End");
        // The children are the start statement, the condition, the step and the body, in that
        // order. The body is written before the step, although it comes last in the tree.
        Statement(&node->children[0]);
        Place(&start);
        Condition(&node->children[1]);
        Branch(VM_OP_BF, &end);
        Pop();
        {
            LoopScope scope(this, &repeat, &end);
            Statement(&node->children[3]);
            // A continue lands here, in front of the step, so the loop variable still advances.
            // Aiming at the condition would skip the step.
            Place(&repeat);
            Statement(&node->children[2]);
        }
        Branch(VM_OP_B, &start);
        Place(&end);
    }

    [[gnu::noinline]] void Repeat(const ParseNode* node) {
        Label repeat("Repeat"), next("Start"), end("End");
        Expression(&node->children[0]);
        ConvertTo(VM_TYPE_INT);
        // The counter stays on the VM stack for the whole loop.
        Emit(VM_Word(VM_OP_DUP, VM_TYPE_INT, 0));
        Push(VM_TYPE_INT);
        // A count of 0 or less goes straight to the end. The test uses up the duplicate and the
        // zero, so the counter itself is still there on both paths.
        PushInt(0);
        Operator(VM_OP_SLE, true);
        Branch(VM_OP_BT, &end);
        Pop();
        Place(&repeat);
        {
            LoopScope scope(this, &next, &end);
            Statement(&node->children[1]);
        }
        Place(&next);
        // A continue lands here too and so still uses up a pass. With a count of 3 the counter
        // goes 2, 1, 0 at this point, and the body runs three times before the zero ends the loop.
        PushInt(1);
        Operator(VM_OP_SUB, false);
        Emit(VM_Word(VM_OP_DUP, VM_TYPE_INT, 0));
        Push(VM_TYPE_INT);
        ConvertTo(VM_TYPE_BOOL);
        Branch(VM_OP_BT, &repeat);
        Pop();
        Place(&end);
        // Each path to the end label, whether no passes, the last pass or a break, arrives with
        // the counter on the stack. This one word removes it for all of them.
        Emit(VM_Word(VM_OP_POPZ, VM_TYPE_INT, 0));
        Pop();
    }

    [[gnu::noinline]] void With(const ParseNode* node) {
        Label start("Start"), next("PopEnv"), end("End"), cleanup("CleanUpEnd");
        Expression(&node->children[0]);
        ConvertTo(VM_TYPE_INT);
        // The instruction takes the target from the stack and carries the way to the closing
        // POPENV word, which in turn carries the way back to the body.
        Branch(VM_OP_PUSHENV, &next);
        Pop();
        Place(&start);
        {
            LoopScope scope(this, &next, &end);
            Statement(&node->children[1]);
        }
        Place(&next);
        Branch(VM_OP_POPENV, &start);
        // The count tells whether a break aimed at this loop. Without one, the end needs no words
        // of its own. Breaks in inner loops and switches count for their own labels.
        if (end.breaks == 0) {
            Place(&end);
            return;
        }
        Branch(VM_OP_B, &cleanup);
        Place(&end);
        // A break leaves before POPENV has finished the iteration, so it needs this word to leave
        // the environment. The normal way out has passed POPENV and jumps over it.
        Emit(VM_LEAVE_ENV_WORD);
        Place(&cleanup);
    }

    [[gnu::noinline]] void Switch(const ParseNode* node) {
        Expression(&node->children[0]);
        const uint32_t type = Top();
        Label end("End");
        Label* saved_break = breakLabel;
        breakLabel = &end;
        switchTypes.push_back(type);

        // All labels are created before a branch is written, and the two loops after this meet
        // them in the same order, counted by k. The vector must not grow once Branch holds
        // pointers to its items.
        std::vector<Label> labels;
        for (int32_t i = 1; i < node->childCount; i++) {
            if (!IsLabel(node->children[i])) continue;
            labels.emplace_back(node->children[i].kind == NODE_DEFAULT ? "Switch Default" : "Switch Clause");
        }
        size_t k = 0;
        for (int32_t i = 1; i < node->childCount; i++) {
            const ParseNode& child = node->children[i];
            if (!IsLabel(child)) continue;
            Label* label = &labels[k++];
            if (child.kind == NODE_DEFAULT) {
                Branch(VM_OP_B, label);
                continue;
            }
            // The comparison consumes its operands, so it works on a duplicate. The switch value
            // stays underneath for the next clause and remains there while the bodies run.
            Emit(VM_Word(VM_OP_DUP, type, 0));
            Push(type);
            Expression(&child.children[0]);
            Operator(VM_OP_SEQ, true);
            Branch(VM_OP_BT, label);
            Pop();
        }
        // When no clause matches and there is no default, control goes past the bodies to the end.
        Branch(VM_OP_B, &end);

        size_t first_unplaced = 0;
        k = 0;
        for (int32_t i = 1; i < node->childCount; i++) {
            const ParseNode& child = node->children[i];
            if (IsLabel(child)) {
                k++;
                continue;
            }
            // Labels are placed when the next statement appears, so two clauses in a row share one
            // address: at that statement k is 2 and both are placed there. Nothing is written
            // between bodies, so control falls through from one to the next.
            for (; first_unplaced < k; first_unplaced++) Place(&labels[first_unplaced]);
            Statement(&child);
        }
        Place(&end);
        // Labels after the last statement have no body. They are placed at the end, so their
        // waiting branches get a distance and land where the switch value is removed.
        for (; first_unplaced < labels.size(); first_unplaced++) Place(&labels[first_unplaced]);
        // A break, a missing match and the end of the last body all meet here with the switch
        // value still on the stack.
        Emit(VM_Word(VM_OP_POPZ, type, 0));
        Pop();

        switchTypes.pop_back();
        breakLabel = saved_break;
    }

    [[gnu::noinline]] void Continue() {
        if (!continueLabel) return;
        // The values of the switches inside the loop leave the stack first.
        for (size_t i = switchTypes.size(); i > continueSwitchDepth; i--) {
            // Words are written, but types is left alone: the statements that follow in the text
            // are still generated as if the switch values were there. With two switches opened
            // inside the loop, two POPZ words come before the jump, innermost first.
            Emit(VM_Word(VM_OP_POPZ, switchTypes[i - 1], 0));
        }
        Branch(VM_OP_B, continueLabel);
    }

    // The line table: a pair {code offset, text position} where a statement's
    // words begin, in increasing code offset; a statement that begins where
    // the one around it began stands for the words from there.
    void MarkLine(int32_t position) {
        if (!debug || position < 0) return;
        uint32_t at = buffer->Position();
        // The last pair sits 8 bytes back, its code offset first and its text position 4 bytes
        // later. When a for loop and its start statement both begin at offset 40, the pair keeps
        // offset 40 and takes the inner position.
        if (debug->Position() >= 8 && debug->WordAt(debug->Position() - 8) == at) {
            debug->Patch(debug->Position() - 4, static_cast<uint32_t>(position));
            return;
        }
        debug->Write(at);
        debug->Write(static_cast<uint32_t>(position));
    }

    void Statement(const ParseNode* node) {
        // A block has no words of its own, so only the statements inside it are marked.
        if (node->kind != NODE_BLOCK) MarkLine(node->position);
        switch (node->kind) {
            case NODE_BLOCK:
                for (int32_t i = 0; i < node->childCount; i++) Statement(&node->children[i]);
                return;
            case NODE_CALL:
                Call(node);
                // A call used as a statement still leaves its result, which is dropped here to
                // keep the stack level.
                Emit(VM_Word(VM_OP_POPZ, VM_TYPE_VARIABLE, 0));
                Pop();
                return;
            case NODE_ASSIGN: Assignment(node); return;
            case NODE_IF: If(node); return;
            case NODE_WHILE: While(node); return;
            case NODE_DO: DoUntil(node); return;
            case NODE_FOR: For(node); return;
            case NODE_REPEAT: Repeat(node); return;
            case NODE_WITH: With(node); return;
            case NODE_SWITCH: Switch(node); return;
            case NODE_EXIT: Emit(VM_Word(VM_OP_EXIT, VM_TYPE_INT, 0)); return;
            case NODE_RETURN:
                Expression(&node->children[0]);
                // The result is returned as a variable, whatever type the expression had.
                ConvertTo(VM_TYPE_VARIABLE);
                Emit(VM_Word(VM_OP_RET, VM_TYPE_VARIABLE, 0));
                Pop();
                return;
            case NODE_BREAK:
                // A break outside loops and switches writes nothing. Inside, it aims at the
                // innermost one, which removes its own counter or switch value at its end label,
                // so no cleanup is needed before the jump.
                if (breakLabel) {
                    Branch(VM_OP_B, breakLabel);
                    breakLabel->breaks++;
                }
                return;
            case NODE_CONTINUE: Continue(); return;
            case NODE_GLOBALVAR:
                // Declared now, at compile time.
                for (int32_t i = 0; i < node->childCount; i++) Variable_DeclareGlobal(node->children[i].id);
                return;
            default:  // var, labels outside a switch, empty statements
                return;
        }
    }
};

// The generator starts without buffers, and CodeGen_CreateBuffers must run before anything is
// emitted. The caller ends its life with CodeGen_Free.
CodeGen* CodeGen_Init(CCode* code) {
    auto* generator = new CodeGen();
    generator->code = code;
    generator->types.reserve(1024);
    return generator;
}

void CodeGen_CreateBuffers(CodeGen* generator, uint32_t code_capacity, uint32_t debug_capacity) {
    // Buffers still held from an earlier round are dropped first; after CodeGen_TakeBuffers these
    // pointers are null and the deletes do nothing.
    delete generator->buffer;
    delete generator->debug;
    generator->buffer = new VMWriteBuffer(code_capacity);
    generator->debug = new VMWriteBuffer(debug_capacity);
}

bool CodeGen_EmitProgram(CodeGen* generator, const ParseNode* root) {
    // A missing root or one that is not a block writes no words, and still counts as success
    // unless a failure was recorded before.
    if (root && root->kind == NODE_BLOCK) generator->Statement(root);
    return !generator->failed;
}

bool CodeGen_EmitExpression(CodeGen* generator, const ParseNode* root) {
    if (root) {
        generator->Expression(root);
        // The expression's value is left on the VM stack as a variable, with no return instruction
        // written after it.
        generator->ConvertTo(VM_TYPE_VARIABLE);
    }
    return !generator->failed;
}

void CodeGen_TakeBuffers(CodeGen* generator, VMBuffer** code, VMBuffer** debug) {
    // Both buffers must exist here. After finishing them, ownership passes to the caller, and the
    // generator's pointers are cleared so that CodeGen_Free does not delete what was handed out.
    generator->buffer->Finish();
    generator->debug->Finish();
    *code = generator->buffer;
    *debug = generator->debug;
    generator->buffer = nullptr;
    generator->debug = nullptr;
}

void CodeGen_Free(CodeGen* generator) {
    if (!generator) return;
    // Deletes only buffers that were not taken, so it serves after a failed run as well as after a
    // completed one.
    delete generator->buffer;
    delete generator->debug;
    delete generator;
}
