// Bytecode as readable text: one listing line per instruction, with its
// offset, raw bytes, mnemonic with type suffixes and operand.
#pragma once

#include <cstdint>
#include <string>

class VMBuffer;

const char* VM_Mnemonic(uint32_t opcode);
const char* VM_TypeSuffix(uint32_t type);
// Appends the line of the instruction at `offset` to `out`; answers the
// offset of the next instruction (the code's size when an operand would run
// past its end).
uint32_t VM_ListInstruction(const VMBuffer* code, uint32_t offset, std::string* out);
std::string VM_ListCode(const VMBuffer* code);
