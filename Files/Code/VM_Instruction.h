// The bytecode format: one little-endian 32-bit word per instruction, maybe
// followed by one operand. The code generator writes it and the bytecode
// interpreter reads it; nothing else may assume its layout.
//
//   bits 24-31  opcode (bit 0x40: an operand follows, of VM_OperandSize of
//               the type byte's low nibble)
//   bits 16-23  type byte: low nibble the first type (the top stack item, the
//               source of conv, the form of pop, the type pushed), high
//               nibble the second (the item beneath, the target of conv, the
//               type stored by pop)
//   bits 0-15   immediate: argument count, signed variable target, signed
//               16-bit integer (push of type VM_TYPE_IMMEDIATE), dup count - 1
//   bits 0-23   signed branch offset in words, for b, bt, bf, pushenv and
//               popenv (1 is the next word)
//
// On this 64-bit runner a string operand (push of type VM_TYPE_STRING) is the
// index of the text in the code block's own string table (VMBuffer::strings),
// not an address.
#pragma once

#include <cstdint>

// Type codes (the nibbles of the type byte).
enum VMType : uint32_t {
    VM_TYPE_DOUBLE = 0,
    VM_TYPE_FLOAT = 1,
    VM_TYPE_INT = 2,
    VM_TYPE_LONG = 3,
    VM_TYPE_BOOL = 4,      // a 4-byte slot, only the lowest byte counts
    VM_TYPE_VARIABLE = 5,  // a 16-byte ScriptValue on the stack; a 4-byte reference as operand
    VM_TYPE_STRING = 6,    // an owned text on the stack; a string-table index as operand
    VM_TYPE_IMMEDIATE = 15,
};

enum VMOpcode : uint32_t {
    VM_OP_CONV = 0x03,
    VM_OP_MUL = 0x04,
    VM_OP_DIV = 0x05,
    VM_OP_REM = 0x06,
    VM_OP_MOD = 0x07,
    VM_OP_ADD = 0x08,
    VM_OP_SUB = 0x09,
    VM_OP_AND = 0x0A,
    VM_OP_OR = 0x0B,
    VM_OP_XOR = 0x0C,
    VM_OP_NEG = 0x0D,
    VM_OP_NOT = 0x0E,
    VM_OP_SHL = 0x0F,
    VM_OP_SHR = 0x10,
    VM_OP_SLT = 0x11,
    VM_OP_SLE = 0x12,
    VM_OP_SEQ = 0x13,
    VM_OP_SNE = 0x14,
    VM_OP_SGE = 0x15,
    VM_OP_SGT = 0x16,
    VM_OP_POP = 0x41,
    VM_OP_DUP = 0x82,
    VM_OP_RET = 0x9D,
    VM_OP_EXIT = 0x9E,
    VM_OP_POPZ = 0x9F,
    VM_OP_B = 0xB7,
    VM_OP_BT = 0xB8,
    VM_OP_BF = 0xB9,
    VM_OP_PUSHENV = 0xBB,
    VM_OP_POPENV = 0xBC,
    VM_OP_PUSH = 0xC0,
    VM_OP_CALL = 0xDA,
    VM_OP_BREAK = 0xFF,
};

constexpr uint32_t VM_OPCODE_HAS_OPERAND = 0x40;

// The breakpoint word, the word the stepper puts in its place, and the
// popenv that leaves a with statement early (type byte 0xF0).
constexpr uint32_t VM_BREAK_WORD = 0xFFFF0000u;
constexpr uint32_t VM_STEP_BREAK_WORD = 0xFF0F0000u;
constexpr uint32_t VM_LEAVE_ENV_WORD = 0xBCF00000u;

// Bits of a variable reference (the operand of push and pop of a variable).
constexpr uint32_t VM_VARREF_ID_MASK = 0x1FFFFFFFu;
constexpr uint32_t VM_VARREF_IMMEDIATE_TARGET = 1u << 29;  // target in the word, not on the stack
constexpr uint32_t VM_VARREF_INSTANCE_TARGET = 1u << 30;   // add 100000 to the word's target
constexpr uint32_t VM_VARREF_NO_INDEX = 1u << 31;          // whole value, no index on the stack
constexpr int32_t VM_INSTANCE_TARGET_BASE = 100000;

// The array index check carried by a break word (low 16 bits 0xFFFF), and
// the second-index stride of a two-dimensional index.
constexpr uint32_t VM_BREAK_ARRAY_CHECK = 0xFFFFu;
constexpr int32_t VM_ARRAY_ROW_STRIDE = 32000;

constexpr uint32_t VM_Word(uint32_t opcode, uint32_t type_byte, uint32_t immediate) {
    return (opcode << 24) | ((type_byte & 0xFFu) << 16) | (immediate & 0xFFFFu);
}
constexpr uint32_t VM_TypeByte(uint32_t second, uint32_t first) { return ((second & 15u) << 4) | (first & 15u); }
constexpr uint32_t VM_WordOpcode(uint32_t word) { return word >> 24; }
constexpr uint32_t VM_WordTypeByte(uint32_t word) { return (word >> 16) & 0xFFu; }
constexpr int32_t VM_WordImmediate(uint32_t word) { return static_cast<int16_t>(word & 0xFFFFu); }
// The signed 24-bit branch offset of a branch word, in words.
constexpr int32_t VM_WordBranchOffset(uint32_t word) {
    return static_cast<int32_t>((word & 0xFFFFFFu) ^ 0x800000u) - 0x800000;
}

// Bytes of an operand of the type; 0 for a code that is no type.
constexpr int32_t VM_OperandSize(uint32_t type) {
    switch (type) {
        case VM_TYPE_DOUBLE:
        case VM_TYPE_LONG:
            return 8;
        case VM_TYPE_FLOAT:
        case VM_TYPE_INT:
        case VM_TYPE_BOOL:
        case VM_TYPE_VARIABLE:
        case VM_TYPE_STRING:
            return 4;
        default:
            return 0;
    }
}

// Bytes of a stack item of the type as the instruction set counts them (the
// code generator picks an operator's result type by them); 0 for a code that
// is no type.
constexpr int32_t VM_StackItemSize(uint32_t type) {
    switch (type) {
        case VM_TYPE_DOUBLE:
        case VM_TYPE_LONG:
            return 8;
        case VM_TYPE_FLOAT:
        case VM_TYPE_INT:
        case VM_TYPE_BOOL:
        case VM_TYPE_STRING:
            return 4;
        case VM_TYPE_VARIABLE:
            return 16;
        default:
            return 0;
    }
}
