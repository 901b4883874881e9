/*
 * Keeps a table of transition scripts indexed directly by kind number, plus a step count. Defining
 * a transition looks its script up by name and registers the index; the getters read the same
 * table and answer -1 or null where nothing was stored. The transition kind itself lives in the
 * run's globals, where a write just leaves 0.
 */
#include "Files/Graphics/Graphics_Transition.h"

#include <string>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Run/Run_State.h"
#include "Files/Script/Script_Main.h"

namespace {

constexpr int32_t KIND_LIMIT = 1000000;
constexpr int32_t GROWTH = 1000;
constexpr int32_t BUILTIN_KIND_LAST = 21;

struct Entry {
    int32_t script = -1;
    // Tells a stored empty name from no name at all; both leave `name` empty.
    bool named = false;
    std::string name;
};
std::vector<Entry> Registry;
int32_t Steps = 1;

const Entry* EntryOf(int32_t kind) {
    return kind >= 0 && kind < static_cast<int32_t>(Registry.size()) ? &Registry[static_cast<size_t>(kind)] : nullptr;
}

}  // namespace

bool Transition_Define(int32_t kind, const char* scriptName) {
    int32_t script = scriptName ? Script_Find(scriptName) : -1;
    if (script < 0) return false;
    Transition_Register(kind, scriptName, script);
    return true;
}

void Transition_Register(int32_t kind, const char* name, int32_t script) {
    if (kind <= 0 || kind >= KIND_LIMIT) return;
    // Growing well past the kind spares nearby later kinds another resize: kind 30 in an empty
    // table makes 1030 slots.
    if (kind >= static_cast<int32_t>(Registry.size())) Registry.resize(static_cast<size_t>(kind) + GROWTH);
    Entry& entry = Registry[static_cast<size_t>(kind)];
    entry.script = script;
    entry.named = name != nullptr;
    entry.name = name ? name : "";
}

int32_t Transition_GetScript(int32_t kind) {
    const Entry* entry = EntryOf(kind);
    return entry ? entry->script : -1;
}

// Use the answer before the next registration or reset, either of which can end the string it
// points at.
const char* Transition_GetName(int32_t kind) {
    const Entry* entry = EntryOf(kind);
    return entry && entry->named ? entry->name.c_str() : nullptr;
}

bool TransFunctionExists(int32_t kind) {
    if (kind >= 1 && kind <= BUILTIN_KIND_LAST) return true;
    Console_Debug->Output("TransFunctionExists()\n");
    return false;
}

void Transition_SetSteps(int32_t steps) { Steps = steps < 1 ? 1 : steps; }
int32_t Transition_GetSteps() { return Steps; }

void Transition_SetKind(int32_t) {
    Console_Debug->Output(
        "BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn SV_TransitionKind() .\n");
    Run_Globals.transitionKind = 0;
}

int32_t Transition_GetKind() { return Run_Globals.transitionKind; }

void Transition_Reset() {
    Registry.clear();
    Steps = 1;
}
