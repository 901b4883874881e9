// Listens to the legacy sounds: OpenAL Soft's wave output writes what the
// device plays into a file, which sox measures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Files/Sound/Sound_Main.h"
#include "Linux/SystemM.h"
#include "tests/audio/AudioFixture.h"

namespace {

std::string directory;

// The RMS amplitude (0 to 1) of the seconds from `start` on, or -1.
double Loudness(const std::string& file, double start, double length) {
    std::string command = "sox \"" + file + "\" -n trim " + std::to_string(start) + " " + std::to_string(length) +
                          " stat 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char line[256];
    double rms = -1;
    while (std::fgets(line, sizeof line, pipe))
        if (std::sscanf(line, "RMS amplitude: %lf", &rms) == 1) break;
    while (std::fgets(line, sizeof line, pipe)) {
    }
    pclose(pipe);
    return rms;
}

class LegacyListenTest : public LegacySoundTest {
public:
    // Before the library's first use in this program: the wave output.
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/hollin-listen-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        std::ofstream(directory + "/alsoft.ini") << "drivers=wave\n[wave]\nfile=" << directory << "/out.wav\n";
        setenv("ALSOFT_CONF", (directory + "/alsoft.ini").c_str(), 1);
        unsetenv("ALSOFT_DRIVERS");
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(directory); }
};

TEST_F(LegacyListenTest, MusicAndSamplesAreHeardAndAVolumeOfNothingIsSilent) {
    // 0.5 s of the MP3 music at full volume, then 0.5 s at volume 0, then
    // 0.5 s of a sample sound.
    Sound_Play(MusicFile(true).c_str(), -1, true);
    System_SleepMillis(500);
    Sound_SetVolume(Sound_Get(SND_SONG)->GetVoice(), 0.0, 0);
    Sound_Tick();
    System_SleepMillis(500);
    Sound_StopAll();
    Call("sound_play", {SND_BLIP});
    System_SleepMillis(500);
    Sound_Quit();  // the file is complete once the device is closed

    const std::string out = directory + "/out.wav";
    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_GT(Loudness(out, 0.1, 0.3), 0.05);  // the music (amplitude about 0.18)
    EXPECT_LT(Loudness(out, 0.65, 0.25), 0.005);
    EXPECT_GT(Loudness(out, 1.1, 0.3), 0.05);  // the sample sound
}

}  // namespace
