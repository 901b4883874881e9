/*
 * Brings up and takes down the two worlds the sound tests run in, one on the new audio system and
 * one on the legacy system. Each setup redirects the console, loads a fixture game, prepares the
 * sound system, checks that the device opened and then prepares the sounds, in that order.
 * Teardown stops the sound system before the game is freed and restores the console after that, so
 * messages from both steps still land in the captured text. The new system runs on frame updates,
 * which the tick helpers drive in real time.
 */
#include "tests/audio/AudioFixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Files/IO/LoadSave.h"
#include "Files/Function/Function_Table.h"
#include "Files/Option/Options_Main.h"
#include "Files/Sound/Function_Sound.h"
#include "Files/Sound/Sound_Main.h"
#include "Linux/SystemM.h"
#include "tools/builder/Builder_Sound.h"

void CaptureConsole::OutputV(const char* format, va_list arguments) {
    // A message longer than 4095 characters is cut.
    char buffer[4096];
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    text += buffer;
}

void AudioTest::RegisterChunkReaders() { Sound_RegisterModule(); }

void AudioTest::SetUp() {
    // mkdtemp writes the directory's name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/hollin-audio-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // The closing slash is needed because file names are appended directly.
    bundle_ = std::string(pattern) + "/";
    LoadSave_SetBundleDirectory(bundle_.c_str());
    saved_ = Console_Debug;
    Console_Debug = &console_;
    std::string error;
    ASSERT_TRUE(LoadGame(ReadFileBytes(AUDIO_CONTAINER), AUDIO_FUNCTIONS, {}, &error)) << error;
    Sound_Prepare();
    ASSERT_TRUE(Sound_DeviceOpen()) << "OpenAL Soft's null output did not open";
    Audio_PrepareSounds();
}

void AudioTest::TearDown() {
    Sound_Quit();
    GameFixture::TearDown();
    Console_Debug = saved_;
    // Removed last, once the sound system that streams from this directory has stopped.
    std::filesystem::remove_all(bundle_);
}

// The condition is checked after each update and before the sleep, so one that already holds costs
// no wait. The default bound of 5000 gives 313 updates, at 0, 16 and so on to 4992; only the
// sleeps are counted, so the real time can be longer.
bool AudioTest::TickUntil(const std::function<bool()>& condition, int limit_ms) {
    for (int waited = 0; waited <= limit_ms; waited += 16) {
        Audio_Tick();
        if (condition()) return true;
        System_SleepMillis(16);
    }
    return false;
}

void AudioTest::Ticks(int n) {
    for (int i = 0; i < n; i++) {
        Audio_Tick();
        System_SleepMillis(16);
    }
}

void AudioTest::WriteStreamFile(double seconds, const char* name) {
    // The three lengths the build encoded.
    const char* file = seconds <= 0 ? "/stream_empty.ogg" : seconds < 1 ? "/stream_short.ogg" : "/stream_long.ogg";
    const std::string source = std::string(AUDIO_STREAM_FILES) + file;
    std::ifstream in(source, std::ios::binary);
    ASSERT_TRUE(in) << source;
    std::ofstream out(bundle_ + name, std::ios::binary);
    out << in.rdbuf();
}

ALint AudioTest::SourceState(int32_t source_index) {
    // Stays 0 if the query fails, which matches no OpenAL source state.
    ALint state = 0;
    alGetSourcei(Audio_Source(source_index), AL_SOURCE_STATE, &state);
    return state;
}

void LegacySoundTest::RegisterChunkReaders() { Sound_RegisterModule(); }

void LegacySoundTest::SetUp() {
    saved_ = Console_Debug;
    Console_Debug = &console_;
    std::string error;
    ASSERT_TRUE(LoadGame(ReadFileBytes(LEGACY_CONTAINER), LEGACY_FUNCTIONS, {}, &error)) << error;
    // With the option on, these tests would run against the wrong system.
    ASSERT_FALSE(Options.newAudio);
    Sound_Prepare();
    ASSERT_TRUE(Sound_DeviceOpen()) << "OpenAL Soft's null output did not open";
    Sound_PrepareSounds();
    BuiltinFunction_Free();
    Sound_RegisterBuiltins();
}

void LegacySoundTest::TearDown() {
    BuiltinFunction_Free();
    Sound_Quit();
    // The legacy table is freed after the system that plays from it has quit.
    Sound_FreeAll();
    GameFixture::TearDown();
    Console_Debug = saved_;
}

ScriptValue LegacySoundTest::Call(const char* name, std::vector<double> args) {
    int32_t index = BuiltinFunction_Find(name);
    EXPECT_GE(index, 0) << name;
    // The values start zeroed and hold only numbers, so nothing has to be freed after the call.
    std::vector<ScriptValue> values(args.size());
    for (size_t i = 0; i < args.size(); i++) values[i].real = args[i];
    ScriptValue result{};
    result.real = 12345;  // shows whether the built-in wrote a result
    if (index >= 0)
        BuiltinFunction_Get(index)->function(&result, nullptr, nullptr, static_cast<int>(values.size()),
                                             values.data());
    return result;
}

std::string LegacySoundTest::MusicFile(bool long_one) {
    return std::string(AUDIO_STREAM_FILES) + (long_one ? "/music_long.mp3" : "/music_short.mp3");
}
