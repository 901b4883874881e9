/*
 * Builds a table with one entry per word of a block's bytecode, in which an entry of a kind other
 * than FUSED_NONE describes instructions that can run as one step. VM_FusedTable drives the work:
 * a Reader decodes words with the help of the block's instruction map, Translate matches patterns
 * from each instruction start, and Combine and PushSource check the operators and their operands.
 * NumberLocals has to run last, since it gives out register slots by walking the finished entries.
 * The table stays in the block's fused pointer until VM_FreeFusedTable deletes it, after which
 * pointers handed out earlier must not be used.
 */
#include "Files/Code/VM_Fused.h"

#include <cstdio>
#include <cstring>

#include "Files/Code/Code_Class.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_Instruction.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_Globals.h"

// Caches only the first id, which works when the ids run on without a gap: with argument0 at 40,
// id 43 gives 3. If they do not, -1 is cached and no id is taken for an argument from then on. A
// name that is still missing leaves the cache at -2, so a later call looks again.
int32_t VM_ArgumentNumber(int32_t id) {
    static int32_t first = -2;  // -2: not looked up yet; -1: no plain run of ids
    if (first == -2) {
        int32_t ids[SCRIPT_ARGUMENT_COUNT];
        for (int32_t k = 0; k < SCRIPT_ARGUMENT_COUNT; k++) {
            char name[24];  // "argument" and any int32_t
            std::snprintf(name, sizeof name, "argument%d", k);
            ids[k] = BuiltinVariable_Find(name);
            if (ids[k] < 0) return -1;  // not registered yet
        }
        first = ids[0];
        for (int32_t k = 1; k < SCRIPT_ARGUMENT_COUNT; k++) {
            if (ids[k] != ids[0] + k) first = -1;
        }
    }
    if (first < 0 || id < first || id >= first + SCRIPT_ARGUMENT_COUNT) return -1;
    return id - first;
}

namespace {

// One decoded instruction.
struct Word {
    uint32_t at = 0;
    uint32_t word = 0;
    uint32_t opcode = 0;
    uint32_t typeByte = 0;
    uint32_t operand = 0;  // the first operand word
    double real = 0;       // a double operand
    uint32_t next = 0;
};

class Reader {
public:
    Reader(VMBuffer* code, const uint8_t* starts) : code_(code), starts_(starts), size_(code->size & ~3u) {}

    // Fails at the end of the block, at a word the map does not mark as an instruction, and when
    // the operand would run past the end. By then out may be partly filled, so callers use it only
    // on success.
    bool Read(uint32_t at, Word* out) const {
        if (at >= size_ || !starts_[at / 4]) return false;
        uint32_t word = code_->words[at / 4];
        // Replaces an armed breakpoint by the instruction it covers; otherwise a sequence
        // containing it would not be recognised.
        if (word == VM_BREAK_WORD) Breakpoint_SavedWord(code_, at, &word);
        out->at = at;
        out->word = word;
        out->opcode = VM_WordOpcode(word);
        out->typeByte = VM_WordTypeByte(word);
        out->next = at + 4;
        if (out->opcode & VM_OPCODE_HAS_OPERAND) {
            uint32_t bytes = static_cast<uint32_t>(VM_OperandSize(out->typeByte & 15));
            if (bytes > size_ - out->next) return false;
            if (bytes >= 4) out->operand = code_->words[out->next / 4];
            // Copied as bytes because an operand in an array of 32-bit words is only sure of
            // 4-byte alignment. A long lands here too, but PushSource uses real only for a double
            // push.
            if (bytes == 8) std::memcpy(&out->real, code_->words + out->next / 4, 8);
            out->next += bytes;
        }
        return true;
    }
    bool IsTarget(int64_t target) const {
        // The end of the block is a valid target as well. VM_FusedTable allocates one entry more
        // than there are words, so that offset has an entry too, which stays FUSED_NONE.
        return target >= 0 && target <= static_cast<int64_t>(size_) && (target & 3) == 0 &&
               (target == static_cast<int64_t>(size_) || starts_[static_cast<size_t>(target / 4)]);
    }

private:
    VMBuffer* code_;
    const uint8_t* starts_;
    uint32_t size_;
};

// Of the three form bits exactly these two must be set. Operand 0xA0000005 in a push whose
// immediate is TARGET_LOCAL names whole local 5; with bit 30 also set, or bit 31 clear, WholeLocal
// returns -1.
constexpr uint32_t WHOLE_IMMEDIATE = VM_VARREF_NO_INDEX | VM_VARREF_IMMEDIATE_TARGET;
constexpr uint32_t REFERENCE_FORM = VM_VARREF_NO_INDEX | VM_VARREF_IMMEDIATE_TARGET | VM_VARREF_INSTANCE_TARGET;

// The whole local a push or pop of a variable names, or -1.
int32_t WholeLocal(const Word& w) {
    if ((w.operand & REFERENCE_FORM) != WHOLE_IMMEDIATE || VM_WordImmediate(w.word) != TARGET_LOCAL) return -1;
    return static_cast<int32_t>(w.operand & VM_VARREF_ID_MASK);
}

// A push the operators can take its operand from, of the operator's type.
bool PushSource(const Word& w, uint32_t type, VMSource* out) {
    if (w.opcode != VM_OP_PUSH) return false;
    uint32_t pushed = w.typeByte & 15;
    out->type = static_cast<uint8_t>(type);
    switch (pushed) {
        case VM_TYPE_IMMEDIATE:
            if (type != VM_TYPE_INT) return false;
            out->kind = SOURCE_CONSTANT;
            out->constant = VM_WordImmediate(w.word);
            return true;
        case VM_TYPE_INT:
            if (type != VM_TYPE_INT) return false;
            out->kind = SOURCE_CONSTANT;
            out->constant = static_cast<int32_t>(w.operand);
            return true;
        case VM_TYPE_DOUBLE:
            if (type != VM_TYPE_DOUBLE) return false;
            out->kind = SOURCE_CONSTANT;
            out->constant = w.real;
            return true;
        case VM_TYPE_VARIABLE: {
            if (type != VM_TYPE_VARIABLE) return false;
            int32_t local = WholeLocal(w);
            if (local >= 0) {
                out->kind = SOURCE_LOCAL;
                out->id = local;
                return true;
            }
            int32_t target = VM_WordImmediate(w.word);
            if ((w.operand & REFERENCE_FORM) != WHOLE_IMMEDIATE || (target != TARGET_SELF && target != TARGET_SELF_ALT))
                return false;
            int32_t k = VM_ArgumentNumber(static_cast<int32_t>(w.operand & VM_VARREF_ID_MASK));
            if (k < 0) return false;
            out->kind = SOURCE_ARGUMENT;
            out->id = k;
            return true;
        }
        default: return false;
    }
}

bool RealType(uint32_t type) { return type == VM_TYPE_INT || type == VM_TYPE_DOUBLE || type == VM_TYPE_VARIABLE; }

bool IsArithmetic(uint32_t opcode) {
    return opcode == VM_OP_ADD || opcode == VM_OP_SUB || opcode == VM_OP_MUL || opcode == VM_OP_DIV ||
           opcode == VM_OP_MOD;
}
bool IsCompare(uint32_t opcode) { return opcode >= VM_OP_SLT && opcode <= VM_OP_SGT; }

// The operator `op` with its first and second operands pushed by `a` and `b`
// just before it (null: the item is on the stack), and what follows it.
bool Combine(const Reader& reader, const Word* a, const Word* b, const Word& op, VMFusedOp* out) {
    uint32_t ta = op.typeByte >> 4, tb = op.typeByte & 15;
    // Two int operands are refused, so an accepted operator has at least one double or variable.
    // Translate relies on this when it works out the type an inner operator produces.
    if (!RealType(ta) || !RealType(tb) || (ta == VM_TYPE_INT && tb == VM_TYPE_INT)) return false;
    VMFusedOp fused;
    fused.opcode = static_cast<uint8_t>(op.opcode);
    fused.typeByte = static_cast<uint8_t>(op.typeByte);
    fused.a.type = static_cast<uint8_t>(ta);
    fused.b.type = static_cast<uint8_t>(tb);
    if (a && !PushSource(*a, ta, &fused.a)) return false;
    if (b && !PushSource(*b, tb, &fused.b)) return false;
    fused.next = op.next;
    // In arithmetic, only an operator with a variable operand leaves a variable, which is what the
    // pop.v.v and conv.v.i tested below take. Other operand types keep RESULT_STACK.
    bool variable = ta == VM_TYPE_VARIABLE || tb == VM_TYPE_VARIABLE;
    Word after;
    bool has_after = reader.Read(op.next, &after);
    if (IsArithmetic(op.opcode)) {
        fused.kind = FUSED_ARITHMETIC;
        if (variable && has_after && after.opcode == VM_OP_POP &&
            after.typeByte == VM_TypeByte(VM_TYPE_VARIABLE, VM_TYPE_VARIABLE) && WholeLocal(after) >= 0) {
            fused.result = RESULT_LOCAL;
            fused.local = WholeLocal(after);
            fused.next = after.next;
        } else if (variable && has_after && after.opcode == VM_OP_CONV &&
                   after.typeByte == VM_TypeByte(VM_TYPE_INT, VM_TYPE_VARIABLE)) {
            fused.result = RESULT_INT;
            fused.next = after.next;
        }
    } else {
        fused.kind = FUSED_COMPARE;
        if (has_after && (after.opcode == VM_OP_BT || after.opcode == VM_OP_BF)) {
            // The offset counts words from the branch itself, not from the word after it: a branch
            // at 0x20 with offset 3 goes to 0x2C. In 64 bits a jump to before the block stays
            // negative, and IsTarget refuses it; the branch is then left out of the step and runs
            // as its own word.
            int64_t target = static_cast<int64_t>(after.at) + 4 * static_cast<int64_t>(VM_WordBranchOffset(after.word));
            if (reader.IsTarget(target)) {
                fused.result = RESULT_BRANCH;
                fused.branchIfTrue = after.opcode == VM_OP_BT;
                fused.target = static_cast<uint32_t>(target);
                fused.next = after.next;
            }
        }
    }
    // An operator on two stack items gains nothing unless its result is
    // stored or tested, or both are variables (the sum of two calls' results).
    if (!a && !b && fused.result == RESULT_STACK && !(ta == VM_TYPE_VARIABLE && tb == VM_TYPE_VARIABLE)) return false;
    *out = fused;
    return true;
}

// Tries the patterns one after another and returns the first that fits, with the plain operator
// forms at the end. When none fits, the entry keeps FUSED_NONE but still carries the first word
// and its operand. Fewer than four instructions may be left in the block, so each pattern has to
// check count before it looks further into w.
VMFusedOp Translate(const Reader& reader, uint32_t at) {
    VMFusedOp none;
    Word w[4];
    int count = 0;
    for (uint32_t next = at; count < 4 && reader.Read(next, &w[count]);) next = w[count++].next;
    if (count == 0) return none;
    none.word = w[0].word;
    none.operand = w[0].operand;
    // push.v L; push.s K; add.s.v; pop.v.v L
    if (count == 4 && w[0].opcode == VM_OP_PUSH && (w[0].typeByte & 15) == VM_TYPE_VARIABLE && WholeLocal(w[0]) >= 0 &&
        w[1].opcode == VM_OP_PUSH && (w[1].typeByte & 15) == VM_TYPE_STRING && w[2].opcode == VM_OP_ADD &&
        w[2].typeByte == VM_TypeByte(VM_TYPE_VARIABLE, VM_TYPE_STRING) && w[3].opcode == VM_OP_POP &&
        w[3].typeByte == VM_TypeByte(VM_TYPE_VARIABLE, VM_TYPE_VARIABLE) && WholeLocal(w[3]) == WholeLocal(w[0])) {
        // The first push and the last pop name the same local here, so L = L + "x" becomes an
        // append while M = L + "x" does not.
        VMFusedOp append;
        append.kind = FUSED_APPEND;
        append.word = w[0].word;
        append.local = WholeLocal(w[0]);
        append.text = w[1].operand;
        append.next = w[3].next;
        return append;
    }
    // push A; push X; push Y; op1; op2: op2 takes A and the result of op1
    // on X and Y.
    Word fifth;
    if (count == 4 && IsArithmetic(w[3].opcode) && reader.Read(w[3].next, &fifth) &&
        (IsArithmetic(fifth.opcode) || IsCompare(fifth.opcode))) {
        VMFusedOp inner, outer;
        // The outer operator gets a null second operand, because its b is not a push but what the
        // inner operator leaves. For A + X * Y with 2, 3 and 4, the inner step gives 12 and the
        // outer one takes 2 and 12 to give 14.
        if (Combine(reader, &w[1], &w[2], w[3], &inner) && inner.result == RESULT_STACK &&
            Combine(reader, &w[0], nullptr, fifth, &outer)) {
            uint32_t produced = inner.a.type == VM_TYPE_VARIABLE || inner.b.type == VM_TYPE_VARIABLE
                                    ? VM_TYPE_VARIABLE
                                    : VM_TYPE_DOUBLE;
            if (outer.b.type == produced) {
                outer.b.kind = SOURCE_INNER;
                outer.innerOpcode = inner.opcode;
                outer.innerA = inner.a;
                outer.innerB = inner.b;
                outer.word = w[0].word;
                return outer;
            }
        }
    }
    if (w[0].opcode == VM_OP_B) {
        int64_t target = static_cast<int64_t>(w[0].at) + 4 * static_cast<int64_t>(VM_WordBranchOffset(w[0].word));
        if (!reader.IsTarget(target)) return none;
        VMFusedOp jump;
        jump.kind = FUSED_JUMP;
        jump.result = RESULT_BRANCH;
        jump.word = w[0].word;
        jump.target = static_cast<uint32_t>(target);
        jump.next = w[0].next;
        return jump;
    }
    // push.v V; push.e local; <index>; pop.v.v A[]: the index a pushed int
    // constant, or push X; push Y; op; conv.v.i.
    Word more[4];
    int extra = 0;
    for (uint32_t next = count == 4 ? w[3].next : 0; count == 4 && extra < 4 && reader.Read(next, &more[extra]);)
        next = more[extra++].next;
    if (count == 4 && w[0].opcode == VM_OP_PUSH && w[1].opcode == VM_OP_PUSH &&
        (w[1].typeByte & 15) == VM_TYPE_IMMEDIATE && VM_WordImmediate(w[1].word) == TARGET_LOCAL) {
        VMFusedOp store;
        store.kind = FUSED_ELEMENT;
        store.word = w[0].word;
        auto is_store = [](const Word* pop) {
            // With none of the three form bits set, the pop takes its target and index from the
            // stack, where the instructions before it put them.
            return pop && pop->opcode == VM_OP_POP &&
                   pop->typeByte == VM_TypeByte(VM_TYPE_VARIABLE, VM_TYPE_VARIABLE) && !(pop->operand & REFERENCE_FORM);
        };
        const Word* pop = nullptr;
        if (PushSource(w[0], VM_TYPE_VARIABLE, &store.a) && store.a.kind != SOURCE_CONSTANT) {
            if (is_store(&w[3]) && PushSource(w[2], VM_TYPE_INT, &store.b)) {
                pop = &w[3];
            } else if (extra >= 3 && IsArithmetic(more[0].opcode)) {
                VMFusedOp inner;
                // RESULT_INT means that Combine has already matched more[1] as the conv.v.i, so
                // the store has to be more[2]. It is tested below, together with the case where
                // pop is still null.
                if (Combine(reader, &w[2], &w[3], more[0], &inner) && inner.result == RESULT_INT) {
                    store.b.kind = SOURCE_INNER;
                    store.innerOpcode = inner.opcode;
                    store.innerA = inner.a;
                    store.innerB = inner.b;
                    pop = &more[2];
                }
            }
        }
        if (is_store(pop)) {
            store.local = static_cast<int32_t>(pop->operand & VM_VARREF_ID_MASK);
            store.next = pop->next;
            return store;
        }
    }
    // push.v A; ret.v
    VMSource returned;
    if (count >= 2 && w[1].opcode == VM_OP_RET && (w[1].typeByte & 15) == VM_TYPE_VARIABLE &&
        PushSource(w[0], VM_TYPE_VARIABLE, &returned) &&
        (returned.kind == SOURCE_LOCAL || returned.kind == SOURCE_ARGUMENT)) {
        VMFusedOp ret;
        ret.kind = FUSED_RETURN;
        ret.word = w[0].word;
        ret.a = returned;
        ret.next = w[1].next;
        return ret;
    }
    VMFusedOp fused;
    // Counts down so that as many pushes as possible are folded in. For push; add; add the first
    // try fails because w[1] is no push, and the second joins the push to the first add, whose
    // other operand comes from the stack.
    for (int pushed = 2; pushed >= 0; pushed--) {
        if (count <= pushed) continue;
        const Word& op = w[pushed];
        if (!IsArithmetic(op.opcode) && !IsCompare(op.opcode)) continue;
        if (Combine(reader, pushed == 2 ? &w[0] : nullptr, pushed >= 1 ? &w[pushed - 1] : nullptr, op, &fused)) {
            fused.word = w[0].word;
            return fused;
        }
    }
    return none;
}

// Gives each local the table's steps name a register slot, the same slot
// for the same id throughout the block.
void NumberLocals(VMFusedTable* table) {
    int32_t ids[VM_REGISTER_SLOTS];
    int32_t count = 0;
    // Slots follow the order of first use: locals 7, 3, 7 get slots 0, 1, 0. Once all are taken a
    // new id gets -1, while ids seen before still find theirs.
    auto slot_of = [&](int32_t id) -> int8_t {
        for (int32_t k = 0; k < count; k++) {
            if (ids[k] == id) return static_cast<int8_t>(k);
        }
        if (count == VM_REGISTER_SLOTS) return -1;
        ids[count] = id;
        return static_cast<int8_t>(count++);
    };
    auto number = [&](VMSource& source) {
        if (source.kind == SOURCE_LOCAL) source.slot = slot_of(source.id);
    };
    for (uint32_t k = 0; k < table->size / 4; k++) {
        VMFusedOp& op = table->ops[k];
        if (op.kind == FUSED_NONE) continue;
        number(op.a);
        number(op.b);
        number(op.innerA);
        number(op.innerB);
        // In steps that store into no local, the local field is just its default 0, and numbering
        // it would spend a slot on local 0.
        bool stores_local = (op.kind == FUSED_ARITHMETIC && op.result == RESULT_LOCAL) || op.kind == FUSED_APPEND ||
                            op.kind == FUSED_ELEMENT;
        if (stores_local) op.localSlot = slot_of(op.local);
    }
    table->slotCount = count;
}

}  // namespace

// The kept table is reused as long as the block's size is the same. The words are not compared, so
// after a change in place VM_FreeFusedTable must be called for a new table to be built.
const VMFusedTable* VM_FusedTable(VMBuffer* code) {
    if (!code || !code->words) return nullptr;
    if (code->fused && code->fused->size == (code->size & ~3u)) return code->fused;
    const uint8_t* starts = VM_InstructionMap(code);
    if (!starts) return nullptr;
    // The old table is dropped only once the map is known to exist, so a null return leaves
    // code->fused as it was.
    VM_FreeFusedTable(code);
    auto* table = new VMFusedTable();
    table->size = code->size & ~3u;
    table->ops = new VMFusedOp[table->size / 4 + 1];
    Reader reader(code, starts);
    for (uint32_t at = 0; at < table->size; at += 4) {
        if (starts[at / 4]) table->ops[at / 4] = Translate(reader, at);
    }
    NumberLocals(table);
    code->fused = table;
    return table;
}

void VM_FreeFusedTable(VMBuffer* code) {
    if (!code || !code->fused) return;
    Script_CodeChanged();
    delete[] code->fused->ops;
    delete code->fused;
    code->fused = nullptr;
}
