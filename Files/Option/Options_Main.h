#pragma once
#include <cstdint>

// The game's option words (the OPTN chunk). The game-data loader fills them;
// until a game is loaded they keep their defaults.
struct GameOptions {
    bool abortOnAllErrors = false;      // every logged error aborts the game
    bool unsetVariableIsError = false;  // reading a variable never set is an error
};

extern GameOptions Options;
