// The code generator: a folded parse tree into bytecode (VM_Instruction.h),
// and the growable buffer it writes into. CCode::Compile runs it as
// CodeGen_Init, CodeGen_CreateBuffers, CodeGen_EmitProgram or
// CodeGen_EmitExpression, CodeGen_TakeBuffers, CodeGen_Free.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Code/Code_Class.h"

struct ParseNode;

// Words are appended little-endian; the capacity doubles whenever a word
// does not fit. It owns the texts its string operands index.
class VMWriteBuffer : public VMBuffer {
public:
    explicit VMWriteBuffer(uint32_t capacity_in_bytes);
    ~VMWriteBuffer() override;

    void Write(uint32_t word);
    // The byte offset of the next word.
    uint32_t Position() const { return position; }
    // Replaces the word at a byte offset already written.
    void Patch(uint32_t offset, uint32_t word) { words[offset / 4] = word; }
    uint32_t WordAt(uint32_t offset) const { return words[offset / 4]; }
    // Appends a copy of the text to the string table; answers its index.
    uint32_t AddString(const char* text);
    // The size becomes the bytes written: from now on a plain block.
    void Finish() { size = position; }

    uint32_t capacity;
    uint32_t position = 0;

private:
    std::vector<char*> texts_;
};

struct CodeGen;

// A generator for one compile of the code (which receives its errors).
CodeGen* CodeGen_Init(CCode* code);
void CodeGen_CreateBuffers(CodeGen* generator, uint32_t code_capacity, uint32_t debug_capacity);
// False when the code cannot be written (an error is recorded).
bool CodeGen_EmitProgram(CodeGen* generator, const ParseNode* root);
bool CodeGen_EmitExpression(CodeGen* generator, const ParseNode* root);
// Hands both buffers over, each sized to what was written; the generator
// keeps neither.
void CodeGen_TakeBuffers(CodeGen* generator, VMBuffer** code, VMBuffer** debug);
void CodeGen_Free(CodeGen* generator);
