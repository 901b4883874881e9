// The sound built-ins: registration order, the audio adapters, the legacy
// functions while the new system is on, and the CD functions without a drive.
#include <cstring>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Sound/Function_Sound.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Variable/Value.h"
#include "tests/audio/AudioFixture.h"

namespace {

// The base fixture has already loaded the game and opened the device, so each test calls the
// built-ins against a running sound system.
class SoundBuiltinsTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The table is emptied before registering because the order test expects sound_play at
        // index 0 and a total of 79 entries.
        BuiltinFunction_Free();
        Sound_RegisterBuiltins();
    }
    void TearDown() override {
        BuiltinFunction_Free();
        AudioTest::TearDown();
    }
    // Calls a built-in by name with real arguments (or a prepared list).
    ScriptValue Call(const char* name, std::vector<ScriptValue> args) {
        // An unknown name fails the expectation but does not crash: the call is skipped and the
        // marker 12345 comes back.
        int32_t index = BuiltinFunction_Find(name);
        EXPECT_GE(index, 0) << name;
        ScriptValue result{};
        result.real = 12345;  // shows whether the built-in wrote a result
        if (index >= 0)
            BuiltinFunction_Get(index)->function(&result, nullptr, nullptr, static_cast<int>(args.size()),
                                                 args.data());
        // The arguments belong to this call and are freed after it, so a value made by Text must
        // not be used again. The result is not freed here; a test that gets a string back has to
        // free it.
        for (ScriptValue& v : args) Value_Free(&v);
        return result;
    }
    static ScriptValue Real(double real) {
        ScriptValue v{};
        v.real = real;
        return v;
    }
    static ScriptValue Text(const char* text) {
        ScriptValue v{};
        v.kind = VALUE_STRING;
        // The literal is copied because Call hands every argument to Value_Free.
        v.text = String_Duplicate(text);
        return v;
    }
};

TEST_F(SoundBuiltinsTest, SeventyNineBuiltinsInTheirFamiliesOrder) {
    // Stops the test on a wrong count, since the lookups below index up to 78. The families take 0
    // to 22, 23 to 41 and 42 to 78, so 23 + 19 + 37 = 79; adding a built-in moves every index
    // after it.
    ASSERT_EQ(BuiltinFunction_Count(), 79);
    EXPECT_STREQ(BuiltinFunction_Get(0)->name, "sound_play");
    EXPECT_STREQ(BuiltinFunction_Get(23)->name, "cd_init");
    EXPECT_STREQ(BuiltinFunction_Get(41)->name, "MCI_command");
    EXPECT_STREQ(BuiltinFunction_Get(42)->name, "audio_system");
    EXPECT_STREQ(BuiltinFunction_Get(78)->name, "audio_music_gain");
    EXPECT_EQ(BuiltinFunction_Get(BuiltinFunction_Find("audio_play_sound_at"))->argumentCount, 9);
}

TEST_F(SoundBuiltinsTest, AudioPlaySoundChecksItsArguments) {
    // A string in place of the sound index gives -1 and leaves a message in Error_Last.
    ScriptValue r = Call("audio_play_sound", {Text("snd_beep"), Real(1), Real(0)});
    EXPECT_EQ(r.real, -1);
    ASSERT_NE(Error_Last, nullptr);
    EXPECT_NE(std::strstr(Error_Last, "Illegal argument type"), nullptr);
    r = Call("audio_play_sound", {Real(SND_LONG), Real(1), Real(1)});
    // The rejected call used up no voice id: the first play that starts still gets 200001.
    EXPECT_EQ(r.real, 200001);
    EXPECT_EQ(Call("audio_is_playing", {Real(200001)}).real, 1);
    EXPECT_EQ(Call("audio_get_type", {Real(SND_MUSIC)}).real, 1);
    Call("audio_stop_sound", {Real(200001)});
    // The stopped voice is gone at once, with no frame update between the stop and this check.
    EXPECT_EQ(Call("audio_exists", {Real(200001)}).real, 0);
    EXPECT_EQ(Call("audio_system", {}).real, 1);
    int32_t e = static_cast<int32_t>(Call("audio_emitter_create", {}).real);
    EXPECT_EQ(Call("audio_emitter_exists", {Real(e)}).real, 1);
    // Ids are not reused: 200001 has stopped, yet the next voice gets 200002.
    EXPECT_EQ(Call("audio_play_sound_on", {Real(e), Real(SND_LONG), Real(0), Real(1)}).real, 200002);
    EXPECT_NEAR(Call("audio_sound_length", {Real(SND_BEEP)}).real, 0.1, 1e-6);
}

TEST_F(SoundBuiltinsTest, LegacyFunctionsDoNothingWhileTheNewSystemIsOn) {
    ScriptValue r = Call("sound_isplaying", {Real(3)});
    EXPECT_EQ(r.real, 12345);  // no result written
    // Cleared so that the check two lines on sees only what sound_play reports.
    Error_Occurred = false;
    Call("sound_play", {Real(0)});
    EXPECT_FALSE(Error_Occurred);
    // The 3-D functions report whenever the legacy table lacks the sound.
    Call("sound_3d_set_sound_velocity", {Real(0), Real(0), Real(0), Real(0)});
    // Asserted first, as strstr must not be given a null pointer.
    ASSERT_NE(Error_Last, nullptr);
    EXPECT_NE(std::strstr(Error_Last, "Sound does not exist."), nullptr);
}

TEST_F(SoundBuiltinsTest, CdFunctionsAnswerAsWithoutADrive) {
    for (const char* name : {"cd_present", "cd_number", "cd_playing", "cd_paused", "cd_track", "cd_length",
                             "cd_position", "cd_track_position"})
        EXPECT_EQ(Call(name, {}).real, 0) << name;
    EXPECT_EQ(Call("cd_track_length", {Real(1)}).real, 0);
    Call("cd_play", {Real(1), Real(3)});
    EXPECT_EQ(Call("cd_playing", {}).real, 0);
    ScriptValue answer = Call("MCI_command", {Text("status cdaudio mode")});
    // The answer must be a string before its text is read.
    ASSERT_TRUE(Value_IsString(&answer));
    EXPECT_STREQ(Value_Text(&answer), "");
    Value_Free(&answer);
}

TEST_F(SoundBuiltinsTest, NoAudioTurnsTheSystemOff) {
    // SetUp has already started the system with audio on, so it is shut down and prepared again
    // for the setting to count.
    Sound_Quit();
    Startup_Settings.noAudio = true;
    Sound_Prepare();
    // The setting is global and is put back at once for the tests that follow; the system stays
    // off, as the calls below show.
    Startup_Settings.noAudio = false;
    EXPECT_EQ(Call("audio_system", {}).real, 0);
    EXPECT_EQ(Call("audio_play_sound", {Real(SND_BEEP), Real(1), Real(0)}).real, -1);
    EXPECT_EQ(Call("audio_emitter_create", {}).real, -1);
    EXPECT_EQ(Call("audio_is_playing", {Real(SND_BEEP)}).real, 0);
    // A frame update must also get through while the system is off.
    Audio_Tick();
}

}  // namespace
