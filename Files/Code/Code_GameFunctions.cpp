/*
 * Collects functions by name in one table and, given the game data's list of names, lays them out
 * as the indexed function table that the runner uses. Functions are added first;
 * GameFunctions_Bind then looks up each name, reports what is missing or surplus and sets the
 * result as the compiled game. That result owns its names and entries and lives until the next
 * binding or GameFunctions_Unbind. Its entries are copies, so functions added or removed after a
 * binding do not change it.
 */
#include "Files/Code/Code_GameFunctions.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <unordered_set>

#include "Files/Base/Console_Class.h"
#include "Files/Code/Code_Game.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/HNL.h"

namespace {

// Built on first use: registrations run during static initialisation, in
// whatever order the linker gives the files.
std::map<std::string, CompiledFunctionEntry>& Table() {
    static std::map<std::string, CompiledFunctionEntry> table;
    return table;
}

struct Bound {
    // A deque leaves its elements in place as it grows at the end, so the pointers held by the
    // entries stay good; a growing vector would move the strings.
    std::deque<std::string> names;  // the entries' names point in here
    std::vector<CompiledFunctionEntry> entries;
    CompiledGame game{};
};
std::unique_ptr<Bound>& Current() {
    static std::unique_ptr<Bound> bound;
    return bound;
}

GameFunctionsReport& LastReport() {
    static GameFunctionsReport report;
    return report;
}

bool& BindOnLoad() {
    static bool bind = false;
    return bind;
}

}  // namespace

void GameFunctions_Add(const char* name, EventFunction event, ScriptFunction script) {
    if (!name || !name[0]) return;
    // An existing entry is overwritten in place, so pointers to it stay valid. Its name points at
    // the map's own key and lasts as long as the entry.
    auto [at, added] = Table().try_emplace(name);
    at->second = CompiledFunctionEntry{at->first.c_str(), event, script};
}

void GameFunctions_Remove(const char* name) {
    if (name) Table().erase(name);
}

const CompiledFunctionEntry* GameFunctions_Find(const char* name) {
    if (!name) return nullptr;
    auto found = Table().find(name);
    return found == Table().end() ? nullptr : &found->second;
}

std::vector<std::string> GameFunctions_Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Table()) names.push_back(name);
    return names;
}

GameFunctionsReport GameFunctions_Bind(const std::vector<std::string>& names, const std::vector<bool>& has_text) {
    GameFunctionsReport report;
    auto bound = std::make_unique<Bound>();
    // Holds addresses of table entries, which a map does not move, so the surplus check can
    // compare by address.
    std::unordered_set<const CompiledFunctionEntry*> used;
    for (size_t i = 0; i < names.size(); i++) {
        const std::string& name = names[i];
        bound->names.push_back(name);
        const char* kept = bound->names.back().c_str();
        const CompiledFunctionEntry* found = GameFunctions_Find(kept);
        if (found) {
            bound->entries.push_back(CompiledFunctionEntry{kept, found->event, found->script});
            used.insert(found);
        } else {
            // A name without a function still takes its place, since the position is the code
            // index.
            bound->entries.push_back(CompiledFunctionEntry{kept, nullptr, nullptr});
            if (name.empty()) continue;  // an entry without a name has no code to find
            if (i < has_text.size() && has_text[i]) continue;
            if (std::find(report.missing.begin(), report.missing.end(), name) == report.missing.end()) {
                report.missing.push_back(name);
            }
        }
    }
    for (const auto& [name, entry] : Table()) {
        if (!used.count(&entry)) report.surplus.push_back(name);
    }
    for (const std::string& name : report.missing) {
        Console_Output->Output(
            "Game function missing: %s is named by the game data but the program has no code for it\n", name.c_str());
    }
    for (const std::string& name : report.surplus) {
        Console_Output->Output("Game function surplus: %s is in the program but the game data never runs it\n",
                               name.c_str());
    }
    // A table with no names still counts as the game's code: the game data
    // then has nothing compiled to run.
    static const CompiledFunctionEntry none[1] = {{"", nullptr, nullptr}};
    const CompiledFunctionEntry* entries = bound->entries.empty() ? none : bound->entries.data();
    bound->game = CompiledGame{entries, static_cast<int32_t>(bound->entries.size()), hnl::ResolveNames};
    // Frees the table of the previous binding, so the compiled game has to be pointed at the new
    // one right after.
    Current() = std::move(bound);
    Code_SetCompiledGame(&Current()->game);
    LastReport() = report;
    return report;
}

const GameFunctionsReport& GameFunctions_LastReport() { return LastReport(); }

void GameFunctions_Unbind() {
    // Another compiled game set in the meantime is left alone. The comparison has to come before
    // the reset, which frees the game.
    if (Current() && Code_GetCompiledGame() == &Current()->game) Code_SetCompiledGame(nullptr);
    Current().reset();
}

void GameFunctions_SetBindOnLoad(bool bind) { BindOnLoad() = bind; }

bool GameFunctions_BindOnLoad() { return BindOnLoad(); }
