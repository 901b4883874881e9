/*
 * Loads a game from bytes in memory with a test's own functions standing in for its events, and
 * undoes all of it afterwards. LoadGame resets the runner, swaps the functions in, binds the names
 * of the list, registers the chunk readers and then runs the load passes. TearDown resets the
 * runner again and puts the former functions back. The event log and the empty room are shared by
 * the whole program, so ResetRunner clears both.
 */
#include "tests/support/GameFixture.h"

#include <fstream>
#include <sstream>

#include "Files/Base/Error_Main.h"
#include "Files/Base/Event_Current.h"
#include "Files/Code/Code_Game.h"
#include "Files/Code/Code_GameFunctions.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/HNL.h"
#include "Files/Function/Function_Table.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Reset.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Timeline/Timeline_Main.h"
#include "Files/Variable/Variable_Main.h"

namespace {
// Owned here, even while Run_Room points to it.
CRoom* empty_room = nullptr;
}  // namespace

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    std::string s = content.str();
    return std::vector<uint8_t>(s.begin(), s.end());
}

std::vector<std::string> ReadFunctionList(const std::string& path) {
    std::vector<std::string> names;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) names.push_back(line);
    }
    return names;
}

std::vector<std::string>& EventLog() {
    static std::vector<std::string> log;
    return log;
}

void LogEvent(const std::string& line) { EventLog().push_back(line); }

bool GameFixture::LoadGame(const std::vector<uint8_t>& container, const std::string& function_list,
                           const EventFunctionMap& functions, std::string* error) {
    // Also empties the event log, so lines logged before a load are gone after it.
    ResetRunner();
    // The test's functions join the registered ones (replacing any of the
    // same name until the test ends) and are bound as the program binds its
    // own: a name of the list with no function runs nothing.
    for (const auto& [name, function] : functions) {
        // The entry is copied before GameFunctions_Add can replace it. Three nulls record that the
        // name had no entry, which TearDown takes as the order to remove it. The two vectors grow
        // together and are read by the same index.
        const CompiledFunctionEntry* before = GameFunctions_Find(name.c_str());
        replaced_.push_back(before ? *before : CompiledFunctionEntry{nullptr, nullptr, nullptr});
        replaced_names_.push_back(name);
        GameFunctions_Add(name.c_str(), function, nullptr);
    }
    testing::internal::CaptureStdout();
    bind_report_ = GameFunctions_Bind(ReadFunctionList(function_list));
    testing::internal::GetCapturedStdout();
    Form_RegisterChunkReader(Form_Tag("OBJT"), Object_Load, Object_InitTable);
    Form_RegisterChunkReader(Form_Tag("ROOM"), Room_LoadChunk, Room_InitTable);
    Form_RegisterChunkReader(Form_Tag("TMLN"), TimeLine_Load, TimeLine_Init);
    Script_InstallChunkReader();
    RegisterChunkReaders();
    Form_SetBuiltinRegistration(Event_RegisterBuiltins);
    testing::internal::CaptureStdout();
    // Each pass runs only if the one before succeeded; a refusal leaves its reason in
    // Form_LoadError, and the globals are then not set up.
    bool ok = RunnerLoadGame_FromMemory(container.data(), static_cast<uint32_t>(container.size()), "fixture.hgd") &&
              Form_PreLoad() && LoadGameData();
    testing::internal::GetCapturedStdout();
    if (error) *error = Form_LoadError();
    if (ok) Variable_InitGlobals();
    return ok;
}

void GameFixture::UseEmptyRoom() {
    delete empty_room;
    empty_room = new CRoom();
    Run_Room = empty_room;
}

void GameFixture::TearDown() {
    ResetRunner();
    // Backwards, for tests that load twice: the second load saved the first one's function as the
    // former entry, so undoing the newest first ends with the entry that stood before the test.
    for (size_t i = replaced_.size(); i-- > 0;) {
        const CompiledFunctionEntry& before = replaced_[i];
        if (before.event || before.script) {
            GameFunctions_Add(replaced_names_[i].c_str(), before.event, before.script);
        } else {
            GameFunctions_Remove(replaced_names_[i].c_str());
        }
    }
    replaced_.clear();
    replaced_names_.clear();
}

void GameFixture::ResetRunner() {
    // The reset must not find Run_Room pointing to the room deleted on the next line. A room that
    // came from the loaded game is left for Runtime_Reset.
    if (Run_Room == empty_room) Run_Room = nullptr;
    delete empty_room;
    empty_room = nullptr;
    Runtime_Reset();
    EventLog().clear();
}

int32_t GameFixture::BoxSprite(int32_t w, int32_t h) {
    int32_t index = Sprite_AddEmpty();
    CSprite* sprite = Sprite_Get(index);
    sprite->width = w;
    sprite->height = h;
    sprite->frameCount = 1;
    // The box's right and bottom edges are inclusive: a 16 x 8 sprite gets 0, 0, 15, 7.
    sprite->box = SpriteBox{0, 0, w - 1, h - 1};
    sprite->precise = false;
    return index;
}
