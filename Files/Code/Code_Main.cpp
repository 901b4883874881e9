/*
 * Decides how a code object runs and keeps the tables that this choice and the loader consult.
 * Code_Execute tries the cases in a fixed order: a constant, a pending compile, a function
 * compiled ahead of time, then the chosen interpreter. Two wrappers turn its false result into a
 * report or into a marker value. Code_ErrorFlag and Code_ErrorText carry the error between the
 * compile step, the interpreters and these wrappers.
 */
#include "Files/Code/Code_Main.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Game.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Script/Script_Main.h"
#include "Platform/MemoryManager.h"

// Owned here: Code_ClearError releases it with Memory_Free, so a new text must come from the same
// allocator.
char* Code_ErrorText = nullptr;
bool Code_UseVM = true;
CodeInterpreters Code_Interpreters = {nullptr, nullptr};

namespace {
// Parallel to source_present, which tells an entry with an empty text from one with no text.
std::vector<std::string> source_texts;
std::vector<bool> source_present;
const CompiledFunctionEntry* compiled_functions = nullptr;
int32_t compiled_function_count = 0;
}  // namespace

// The first table that matches wins, and its base is added to the index: script 5 gives id 100005,
// while a built-in keeps its plain index.
bool Code_FindFunction(const char* name, int32_t* id) {
    *id = -1;
    if (!name || !name[0]) return false;
    int32_t index = Script_Find(name);
    if (index >= 0) {
        *id = FUNCTION_ID_SCRIPT_BASE + index;
        return true;
    }
    index = Extension_FindFunction(name);
    if (index >= 0) {
        *id = FUNCTION_ID_EXTENSION_BASE + index;
        return true;
    }
    index = BuiltinFunction_Find(name);
    if (index >= 0) {
        *id = index;
        return true;
    }
    return false;
}

// Keeps the pointer without copying, so the entries must outlive their use here. A null table
// forces the count to 0, which makes each lookup return null.
void Code_SetCompiledFunctions(const CompiledFunctionEntry* entries, int32_t count) {
    compiled_functions = entries;
    compiled_function_count = entries ? count : 0;
}

const CompiledFunctionEntry* Code_CompiledFunction(int32_t index) {
    return index >= 0 && index < compiled_function_count ? &compiled_functions[index] : nullptr;
}

int32_t Code_CompiledFunctionCount() { return compiled_function_count; }

void Code_SetSources(const std::vector<std::string>& texts, const std::vector<bool>& present) {
    source_texts = texts;
    source_present = present;
    // Makes both lists equally long; entries beyond the end of a shorter `present` count as having
    // no text.
    source_present.resize(source_texts.size(), false);
}

const char* Code_SourceText(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= source_texts.size() || !source_present[index]) return nullptr;
    return source_texts[static_cast<size_t>(index)].c_str();
}

bool Code_HasCompiledFunctions() { return compiled_functions != nullptr; }

void Code_ClearError() {
    Code_ErrorFlag = false;
    Memory_Free(Code_ErrorText);
    Code_ErrorText = nullptr;
}

// True means that no error is left for the caller to report, not that something ran: a null code
// or an unknown kind also gives true.
bool Code_Execute(CObjectInstance* self, CObjectInstance* other, CCode* code, ScriptValue* result) {
    Code_ErrorFlag = false;
    if (!code) return true;
    if (code->kind == CODE_CONSTANT) {
        Value_Copy(result, &code->constant);
        return true;
    }
    if (code->kind != CODE_PROGRAM && code->kind != CODE_EXPRESSION) return true;
    if (code->pendingCompile) {
        // Source text of the game data runs from its first use on; text that
        // does not compile is reported once and then runs nothing.
        code->pendingCompile = false;
        if (!code->Compile(code->name)) {
            std::string message = std::string("COMPILATION ERROR in code action\n") + (Code_ErrorText ? Code_ErrorText : "");
            Error_ShowReport(message.c_str(), false);
            code->compileFailed = true;
            // The report has been shown, so the flag is cleared and true returned; otherwise
            // Code_ExecuteShowError would report the same error again.
            Code_ErrorFlag = false;
            return true;
        }
    }
    if (code->compileFailed) return true;
    // Compiled functions run whichever interpreter is chosen: the choice
    // concerns only code that was not compiled ahead of time.
    if (const CompiledFunctionEntry* entry = code->compiledFunction) {
        // An event yields no value and a script's value is dropped, so `result` keeps what the
        // caller put in it.
        if (entry->event) {
            entry->event(self, other);
        } else if (entry->script) {
            ScriptValue ignored{};
            entry->script(self, other, &ignored, 0, nullptr);
            Value_Free(&ignored);
        }
        return true;
    }
    if (Code_UseVM) {
        if (code->vmCode && Code_Interpreters.bytecode) {
            Code_Interpreters.bytecode(code->Name(), self, other, code->vmCode, result, code->debugInfo,
                                       code->sourceText);
        }
        return true;
    }
    // The tree interpreter needs a finished compile and both instances; the bytecode path above
    // returns before these checks.
    if (!code->compiled) {
        Error_Compile(code, 0, "Internal Error: Executing non-compiled code->");
        return false;
    }
    if (!self || !other) {
        Error_Compile(code, 0, "Internal Error: Executing code for nil instance.");
        return false;
    }
    // The old value is released here, so `result` must be initialised before the call.
    Value_Free(result);
    return !Code_Interpreters.tree || Code_Interpreters.tree(code, self, other, result) != -1;
}

bool Code_ExecuteShowError(CObjectInstance* self, CObjectInstance* other, CCode* code, ScriptValue* result) {
    bool ok = Code_Execute(self, other, code, result);
    if (!ok) {
        Error_ShowReport(Code_ErrorText, false);
        Code_ErrorFlag = false;
    }
    return ok;
}

bool Code_ExecuteMarkError(CObjectInstance* self, CObjectInstance* other, CCode* code, ScriptValue* result) {
    bool ok = Code_Execute(self, other, code, result);
    if (!ok) {
        // The old value is released before the string replaces it; the duplicated text then
        // belongs to `result`.
        Value_Free(result);
        result->kind = VALUE_STRING;
        result->text = String_Duplicate("ERROR");
        result->real = 0;
    }
    return ok;
}

namespace {
const CompiledGame* compiled_game = nullptr;
}

// Sets the game and its function table together, so the two stay in step; null clears both.
void Code_SetCompiledGame(const CompiledGame* game) {
    compiled_game = game;
    if (game) {
        Code_SetCompiledFunctions(game->functions, game->functionCount);
    } else {
        Code_SetCompiledFunctions(nullptr, 0);
    }
}

const CompiledGame* Code_GetCompiledGame() { return compiled_game; }
