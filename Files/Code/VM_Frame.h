// What the error report and the debugger read of interpreted code: the
// current frame of the bytecode interpreter, its line table and source text.
// Compiled game code runs no frames: the current frame is null while only
// compiled code runs.
#pragma once

#include <cstdint>

class CVariableList;
class CObjectInstance;
class VMBuffer;

struct VMLineEntry {
    int32_t codePosition;
    int32_t textPosition;
};

struct VMLineTable {
    const VMLineEntry* entries;
    int32_t count;
};

struct VMFrame {
    int32_t depth;               // nesting depth of interpreted code
    const char* codeName;        // null: the frame runs no code (ends the chain)
    const VMLineTable* lines;    // null when the code has no line table
    const char* source;          // source text the line table points into
    int32_t codePosition;        // byte offset of the running instruction
    CVariableList* locals;
    CObjectInstance* self;
    VMFrame* parent;             // the enclosing frame
    VMBuffer* code;              // the running block, null when none
    CObjectInstance* other;
};

// The running interpreter's innermost frame; null when none runs.
extern VMFrame* VM_CurrentFrame;

// The last entry whose code position is not above `position`; null when the
// table is absent or empty or no entry qualifies.
const VMLineEntry* VM_FindLine(const VMLineTable* table, int32_t position);

// The line number of the entry's text position counted from the nearest
// preceding "#line " directive (-1 for a null entry). When `name` is given it
// receives that directive's name as a new text (free with std::free), or
// null when there is none.
int VM_LineNumber(const VMLineEntry* entry, const char* source, char** name);

// The source line holding the entry's text position, at most 255
// characters, in a static buffer; "<unknown source line>" for a null entry.
const char* VM_SourceLine(const VMLineEntry* entry, const char* source);
