// Emitters, the listener, the master gain and the distance models.
#include <AL/al.h>

#include "Files/Sound/Sound_Hardware.h"
#include "tests/audio/AudioFixture.h"

namespace {

// Slot 0 is freed while slot 1 stays in use, so the next create has to find the gap rather than
// append.
TEST_F(AudioTest, EmittersReuseTheFirstFreeSlotWithItsSettingsAndGrowByEight) {
    EXPECT_EQ(Audio_EmitterCreate(), 0);
    EXPECT_EQ(Audio_EmitterCreate(), 1);
    Audio_EmitterPosition(0, 10, 20, 30);
    Audio_EmitterFalloff(0, 5, 500, 2);
    Audio_EmitterFree(0);
    EXPECT_FALSE(Audio_EmitterExists(0));
    EXPECT_EQ(Audio_EmitterCreate(), 0);
    int32_t id = Audio_PlaySound(0, SND_LONG, true, 1);
    ALfloat position[3] = {};
    alGetSource3f(Audio_Source(0), AL_POSITION, &position[0], &position[1], &position[2]);
    // The 20 was set before the emitter was freed and created again, so this shows that the slot
    // kept its position. The reference distance of 5 below shows the same for the falloff.
    EXPECT_FLOAT_EQ(position[1], 20.0f);
    ALfloat reference = 0;
    alGetSourcef(Audio_Source(0), AL_REFERENCE_DISTANCE, &reference);
    EXPECT_FLOAT_EQ(reference, 5.0f);
    EXPECT_TRUE(Audio_IsPlaying(id));
    // Slots 0 and 1 are taken, so six more creates fill 2 to 7 and the table stays at 8. The ninth
    // emitter gets index 8 and takes the table to 16.
    for (int i = 2; i < 8; i++) EXPECT_EQ(Audio_EmitterCreate(), i);
    EXPECT_EQ(Audio_EmitterSlots(), 8);
    EXPECT_EQ(Audio_EmitterCreate(), 8);
    EXPECT_EQ(Audio_EmitterSlots(), 16);
    // Freeing an emitter stops what plays on it.
    Audio_EmitterFree(0);
    EXPECT_FALSE(Audio_IsPlaying(id));
}

TEST_F(AudioTest, EmitterGainPitchAndMasterGain) {
    int32_t e = Audio_EmitterCreate();
    Audio_EmitterGain(e, 0.5);
    // A negative gain leaves the earlier 0.5 in place, which the source shows after the tick.
    Audio_EmitterGain(e, -0.5);  // ignored
    int32_t id = Audio_PlaySound(e, SND_LONG, true, 1);
    Audio_Tick();
    ALfloat gain = 0, pitch = 0;
    alGetSourcef(Audio_Source(0), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.5f);
    Audio_EmitterPitch(e, 2);
    // The new pitch reaches a source that is already playing without a frame update.
    alGetSourcef(Audio_Source(0), AL_PITCH, &pitch);
    EXPECT_FLOAT_EQ(pitch, 2.0f);
    // The second voice plays on source 1 and starts with the pitch its emitter already has.
    Audio_PlaySound(e, SND_LONG, true, 1);
    alGetSourcef(Audio_Source(1), AL_PITCH, &pitch);
    EXPECT_FLOAT_EQ(pitch, 2.0f);
    Audio_EmitterPitch(e, -1);  // ignored
    alGetSourcef(Audio_Source(0), AL_PITCH, &pitch);
    EXPECT_FLOAT_EQ(pitch, 2.0f);
    // The listener keeps the mix's headroom under the game's gain.
    Audio_MasterGain(0.5);
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.5f * SOUND_MIX_HEADROOM);
    // Unlike an emitter's gain, a negative master gain is not ignored: it counts as 0, where
    // ignoring it would have left half the headroom.
    Audio_MasterGain(-0.5);
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.0f);
    EXPECT_TRUE(Audio_IsPlaying(id));
}

TEST_F(AudioTest, PlayingOnAFreedEmitterOrAMissingSound) {
    int32_t e = Audio_EmitterCreate();
    // The two failures differ: a missing sound on a live emitter gives 0, an inactive emitter
    // gives -1. The fixture's sounds end at index 6, so 42 is missing.
    EXPECT_EQ(Audio_PlaySound(e, 42, false, 1), 0);
    Audio_EmitterFree(e);
    EXPECT_EQ(Audio_PlaySound(e, SND_BEEP, false, 1), -1);
    // An index that was never created is treated like a freed one, and the message names the index
    // asked for.
    EXPECT_EQ(Audio_PlaySound(77, SND_BEEP, false, 1), -1);
    EXPECT_NE(Printed().find("Audio_PlaySound Attempting to play sound on inactive emitter 0\n"), std::string::npos);
    EXPECT_NE(Printed().find("Audio_PlaySound Attempting to play sound on inactive emitter 77\n"), std::string::npos);
}

TEST_F(AudioTest, VoicesFollowTheirEmitterAndLeaveItWhenTheyEnd) {
    int32_t e = Audio_EmitterCreate();
    int32_t id = Audio_PlaySound(e, SND_BEEP, false, 1);
    // The pointer is kept past the sound's end, because the last checks read the voice after it
    // has finished.
    CAudioVoice* voice = Audio_FindVoice(id);
    ASSERT_NE(voice, nullptr);
    EXPECT_NE(voice->emitter, nullptr);
    Audio_EmitterPosition(e, 3, 4, 5);
    Audio_EmitterVelocity(e, 1, 0, 0);
    // The emitter was moved after the play began; the source is read after a frame update has run.
    Audio_Tick();
    ALfloat p[3] = {}, v[3] = {};
    alGetSource3f(Audio_Source(0), AL_POSITION, &p[0], &p[1], &p[2]);
    alGetSource3f(Audio_Source(0), AL_VELOCITY, &v[0], &v[1], &v[2]);
    EXPECT_FLOAT_EQ(p[2], 5.0f);
    EXPECT_FLOAT_EQ(v[0], 1.0f);
    // The beep lasts 0.1 s and does not loop, so the voice ends by itself and lets go of its
    // emitter well within the bound.
    ASSERT_TRUE(TickUntil([&] { return voice->emitter == nullptr; }));
    EXPECT_FALSE(voice->active);
}

TEST_F(AudioTest, PlayAtAPointSetsItsFalloffOnTheSource) {
    int32_t id = Audio_PlaySoundAt(SND_LONG, 100, 50, 0, 10, 1000, 1.5, false, 1);
    EXPECT_EQ(id, 200001);
    // Starts as 1 so that the check for AL_FALSE fails if the query writes nothing.
    ALint relative = 1;
    ALfloat maximum = 0, rolloff = 0, p[3] = {};
    alGetSourcei(Audio_Source(0), AL_SOURCE_RELATIVE, &relative);
    alGetSourcef(Audio_Source(0), AL_MAX_DISTANCE, &maximum);
    alGetSourcef(Audio_Source(0), AL_ROLLOFF_FACTOR, &rolloff);
    alGetSource3f(Audio_Source(0), AL_POSITION, &p[0], &p[1], &p[2]);
    EXPECT_EQ(relative, AL_FALSE);
    EXPECT_FLOAT_EQ(maximum, 1000.0f);
    EXPECT_FLOAT_EQ(rolloff, 1.5f);
    EXPECT_FLOAT_EQ(p[0], 100.0f);
}

TEST_F(AudioTest, FalloffModelsAndTheListener) {
    // OpenAL itself starts with the clamped inverse model, so the unclamped one here was set by
    // the sound system.
    EXPECT_EQ(alGetInteger(AL_DISTANCE_MODEL), AL_INVERSE_DISTANCE);
    Audio_SetFalloffModel(4);
    EXPECT_EQ(alGetInteger(AL_DISTANCE_MODEL), AL_LINEAR_DISTANCE_CLAMPED);
    // An unknown model prints a message and leaves the linear clamped model from the call before.
    Audio_SetFalloffModel(7);
    EXPECT_EQ(alGetInteger(AL_DISTANCE_MODEL), AL_LINEAR_DISTANCE_CLAMPED);
    EXPECT_NE(Printed().find("Attempting to set audio falloff to unknown model\n"), std::string::npos);
    // Model 0 turns distance attenuation off.
    Audio_SetFalloffModel(0);
    EXPECT_EQ(alGetInteger(AL_DISTANCE_MODEL), AL_NONE);
    Audio_ListenerPosition(7, 8, 9);
    Audio_ListenerOrientation(0, 0, -1, 0, -1, 0);
    Audio_Tick();
    ALfloat p[3] = {}, o[6] = {};
    alGetListener3f(AL_POSITION, &p[0], &p[1], &p[2]);
    alGetListenerfv(AL_ORIENTATION, o);
    EXPECT_FLOAT_EQ(p[1], 8.0f);
    // OpenAL returns the forward vector in elements 0 to 2 and the up vector in 3 to 5, so these
    // are forward z and up y.
    EXPECT_FLOAT_EQ(o[2], -1.0f);
    EXPECT_FLOAT_EQ(o[4], -1.0f);
}

}  // namespace
