// The route's recordings replayed by the real program, as a player or a
// tester replays one by hand: the built tarnwick (the player's build where
// the test build names one, HOLLIN_PLAYER_BUILD) started as a process of
// its own with -playback and -noaudio (headless), its save area (under XDG_DATA_HOME
// in a test area) holding what the segment starts from: nothing for the
// new game; for the others that of a game started once (the splash shown)
// with the save the segment before wrote as slot 1. The program plays the
// recording's steps (HOLLIN_FRAME_LIMIT) unpaced (HOLLIN_UNPACED) and ends; the save
// its last fountain wrote must be the one the segment's run in RouteTest
// wrote, key by key, and its output log must hold no error.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Files/IO/IO_Record.h"
#include "Linux/SystemM.h"
#include "tests/playthrough/PlaythroughSupport.h"
#include "tests/playthrough/Route.h"
#include "tests/support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

class ProgramReplay : public testing::TestWithParam<RouteSegment> {
protected:
    void SetUp() override { dir_ = System_MakeTempDirectory("replay"); }
    void TearDown() override { System_RemoveTree(dir_); }

    // Runs the program on the recording for `frames` frames; answers its
    // exit code.
    int Run(const std::vector<std::string>& switches, long frames) {
        std::vector<std::string> arguments = {TARNWICK_PROGRAM, "-noaudio", "-output", dir_ + "output.log"};
        arguments.insert(arguments.end(), switches.begin(), switches.end());
        // Headless, on the null device, and unpaced: what the game does
        // hangs neither on the pixels nor on the wall clock, and software
        // drawing or waiting out each frame would make a run several times
        // slower.
        std::vector<std::string> environment = {"HOLLIN_FRAME_LIMIT=" + std::to_string(frames),
                                                "XDG_DATA_HOME=" + dir_ + "data", hollin_test::HEADLESS_VIDEO,
                                                "HOLLIN_UNPACED=1"};
        return hollin_test::RunProgram(arguments, environment, dir_ + "stderr.log");
    }

    // The program's save area: the one folder it made under XDG_DATA_HOME.
    std::string SaveArea() const {
        std::error_code none;
        for (const auto& entry : fs::directory_iterator(dir_ + "data", none))
            if (entry.is_directory()) return entry.path().string() + "/";
        return "";
    }

    std::string Logs() { return "\nits error output:\n" + ReadFile(dir_ + "stderr.log") + "\nits output log:\n" +
                                ReadFile(dir_ + "output.log"); }

    std::string dir_;
};

TEST_P(ProgramReplay, TheProgramPlaysTheSegmentToTheSaveItsRunWrote) {
    const RouteSegment& s = GetParam();
    std::string expected = ReadFile(ChainSave(s));
    ASSERT_FALSE(expected.empty()) << NoChainSave(s);
    if (s.start) {
        const RouteSegment* before = SegmentBefore(s);
        ASSERT_NE(before, nullptr);
        std::string start = ReadFile(ChainSave(*before));
        ASSERT_FALSE(start.empty()) << NoChainSave(*before);
        ASSERT_EQ(Run({}, 1), 0) << "the program's first start" << Logs();
        ASSERT_NE(SaveArea(), "") << "the first start made no save area";
        std::ofstream(SaveArea() + "save_slot1.ini", std::ios::binary) << start;
    }
    std::string recording = PLAYTHROUGH_DIR "/" + std::string(s.name) + ".rec";
    long steps = long(fs::file_size(recording) / IO_RECORD_SIZE);
    ASSERT_GT(steps, 0) << recording;
    ASSERT_EQ(Run({"-playback", recording}, steps), 0) << Logs();
    std::string log = ReadFile(dir_ + "output.log");
    for (const char* fault : {"ERROR", "nknown function", "Game function missing"})
        EXPECT_EQ(log.find(fault), std::string::npos) << "the program logged \"" << fault << "\":\n" << log;

    ASSERT_NE(SaveArea(), "") << "the program made no save area" << Logs();
    std::map<std::string, std::string> saved = SaveSection(ReadFile(SaveArea() + "save_slot1.ini"));
    std::map<std::string, std::string> wanted = SaveSection(expected);
    ASSERT_FALSE(saved.empty()) << "the program wrote no save" << Logs();
    for (const auto& [key, value] : wanted) {
        auto found = saved.find(key);
        EXPECT_TRUE(found != saved.end() && Alike(found->second, value))
            << key << ": the program saved " << (found == saved.end() ? "nothing" : found->second)
            << ", the segment's run " << value;
    }
    EXPECT_EQ(saved.size(), wanted.size());
}

INSTANTIATE_TEST_SUITE_P(Route, ProgramReplay, testing::ValuesIn(Route()),
                         [](const testing::TestParamInfo<RouteSegment>& info) { return std::string(info.param.name); });

}  // namespace
