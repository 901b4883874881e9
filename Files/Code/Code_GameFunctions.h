// The game's functions by name. Every script and object event written in the
// game-code interface registers itself here as the program starts
// (HNL_EVENT, HNL_SCRIPT_BODY); tests add functions of their own. Binding
// the game data's list of function names (code-index order, as the builder
// writes it) against the registered functions makes the compiled game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Files/Code/Code_Class.h"

// Adds a function, or replaces the one of the same name (exactly one of
// `event` and `script` is set).
void GameFunctions_Add(const char* name, EventFunction event, ScriptFunction script);
void GameFunctions_Remove(const char* name);
// The registered function of a name, or null.
const CompiledFunctionEntry* GameFunctions_Find(const char* name);
std::vector<std::string> GameFunctions_Names();

struct GameFunctionsReport {
    std::vector<std::string> missing;  // in the game data, without a function
    std::vector<std::string> surplus;  // registered, never named by the game data
};

// Makes the compiled game from the names in code-index order and sets it
// (Code_SetCompiledGame): each name runs its registered function, a name
// without one runs nothing. Every missing and every surplus name is written
// to the output console. A name whose entry carries source text
// (`has_text`) is not missing: the text runs where no function is found.
GameFunctionsReport GameFunctions_Bind(const std::vector<std::string>& names, const std::vector<bool>& has_text = {});
// What the last binding reported.
const GameFunctionsReport& GameFunctions_LastReport();
// Drops the bound table (the compiled game is unset if it was this one).
void GameFunctions_Unbind();

// Whether loading game data binds the names of its code entries (the
// builder writes one per compiled function) against the registered
// functions. The program turns it on; tests that set a compiled game of
// their own leave it off.
void GameFunctions_SetBindOnLoad(bool bind);
bool GameFunctions_BindOnLoad();

// Made by HNL_EVENT and HNL_SCRIPT_BODY beside each function.
struct GameFunctionRegistration {
    GameFunctionRegistration(const char* name, EventFunction event) { GameFunctions_Add(name, event, nullptr); }
    GameFunctionRegistration(const char* name, ScriptFunction script) { GameFunctions_Add(name, nullptr, script); }
};
