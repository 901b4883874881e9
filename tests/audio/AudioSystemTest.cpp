// The sound table, voices, ids, priorities, fades, lengths and music of the
// audio system, on OpenAL Soft's null output.
#include <AL/al.h>

#include <string>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Runner/Runner_Form.h"
#include "tests/audio/AudioFixture.h"

namespace {

TEST_F(AudioTest, LoadsEverySoundWithItsKindGainAndName) {
    ASSERT_EQ(Audio_SoundCount(), 7);
    EXPECT_EQ(Audio_GetType(SND_BEEP), 0);
    EXPECT_EQ(Audio_GetType(SND_COMP), 0);
    EXPECT_EQ(Audio_GetType(SND_MUSIC), 1);
    EXPECT_EQ(Audio_GetType(7), -1);
    EXPECT_FLOAT_EQ(Audio_GetSound(SND_BEEP)->gain, 0.8f);
    EXPECT_GT(Audio_GetSound(SND_BEEP)->buffer, 0u);
    EXPECT_GT(Audio_GetSound(SND_DEC)->buffer, 0u);
    // The Ogg sound stays compressed: it keeps its bytes in compressedData and has no OpenAL
    // buffer, so there is nothing to measure when its length is asked for.
    EXPECT_EQ(Audio_GetSound(SND_COMP)->buffer, 0u);
    EXPECT_NE(Audio_GetSound(SND_COMP)->compressedData, nullptr);
    // A resource name finds the sound whose file name is that name and an
    // extension, not one that continues the name before the dot.
    EXPECT_EQ(Audio_FindByName("snd_beep"), SND_BEEP);
    EXPECT_EQ(Audio_FindByName("snd_beepx"), SND_BEEPX);
    EXPECT_EQ(Audio_FindByName("snd_bee"), -1);
    EXPECT_NE(Printed().find("Audio_Load()\n"), std::string::npos);
    EXPECT_NE(Printed().find("Audio_WAVs()\n"), std::string::npos);
}

TEST_F(AudioTest, PlaysTakeIdsFrom200001AndAMissingSoundGivesZero) {
    EXPECT_EQ(Audio_PlaySimpleSound(SND_LONG, 1, false), 200001);
    // A sound that does not exist gives 0 and uses up no id, so the next play below takes 200002
    // and not 200003.
    EXPECT_EQ(Audio_PlaySimpleSound(99, 1, false), 0);
    EXPECT_NE(Printed().find("Error: no sound exists for soundid 99\n"), std::string::npos);
    EXPECT_EQ(Audio_PlaySimpleSound(SND_LONG, 1, true), 200002);
    EXPECT_TRUE(Audio_IsPlaying(200001));
    // The same call takes an id or a sound index. Ids start at 200001, far above the table's
    // indexes, so the number itself tells which is meant.
    EXPECT_TRUE(Audio_IsPlaying(SND_LONG));
    EXPECT_EQ(SourceState(0), AL_PLAYING);
    ALint looping = 0;
    alGetSourcei(Audio_Source(1), AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_TRUE);
    Audio_StopSound(200001);
    EXPECT_FALSE(Audio_Exists(200001));
    EXPECT_TRUE(Audio_Exists(200002));
    // For a sound index this asks whether the table has the sound, not whether it plays: SND_BEEPX
    // was never started here.
    EXPECT_TRUE(Audio_Exists(SND_BEEPX));
    // Stopping by index reaches the sound's voice without its id. Here 200002 is the one left, on
    // source 1, and being a loop it would not have ended by itself.
    Audio_StopSound(SND_LONG);
    EXPECT_FALSE(Audio_IsPlaying(SND_LONG));
    EXPECT_EQ(SourceState(1), AL_STOPPED);
}

TEST_F(AudioTest, AFullPoolGivesWayOnlyToAHigherPriority) {
    // 127 voices fill the pool, with ids 200001 to 200127; the last of the 128 sources, index 127,
    // belongs to the music. They loop so that none ends during the test and frees a voice.
    for (int i = 0; i < 127; i++) ASSERT_EQ(Audio_PlaySimpleSound(SND_LONG, 5, true), 200001 + i);
    EXPECT_EQ(Audio_PlaySimpleSound(SND_BEEP, 5, false), -1);
    int32_t id = Audio_PlaySimpleSound(SND_BEEP, 6, false);
    EXPECT_EQ(id, 200128);  // plays that returned -1 took no id
    // The voices all have priority 5, and the first one gives way. Its place is used again under
    // the new id, so the old id 200001 no longer exists.
    EXPECT_EQ(Audio_Voices()[0]->instanceId, id);
    EXPECT_FALSE(Audio_Exists(200001));
}

TEST_F(AudioTest, AnOggVoiceIsNeverTakenForAWavSound) {
    Audio_SetChannelCount(3);  // two voices and the music source
    ASSERT_GT(Audio_PlaySimpleSound(SND_COMP, 0, true), 0);
    ASSERT_GT(Audio_PlaySimpleSound(SND_COMP, 0, true), 0);
    EXPECT_EQ(Audio_PlaySimpleSound(SND_BEEP, 9, false), -1);
    // An Ogg sound may take one.
    EXPECT_GT(Audio_PlaySimpleSound(SND_SHORT, 9, false), 0);
}

TEST_F(AudioTest, ChannelCountBelowTwoMakesOneVoiceAndTheMusicSource) {
    ASSERT_EQ(Audio_PlaySimpleSound(SND_LONG, 1, false), 200001);
    // Changing the count drops the voice that was playing. Otherwise the long sound, of equal
    // priority, would still hold the single voice and the next play would give -1.
    Audio_SetChannelCount(1);
    EXPECT_EQ(Audio_ChannelCount(), 2);
    EXPECT_NE(Printed().find("Audio setting channel count to 2\n"), std::string::npos);
    EXPECT_EQ(Audio_PlaySimpleSound(SND_LONG, 1, false), 200002);  // the counter goes on
    EXPECT_EQ(Audio_PlaySimpleSound(SND_LONG, 1, false), -1);
    EXPECT_EQ(Audio_MusicVoice()->sourceIndex, 1);
}

TEST_F(AudioTest, FadeTimesRunInFramesOfTheRoomSpeed) {
    struct Case {
        int32_t speed, milliseconds, frames;
    };
    // The expected counts follow from whole milliseconds per frame, both divisions rounded down:
    // speed 60 gives 1000 / 60 = 16 and 1000 / 16 = 62, speed 30 gives 33 and then 30. A time
    // shorter than one frame, 0 included, still takes one frame, and a speed of 0 counts as 30.
    const Case cases[] = {{60, 1000, 62}, {30, 1000, 30}, {30, 10, 1}, {0, 1000, 30}, {1000, 5, 5}, {30, 0, 1}};
    UseEmptyRoom();
    for (const Case& c : cases) {
        Run_Room->speed = c.speed;
        EXPECT_EQ(Audio_FadeFrames(c.milliseconds), c.frames) << c.speed << " " << c.milliseconds;
    }
    Run_Room = nullptr;
    EXPECT_EQ(Audio_FadeFrames(1000), 30);
}

TEST_F(AudioTest, GainFadesStepEachFrameAndClampToOneAndZero) {
    UseEmptyRoom();
    Run_Room->speed = 30;
    int32_t id = Audio_PlaySimpleSound(SND_LONG, 1, true);
    Audio_SoundGain(id, 0.0, 100);  // 3 frames
    CAudioVoice* voice = Audio_FindVoice(id);
    Audio_Tick();
    EXPECT_NEAR(voice->gain, 2.0 / 3, 1e-6);
    Audio_Tick();
    Audio_Tick();
    EXPECT_FLOAT_EQ(voice->gain, 0.0f);
    ALfloat gain = -1;
    alGetSourcef(Audio_Source(voice->sourceIndex), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.0f);
    // A sound's own gain multiplies into its voices; a fade above 1 stops at 1.
    Audio_SoundGain(id, 1.0, 0);
    // 33 ms is one frame, and so is the 0 ms of the call before, so the single update brings the
    // voice back to 1 and the sound to its limit.
    Audio_SoundGain(SND_LONG, 3.0, 33);
    Audio_Tick();
    EXPECT_FLOAT_EQ(Audio_GetSound(SND_LONG)->gain, 1.0f);
    Audio_SoundGain(SND_LONG, 0.5, 0);
    Audio_Tick();
    alGetSourcef(Audio_Source(voice->sourceIndex), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.5f);
}

TEST_F(AudioTest, SoundLengthFromTheBufferAndZeroForOgg) {
    EXPECT_NEAR(Audio_SoundLength(SND_BEEP), 0.1, 1e-6);
    EXPECT_NEAR(Audio_SoundLength(SND_DEC), 0.5, 0.01);
    EXPECT_EQ(Audio_SoundLength(SND_COMP), 0.0);
    // -1 means that the number names nothing, an unknown index or an id without a voice; 0 is kept
    // for a sound that exists but has no buffer to measure.
    EXPECT_EQ(Audio_SoundLength(99), -1.0);
    EXPECT_EQ(Audio_SoundLength(200001), -1.0);
    int32_t id = Audio_PlaySimpleSound(SND_LONG, 1, false);
    EXPECT_NEAR(Audio_SoundLength(id), 3.0, 1e-6);
}

TEST_F(AudioTest, PitchOfAVoiceIsSetOnItsSourceAndOfASoundOnLaterPlays) {
    int32_t id = Audio_PlaySimpleSound(SND_LONG, 1, true);
    Audio_SoundPitch(id, 1.5);
    ALfloat pitch = 0;
    alGetSourcef(Audio_Source(0), AL_PITCH, &pitch);
    EXPECT_FLOAT_EQ(pitch, 1.5f);
    // SND_BEEP has no voice yet, so the pitch is kept with the sound and put on the source when
    // the play starts. That is source 1, as the loop holds source 0.
    Audio_SoundPitch(SND_BEEP, 0.75);
    Audio_PlaySimpleSound(SND_BEEP, 1, false);
    alGetSourcef(Audio_Source(1), AL_PITCH, &pitch);
    EXPECT_FLOAT_EQ(pitch, 0.75f);
}

TEST_F(AudioTest, PauseAndResumeByIndexIdAndAll) {
    int32_t id = Audio_PlaySimpleSound(SND_LONG, 1, true);
    Audio_PauseSound(SND_LONG);
    EXPECT_TRUE(Audio_IsPaused(id));
    EXPECT_TRUE(Audio_IsPlaying(id));  // a paused voice counts as playing
    Audio_ResumeSound(id);
    EXPECT_EQ(SourceState(0), AL_PLAYING);
    Audio_PauseAll();
    EXPECT_EQ(SourceState(0), AL_PAUSED);
    Audio_ResumeAll();
    EXPECT_FALSE(Audio_IsPaused(SND_LONG));
}

TEST_F(AudioTest, MusicPlaysOnItsOwnSourceAndIsNotStoppedBySoundIndex) {
    Audio_PlayMusic(SND_LONG, true);
    EXPECT_TRUE(Audio_MusicIsPlaying());
    EXPECT_EQ(SourceState(127), AL_PLAYING);
    // Stopping by index passes over the music, although asking by index whether the sound plays
    // does count it.
    Audio_StopSound(SND_LONG);
    EXPECT_TRUE(Audio_MusicIsPlaying());
    EXPECT_TRUE(Audio_IsPlaying(SND_LONG));
    EXPECT_FALSE(Audio_IsPlaying(AUDIO_FIRST_INSTANCE_ID));  // never found by id
    Audio_MusicGain(0.25, 0);
    Audio_Tick();
    ALfloat gain = 0;
    alGetSourcef(Audio_Source(127), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.25f);
    Audio_PauseMusic();
    EXPECT_EQ(SourceState(127), AL_PAUSED);
    Audio_ResumeMusic();
    Audio_StopMusic();
    EXPECT_FALSE(Audio_MusicIsPlaying());
}

TEST_F(AudioTest, AWavVoiceThatEndsIsFoundStoppedAndReused) {
    int32_t id = Audio_PlaySimpleSound(SND_BEEP, 1, false);
    ASSERT_TRUE(TickUntil([&] { return !Audio_IsPlaying(id); }));
    EXPECT_TRUE(Audio_Voices()[0]->active);  // until a play finds it stopped
    // The play finds the stopped source and takes over its voice: the id moves on by one while the
    // list stays at one voice.
    EXPECT_EQ(Audio_PlaySimpleSound(SND_BEEP, 1, false), id + 1);
    EXPECT_EQ(Audio_Voices().size(), 1u);
}

// ---- Refused chunks ------------------------------------------------------------

struct ChunkImage {
    std::vector<uint8_t> bytes;
    void U32(uint32_t v) {
        for (int i = 0; i < 4; i++) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
};

TEST_F(AudioTest, ABadSondOrAudoChunkIsRefusedAndChangesNoSound) {
    {
        ChunkImage chunk;  // a record that would run past the chunk's end
        // A count of 1, then the record's offset 8, then one word there. The image is 12 bytes
        // long, so the record at 8 has 4 bytes and its further fields lie outside.
        chunk.U32(1);
        chunk.U32(8);
        chunk.U32(0);
        FormStatus status;
        FormImage image{chunk.bytes.data(), static_cast<uint32_t>(chunk.bytes.size())};
        FormReader reader(image, 0, image.size, "SOND", status);
        EXPECT_FALSE(Audio_Load(reader));
        EXPECT_FALSE(status.Ok());
        // The refused table leaves no sounds, where the fixture had loaded seven.
        EXPECT_EQ(Audio_SoundCount(), 0);
    }
}

TEST_F(AudioTest, AnAudoEntryLongerThanTheChunkIsRefused) {
    const uint8_t* before = Audio_GetSound(SND_BEEP)->entry;
    ChunkImage chunk;
    chunk.U32(1);
    chunk.U32(8);
    chunk.U32(1000);  // claims 1000 bytes, has 4
    chunk.U32(0);
    FormStatus status;
    FormImage image{chunk.bytes.data(), static_cast<uint32_t>(chunk.bytes.size())};
    FormReader reader(image, 0, image.size, "AUDO", status);
    EXPECT_FALSE(Audio_WAVs(reader));
    EXPECT_EQ(Audio_GetSound(SND_BEEP)->entry, before);
}

}  // namespace

namespace {

// A WAVE image made of its parts, little-endian.
struct WavBytes {
    std::vector<uint8_t> bytes;
    WavBytes& Tag(const char* tag) {
        bytes.insert(bytes.end(), tag, tag + 4);
        return *this;
    }
    WavBytes& U32(uint32_t v) {
        for (int i = 0; i < 4; i++) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    WavBytes& U16(uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    WavBytes& Pcm16MonoFormat() {
        return Tag("fmt ").U32(16).U16(1).U16(1).U32(8000).U32(16000).U16(2).U16(16);
    }
};

// Sends console output to its own console while it lives and puts the previous one back at the end
// of the scope, also when a failed ASSERT leaves the test early.
class ConsoleOutputCapture {
public:
    ConsoleOutputCapture() : saved_(Console_Output) { Console_Output = &console_; }
    ~ConsoleOutputCapture() { Console_Output = saved_; }
    const std::string& Text() const { return console_.text; }

private:
    CaptureConsole console_;
    tagIConsole* saved_;
};

}  // namespace

TEST_F(AudioTest, WaveEntriesAreCheckedAgainstTheirOwnSize) {
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* why;  // empty for an image that plays
    };
    // Chunk sizes are checked against the bytes that remain. 0xFFFFFFF0 added to a 32-bit offset
    // would wrap round to a small number and seem to fit. In the image that plays, the junk byte
    // and its pad take 2 bytes, and the 5 data bytes hold two whole 16-bit frames, 4 bytes.
    const Case cases[] = {
        // The RIFF header and one byte: no room for the WAVE tag.
        {"9 bytes", WavBytes().Tag("RIFF").U32(1).bytes, "too short"},
        {"data past the end",
         WavBytes().Tag("RIFF").U32(36).Tag("WAVE").Pcm16MonoFormat().Tag("data").U32(1000).U32(0).bytes,
         "'data' chunk claims 1000 bytes where 4 remain"},
        {"a huge chunk", WavBytes().Tag("RIFF").U32(36).Tag("WAVE").Tag("LIST").U32(0xFFFFFFF0u).U32(0).bytes,
         "'LIST' chunk claims 4294967280"},
        {"no data", WavBytes().Tag("RIFF").U32(28).Tag("WAVE").Pcm16MonoFormat().bytes, "no data chunk"},
        {"not PCM",
         WavBytes().Tag("RIFF").U32(40).Tag("WAVE").Tag("fmt ").U32(16).U16(3).U16(1).U32(8000).U32(32000).U16(4)
             .U16(32).Tag("data").U32(4).U32(0).bytes,
         "not PCM"},
        // An odd chunk before the format is padded; a half frame at the end is dropped.
        {"plays",
         WavBytes().Tag("RIFF").U32(48).Tag("WAVE").Tag("junk").U32(1).U16(0).Pcm16MonoFormat().Tag("data").U32(5)
             .U32(0x7FFF8001).U16(0).bytes,
         ""},
    };
    CAudioSound* sound = Audio_GetSound(SND_BEEP);
    ASSERT_NE(sound, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An exact-size copy, so that the sanitizer sees any read past it.
        std::vector<uint8_t> entry(c.bytes);
        // The buffer of the case before has to go, and its name be set to 0, or a refusal could
        // not be told from a leftover buffer.
        if (sound->buffer) alDeleteBuffers(1, &sound->buffer);
        sound->buffer = 0;
        sound->entry = entry.data();
        sound->entrySize = static_cast<uint32_t>(entry.size());
        ConsoleOutputCapture output;
        Audio_PrepareSound(SND_BEEP);
        if (*c.why) {
            EXPECT_EQ(sound->buffer, 0u);
            EXPECT_NE(output.Text().find("Sound snd_beep.wav refused: "), std::string::npos) << output.Text();
            EXPECT_NE(output.Text().find(c.why), std::string::npos) << output.Text();
        } else {
            ASSERT_NE(sound->buffer, 0u) << output.Text();
            ALint bytes = 0;
            alGetBufferi(sound->buffer, AL_SIZE, &bytes);
            EXPECT_EQ(bytes, 4);
            EXPECT_EQ(output.Text(), "");
        }
        // The entry points into a vector that ends with this iteration, so the sound must not keep
        // it.
        sound->entry = nullptr;
        sound->entrySize = 0;
    }
    // The last case left a buffer, which is enough to play without the entry; the order of the
    // cases matters here.
    EXPECT_EQ(Audio_PlaySimpleSound(SND_BEEP, 1, false), 200001);
}
