/*
 * Turns bytecode into readable text, one line per instruction with its offset, its raw bytes in
 * memory order and its mnemonic. VM_ListCode hands the offset returned by VM_ListInstruction back
 * to it as the next start, so operand words are stepped over and not read as instructions. The
 * block itself is only read.
 */
#include "Files/Code/VM_Listing.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/VM_Instruction.h"
#include "Files/Function/Function_Table.h"

const char* VM_Mnemonic(uint32_t opcode) {
    switch (opcode) {
        case 0x03: return "conv"; case 0x04: return "mul"; case 0x05: return "div"; case 0x06: return "rem";
        case 0x07: return "mod"; case 0x08: return "add"; case 0x09: return "sub"; case 0x0A: return "and";
        case 0x0B: return "or"; case 0x0C: return "xor"; case 0x0D: return "neg"; case 0x0E: return "not";
        case 0x0F: return "shl"; case 0x10: return "shr"; case 0x11: return "slt"; case 0x12: return "sle";
        case 0x13: return "seq"; case 0x14: return "sne"; case 0x15: return "sge"; case 0x16: return "sgt";
        case 0x41: return "pop"; case 0x82: return "dup"; case 0x9D: return "ret"; case 0x9E: return "exit";
        case 0x9F: return "popz"; case 0xB7: return "b"; case 0xB8: return "bt"; case 0xB9: return "bf";
        case 0xBB: return "pushenv"; case 0xBC: return "popenv"; case 0xC0: return "push"; case 0xDA: return "call";
        case 0xFF: return "break";
        default: return "unknown";
    }
}

const char* VM_TypeSuffix(uint32_t type) {
    static const char* const suffixes[16] = {".d", ".f", ".i", ".l", ".b", ".v", ".s", "", "", "", "", "", "", "", "", ".e"};
    return suffixes[type & 15];
}

namespace {
void PadTo(std::string* line, size_t column) {
    if (line->size() < column) line->append(column - line->size(), ' ');
}
}  // namespace

// The line is built apart and appended to out at the very end, because PadTo counts columns from
// the start of the line and an instruction cut off by the end of the block must leave out
// untouched.
uint32_t VM_ListInstruction(const VMBuffer* code, uint32_t offset, std::string* out) {
    const uint32_t size = code->size & ~3u;
    if (offset + 4 > size) return size;
    // Taken as it stands in the block, so an armed breakpoint lists as break and not as the
    // instruction it covers.
    uint32_t word = code->words[offset / 4];
    uint32_t opcode = VM_WordOpcode(word), type_byte = VM_WordTypeByte(word);
    uint32_t next = offset + 4;
    bool has_operand = (opcode & VM_OPCODE_HAS_OPERAND) != 0;
    if (has_operand) next += static_cast<uint32_t>(VM_OperandSize(type_byte & 15));
    if (next > size) return size;
    char text[128];
    std::snprintf(text, sizeof text, "%08x : ", offset);
    std::string line = text;
    const auto* bytes = reinterpret_cast<const uint8_t*>(code->words);
    for (uint32_t at = offset; at < next; at++) {
        std::snprintf(text, sizeof text, "%02x", bytes[at]);
        line += text;
    }
    // The longest form just fits: 11 characters of offset and 24 of hex for a 12-byte instruction
    // make 35, which leaves one space before the mnemonic.
    PadTo(&line, 36);
    line += VM_Mnemonic(opcode);
    // Opcode bits 0x80 and 0x20 decide how many types are shown: one for push (0xC0) and ret
    // (0x9D), two for conv (0x03) and pop (0x41), none for b (0xB7). The low nibble comes first,
    // so conv with type byte 0x25 reads conv.v.i.
    if ((opcode & 0xA0) == 0x80) {
        line += VM_TypeSuffix(type_byte & 15);
    } else if ((opcode & 0xA0) == 0) {
        line += VM_TypeSuffix(type_byte & 15);
        line += VM_TypeSuffix(type_byte >> 4);
    }
    PadTo(&line, 46);
    const uint32_t* operand = code->words + offset / 4 + 1;
    if (has_operand) {
        switch (type_byte & 15) {
            case VM_TYPE_DOUBLE: { double d; std::memcpy(&d, operand, 8); std::snprintf(text, sizeof text, "%f", d); break; }
            case VM_TYPE_FLOAT: { float f; std::memcpy(&f, operand, 4); std::snprintf(text, sizeof text, "%f", f); break; }
            case VM_TYPE_INT: {
                int32_t i = static_cast<int32_t>(*operand);
                // Only the operand of a call is looked up as a built-in function; if the range
                // test or the lookup fails, the number is printed.
                const BuiltinFunctionEntry* entry = opcode == VM_OP_CALL && i >= 0 && i < 100000 ? BuiltinFunction_Get(i) : nullptr;
                if (entry) std::snprintf(text, sizeof text, "%s", entry->name);
                else std::snprintf(text, sizeof text, "%d", i);
                break;
            }
            case VM_TYPE_LONG: { int64_t l; std::memcpy(&l, operand, 8); std::snprintf(text, sizeof text, "%" PRId64, l); break; }
            case VM_TYPE_BOOL: std::snprintf(text, sizeof text, "%s", *operand ? "true" : "false"); break;
            case VM_TYPE_VARIABLE:
                std::snprintf(text, sizeof text, "$%s$", Code_VariableName(static_cast<int32_t>(*operand & VM_VARREF_ID_MASK)));
                break;
            case VM_TYPE_STRING: {
                uint32_t index = *operand;
                // An index outside the table, or a block without a table, shows as an empty text.
                // The string goes straight into line because text holds at most 127 characters,
                // and text is then emptied so that the append after the switch adds nothing.
                const char* s = code->strings && index < code->stringCount ? code->strings[index] : "";
                line += '"';
                line += s;
                line += '"';
                text[0] = '\0';
                break;
            }
            default: text[0] = '\0'; break;
        }
        line += text;
    } else if ((type_byte & 15) == VM_TYPE_IMMEDIATE && opcode == VM_OP_PUSH) {
        std::snprintf(text, sizeof text, "%d", VM_WordImmediate(word));
        line += text;
    } else if (opcode & 0x20) {
        // The offset counts from the branch itself: at 0x20, an offset of -2 words gives 0x18.
        int64_t target = static_cast<int64_t>(offset) + 4 * static_cast<int64_t>(VM_WordBranchOffset(word));
        std::snprintf(text, sizeof text, "0x%08x", static_cast<uint32_t>(target));
        line += text;
    }
    line += '\n';
    *out += line;
    return next;
}

std::string VM_ListCode(const VMBuffer* code) {
    std::string out;
    if (!code || !code->words) return out;
    for (uint32_t offset = 0; offset < code->size;) offset = VM_ListInstruction(code, offset, &out);
    return out;
}
