// Ogg sounds: decoded at load, decoded while they play, streamed from the
// bundle, on the four streaming units.
#include <AL/al.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Files/Sound/Audio_Ogg.h"
#include "tests/audio/AudioFixture.h"

namespace {

TEST_F(AudioTest, EachSourceIsServedByUnitSourceModFourChannelSourceDivFour) {
    struct Case {
        int32_t source, unit, channel;
    };
    for (const Case& c : {Case{127, 3, 31}, Case{5, 1, 1}, Case{0, 0, 0}}) {
        COggThread* unit = nullptr;
        int32_t channel = -1;
        ASSERT_TRUE(Ogg_Player.GetUnit(c.source, &unit, &channel));
        EXPECT_EQ(unit, Ogg_Player.units[c.unit]);
        EXPECT_EQ(channel, c.channel);
        EXPECT_TRUE(unit->started);
        EXPECT_EQ(unit->channels[channel].sourceIndex, c.source);
    }
    EXPECT_FALSE(Ogg_Player.units[2]->started);  // started on first use only
    COggThread* unit;
    int32_t channel;
    EXPECT_FALSE(Ogg_Player.GetUnit(128, &unit, &channel));
}

TEST_F(AudioTest, ACompressedSoundPlaysOnItsChannelAndItsVoiceEndsWithIt) {
    int32_t id = Audio_PlaySimpleSound(SND_SHORT, 1, false);
    ASSERT_EQ(id, 200001);
    CAudioVoice* voice = Audio_Voices()[0];
    EXPECT_TRUE(voice->streamed);
    EXPECT_TRUE(Audio_IsPlaying(id));
    ASSERT_TRUE(TickUntil([&] { return SourceState(0) == AL_PLAYING; }));
    ASSERT_TRUE(TickUntil([&] { return !voice->active; }));
    EXPECT_FALSE(Audio_IsPlaying(id));
    EXPECT_EQ(Printed().find("error"), std::string::npos) << Printed();
}

TEST_F(AudioTest, ALoopingStreamRewindsAndAStopEndsIt) {
    WriteStreamFile(0.2);
    Audio_PlayMusic(SND_MUSIC, true);
    CAudioVoice* music = Audio_MusicVoice();
    ASSERT_TRUE(music->active);
    ASSERT_TRUE(TickUntil([&] { return SourceState(127) == AL_PLAYING; }));
    Ticks(40);  // well past the stream's end
    EXPECT_TRUE(Audio_MusicIsPlaying());
    EXPECT_EQ(SourceState(127), AL_PLAYING);
    Audio_StopMusic();
    EXPECT_TRUE(music->stopping);
    ASSERT_TRUE(TickUntil([&] { return !music->active; }));
    EXPECT_TRUE(TickUntil([&] { return SourceState(127) != AL_PLAYING; }));
}

// A looping stream without samples ends again at once after its rewind;
// that ends the fill, so its channel closes after one fill, its unit goes
// on with its passes (each followed by its wait), and a program playing it
// ends, its streaming threads stopped on the way out. Played in a child
// program of its own, as a fill that rewound for ever would keep it alive:
// the music streamed from the bundle (unit 3), and the same image held in
// memory (source 0, unit 0).
TEST_F(AudioTest, ALoopingStreamWithoutSamplesClosesItsChannelAndTheProgramEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto play_then_exit = [this] {
        alarm(60);  // an exit that never ends is ended by the signal
        WriteStreamFile(0);
        std::vector<uint8_t> image = ReadFileBytes(bundle_ + "snd_music.ogg");
        CAudioSound held;
        held.fileName = "held.ogg";
        held.compressed = true;
        held.compressedData = image.data();
        held.compressedSize = static_cast<uint32_t>(image.size());
        COggThread* memory_unit = nullptr;
        int32_t memory_channel = -1;
        if (!Ogg_Player.GetUnit(0, &memory_unit, &memory_channel)) _exit(2);
        Audio_PlayMusic(SND_MUSIC, true);
        memory_unit->PlaySound(memory_channel, &held, true);
        COggThread* music_unit = Ogg_Player.units[3];
        auto playing = [](COggThread* unit, int32_t channel) {
            Mutex_Lock(&unit->mutex);
            bool on = unit->channels[channel].playing;
            Mutex_Unlock(&unit->mutex);
            return on;
        };
        // Past the bound the threads may still be decoding: the program
        // ends at once, without waiting for them.
        if (!TickUntil([&] { return !Audio_MusicVoice()->active && !playing(memory_unit, memory_channel); })) {
            std::fprintf(stderr, "still playing: music %d, held %d\n", Audio_MusicVoice()->active ? 1 : 0,
                         playing(memory_unit, memory_channel) ? 1 : 0);
            std::filesystem::remove_all(bundle_);
            _exit(1);
        }
        long long fills[2] = {music_unit->fillCount.load(), memory_unit->fillCount.load()};
        int64_t passes[2] = {music_unit->passCount.load(), memory_unit->passCount.load()};
        bool went_on = TickUntil(
            [&] { return music_unit->passCount >= passes[0] + 2 && memory_unit->passCount >= passes[1] + 2; });
        std::fprintf(stderr, "closed after %lld and %lld fills; the units went on: %s\n", fills[0], fills[1],
                     went_on ? "yes" : "no");
        // The program's end: the sound system stops its streaming threads
        // (each waited for), the game is freed, and the process exits.
        TearDown();
        std::exit(went_on ? 0 : 1);
    };
    EXPECT_EXIT(play_then_exit(), testing::ExitedWithCode(0), "closed after 1 and 1 fills; the units went on: yes");
}

TEST_F(AudioTest, AWavMusicWaitsForAStoppingOggMusic) {
    WriteStreamFile(2);
    Audio_PlayMusic(SND_MUSIC, false);
    ASSERT_TRUE(Audio_MusicVoice()->active);
    Audio_PlayMusic(SND_LONG, false);  // the Ogg music is still stopping
    EXPECT_EQ(Audio_MusicVoice()->soundIndex, SND_MUSIC);
    ASSERT_TRUE(TickUntil([] { return Audio_MusicVoice()->soundIndex == SND_LONG; }));
    EXPECT_TRUE(Audio_MusicVoice()->active);
    EXPECT_FALSE(Audio_MusicVoice()->streamed);
    EXPECT_EQ(SourceState(127), AL_PLAYING);
}

TEST_F(AudioTest, AStreamedSoundWithoutItsFileDoesNotStart) {
    int32_t id = Audio_PlaySimpleSound(SND_MUSIC, 1, false);
    EXPECT_EQ(id, 200001);  // the play still gives its id
    EXPECT_NE(Printed().find("COggAudio::PlaySound- could not find audio file for sound snd_music.ogg\n"),
              std::string::npos);
    EXPECT_FALSE(Audio_IsPlaying(id));
}

// The voice of a sound that cannot be opened ends, rather than playing on
// forever.
TEST_F(AudioTest, AStreamedFileThatIsNoOggReportsAndEndsItsVoice) {
    std::ofstream(bundle_ + "snd_music.ogg") << "this is not an Ogg stream at all, only some text";
    int32_t id = Audio_PlaySimpleSound(SND_MUSIC, 1, false);
    ASSERT_TRUE(Audio_IsPlaying(id));
    ASSERT_TRUE(TickUntil([&] { return Printed().find("(0): ov_open error") != std::string::npos; })) << Printed();
    ASSERT_TRUE(TickUntil([&] { return !Audio_IsPlaying(id); }));
}

TEST_F(AudioTest, APlayThenAStopBeforeThePassLeavesTheChannelClosed) {
    COggThread* unit;
    int32_t channel;
    ASSERT_TRUE(Ogg_Player.GetUnit(0, &unit, &channel));
    CAudioSound* sound = Audio_GetSound(SND_COMP);
    unit->PlaySound(channel, sound, true);
    unit->StopSound(channel);
    Ticks(10);
    EXPECT_NE(SourceState(0), AL_PLAYING);
    unit->StopSound(channel);
    unit->PlaySound(channel, sound, true);
    ASSERT_TRUE(TickUntil([&] { return SourceState(0) == AL_PLAYING; }));
}

TEST_F(AudioTest, TheErrorTextKeepsAtMost2047Characters) {
    COggThread* unit;
    int32_t channel;
    ASSERT_TRUE(Ogg_Player.GetUnit(1, &unit, &channel));
    std::string line(200, 'x');
    for (int i = 0; i < 12; i++) unit->LogError("%s\n", line.c_str());
    EXPECT_EQ(unit->PendingErrors().size(), 2047u);
    unit->FlushErrors();
    EXPECT_NE(Printed().find("(1): xxx"), std::string::npos);
    EXPECT_TRUE(unit->PendingErrors().empty());
}

TEST_F(AudioTest, TheMemoryCallbacksStayInsideTheImage) {
    SOggChannel channel;
    CAudioSound sound;
    const uint8_t data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    sound.compressedData = data;
    sound.compressedSize = 10;
    channel.sound = &sound;
    uint8_t out[16] = {};
    EXPECT_EQ(OGG_MEMORY_CALLBACKS.seek_func(&channel, 8, SEEK_SET), 0);
    EXPECT_EQ(OGG_MEMORY_CALLBACKS.read_func(out, 1, 16, &channel), 2u);
    EXPECT_EQ(out[1], 9);
    EXPECT_EQ(OGG_MEMORY_CALLBACKS.read_func(out, 1, 16, &channel), 0u);
    EXPECT_EQ(OGG_MEMORY_CALLBACKS.seek_func(&channel, 5, SEEK_END), -1);
    EXPECT_EQ(OGG_MEMORY_CALLBACKS.tell_func(&channel), 10);
    EXPECT_EQ(OGG_MEMORY_CALLBACKS.seek_func(&channel, -20, SEEK_CUR), -1);
    EXPECT_EQ(OGG_MEMORY_CALLBACKS.tell_func(&channel), 10);
    EXPECT_EQ(OGG_MEMORY_CALLBACKS.seek_func(&channel, -4, SEEK_END), 0);
    EXPECT_EQ(OGG_MEMORY_CALLBACKS.tell_func(&channel), 6);
    EXPECT_EQ(OGG_MEMORY_CALLBACKS.seek_func(&channel, 0, 7), -1);
}

}  // namespace
