// The legacy sound system: the table read from the game data and from
// files, the voices of four sources, volumes in frames, and music played as
// MP3 through the media-command layer.
#include <AL/al.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Files/Base/String_Main.h"
#include "Files/IO/LoadSave.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Sound/Sound_Hardware.h"
#include "Files/Sound/Sound_MP3.h"
#include "Files/Sound/Sound_Main.h"
#include "Linux/MCI_CommandM.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"
#include "tests/audio/AudioFixture.h"

namespace {

// Sound_GetName returns a string that the caller owns, so it is copied and then released with
// Memory_Free.
std::string Name(int32_t sound) {
    char* name = Sound_GetName(sound);
    std::string copy = name ? name : "(null)";
    if (name) Memory_Free(name);
    return copy;
}

// Follows sound, slot and voice, and gives null when one of them is missing: a deleted sound, a
// sound without a slot, or a slot without samples. It reads the slot through Voice(), which
// creates none, unlike GetVoice().
SoundVoice* VoiceOf(int32_t sound) {
    CSound* s = Sound_Get(sound);
    SoundSlot* slot = s ? SoundSlot_Get(s->Voice()) : nullptr;
    return slot ? slot->voice : nullptr;
}

float Gain(ALuint source) {
    float gain = -1;
    alGetSourcef(source, AL_GAIN, &gain);
    return gain;
}

float Offset(ALuint source) {
    float seconds = -1;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

ALint State(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// Runs the frame update about every 16 ms until the condition holds.
template <typename Condition>
bool TickUntil(Condition condition, int limit_ms = 5000) {
    // The update runs before the condition is looked at, so the condition sees its effects. The
    // limit counts the time slept, not the clock: 5000 ms makes 313 rounds, and on a loaded
    // machine they take longer.
    for (int waited = 0; waited <= limit_ms; waited += 16) {
        Sound_Tick();
        if (condition()) return true;
        System_SleepMillis(16);
    }
    return false;
}

class LegacyTableTest : public LegacySoundTest {};

TEST_F(LegacyTableTest, TheGameDataFillsTheTable) {
    ASSERT_EQ(Sound_Count(), 4);
    EXPECT_EQ(Name(SND_BLIP), "snd_blip");
    EXPECT_EQ(Name(99), "<undefined>");
    EXPECT_EQ(Sound_Find("snd_song"), SND_SONG);
    EXPECT_EQ(Sound_Find("snd_son"), -1);
    CSound* blip = Sound_Get(SND_BLIP);
    ASSERT_NE(blip, nullptr);
    EXPECT_EQ(blip->kind, 0);
    EXPECT_STREQ(blip->fileName, "snd_blip.wav");
    EXPECT_EQ(blip->Extension(), ".wav");
    EXPECT_FLOAT_EQ(static_cast<float>(blip->volume), 0.6f);
    EXPECT_NE(blip->Embedded(), nullptr);
    EXPECT_FALSE(blip->preload);
    // Only the preloaded sound has its slot after preparation.
    EXPECT_EQ(blip->Voice(), -1);
    EXPECT_GE(Sound_Get(SND_READY)->Voice(), 0);
    EXPECT_NE(VoiceOf(SND_READY), nullptr);
    EXPECT_STREQ(Sound_Get(SND_SONG)->fileName, "snd_song.mp3");
    EXPECT_NE(Printed().find("Sound_Init()\n"), std::string::npos) << Printed();
    EXPECT_NE(Printed().find("Wave_Init()\n"), std::string::npos);
}

TEST_F(LegacyTableTest, SoundsFromFilesAreAddedReplacedAndDeleted) {
    // mkdtemp writes the name it made over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/hollin-legacy-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string bundle = std::string(pattern) + "/";
    LoadSave_SetBundleDirectory(bundle.c_str());
    // The WAVE file the build encoded the short MP3 from.
    std::filesystem::copy_file(std::string(AUDIO_STREAM_FILES) + "/music_short.wav", bundle + "added.wav");

    // A missing file: -1, and the index stays with a cleared sound.
    EXPECT_EQ(Sound_Add("missing.wav", 0, true), -1);
    // The failed add has used index 4 all the same, which is why the next one gets 5.
    ASSERT_EQ(Sound_Count(), 5);
    ASSERT_NE(Sound_Get(4), nullptr);
    EXPECT_EQ(Sound_Get(4)->kind, -1);
    EXPECT_EQ(Name(4), "missing.wav");

    int32_t added = Sound_Add("added.wav", 0, true);
    ASSERT_EQ(added, 5);
    CSound* sound = Sound_Get(added);
    EXPECT_STREQ(sound->fileName, "added.wav");
    EXPECT_EQ(sound->Extension(), ".wav");
    ASSERT_GE(sound->Voice(), 0);  // preloaded at once
    Sound_Play(sound->fileName, sound->Voice(), false);
    EXPECT_TRUE(Sound_IsPlaying(sound->fileName, sound->Voice()));

    // Samples that cannot be loaded leave a silent slot and a message:
    // text, a 9-byte RIFF header, and a data chunk longer than the file.
    const char longBytes[] =
        "RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x44\xac\x00\x00"
        "\x88\x58\x01\x00\x02\x00\x10\x00"
        "data"
        "\x00\x00\x00\x40\x01\x02";
    // The array holds zero bytes, so the length is given; the - 1 drops only the terminator. Its
    // data chunk claims 0x40000000 bytes and 2 follow.
    std::string longData(longBytes, sizeof longBytes - 1);
    struct Broken {
        const char* file;
        std::string bytes;
        const char* why;
    };
    const Broken brokenFiles[] = {
        {"broken.wav", "RIFF, but not really", "it is not a RIFF WAVE file"},
        {"short.wav", std::string("RIFF\x01\x00\x00\x00W", 9), "it is too short for a RIFF WAVE header"},
        {"long.wav", longData, "its 'data' chunk claims "}};
    // A broken file still takes an index and a slot, so the three get 6, 7 and 8; it is the slot's
    // voice that stays null.
    int32_t next = 6;
    for (const auto& [file, bytes, why] : brokenFiles) {
        std::ofstream(bundle + file, std::ios::binary) << bytes;
        ClearPrinted();
        int32_t broken = Sound_Add(file, 0, true);
        ASSERT_EQ(broken, next++) << file;
        ASSERT_NE(SoundSlot_Get(Sound_Get(broken)->Voice()), nullptr) << file;
        EXPECT_EQ(SoundSlot_Get(Sound_Get(broken)->Voice())->voice, nullptr) << file;
        EXPECT_NE(Printed().find(std::string("Sound refused: ") + why), std::string::npos) << file << ": " << Printed();
        Sound_Play(file, Sound_Get(broken)->Voice(), false);
        EXPECT_FALSE(Sound_IsPlaying(file, Sound_Get(broken)->Voice())) << file;
    }

    EXPECT_FALSE(Sound_Replace(99, "added.wav", 0, false));
    // A replacement whose file is missing fails and leaves the sound's name; a successful one
    // changes the kind but keeps the name too.
    EXPECT_FALSE(Sound_Replace(SND_BLIP, "missing.wav", 0, false));
    EXPECT_EQ(Name(SND_BLIP), "snd_blip");
    EXPECT_TRUE(Sound_Replace(SND_BLIP, "added.wav", 2, false));
    EXPECT_EQ(Sound_Get(SND_BLIP)->kind, 2);
    EXPECT_EQ(Name(SND_BLIP), "snd_blip");

    EXPECT_TRUE(Sound_Delete(SND_SONG));
    EXPECT_FALSE(Sound_Delete(SND_SONG));
    EXPECT_FALSE(Sound_Exists(SND_SONG));
    EXPECT_EQ(Name(SND_SONG), "<undefined>");
    EXPECT_EQ(Sound_Find("snd_song"), -1);

    LoadSave_SetBundleDirectory("");
    std::filesystem::remove_all(bundle);
}

TEST_F(LegacyTableTest, TheFifthPlayOfASoundRestartsTheFirstPlaysSource) {
    Call("sound_play", {SND_BLIP});
    SoundVoice* voice = VoiceOf(SND_BLIP);
    ASSERT_NE(voice, nullptr);
    // Gives the first play a lead of 300 ms over the other three. The sound must last longer than
    // the 400 ms slept in all, or source 0 would have ended when its offset is read.
    System_SleepMillis(300);
    for (int i = 0; i < 3; i++) Call("sound_play", {SND_BLIP});
    for (ALuint source : voice->sources) EXPECT_EQ(State(source), AL_PLAYING);
    System_SleepMillis(100);
    float first_before = Offset(voice->sources[0]);
    float second = Offset(voice->sources[1]);
    EXPECT_GT(first_before, second);  // the first play started earlier
    // With the four sources taken in turn, the fifth play comes back to source 0. Its offset falls
    // from about 0.4 s to nearly 0, below the 0.1 s or so that source 1 had reached, and the next
    // turn is source 1's.
    Call("sound_play", {SND_BLIP});
    EXPECT_EQ(State(voice->sources[0]), AL_PLAYING);
    EXPECT_LT(Offset(voice->sources[0]), second);  // started again from the beginning
    EXPECT_EQ(voice->nextSource, 1);
    EXPECT_EQ(Call("sound_isplaying", {SND_BLIP}).real, 1);
    Call("sound_stop", {SND_BLIP});
    EXPECT_EQ(Call("sound_isplaying", {SND_BLIP}).real, 0);
}

TEST_F(LegacyTableTest, AVolumeChangeIsHeardFromTheNextFrameUpdateOn) {
    Call("sound_loop", {SND_BLIP});
    SoundVoice* voice = VoiceOf(SND_BLIP);
    ASSERT_NE(voice, nullptr);
    ALuint source = voice->sources[0];
    // The play starts at the voice's volume; the sound's own volume (set in
    // one frame) is heard from the next update.
    EXPECT_FLOAT_EQ(Gain(source), 1.0f);
    Sound_Tick();
    EXPECT_FLOAT_EQ(Gain(source), 0.6f);

    // A time of 0 still means one frame, so the gain stays at 0.6 until the update.
    Sound_SetVolume(Sound_Get(SND_BLIP)->Voice(), 0.2, 0);
    EXPECT_FLOAT_EQ(Gain(source), 0.6f);
    Sound_Tick();
    EXPECT_FLOAT_EQ(Gain(source), 0.2f);
    Sound_Tick();
    EXPECT_FLOAT_EQ(Gain(source), 0.2f);

    // 100 ms at 30 frames a second (no room): three frames of 33 ms.
    Call("sound_fade", {SND_BLIP, 0.8, 100});
    // From 0.2 to 0.8 in three frames is 0.2 a frame: 0.4, 0.6, 0.8.
    Sound_Tick();
    EXPECT_NEAR(Gain(source), 0.4f, 1e-6);
    Sound_Tick();
    Sound_Tick();
    EXPECT_NEAR(Gain(source), 0.8f, 1e-6);
    EXPECT_EQ(voice->fadeFrames, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(Sound_Get(SND_BLIP)->volume), 0.6f);  // a fade keeps the stored volume

    // The master volume scales the fade steps and the later plays.
    Call("sound_global_volume", {0.5});
    Call("sound_volume", {SND_BLIP, 1.0});
    Sound_Tick();
    EXPECT_FLOAT_EQ(Gain(source), 0.5f);
    Call("sound_stop", {SND_BLIP});
}

TEST_F(LegacyTableTest, MusicSoundsGetMusicSlotsWithoutSamples) {
    // Kind 3 with a ".wav" file: a music slot, and playing it does nothing.
    CSound* wav_music = Sound_Get(SND_WAVMUSIC);
    // GetVoice() makes the slot if the sound has none yet; after preparation only a preloaded
    // sound has one.
    int32_t slot = wav_music->GetVoice();
    ASSERT_NE(SoundSlot_Get(slot), nullptr);
    EXPECT_EQ(SoundSlot_Get(slot)->kind, 1);
    EXPECT_EQ(SoundSlot_Get(slot)->voice, nullptr);
    Call("sound_play", {SND_WAVMUSIC});
    EXPECT_EQ(MP3_AliasCounter(), 0);

    // An ".mp3" music sound goes to the media layer; its file is not beside
    // the game, so the start fails with its message and the game goes on.
    ClearPrinted();
    Call("sound_play", {SND_SONG});
    EXPECT_EQ(SoundSlot_Get(Sound_Get(SND_SONG)->Voice())->kind, 1);
    // The alias number is used up even when the file cannot be opened, so the counter is 1
    // although nothing is open afterwards.
    EXPECT_EQ(MP3_AliasCounter(), 1);
    EXPECT_NE(Printed().find("error opening mp3 file snd_song.mp3 - The file cannot be found.\n"), std::string::npos)
        << Printed();
    EXPECT_EQ(MCI_OpenCount(), 0);
    Sound_Tick();
}

TEST_F(LegacyTableTest, AMidiNamePlaysTheMp3OfTheSameNameInTheProgramDirectory) {
    // A ".mid" name is looked up as an ".mp3" beside the program, so the test puts its file there,
    // over any copy left by an earlier run.
    std::string beside = std::string(OS_ProgramDirectory()) + "legacy_tune.mp3";
    std::filesystem::copy_file(MusicFile(true), beside, std::filesystem::copy_options::overwrite_existing);
    Sound_Play("legacy_tune.mid", -1, false);
    EXPECT_EQ(SoundHardware_Get()->MusicName(), "legacy_tune.mp3");
    EXPECT_TRUE(Sound_IsPlaying("legacy_tune.mid", -1));
    // ".midi" too becomes ".mp3".
    Sound_Play("legacy_tune.midi", -1, true);
    EXPECT_EQ(SoundHardware_Get()->MusicName(), "legacy_tune.mp3");
    EXPECT_TRUE(Sound_IsPlaying("legacy_tune.midi", -1));
    Sound_Stop("legacy_tune.midi", -1);
    // Two plays and one stop leave no alias open, the interrupted first play's included.
    EXPECT_EQ(MCI_OpenCount(), 0);
    std::filesystem::remove(beside);
}

TEST_F(LegacyTableTest, AFinishedFileIsNotStoppedAndTheNextPlayOpensTheNextAlias) {
    std::vector<std::string> sent;
    // The log is a pointer to this local vector, so it is switched off again before the test ends.
    MCI_SetCommandLog(&sent);
    const std::string path = MusicFile(false);
    Sound_Play(path.c_str(), -1, false);
    // The commands are compared in order. The volume is sent in thousandths, so 1.0 goes out as
    // 1000 and, in the fade test below, 0.5 as 500.
    const std::vector<std::string> start = {"open \"" + path + "\" type mpegvideo alias MediaFile1",
                                            "set MediaFile1 time format milliseconds", "set MediaFile1 seek exactly on",
                                            "play MediaFile1", "setaudio MediaFile1 volume to 1000"};
    EXPECT_EQ(sent, start);
    EXPECT_TRUE(MP3_IsPlaying());
    EXPECT_TRUE(TickUntil([] { return !MP3_IsActive(); }));

    sent.clear();
    Sound_Stop(path.c_str(), -1);
    // The mode query is how the stop learns that the file has ended, and it then sends nothing
    // more. Because the alias is not given back, the counter stays at 1 and the next play opens
    // MediaFile2.
    EXPECT_EQ(sent, std::vector<std::string>{"status MediaFile1 mode"});  // no seek, stop or close
    EXPECT_EQ(MP3_AliasCounter(), 1);

    sent.clear();
    Sound_Play(path.c_str(), -1, false);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], "open \"" + path + "\" type mpegvideo alias MediaFile2");
    EXPECT_EQ(MCI_OpenCount(), 2);  // the finished alias stays open
    EXPECT_EQ(Printed().find("error"), std::string::npos) << Printed();
    MCI_SetCommandLog(nullptr);
}

TEST_F(LegacyTableTest, LoopingMusicRepeatsPausesAndStopsAndCloses) {
    const std::string path = MusicFile(false);
    Sound_Play(path.c_str(), -1, true);
    // Twice its length later the 0.3 s file is still playing.
    for (int i = 0; i < 40; i++) {
        Sound_Tick();
        System_SleepMillis(16);
    }
    EXPECT_TRUE(Sound_IsPlaying(path.c_str(), -1));

    // The new system is off: its music pause and resume reach the MP3.
    Audio_PauseMusic();
    // Paused music is not playing but still active, while a finished file is no longer active;
    // that is how the two are told apart.
    EXPECT_FALSE(MP3_IsPlaying());
    EXPECT_TRUE(MP3_IsActive());
    Audio_ResumeMusic();
    EXPECT_TRUE(MP3_IsPlaying());

    std::vector<std::string> sent;
    MCI_SetCommandLog(&sent);
    Call("sound_stop_all", {});
    // Music that still plays gets the full sequence: the query, back to the start, stop, close.
    // The counter then returns to 0, unlike after a finished file, where it keeps its value.
    const std::vector<std::string> stop = {"status MediaFile1 mode", "seek MediaFile1 to start", "stop MediaFile1",
                                           "close MediaFile1"};
    EXPECT_EQ(sent, stop);
    EXPECT_EQ(MP3_AliasCounter(), 0);
    EXPECT_EQ(MCI_OpenCount(), 0);
    EXPECT_TRUE(SoundHardware_Get()->MusicName().empty());
    EXPECT_EQ(Printed().find("error"), std::string::npos) << Printed();
    MCI_SetCommandLog(nullptr);
}

TEST_F(LegacyTableTest, TheMusicVolumeFadesThroughTheMediaLayer) {
    CSound* song = Sound_Get(SND_SONG);
    // The volume belongs to the music, not to one file: the slot is that of SND_SONG, the file
    // played is named by its path and started without a slot, and it still follows the volume.
    int32_t music_slot = song->GetVoice();
    const std::string path = MusicFile(true);
    Sound_Play(path.c_str(), -1, true);
    ALuint source = MCI_AliasSource("MediaFile1");
    ASSERT_NE(source, 0u);
    EXPECT_FLOAT_EQ(Gain(source), 1.0f);
    std::vector<std::string> sent;
    MCI_SetCommandLog(&sent);
    Sound_SetVolume(music_slot, 0.5, 0);
    EXPECT_TRUE(sent.empty());
    Sound_Tick();
    EXPECT_EQ(sent, std::vector<std::string>{"setaudio MediaFile1 volume to 500"});
    EXPECT_FLOAT_EQ(Gain(source), 0.5f);
    MCI_SetCommandLog(nullptr);
    Sound_StopAll();
}

TEST_F(LegacyTableTest, TooLongANameIsRefusedNeverCut) {
    // The name alone has 1 + 1100 + 4 = 1105 characters, over the limit of 1023 for a whole
    // command.
    std::string name = "/" + std::string(1100, 'a') + ".mp3";
    std::vector<std::string> sent;
    MCI_SetCommandLog(&sent);
    ClearPrinted();
    Sound_Play(name.c_str(), -1, false);
    // A command cut to fit would name another file, so nothing is sent at all.
    EXPECT_TRUE(sent.empty());
    EXPECT_NE(Printed().find("error opening mp3 file /aaa"), std::string::npos);
    EXPECT_NE(Printed().find(" - The command is longer than 1023 characters.\n"), std::string::npos);
    EXPECT_EQ(MCI_OpenCount(), 0);
    MCI_SetCommandLog(nullptr);
}

TEST_F(LegacyTableTest, NoAudioSilencesTheLegacySystem) {
    // The setting takes effect when the system is prepared, so the one the fixture started is
    // closed first.
    Sound_Quit();
    Startup_Settings.noAudio = true;
    Sound_Prepare();
    EXPECT_FALSE(Sound_DeviceOpen());
    Call("sound_play", {SND_BLIP});
    // 12345 is what the result holds before the call, so it shows that the function returned
    // without an answer.
    EXPECT_EQ(Call("sound_isplaying", {SND_BLIP}).real, 12345);  // writes nothing
    Sound_Play(MusicFile(false).c_str(), -1, false);
    Sound_SetVolume(0, 0.5, 0);
    Sound_Tick();
    EXPECT_EQ(MCI_OpenCount(), 0);
    EXPECT_FALSE(Sound_IsPlaying(MusicFile(false).c_str(), -1));
    // The settings are global and would silence the tests that run after this one.
    Startup_Settings.noAudio = false;
}

}  // namespace
