// Code objects: one piece of game code in whichever form the game data gives
// it — a function compiled ahead of time, bytecode, or source text to parse.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

class CObjectInstance;
struct ParseNode;

// The two shapes of compiled function.
using EventFunction = void (*)(CObjectInstance* self, CObjectInstance* other);
using ScriptFunction = ScriptValue* (*)(CObjectInstance* self, CObjectInstance* other, ScriptValue* result, int argc,
                                        ScriptValue** args);

// One entry of the compiled game's function table: scripts first (entry i is
// script code index i), then the object events. Exactly one function is set.
struct CompiledFunctionEntry {
    const char* name;
    EventFunction event;
    ScriptFunction script;
};

// A block of bytecode words; a buffer over the game data only borrows them.
// A string operand indexes `strings`, the texts of the block (null when it
// has none); whoever made the block owns them.
class VMBuffer {
public:
    VMBuffer(uint32_t size_in_bytes, uint32_t* words, bool borrowed)
        : size(size_in_bytes), words(words), borrowed(borrowed) {}
    virtual ~VMBuffer();
    VMBuffer(const VMBuffer&) = delete;
    VMBuffer& operator=(const VMBuffer&) = delete;

    uint32_t size;
    uint32_t* words;
    bool borrowed;
    char* const* strings = nullptr;
    uint32_t stringCount = 0;
    // Kept by the interpreter (VM_Debug.h): the debugger's handle of the
    // block (0: none yet) and the map of its instruction words, made once.
    uint32_t handle = 0;
    uint8_t* instructionMap = nullptr;
    bool instructionMapBad = false;
    // The interpreter's table of combined steps (VM_Fused.h), made once.
    struct VMFusedTable* fused = nullptr;
};

enum CodeKind : int32_t {
    CODE_PROGRAM = 1,
    CODE_EXPRESSION = 2,
    CODE_CONSTANT = 3,
};

class CCode {
public:
    CCode() = default;
    virtual ~CCode();
    CCode(const CCode&) = delete;
    CCode& operator=(const CCode&) = delete;

    // Compiles the source text under `name` (blanks become '_'). Fails with
    // a recorded compile error when already compiled or when the text does
    // not compile.
    bool Compile(const char* name);
    const char* Name() const { return ownedName ? ownedName : name; }

    CCode* next = nullptr;          // global list of codes made from an index
    int32_t kind = CODE_PROGRAM;
    bool compiled = false;
    const char* text = "";          // source text (borrowed)
    ParseNode* parseTree = nullptr; // the root of the parse tree, owned
    ScriptValue constant{};         // the value of a constant code
    VMBuffer* vmCode = nullptr;
    VMBuffer* debugInfo = nullptr;
    const char* sourceText = "";    // for error reports
    const char* name = nullptr;     // name from the compiled-function or CODE table
    char* ownedName = nullptr;      // name of a code compiled from text
    int32_t codeIndex = -1;
    const CompiledFunctionEntry* compiledFunction = nullptr;
    bool madeFromText = false;
    bool pendingCompile = false;    // source text of the game data, compiled on first run
    bool compileFailed = false;     // that text did not compile: it runs nothing
};

CCode* CCode_FromText(const char* text, bool is_expression);
CCode* CCode_FromIndex(int32_t code_index, bool is_expression);
// Codes made from an index that are alive now: the newest first, then
// along `next`.
int32_t CCode_ListCount();
CCode* CCode_ListFirst();
