// The media-command layer: the grammar of the MP3 aliases, the answers and
// error texts, the places a file name is taken from, and what anything
// else gets.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "Files/Run/Run_Startup.h"
#include "Linux/MCI_CommandM.h"
#include "Linux/SystemM.h"
#include "tests/audio/AudioFixture.h"

namespace {

// The outcome of one command. A zero code means success, and the texts hold what stood in the
// buffers up to the first zero byte.
struct Reply {
    uint32_t code = 0;
    std::string answer, error;
};

// Both buffers start full of 'x', so text that the call leaves unwritten or unterminated shows up
// as stray letters instead of passing as empty. An answer_size of 0 sends a null answer pointer.
Reply Send(const std::string& command, size_t answer_size = 256) {
    std::string answer(answer_size, 'x'), error(256, 'x');
    Reply reply;
    reply.code = MCI_SendString(command.c_str(), answer_size ? answer.data() : nullptr, answer_size, error.data(),
                                error.size());
    reply.answer = answer_size ? answer.c_str() : "";
    // The error buffer is read only after a failure, so a test that expects a certain error text
    // also proves that the code was not zero.
    reply.error = reply.code ? error.c_str() : "";
    return reply;
}

// Drops the code: a refused query shows only as an answer that is not the expected mode.
std::string Mode(const std::string& alias) { return Send("status " + alias + " mode").answer; }

class MediaCommandTest : public LegacySoundTest {};

TEST_F(MediaCommandTest, AnAliasPlaysPausesLoopsStopsAndCloses) {
    const std::string file = MusicFile(false);
    ASSERT_EQ(Send("open \"" + file + "\" type mpegvideo alias tune").code, 0u);
    EXPECT_EQ(Mode("tune"), "stopped");
    // The whole file is decoded: 0.3 s of one channel at 22,050 samples a
    // second (and the encoder's few frames of padding).
    ALint buffer = 0, frequency = 0, channels = 0, size = 0;
    // The source already has its buffer before the first play, so decoding belongs to the open
    // command.
    alGetSourcei(MCI_AliasSource("tune"), AL_BUFFER, &buffer);
    alGetBufferi(static_cast<ALuint>(buffer), AL_FREQUENCY, &frequency);
    alGetBufferi(static_cast<ALuint>(buffer), AL_CHANNELS, &channels);
    alGetBufferi(static_cast<ALuint>(buffer), AL_SIZE, &size);
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(channels, 1);
    // Sizes are in bytes at two bytes a sample: 0.3 s is 6,615 samples or 13,230 bytes, and the
    // upper bound leaves room for 4,608 samples of padding.
    EXPECT_GE(size, 2 * 6615);
    EXPECT_LT(size, 2 * (6615 + 4 * 1152));
    EXPECT_EQ(Send("set tune time format milliseconds").code, 0u);
    EXPECT_EQ(Send("set tune seek exactly on wait").code, 0u);
    // With repeat, the 0.3 s file cannot run out between the mode checks that follow.
    EXPECT_EQ(Send("play tune repeat").code, 0u);
    EXPECT_EQ(Mode("tune"), "playing");
    EXPECT_EQ(Send("STATUS Tune MODE").answer, "playing");  // keywords and names in any case
    EXPECT_EQ(Send("pause tune").code, 0u);
    EXPECT_EQ(Mode("tune"), "paused");
    EXPECT_EQ(Send("resume tune").code, 0u);
    EXPECT_EQ(Mode("tune"), "playing");
    // Volume is given in thousandths, so 250 becomes a source gain of 0.25.
    EXPECT_EQ(Send("setaudio tune volume to 250").code, 0u);
    float gain = 0;
    alGetSourcef(MCI_AliasSource("tune"), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.25f);
    // Seeking also ends playback: the alias goes from playing to stopped without a stop command.
    EXPECT_EQ(Send("seek tune to start").code, 0u);
    EXPECT_EQ(Mode("tune"), "stopped");
    EXPECT_EQ(Send("play tune").code, 0u);
    EXPECT_EQ(Send("stop tune").code, 0u);
    EXPECT_EQ(Mode("tune"), "stopped");
    // An answer is cut to its buffer.
    Send("play tune");
    // Four bytes hold three letters and the terminator, so "playing" comes back as "pla".
    EXPECT_EQ(Send("status tune mode", 4).answer, "pla");
    EXPECT_EQ(Send("close tune").code, 0u);
    Reply closed = Send("status tune mode");
    EXPECT_NE(closed.code, 0u);
    EXPECT_EQ(closed.answer, "");
    EXPECT_EQ(closed.error, "The device is not open.");
    EXPECT_EQ(MCI_OpenCount(), 0);
}

TEST_F(MediaCommandTest, AFinishedFileGivesItsSamplesBackAndPlaysAgain) {
    ASSERT_EQ(Send("open \"" + MusicFile(false) + "\" type mpegvideo alias tune").code, 0u);
    ALuint source = MCI_AliasSource("tune");
    Send("play tune");
    // Polls until the file ends by itself. The limit of about 3 s, ten times the file's length,
    // makes a stuck alias fail the next check instead of hanging the program.
    for (int waited = 0; waited < 3000 && Mode("tune") == "playing"; waited += 16) System_SleepMillis(16);
    EXPECT_EQ(Mode("tune"), "stopped");
    // Starts at -1 so that a query that writes nothing cannot pass for 0, which is OpenAL's value
    // for no buffer attached.
    ALint buffer = -1;
    alGetSourcei(source, AL_BUFFER, &buffer);
    EXPECT_EQ(buffer, 0);
    EXPECT_EQ(Send("play tune").code, 0u);
    EXPECT_EQ(Mode("tune"), "playing");
    // The source id from before the first play is still the alias's own; replaying attaches
    // samples to it again.
    alGetSourcei(source, AL_BUFFER, &buffer);
    EXPECT_NE(buffer, 0);
    Send("close tune");
}

TEST_F(MediaCommandTest, AnythingElseAnswersNothingAndDoesNothing) {
    ASSERT_EQ(Send("open \"" + MusicFile(false) + "\" type mpegvideo alias tune").code, 0u);
    // The alias stays open throughout, so the commands that name tune are refused for their
    // wording and not for an unknown name.
    for (const char* command : {"", "status", "frobnicate tune", "status tune length", "play tune twice",
                                "set tune audio all off", "setaudio tune volume to loud",
                                "open \"x.wav\" type waveaudio alias other", "open \"x.mp3\" alias other",
                                "status other mode", "seek tune to end"}) {
        Reply reply = Send(command);
        EXPECT_NE(reply.code, 0u) << command;
        EXPECT_EQ(reply.answer, "") << command;
        EXPECT_FALSE(reply.error.empty()) << command;
    }
    // None of the refused open commands left an alias behind, and tune was neither closed nor
    // started.
    EXPECT_EQ(MCI_OpenCount(), 1);
    EXPECT_EQ(Mode("tune"), "stopped");
    Send("close tune");
}

TEST_F(MediaCommandTest, FileNamesAndOpenFailures) {
    const std::string file = MusicFile(false);
    // A name that begins with a backslash is used as it stands, with this
    // system's separators.
    std::string backslashed = file;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    EXPECT_EQ(Send("open \"" + backslashed + "\" type mpegvideo alias a").code, 0u);
    // Aliases are compared without regard to case, so "A" collides with "a", and the first one
    // stays open.
    EXPECT_EQ(Send("open \"" + file + "\" type mpegvideo alias A").error, "The alias is already in use.");
    // A relative name is taken under the program's directory.
    const std::string beside = std::string(OS_ProgramDirectory()) + "media_test_tune.mp3";
    // Overwriting keeps a copy left by an interrupted run from making copy_file throw.
    std::filesystem::copy_file(file, beside, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(Send("open \"media_test_tune.mp3\" type mpegvideo alias b").code, 0u);
    std::filesystem::remove(beside);
    // The same name that opened a moment ago now fails, which shows that it was looked up beside
    // the program.
    EXPECT_EQ(Send("open \"media_test_tune.mp3\" type mpegvideo alias c").error, "The file cannot be found.");

    const std::string not_mp3 = std::string(OS_ProgramDirectory()) + "media_test_text.mp3";
    // The temporary stream closes at the end of this statement, so all 5,000 zero bytes are in the
    // file before it is opened. The name in the next command has no quotes, which are optional
    // when it has no spaces.
    std::ofstream(not_mp3) << std::string(5000, '\0');
    EXPECT_EQ(Send("open media_test_text.mp3 type mpegvideo alias d").error,
              "The file cannot be played: it is not an MP3 file that can be decoded.");
    std::filesystem::remove(not_mp3);

    // A file cut off half-way plays what it holds.
    const std::string cut = std::string(OS_ProgramDirectory()) + "media_test_cut.mp3";
    {
        std::ifstream in(MusicFile(true), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Half of the 3 s file is about 1.5 s of sound, which falls between the bounds below of
        // 44,100 bytes (1 s) and 88,200 bytes (2 s).
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    EXPECT_EQ(Send("open media_test_cut.mp3 type mpegvideo alias f").code, 0u);
    ALint buffer = 0, size = 0;
    alGetSourcei(MCI_AliasSource("f"), AL_BUFFER, &buffer);
    alGetBufferi(static_cast<ALuint>(buffer), AL_SIZE, &size);
    EXPECT_GT(size, 2 * 22050);      // more than 1 s of the 3 s
    EXPECT_LT(size, 2 * 2 * 22050);  // less than 2 s
    std::filesystem::remove(cut);

    // The name is 1,105 characters long, and its length is reported rather than that no such file
    // exists.
    std::string long_name = "/" + std::string(1100, 'n') + ".mp3";
    EXPECT_EQ(Send("open \"" + long_name + "\" type mpegvideo alias e").error, "The file name is too long.");
    // Only a, b and f are open; the attempts with A, c, d and e added nothing to the count.
    EXPECT_EQ(MCI_OpenCount(), 3);
    MCI_CloseAll();
    EXPECT_EQ(MCI_OpenCount(), 0);
}

// A plain TEST, so the sound fixture's set-up does not run for it.
TEST(MediaCommandWithoutDevice, NoFileOpensWithoutASoundDevice) {
    // A context left current by an earlier test would defeat the purpose of this one, so it stops
    // here if there is one.
    ASSERT_EQ(alcGetCurrentContext(), nullptr);
    Reply reply = Send("open \"" + std::string(AUDIO_STREAM_FILES) + "/music_short.mp3\" type mpegvideo alias x");
    EXPECT_NE(reply.code, 0u);
    EXPECT_EQ(reply.error, "There is no sound device.");
    EXPECT_EQ(MCI_OpenCount(), 0);
    // The CD device answers without one.
    EXPECT_EQ(Send("status cdaudio media present").answer, "false");
}

}  // namespace
