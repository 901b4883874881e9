// The game test harness, shared by every test of the game's code. A test
// binary links the game code it tests (its events and scripts register
// themselves); the harness starts a container in-process as the program
// does (the command line, the modules, the built-ins, the game data with
// its code bound by name, the first room) on the null device and OpenAL's
// null driver, feeds it recorded input, steps it frame by frame, and lets
// the test read and write variables by name through the game-code
// interface and see what was drawn and what played. Every test starts from
// and leaves a clean runner (Runtime_Reset, as the program's shutdown).
//
//     class HeroTest : public GameHarness {};
//     TEST_F(HeroTest, FiresWhileAmmoLasts) {
//         ASSERT_TRUE(StartGame(GAMEBASE_CONTAINER, Keys(10, {{2, {VK_SPACE}}})));
//         Step(10);
//         EXPECT_EQ(Global(hnl::ammo), 2);
//         EXPECT_EQ(Plays().size(), 1u);
//     }
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Files/Code/Code_GameFunctions.h"
#include "Files/Code/HNL.h"
#include "Files/Graphics/Graphics_NullDevice.h"
#include "Files/IO/IO_Record.h"
#include "Files/Sound/Audio_Record.h"

class CObjectInstance;

namespace hnl {
// Values print in test messages as their text form.
inline void PrintTo(const Value& value, std::ostream* out) { *out << value.ToText(); }
}  // namespace hnl

// Writes the records (one a step) to `path` as a recording file that
// -playback reads.
void WriteRecordingFile(const std::string& path, const std::vector<InputStateRecord>& input);

// A quad the null device drew: six vertices of a triangle-list draw of
// textured vertices (sprites, backgrounds, glyphs), as the box they cover in
// room coordinates, with the index of the draw that held them and the
// vertices themselves (room position and texture coordinates), which show
// how the picture lies: turned, mirrored or flipped.
struct DrawnVertex {
    float x = 0, y = 0, u = 0, v = 0;
};
struct DrawnQuad {
    float left = 0, top = 0, right = 0, bottom = 0;
    size_t draw = 0;
    DrawnVertex vertices[6];
    float CentreX() const { return (left + right) / 2; }
    float CentreY() const { return (top + bottom) / 2; }
};

class GameHarness : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game in a container file with the recorded input (one
    // record a step; without one the keys stay up). False when the game did
    // not load or start; the reason is in Output().
    bool StartGame(const std::string& container, const std::vector<InputStateRecord>& input = {},
                   const std::vector<std::string>& switches = {});
    // Runs `frames` frames of the main loop (steps, drawing on the null
    // device). Stops early when the game ends.
    void Step(int frames = 1);
    // Ends the game as the program does (Game End events, shutdown).
    void EndGame();
    bool Running() const;

    // What binding the game data's functions reported at start-up.
    const GameFunctionsReport& Binding() const;
    // What the game wrote to the output console so far.
    std::string Output() const;
    // The save area, where the game's files go (with a trailing '/').
    std::string SaveArea() const;

    // Instances of an object (its children too), in the room's order.
    std::vector<CObjectInstance*> Instances(const hnl::Object& object) const;
    CObjectInstance* First(const hnl::Object& object) const;
    CObjectInstance* Create(const hnl::Object& object, double x, double y);

    // Variables by name, as game code reads and writes them.
    hnl::Value Get(CObjectInstance* instance, const hnl::Var& variable) const;
    void Set(CObjectInstance* instance, const hnl::Var& variable, const hnl::Value& value);
    hnl::Value Global(const hnl::Var& variable) const;
    void SetGlobal(const hnl::Var& variable, const hnl::Value& value);

    // A recording of `steps` steps: the keys held in each step (steps from
    // 1), pressed in the first step they are held and released after.
    static std::vector<InputStateRecord> Keys(int steps, const std::map<int, std::vector<int>>& held);

    // What was drawn: the null device's calls since the game started or
    // ClearDrawn(); DrawCalls counts the draws of primitives.
    NullDevice* Device() const;
    uint32_t DrawCalls() const;
    void ClearDrawn();
    // The quads drawn since KeepVertices() and the last ClearDrawn().
    void KeepVertices();
    std::vector<DrawnQuad> DrawnQuads() const;
    // Primitives (triangles, lines, points) drawn since ClearDrawn().
    uint32_t DrawnPrimitives() const;
    // What played since the game started.
    const std::vector<AudioPlayRecord>& Plays() const { return AudioRecord_Plays(); }

private:
    std::string dir_;
    bool started_ = false;
};
