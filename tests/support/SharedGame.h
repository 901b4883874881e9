// One game for a whole test program. Starting the game costs far more than
// the steps a test runs, so the program starts it once, keeps its state
// right after the start (saved the way the game saves itself) and puts that
// state back before each test: the globals, the rooms and their instances
// as they stood, the input up with no recording playing, every sound
// stopped and the record of plays emptied, the particles gone (and any
// particle system made since destroyed), no INI file open, the drawing
// colour, alpha, font and text alignment as they were, the random sequence
// restarted from its seed, the drawn calls forgotten and the save area
// emptied. A test that needs a real start (the start-up itself, a
// game ended) asks for one with StartFresh.
//
//     class HeroTest : public SharedGameTest {};
//     TEST_F(HeroTest, FiresWhileAmmoLasts) {
//         ASSERT_TRUE(StartGame(GAME_CONTAINER, Keys(10, {{2, {VK_SPACE}}})));
//         Step(10);
//         EXPECT_EQ(Global(hnl::ammo), 2);
//     }
//
// The recorded input of tests that press buttons and move the pointer is
// built with Recording (below).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Run/Run_State.h"
#include "tests/support/GameHarness.h"

struct DrawState;
struct TextState;

class SharedGame : public GameHarness {
public:
    ~SharedGame() override;
    void TestBody() override {}

    // The program's game: started on the first call (or after the running
    // one ended, or for another container or switches), else put back to
    // its kept start. The recording plays from the next Step() on. False
    // when the game did not start or its kept state did not load back.
    static bool Begin(const std::string& container, const std::vector<InputStateRecord>& input = {},
                      const std::vector<std::string>& switches = {}, bool fresh = false);
    static SharedGame& Game();
    // Ends the program's game (the test environment's end calls it).
    static void Finish();

    // What the game wrote to the output console since it was put back.
    std::string Output() const;

    using GameHarness::Binding;
    using GameHarness::ClearDrawn;
    using GameHarness::Create;
    using GameHarness::Device;
    using GameHarness::DrawCalls;
    using GameHarness::DrawnPrimitives;
    using GameHarness::DrawnQuads;
    using GameHarness::EndGame;
    using GameHarness::First;
    using GameHarness::Get;
    using GameHarness::Global;
    using GameHarness::Instances;
    using GameHarness::KeepVertices;
    using GameHarness::Keys;
    using GameHarness::Plays;
    using GameHarness::Running;
    using GameHarness::SaveArea;
    using GameHarness::Set;
    using GameHarness::SetGlobal;
    using GameHarness::Step;

private:
    bool Start(const std::string& container, const std::vector<std::string>& switches);
    bool PutBack();
    void Play(const std::vector<InputStateRecord>& input);

    std::string container_;
    std::vector<std::string> switches_;
    std::vector<uint8_t> kept_;           // the game's saved stream right after the start
    std::vector<bool> kept_systems_;      // which particle systems stood then
    std::unique_ptr<DrawState> kept_draw_;  // the drawing colour, alpha and circle precision
    std::unique_ptr<TextState> kept_text_;  // the font and text alignment
    size_t output_from_ = 0;
    std::string recording_;
    uint32_t kept_seed_ = 0;              // the random sequence restarts from it
    bool started_before_ = false;
};

// A test fixture over the program's game, with the harness's calls under
// their own names: StartGame gives the game as it stood right after its
// start, without starting it again.
class SharedGameTest : public testing::Test {
protected:
    bool StartGame(const std::string& container, const std::vector<InputStateRecord>& input = {},
                   const std::vector<std::string>& switches = {}) {
        return SharedGame::Begin(container, input, switches);
    }
    // A real start, for a test of the start itself.
    bool StartFresh(const std::string& container, const std::vector<InputStateRecord>& input = {},
                    const std::vector<std::string>& switches = {}) {
        return SharedGame::Begin(container, input, switches, true);
    }
    static SharedGame& Game() { return SharedGame::Game(); }

    void Step(int frames = 1) { Game().Step(frames); }
    // A step of the main loop as Step takes it, but without the wait for its
    // time and with the output left as it goes: for tests that run
    // thousands of steps.
    static void Frame() {
        Run_FrameWork();
        OS_ProcessMessages();
    }
    // The name of the room the game is in.
    static std::string RoomName() { return Room_GetName(Run_RoomIndex); }
    void EndGame() { Game().EndGame(); }
    bool Running() const { return Game().Running(); }
    const GameFunctionsReport& Binding() const { return Game().Binding(); }
    std::string Output() const { return Game().Output(); }
    std::string SaveArea() const { return Game().SaveArea(); }
    std::vector<CObjectInstance*> Instances(const hnl::Object& object) const { return Game().Instances(object); }
    CObjectInstance* First(const hnl::Object& object) const { return Game().First(object); }
    CObjectInstance* Create(const hnl::Object& object, double x, double y) { return Game().Create(object, x, y); }
    hnl::Value Get(CObjectInstance* instance, const hnl::Var& variable) const { return Game().Get(instance, variable); }
    void Set(CObjectInstance* instance, const hnl::Var& variable, const hnl::Value& value) {
        Game().Set(instance, variable, value);
    }
    hnl::Value Global(const hnl::Var& variable) const { return Game().Global(variable); }
    void SetGlobal(const hnl::Var& variable, const hnl::Value& value) { Game().SetGlobal(variable, value); }
    static std::vector<InputStateRecord> Keys(int steps, const std::map<int, std::vector<int>>& held) {
        return SharedGame::Keys(steps, held);
    }
    NullDevice* Device() const { return Game().Device(); }
    uint32_t DrawCalls() const { return Game().DrawCalls(); }
    void ClearDrawn() { Game().ClearDrawn(); }
    void KeepVertices() { Game().KeepVertices(); }
    std::vector<DrawnQuad> DrawnQuads() const { return Game().DrawnQuads(); }
    uint32_t DrawnPrimitives() const { return Game().DrawnPrimitives(); }
    const std::vector<AudioPlayRecord>& Plays() const { return Game().Plays(); }
};

// What is held in one step of a recording: keys, mouse buttons, the wheel
// and the pointer in window pixels, which stays where the last step with a
// position put it.
struct HeldInput {
    bool left = false, right = false;
    int x = -1, y = -1;
    std::vector<int> keys = {};
    int wheel = 0;  // 1 up, -1 down
};

// A recording of `steps` steps (steps from 1): keys and buttons pressed in
// the first step they are held and released in the first they are not.
// Empty when nothing is held.
std::vector<InputStateRecord> Recording(const std::map<int, HeldInput>& held, int steps);
