// Listens to the legacy sounds: OpenAL Soft's wave output writes what the
// device plays into a file, which sox measures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Files/Sound/Sound_Hardware.h"
#include "Files/Sound/Sound_Main.h"
#include "Linux/SystemM.h"
#include "tests/audio/AudioFixture.h"

namespace {

std::string directory;

// The RMS amplitude (0 to 1) of the seconds from `start` on, or -1, at the
// sounds' own level: the mix keeps SOUND_MIX_HEADROOM under it.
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
    return rms < 0 ? rms : rms / SOUND_MIX_HEADROOM;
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

// Each part plays on a device of its own, whose file holds only that part:
// how the file's time lines up with the clock depends on the machine's load.
TEST_F(LegacyListenTest, MusicAndSamplesAreHeardAndAVolumeOfNothingIsSilent) {
    const std::string out = directory + "/out.wav";
    auto record = [&](auto play) {
        Sound_Quit();
        std::filesystem::remove(out);
        Sound_Prepare();
        play();
        System_SleepMillis(400);
        Sound_StopAll();
        Sound_Quit();  // the file is complete once the device is closed
        EXPECT_TRUE(std::filesystem::exists(out));
        return Loudness(out, 0, 10);
    };
    // The MP3 music (a square wave of amplitude about 0.18).
    EXPECT_GT(record([&] { Sound_Play(MusicFile(true).c_str(), -1, true); }), 0.03);
    // The same at a music volume of 0.
    EXPECT_LT(record([&] {
                  Sound_SetVolume(Sound_Get(SND_SONG)->GetVoice(), 0.0, 0);
                  Sound_Tick();
                  Sound_Play(MusicFile(true).c_str(), -1, true);
              }),
              0.005);
    // A sample sound.
    EXPECT_GT(record([&] { Call("sound_play", {SND_BLIP}); }), 0.03);
}

}  // namespace
