/*
 * Keeps one started game alive across tests and rewinds it between them. Begin either has Start
 * launch the game and snapshot its state, or has PutBack load that snapshot; Play then supplies
 * the recorded input. Current holds the game, made on first use and destroyed by Finish. Recording
 * stands apart and turns a sparse table of held input into one record a step.
 */
#include "tests/support/SharedGame.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Files/Base/IniFile.h"
#include "Files/Base/Random_Main.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_Record.h"
#include "Files/Particle/Particle_Class.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Run/Run_GameLoad.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Sound/Audio_Main.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"

namespace {

SharedGame* Current = nullptr;

// Ends the program's game after its last test, while the test framework
// still stands.
class SharedGameEnvironment : public testing::Environment {
public:
    void TearDown() override { SharedGame::Finish(); }
};
testing::Environment* const Environment = testing::AddGlobalTestEnvironment(new SharedGameEnvironment);

// Removes what the folder holds but keeps the folder. Errors are dropped, so a missing folder
// counts as empty.
void EmptyDirectory(const char* dir) {
    if (!dir) return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        std::filesystem::remove_all(entry.path(), error);
}

}  // namespace

// Defined here because the header only forward-declares DrawState and TextState, and unique_ptr
// needs the complete types to delete them.
SharedGame::~SharedGame() = default;

SharedGame& SharedGame::Game() {
    if (!Current) {
        Current = new SharedGame;
        Current->SetUp();
        // The recording gets a folder made for it, since Finish deletes the whole folder that
        // holds the file.
        Current->recording_ = System_MakeTempDirectory("shared") + "input.rec";
    }
    return *Current;
}

void SharedGame::Finish() {
    if (!Current) return;
    Current->TearDown();
    std::filesystem::path dir = std::filesystem::path(Current->recording_).parent_path();
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    delete Current;
    Current = nullptr;
}

bool SharedGame::Begin(const std::string& container, const std::vector<InputStateRecord>& input,
                       const std::vector<std::string>& switches, bool fresh) {
    SharedGame& game = Game();
    // An empty kept_ means the last start failed, which forces a real start here.
    bool same = !fresh && game.Running() && !game.kept_.empty() && game.container_ == container &&
                game.switches_ == switches;
    // A rewind that fails falls through to a real start, so Begin fails only when Start does.
    if (!same || !game.PutBack()) {
        if (!game.Start(container, switches)) return false;
    }
    game.Play(input);
    return true;
}

bool SharedGame::Start(const std::string& container, const std::vector<std::string>& switches) {
    kept_.clear();
    container_ = container;
    switches_ = switches;
    // The save area is found once, by the first start (it is named after
    // the game): only a later start finds one to empty.
    if (started_before_) EmptyDirectory(OS_SaveDirectory());
    started_before_ = true;
    if (!StartGame(container, {}, switches)) return false;
    // Every test draws the same random sequence, whatever ran before it.
    kept_seed_ = Random_GetSeed();
    Random_SetSeed(kept_seed_);
    output_from_ = 0;
    Buffer_Standard stream(4096, BUFFER_GROW, 1);
    GameSave_Write(&stream);
    const uint8_t* bytes = stream.GetData();
    // Only the bytes up to the write position are the save; the buffer itself may be larger.
    kept_.assign(bytes, bytes + stream.GetPosition());
    kept_draw_ = std::make_unique<DrawState>(GR_DrawState);
    kept_text_ = std::make_unique<TextState>(GR_TextState);
    kept_systems_.clear();
    for (int32_t s = 0; s < Particle_SystemCount(); s++) kept_systems_.push_back(Particle_SystemExists(s));
    return true;
}

bool SharedGame::PutBack() {
    IO_CloseRecording();
    IO_PlaybackFlag = false;
    Audio_StopAll();
    // An INI file left open is written now, before the save area is
    // emptied, rather than over a file the next test writes.
    Memory_Free(Ini_Close());
    std::srand(STARTUP_RANDOM_SEED);
    Random_SetSeed(kept_seed_);
    // The stream is given writable memory, so it works on a copy and kept_ stays intact for later
    // tests.
    std::vector<uint8_t> copy = kept_;
    Buffer_Standard stream(copy.data(), static_cast<int32_t>(copy.size()), BUFFER_FIXED, 1, false);
    if (!GameLoad_FromBuffer(&stream)) return false;
    // With systems 0 and 2 kept and 0 to 3 standing now, 0 and 2 only lose their particles while 1
    // and 3 are destroyed.
    for (int32_t s = 0; s < Particle_SystemCount(); s++) {
        if (!Particle_SystemExists(s)) continue;
        if (s < static_cast<int32_t>(kept_systems_.size()) && kept_systems_[static_cast<size_t>(s)])
            Particle_SystemClearParticles(s);
        else
            Particle_SystemDestroy(s);
    }
    GR_DrawState = *kept_draw_;
    GR_TextState = *kept_text_;
    InputState = InputStateRecord{};
    InputIncoming = InputIncomingRecord{};
    IO_KeyboardStringLength = 0;
    IO_ResetKeyMap();
    // Cleared after the load, so that nothing played or drawn during it counts for the test.
    AudioRecord_Clear();
    ClearDrawn();
    if (NullDevice* device = Device()) device->keepVertices = false;
    EmptyDirectory(OS_SaveDirectory());
    // Taken last, from the full console text, so that messages written while rewinding stay
    // hidden.
    output_from_ = GameHarness::Output().size();
    return true;
}

void SharedGame::Play(const std::vector<InputStateRecord>& input) {
    if (input.empty()) return;
    WriteRecordingFile(recording_, input);
    IO_PlaybackFlag = true;
    IO_SetInputFileName(recording_.c_str());
    IO_OpenRecording();
}

std::string SharedGame::Output() const {
    std::string all = GameHarness::Output();
    // With the mark at 1200 and 1250 characters written, the last 50 come back.
    return output_from_ <= all.size() ? all.substr(output_from_) : all;
}

std::vector<InputStateRecord> Recording(const std::map<int, HeldInput>& held, int steps) {
    std::vector<InputStateRecord> records;
    if (held.empty()) return records;
    HeldInput before;
    int px = 0, py = 0;
    auto holds = [](const HeldInput& in, int key) {
        for (int k : in.keys)
            if (k == key) return true;
        return false;
    };
    for (int step = 1; step <= steps; step++) {
        // A step missing from the table holds nothing, so a key listed only at steps 2 and 3 is
        // pressed at 2, held at 3 and released at 4.
        auto at = held.find(step);
        HeldInput now = at == held.end() ? HeldInput{} : at->second;
        // A negative coordinate means no move; each axis keeps its last value on its own, starting
        // from 0.
        if (now.x >= 0) px = now.x;
        if (now.y >= 0) py = now.y;
        InputStateRecord state{};
        for (int key = 0; key < 256; key++) {
            bool down = holds(now, key), was = holds(before, key);
            state.keyDown[key] = down;
            state.keyPressed[key] = down && !was;
            state.keyReleased[key] = was && !down;
        }
        const bool buttons[2][2] = {{now.left, before.left}, {now.right, before.right}};
        for (int b = 0; b < 2; b++) {
            state.buttonDown[b] = buttons[b][0];
            state.buttonPressed[b] = buttons[b][0] && !buttons[b][1];
            state.buttonReleased[b] = buttons[b][1] && !buttons[b][0];
        }
        // Left wins when both buttons are held: 1 for left, 2 for right, 0 for neither.
        state.lastButton[0] = state.currentButton[0] = now.left ? 1 : (now.right ? 2 : 0);
        state.mouseX[0] = state.windowMouseX = px;
        state.mouseY[0] = state.windowMouseY = py;
        state.wheelUp[0] = now.wheel > 0;
        state.wheelDown[0] = now.wheel < 0;
        records.push_back(state);
        before = now;
    }
    return records;
}
