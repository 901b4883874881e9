/*
 * Keeps the game's scripts by index, prepares their code and runs them. Script_Load fills the
 * table from the chunk records, Script_Prepare then gives the scripts something to run, and
 * Script_Run relies on both having happened. The running script's arguments sit in one shared
 * block, which Script_Run sets aside and puts back so that calls can nest. Loading, freeing and
 * preparing also raise Script_CodeGeneration, which tells holders of older code that it is out of
 * date.
 */
#include "Files/Script/Script_Main.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Main.h"
#include "Files/Script/Script_Class.h"
#include "Platform/MemoryManager.h"

namespace {
ScriptValue runner_arguments[SCRIPT_ARGUMENT_COUNT];
}  // namespace
ScriptValue* ScriptArguments = runner_arguments;
bool ScriptArguments_Set = false;
int32_t ScriptArguments_Count = 0;
uint64_t Script_CodeGeneration = 1;

namespace {
std::vector<CScript*> scripts;
std::vector<char*> script_names;
// The first script of each name, for Script_Find.
std::unordered_map<std::string, int32_t> first_of_name;
}  // namespace

CScript::~CScript() {
    Script_CodeChanged();
    delete code;
    Memory_Free(text);
}

char* CScript::GetText() const {
    // Scripts of this runner's games carry their text in the clear or are
    // compiled; a scrambled stored text is not read.
    return text ? String_Duplicate(text) : String_Duplicate("");
}

// Picks between three sources. When the program holds compiled functions, codeIndex selects one,
// and the game data's text is used only if that function is absent. Otherwise a codeIndex of 0 or
// more names code in the game data, and -1 means source text, the one case that is compiled here
// and can answer false.
bool CScript::Prepare() {
    Script_CodeChanged();
    if (Code_HasCompiledFunctions()) {
        compiledFunction = Code_CompiledFunction(codeIndex);
        // The game data's text runs where the program holds no function.
        if (Code_SourceText(codeIndex) && !(compiledFunction && compiledFunction->script)) {
            compiledFunction = nullptr;
            code = CCode_FromIndex(codeIndex, false);
        }
        return true;
    }
    if (codeIndex >= 0) {
        code = CCode_FromIndex(codeIndex, false);
        return true;
    }
    // GetText makes a copy, so the old block can be freed after it; a script without text ends up
    // holding an empty string rather than null.
    char* source = GetText();
    Memory_Free(text);
    text = source;
    code = CCode_FromText(text, false);
    char compile_name[256];
    // The buffer holds 255 characters, so after the 7 of the prefix a name is cut at 248.
    std::snprintf(compile_name, sizeof compile_name, "Script.%s", name ? name : "");
    return code->Compile(compile_name);
}

void Script_Clear() { Script_Free(); }

void Script_Load(const ScriptRecord* records, int32_t count) {
    Script_Free();
    scripts.assign(count, nullptr);
    script_names.assign(count, nullptr);
    for (int32_t i = 0; i < count; i++) {
        // An empty slot stays null in both lists, so the scripts after it keep the indexes they
        // have in the chunk.
        if (!records[i].name) continue;
        auto* script = new CScript(records[i].name);
        script->codeIndex = records[i].codeIndex;
        if (records[i].text) script->text = String_Duplicate(records[i].text);
        scripts[i] = script;
        script_names[i] = String_Duplicate(records[i].name);
        // emplace leaves an existing key alone: if scripts 2 and 5 share a name, Script_Find
        // answers 2.
        first_of_name.emplace(records[i].name, i);
    }
}

bool Script_Prepare() {
    for (CScript* script : scripts) {
        if (!script || script->Prepare()) continue;
        std::string message = std::string("COMPILATION ERROR in Script: ") + script->name + "\n" +
                              (Code_ErrorText ? Code_ErrorText : "");
        Error_ShowReport(message.c_str(), true);
        return false;
    }
    return true;
}

void Script_Free() {
    Script_CodeChanged();
    for (CScript* script : scripts) delete script;
    for (char* name : script_names) Memory_Free(name);
    scripts.clear();
    script_names.clear();
    first_of_name.clear();
}

int32_t Script_Count() { return static_cast<int32_t>(scripts.size()); }

bool Script_Exists(int32_t index) { return index >= 0 && index < Script_Count() && scripts[index]; }

const char* Script_GetName(int32_t index) { return Script_Exists(index) ? script_names[index] : "<undefined>"; }

int32_t Script_Find(const char* name) {
    if (!name) return -1;
    auto found = first_of_name.find(name);
    return found == first_of_name.end() ? -1 : found->second;
}

CScript* Script_Get(int32_t index) { return Script_Exists(index) ? scripts[index] : nullptr; }

bool Script_Run(int32_t index, CObjectInstance* self, CObjectInstance* other, int32_t argc, ScriptValue* result,
                const ScriptArgumentBlock* arguments) {
    CScript* script = Script_Get(index);
    if (!script) return false;
    ScriptValue saved[SCRIPT_ARGUMENT_COUNT] = {};
    int32_t saved_count = ScriptArguments_Count;
    // Limited to 0..16: an argc of 20 counts as 16, and -1 as 0.
    ScriptArguments_Count = argc < 0 ? 0 : argc < SCRIPT_ARGUMENT_COUNT ? argc : SCRIPT_ARGUMENT_COUNT;
    // Reals and texts move aside as they are; an array is copied, as it
    // knows the value that holds it.
    for (int32_t i = 0; i < SCRIPT_ARGUMENT_COUNT; i++) {
        if (Value_IsArray(&ScriptArguments[i])) {
            Value_Copy(&saved[i], &ScriptArguments[i]);
            Value_Free(&ScriptArguments[i]);
        } else {
            saved[i] = ScriptArguments[i];
        }
        ScriptArguments[i] = ScriptValue{};
    }
    int32_t given = arguments ? arguments->count : 0;
    // Stops at the smallest of the three limits: with argc 3 and two values given, the third
    // argument keeps the empty value set above.
    for (int32_t i = 0; i < argc && i < given && i < SCRIPT_ARGUMENT_COUNT; i++) {
        Value_Copy(&ScriptArguments[i], &arguments->values[i]);
    }
    bool ok = true;
    if (script->compiledFunction && script->compiledFunction->script) {
        ScriptValue* pointers[SCRIPT_ARGUMENT_COUNT];
        for (int32_t i = 0; i < SCRIPT_ARGUMENT_COUNT; i++) pointers[i] = &ScriptArguments[i];
        script->compiledFunction->script(self, other, result, argc < SCRIPT_ARGUMENT_COUNT ? argc : SCRIPT_ARGUMENT_COUNT,
                                         pointers);
    } else {
        ok = Code_ExecuteMarkError(self, other, script->code, result);
        if (!ok) {
            std::string message = std::string("In script ") + Script_GetName(index) + ":\n" +
                                  (Code_ErrorText ? Code_ErrorText : "");
            // The message already holds its own copy of the old text, so the block can be freed
            // here and replaced.
            Memory_Free(Code_ErrorText);
            Code_ErrorText = String_Duplicate(message.c_str());
        }
    }
    for (int32_t i = 0; i < SCRIPT_ARGUMENT_COUNT; i++) {
        // What the run left in the slot is released first; after the assignment this call would
        // free the caller's value instead.
        Value_Free(&ScriptArguments[i]);
        ScriptArguments[i] = saved[i];
    }
    ScriptArguments_Count = saved_count;
    return ok;
}

void Arguments_Free() {
    for (int32_t k = 0; k < SCRIPT_ARGUMENT_COUNT; k++) {
        Value_Free(&ScriptArguments[k]);
        // Emptied after the free, so that a later free or run does not meet the released value.
        ScriptArguments[k] = ScriptValue{};
    }
}
