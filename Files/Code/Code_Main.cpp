#include "Files/Code/Code_Main.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Game.h"
#include "Files/Code/Code_Interpreter.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Platform/MemoryManager.h"

char* Code_ErrorText = nullptr;
bool Code_UseVM = true;

namespace {
std::vector<char*> variable_names;
// Index of the names above, for the compiler's many look-ups.
std::unordered_map<std::string, int32_t> variable_index;
std::vector<std::string> source_texts;
std::vector<bool> source_present;
const CompiledFunctionEntry* compiled_functions = nullptr;
int32_t compiled_function_count = 0;
}  // namespace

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

int32_t Code_FindVariable(const char* name) {
    if (!name) return -1;
    auto found = variable_index.find(name);
    return found == variable_index.end() ? -1 : VARIABLE_ID_USER_BASE + found->second;
}

int32_t Code_AddVariable(const char* name) {
    int32_t id = Code_FindVariable(name);
    if (id >= 0) return id;
    variable_names.push_back(String_Duplicate(name));
    int32_t index = static_cast<int32_t>(variable_names.size()) - 1;
    if (name) variable_index.emplace(name, index);
    return VARIABLE_ID_USER_BASE + index;
}

int32_t Code_VariableId(const char* name) {
    int32_t builtin = BuiltinVariable_Find(name);
    return builtin >= 0 ? builtin : Code_AddVariable(name);
}

const char* Code_VariableName(int32_t id) {
    if (id < VARIABLE_ID_USER_BASE) return BuiltinVariable_Name(id);
    size_t index = static_cast<size_t>(id - VARIABLE_ID_USER_BASE);
    if (index >= variable_names.size()) return "<unknown variable>";
    return variable_names[index] ? variable_names[index] : "";
}

int32_t Code_VariableNameCount() { return static_cast<int32_t>(variable_names.size()); }

void Code_FreeVariableNames() {
    for (char* name : variable_names) Memory_Free(name);
    variable_names.clear();
    variable_index.clear();
}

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
            Code_ErrorFlag = false;
            return true;
        }
    }
    if (code->compileFailed) return true;
    // Compiled functions run whichever interpreter is chosen: the choice
    // concerns only code that was not compiled ahead of time.
    if (const CompiledFunctionEntry* entry = code->compiledFunction) {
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
        if (code->vmCode) {
            VM_Execute(code->Name(), self, other, code->vmCode, result, code->debugInfo, code->sourceText);
        }
        return true;
    }
    if (!code->compiled) {
        Error_Compile(code, 0, "Internal Error: Executing non-compiled code->");
        return false;
    }
    if (!self || !other) {
        Error_Compile(code, 0, "Internal Error: Executing code for nil instance.");
        return false;
    }
    Value_Free(result);
    return Interp_Run(code, self, other, result) != -1;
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

void Code_SetCompiledGame(const CompiledGame* game) {
    compiled_game = game;
    if (game) {
        Code_SetCompiledFunctions(game->functions, game->functionCount);
    } else {
        Code_SetCompiledFunctions(nullptr, 0);
    }
}

const CompiledGame* Code_GetCompiledGame() { return compiled_game; }
