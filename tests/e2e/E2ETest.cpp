// The runner's smoke test: the real program runs the smoke-test game under
// Xvfb on the OpenGL device for a fixed number of frames, its keys played
// back from a recording made here; then its console logs, the screenshot
// the game saved and the room it ended in are checked.

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_Image.h"
#include "Files/IO/IO_Record.h"
#include "Linux/SystemM.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RunProgram.h"

namespace {

constexpr int FRAMES = 60;
constexpr int WIDTH = 160, HEIGHT = 120;
constexpr int VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40;

// Screen words: alpha, red, green, blue from the top byte down.
constexpr uint32_t BLUE = 0xFF0000FFu, RED = 0xFFFF0000u, BLACK = 0xFF000000u, FLOOR = 0xFF206020u,
                   TILE = 0xFFC08040u, SECOND_TILE = 0xFF4080C0u, SECOND_ROOM = 0xFF204060u;

// A decoded screenshot, read by screen position.
class Screenshot {
public:
    explicit Screenshot(const std::vector<uint8_t>& png) {
        if (png.empty()) return;
        const uint8_t* pixels = PNG_Decode(png.data(), static_cast<uint32_t>(png.size()), &width_, &height_);
        if (pixels) pixels_.assign(pixels, pixels + static_cast<size_t>(width_) * height_ * 4);
        PNG_Release();
    }
    bool Valid() const { return !pixels_.empty() && width_ == WIDTH && height_ == HEIGHT; }
    uint32_t At(int x, int y) const {
        const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
        return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    }
    // Glyph edges are smoothed (and text in a surface is blended twice):
    // text shows as a number of light pixels in its rectangle.
    int LightPixels(int left, int top, int right, int bottom) const {
        int count = 0;
        for (int y = top; y < bottom; y++)
            for (int x = left; x < right; x++) {
                uint32_t c = At(x, y);
                count += (c >> 16 & 0xFF) > 128 && (c >> 8 & 0xFF) > 128 && (c & 0xFF) > 128;
            }
        return count;
    }

private:
    int32_t width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

class SmokeTest : public testing::Test {
protected:
    void SetUp() override { dir_ = System_MakeTempDirectory("e2e"); }
    void TearDown() override { System_RemoveTree(dir_); }

    // The recording: right and down held in steps 1-4, left and up in steps
    // 5 and 6, right alone from step 7 on; a key is pressed in the first
    // step it is down and released in the first step it is up again.
    static bool Held(int key, int step) {
        if (step <= 4) return key == VK_RIGHT || key == VK_DOWN;
        if (step <= 6) return key == VK_LEFT || key == VK_UP;
        return key == VK_RIGHT;
    }
    std::string WriteRecording() {
        std::string path = dir_ + "keys.rec";
        std::vector<uint8_t> bytes;
        int lastKey = 0;
        for (int step = 1; step <= FRAMES; step++) {
            InputStateRecord state{};
            for (int key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) {
                bool down = Held(key, step), before = step > 1 && Held(key, step - 1);
                state.keyDown[key] = down;
                state.keyPressed[key] = down && !before;
                state.keyReleased[key] = before && !down;
                if (down && !before) lastKey = key;
            }
            state.lastKey = state.currentKey = lastKey;
            uint8_t record[IO_RECORD_SIZE];
            IO_EncodeRecord(state, record);
            bytes.insert(bytes.end(), record, record + IO_RECORD_SIZE);
        }
        FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return path;
    }

    int Run() {
        std::string recording = WriteRecording();
        std::vector<std::string> arguments = {E2E_PROGRAM, "-game",       E2E_CONTAINER,       "-playback",
                                              recording,   "-output",     dir_ + "output.log", "-debugoutput",
                                              dir_ + "debug.log"};
        return hollin_test::RunProgram(arguments, {"HOLLIN_FRAME_LIMIT=" + std::to_string(FRAMES),
                                                   "XDG_DATA_HOME=" + dir_ + "data", "LIBGL_ALWAYS_SOFTWARE=1"},
                                         dir_ + "stderr.log");
    }

    std::string Text(const std::string& file) {
        std::vector<uint8_t> bytes = ReadFileBytes(dir_ + file);
        return std::string(bytes.begin(), bytes.end());
    }

    std::vector<std::string> Lines(const std::string& file) {
        std::vector<uint8_t> bytes = ReadFileBytes(dir_ + file);
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();  // text files end lines with CR LF
            lines.push_back(line);
        }
        return lines;
    }

    std::string dir_;
};

TEST_F(SmokeTest, TheGameRunsItsRoomsDrawsAndEndsInTheSecondRoom) {
    ASSERT_EQ(Run(), 0) << "the program's exit code; its error output:\n"
                        << Text("stderr.log") << "\nits output log:\n"
                        << Text("output.log") << "\nits debug log:\n"
                        << Text("debug.log");

    std::vector<std::string> debug = Lines("debug.log");
    std::string debugText;
    for (const std::string& line : debug) debugText += line + "\n";
    EXPECT_NE(debugText.find("Entering main loop."), std::string::npos) << debugText;

    // The game's own lines, in order, from the log it writes in the save
    // area. The player starts at (20, 60) and is at (28, 64) after step 6,
    // then walks 4 pixels a step: its box meets the door's at x 188, the
    // door's mask (its right half) only at 196, in step 48, the writer's
    // 48th step. The spark made at Room Start has the next instance id; its
    // alarm of 5 rings in the fifth step of the second room, before the
    // writer counts its 53rd step.
    EXPECT_EQ(Lines("data/E2E Fixture/e2e.log"), (std::vector<std::string>{
                                        "writer create surface 0",
                                        "room start rm_start",
                                        "first.png at step 35 in rm_start player 144,64 view 16",
                                        "player meets the door at 196,64 in step 48",
                                        "room start rm_two",
                                        "spark create at 100,20",
                                        "spark 100004",
                                        "spark alarm in step 52",
                                        "spark destroy",
                                        "last.png at step 55 in rm_two player none view 0",
                                        "game end in rm_two",
                                    }))
        << debugText;

    // The first room in step 35: the view has followed the player 16 pixels.
    Screenshot first(ReadFileBytes(dir_ + "data/E2E Fixture/first.png"));
    ASSERT_TRUE(first.Valid()) << "the screenshot was saved in the save area, " << WIDTH << " x " << HEIGHT;
    EXPECT_EQ(first.At(2, 40), FLOOR) << "the tiled background layer";
    EXPECT_EQ(first.At(159, 119), FLOOR);
    EXPECT_EQ(first.At(48, 0), TILE) << "the tile at room (64, 0)";
    EXPECT_EQ(first.At(63, 15), TILE);
    EXPECT_EQ(first.At(64, 0), FLOOR);
    EXPECT_EQ(first.At(128, 64), BLUE) << "the player at room (144, 64)";
    EXPECT_EQ(first.At(143, 79), BLUE);
    EXPECT_EQ(first.At(127, 64), FLOOR);
    EXPECT_EQ(first.At(150, 5), RED) << "the GUI rectangle";
    EXPECT_EQ(first.At(157, 9), RED);
    // The writer's surface at room (40, 80): black, with white text.
    EXPECT_EQ(first.At(24, 80), BLACK);
    EXPECT_EQ(first.At(24 + 47, 80 + 15), BLACK);
    EXPECT_EQ(first.At(23, 80), FLOOR) << "left of the surface";
    EXPECT_GT(first.LightPixels(24, 80, 72, 96), 10) << "the text drawn into the surface";
    EXPECT_GT(first.LightPixels(100, 100, 140, 118), 10) << "the text on the GUI layer";

    // The second room in step 55, without views: its colour, its tile, the
    // writer carried with its surface, and no spark any more.
    Screenshot last(ReadFileBytes(dir_ + "data/E2E Fixture/last.png"));
    ASSERT_TRUE(last.Valid());
    EXPECT_EQ(last.At(0, 0), SECOND_ROOM) << "the room's colour";
    EXPECT_EQ(last.At(72, 52), SECOND_TILE) << "the tile at (72, 52)";
    EXPECT_EQ(last.At(87, 67), SECOND_TILE);
    EXPECT_EQ(last.At(88, 67), SECOND_ROOM);
    EXPECT_EQ(last.At(103, 23), SECOND_ROOM) << "the destroyed spark is not drawn";
    EXPECT_EQ(last.At(40, 80), BLACK) << "the carried writer's surface";
    EXPECT_EQ(last.At(39, 80), SECOND_ROOM);
    EXPECT_GT(last.LightPixels(40, 80, 88, 96), 10);
    EXPECT_EQ(last.At(150, 5), RED) << "the GUI rectangle";
}

}  // namespace
