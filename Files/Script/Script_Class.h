// Scripts: the game's named, callable code, by index.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Class.h"

class CStream;

class CScript {
public:
    explicit CScript(const char* name) : name(name) {}
    virtual ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // Binds the script to its compiled function, its bytecode or its
    // compiled source text; false (error recorded) when the text does not
    // compile.
    bool Prepare();
    CCode* GetCode() const { return code; }
    // The source text (a new tracked block the caller frees), or null.
    char* GetText() const;

    CStream* storedText = nullptr;  // owned; the scrambled source text
    CCode* code = nullptr;          // owned; null for a compiled script
    const CompiledFunctionEntry* compiledFunction = nullptr;
    int32_t codeIndex = -1;
    char* text = nullptr;           // owned copy of the source text
    const char* name;               // borrowed from the game data
};
