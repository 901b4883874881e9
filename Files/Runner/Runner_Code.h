// The chunks that carry interpreted code and its names: CODE (bytecode
// entries, whose string operands address the texts of STRG, Strings_Load in
// Runner_Form.h), VARI and FUNC (the chains of variable and function uses inside
// the bytecode). This game's code is compiled into the program, so its CODE
// entries carry only the names of the compiled functions, in code-index
// order, and its VARI and FUNC chunks are empty; they are still read as the
// format defines them.
//
// Nothing is written into the container: each CODE entry's bytecode is
// copied into the entry, and the variable and function uses are bound in
// that copy. String operands keep their STRG index (a 4-byte operand cannot
// hold an address); the interpreter resolves it with Form_String.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Runner/Runner_Form.h"

struct CodeEntry {
    FormText name;
    FormText source;              // the entry's source text, when it carries one
    uint32_t bytecodeOffset = 0;  // container offset of the first instruction word
    uint32_t length = 0;          // bytes of bytecode
    std::vector<uint32_t> words;  // the bytecode, with its uses bound
};

// Instruction words: bit 30 set means an operand follows, whose data type
// stands in bits 16 to 19.
constexpr uint32_t CODE_HAS_OPERAND = 1u << 30;
constexpr uint32_t CODE_TYPE_STRING = 6;

// The operand size in bytes of a data type.
uint32_t Code_OperandSize(uint32_t type);

// CODE: a counted list of entries {name offset, u32 length, bytecode}. A
// length word with its top bit set says that the offset of the entry's
// source text follows the bytecode (the rest of the word is the length).
constexpr uint32_t CODE_ENTRY_HAS_SOURCE = 0x80000000u;
[[nodiscard]] bool Code_Load(const FormReader& chunk, std::vector<CodeEntry>* entries);

// Walks every entry's instructions and checks that each operand lies inside
// its entry and each string operand names a text of the STRG list.
bool Code_CheckStrings(const std::vector<CodeEntry>& entries, uint32_t string_count, FormStatus& status);

// VARI: records {name offset, use count, offset of the first use} to the end
// of the chunk. Each use's operand keeps its top 3 bits and takes the
// variable id in its low 29 bits; those bits, read as a signed number, were
// the distance in bytes to the next use.
[[nodiscard]] bool VARI_Load(const FormReader& chunk, std::vector<CodeEntry>* entries);

// FUNC: records of the same form; each use's operand becomes the function
// id, its old value having been the distance to the next use. A name that no
// function carries fails with "Error on load\nUnable to find function %s\n".
bool FUNC_Load(const FormReader& chunk, std::vector<CodeEntry>* entries);
