// The compiled game as the runner sees it: its function table (scripts
// first, in script order, then the object events) and the routine that
// resolves the names its code uses once the runner's tables exist.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Class.h"

struct CompiledGame {
    const CompiledFunctionEntry* functions;
    int32_t functionCount;
    // Resolves built-in function, variable and resource names, assigns the
    // variable slots and sets the slot counts; answers how many names found
    // nothing (each is reported).
    int32_t (*resolveNames)();
};

// The game registers itself before the runner starts (tests register
// fixtures of their own); null when no game is linked.
void Code_SetCompiledGame(const CompiledGame* game);
const CompiledGame* Code_GetCompiledGame();
