/*
 * Runs the whole program inside a test: StartGame builds a command line and goes through the real
 * start-up, Step runs frames, and EndGame shuts the engine down so that another game can start in
 * the same process. Between steps a test reads and writes instances and globals, and looks at what
 * the null graphics device recorded. Recorded input reaches the game as a playback file written
 * before the start. The engine's state is global, so one game runs at a time and StartGame ends
 * the one before.
 */
#include "tests/support/GameHarness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Run/Run_Reset.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Run/Run_State.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"

namespace {

// The save area is fixed for the process (start-up finds it once): one
// user-data folder for every test of the binary, emptied between tests and
// removed with what is left in it when the program ends (by the process
// that made it: a death test's child that exits leaves it alone).
struct UserDataFolder {
    std::string path = System_MakeTempDirectory("harness");
    pid_t maker = getpid();
    // `path` is declared first and so is already made here. The variable has to be set before the
    // first start-up looks for the save area, which holds because SetUp asks for UserData() before
    // a test can start a game.
    UserDataFolder() { setenv("XDG_DATA_HOME", (path + "data").c_str(), 1); }
    ~UserDataFolder() {
        if (getpid() == maker) System_RemoveTree(path);
    }
};

const std::string& UserData() {
    static const UserDataFolder folder;
    return folder.path;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The records follow one another with no header, so the file is input.size() * IO_RECORD_SIZE
// bytes long and the position of a record is its step.
void WriteRecordingFile(const std::string& path, const std::vector<InputStateRecord>& input) {
    std::vector<uint8_t> bytes;
    for (const InputStateRecord& state : input) {
        uint8_t record[IO_RECORD_SIZE];
        IO_EncodeRecord(state, record);
        bytes.insert(bytes.end(), record, record + IO_RECORD_SIZE);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void GameHarness::SetUp() {
    // Inside the user-data folder, so that a fixture that keeps its game
    // past its test (and skips TearDown) leaves nothing either.
    dir_ = System_MakeTempDirectoryIn(UserData(), "game");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Every test starts the same game data: its pages are decoded once for
    // the whole program, and the large blocks of one game's textures and
    // surfaces serve the next game.
    Texture_KeepDecodedPages(uint64_t{1} << 30);
    Memory_KeepLargeBlocks(uint64_t{512} << 20);
    Runtime_Reset();
}

void GameHarness::TearDown() {
    // The game ends first, so that it is no longer running when its save area and output folder
    // are removed.
    EndGame();
    AudioRecord_Enable(false);
    if (const char* save = OS_SaveDirectory()) System_RemoveTree(save);
    System_RemoveTree(dir_);
}

bool GameHarness::StartGame(const std::string& container, const std::vector<InputStateRecord>& input,
                            const std::vector<std::string>& switches) {
    EndGame();
    std::vector<std::string> arguments = {"harness", "-game", container, "-output", dir_ + "output.log"};
    if (!input.empty()) {
        std::string recording = dir_ + "input.rec";
        WriteRecordingFile(recording, input);
        arguments.insert(arguments.end(), {"-playback", recording});
    }
    arguments.insert(arguments.end(), switches.begin(), switches.end());
    // These pointers lead into the strings of `arguments`, which must not grow or change from here
    // until the arguments are joined.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());

    AudioRecord_Enable(true);
    Startup_SetCommandLine(Startup_JoinArguments(static_cast<int>(argv.size()), argv.data()).c_str());
    Startup_ParseCommandLine(Startup_CommandLineArea);
    Startup_RegisterModules();
    // The game data's code names its functions; they are bound as it loads.
    GameFunctions_SetBindOnLoad(true);
    // Set before the engine starts, so that EndGame also cleans up after a start that failed
    // halfway.
    started_ = true;
    testing::internal::CaptureStdout();
    bool ok = Startup_InitEngine() && Startup_InitGame();
    testing::internal::GetCapturedStdout();
    // False as well when start-up went through but the game has already stopped running.
    return ok && Run_Running;
}

// Stops early when the game ends: if it ends in the third frame, Step(5) runs three. What the
// frames print to standard output is dropped; Output() reads the log file instead.
void GameHarness::Step(int frames) {
    testing::internal::CaptureStdout();
    for (int i = 0; i < frames && Run_Running; i++) {
        Run_Frame();
        OS_ProcessMessages();
    }
    testing::internal::GetCapturedStdout();
}

void GameHarness::EndGame() {
    // Makes a second call harmless: TearDown and StartGame both call this without asking whether a
    // game is running.
    if (!started_) return;
    started_ = false;
    testing::internal::CaptureStdout();
    // A game that ended by itself has Run_Running false already, and the engine's own EndGame is
    // then not called again. The `::` picks that global function; without it this method would
    // call itself.
    if (Run_Running) {
        Run_Running = false;
        ::EndGame();
    }
    IO_Shutdown();
    OS_PostQuit();
    System_TakeQuit();
    Startup_Shutdown();
    GameFunctions_SetBindOnLoad(false);
    testing::internal::GetCapturedStdout();
}

bool GameHarness::Running() const { return started_ && Run_Running; }

const GameFunctionsReport& GameHarness::Binding() const { return GameFunctions_LastReport(); }

std::string GameHarness::Output() const { return ReadText(dir_ + "output.log"); }

std::string GameHarness::SaveArea() const {
    const char* save = OS_SaveDirectory();
    return save ? save : "";
}

namespace {

// A live instance of the object or of one of its children.
bool IsInstanceOf(const CObjectInstance* i, const hnl::Object& object) {
    // A destroyed instance can still be linked in the room's list, so the deleted mark is checked
    // as well as the object.
    return !i->deleted && (i->objectIndex == object.index || Object_IsChildOf(Object_Get(i->objectIndex), object.index));
}

}  // namespace

// The result is a separate list in the room's order, so a caller may destroy instances while going
// through it. With no current room it is empty.
std::vector<CObjectInstance*> GameHarness::Instances(const hnl::Object& object) const {
    std::vector<CObjectInstance*> found;
    if (!Run_Room) return found;
    for (CObjectInstance* i = Run_Room->active.head; i; i = i->next)
        if (IsInstanceOf(i, object)) found.push_back(i);
    return found;
}

CObjectInstance* GameHarness::First(const hnl::Object& object) const {
    // (As Instances' first, without going on through the room's every
    // instance: the bots ask for the player many times a step.)
    if (!Run_Room) return nullptr;
    for (CObjectInstance* i = Run_Room->active.head; i; i = i->next)
        if (IsInstanceOf(i, object)) return i;
    return nullptr;
}

CObjectInstance* GameHarness::Create(const hnl::Object& object, double x, double y) {
    return Instance_Create(object.index, static_cast<float>(x), static_cast<float>(y));
}

hnl::Value GameHarness::Get(CObjectInstance* instance, const hnl::Var& variable) const {
    // While the frame lives, hnl::self means this instance. The value is made before the frame
    // ends, so the caller needs no frame of its own.
    hnl::Frame frame(instance, instance);
    return hnl::self[variable];
}

void GameHarness::Set(CObjectInstance* instance, const hnl::Var& variable, const hnl::Value& value) {
    hnl::Frame frame(instance, instance);
    hnl::self[variable] = value;
}

hnl::Value GameHarness::Global(const hnl::Var& variable) const { return hnl::global[variable]; }

void GameHarness::SetGlobal(const hnl::Var& variable, const hnl::Value& value) { hnl::global[variable] = value; }

// `held` maps a step, counted from 1, to the keys down during it; a step without an entry has none
// down. Presses and releases come from comparing each step with the one before. With 65 held in
// steps 2 and 3 of 4, step 2 has it down and pressed, step 3 down, step 4 released. Key codes
// outside 0 to 255 are ignored.
std::vector<InputStateRecord> GameHarness::Keys(int steps, const std::map<int, std::vector<int>>& held) {
    auto down = [&](int step, int key) {
        auto at = held.find(step);
        if (at == held.end()) return false;
        for (int k : at->second)
            if (k == key) return true;
        return false;
    };
    std::vector<InputStateRecord> records;
    int last_key = 0;
    for (int step = 1; step <= steps; step++) {
        InputStateRecord state{};
        for (int key = 0; key < 256; key++) {
            bool now = down(step, key), before = down(step - 1, key);
            state.keyDown[key] = now;
            state.keyPressed[key] = now && !before;
            state.keyReleased[key] = before && !now;
            // The last key stays set after its release and is 0 until the first press. The codes
            // are tried in rising order, so of two keys pressed in the same step the higher one is
            // kept.
            if (now && !before) last_key = key;
        }
        state.lastKey = state.currentKey = last_key;
        records.push_back(state);
    }
    return records;
}

// Null when there is no device or it is of another kind; the methods below then answer 0 or an
// empty list, or do nothing.
NullDevice* GameHarness::Device() const { return dynamic_cast<NullDevice*>(GR_Device); }

uint32_t GameHarness::DrawCalls() const {
    NullDevice* device = Device();
    return device ? device->Count(NullCall::DrawPrimitive) + device->Count(NullCall::DrawPrimitiveUP) : 0;
}

void GameHarness::ClearDrawn() {
    if (NullDevice* device = Device()) device->ClearCalls();
}

// Call it after StartGame: with no device yet, the request is silently lost.
void GameHarness::KeepVertices() {
    if (NullDevice* device = Device()) device->keepVertices = true;
}

std::vector<DrawnQuad> GameHarness::DrawnQuads() const {
    std::vector<DrawnQuad> quads;
    NullDevice* device = Device();
    if (!device) return quads;
    for (size_t d = 0; d < device->drawnVertices.size(); d++) {
        const NullDevice::DrawnVertices& drawn = device->drawnVertices[d];
        // Other primitive types and vertex layouts are passed over, but they still count in
        // `draw`, which is the position in the device's full list.
        if (drawn.type != DPT_TRIANGLELIST || drawn.stride != sizeof(Vertex24)) continue;
        size_t count = drawn.bytes.size() / sizeof(Vertex24);
        // Takes six vertices, two triangles, as one quad without checking that they form a
        // rectangle. A rest of fewer than six is dropped: 14 vertices give 2 quads.
        for (size_t first = 0; first + 6 <= count; first += 6) {
            DrawnQuad quad;
            quad.draw = d;
            for (size_t v = first; v < first + 6; v++) {
                Vertex24 vertex;
                // Copied out because the bytes carry no promise of being aligned for a Vertex24.
                std::memcpy(&vertex, drawn.bytes.data() + v * sizeof(Vertex24), sizeof vertex);
                quad.vertices[v - first] = {vertex.x, vertex.y, vertex.u, vertex.v};
                // The first vertex sets all four bounds, whatever they held before, and the other
                // five widen them, so the order of the corners does not matter.
                if (v == first || vertex.x < quad.left) quad.left = vertex.x;
                if (v == first || vertex.x > quad.right) quad.right = vertex.x;
                if (v == first || vertex.y < quad.top) quad.top = vertex.y;
                if (v == first || vertex.y > quad.bottom) quad.bottom = vertex.y;
            }
            quads.push_back(quad);
        }
    }
    return quads;
}

// Counts primitives, not calls: one draw call of two triangles adds 1 to DrawCalls and 2 here.
uint32_t GameHarness::DrawnPrimitives() const {
    NullDevice* device = Device();
    return device ? static_cast<uint32_t>(device->PrimitivesDrawn()) : 0;
}
