// The sound device object and the legacy voices.
//
// SoundHardware opens the OpenAL device and context for both sound systems
// (the new one in Audio_Main plays on them too) and closes them at program
// end. For the legacy sounds it plays each sound's samples on four sources
// of the sound's own voice, so up to four plays of one sound overlap and a
// fifth restarts the oldest, and it plays music files as MP3 through the
// media-command layer (Sound_MP3.h). Volume changes run in frames, never
// less than one. After -noaudio the device opens nothing and every
// operation does nothing. Main thread only.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <string>

class CStream;

constexpr int32_t SOUND_VOICE_SOURCES = 4;

// The mix's headroom. Every sound of both systems and the music reach the
// device through the listener, whose gain is the game's master gain times
// this: the loudest effects are made to peak near full scale one at a
// time, and a fight sounds many of them at once (shots, hits and voices
// together peak near three times full scale in the swamp's fights).
constexpr float SOUND_MIX_HEADROOM = 0.3f;

// The samples of one legacy sound and the four sources that play them.
struct SoundVoice {
    ALuint buffer = 0;
    ALuint sources[SOUND_VOICE_SOURCES] = {};
    int32_t nextSource = 0;  // the source the next play uses
    float volume = 1.0f;
    float fadeStep = 0.0f;
    int32_t fadeFrames = 0;
};

// A voice slot: one per legacy sound that has been played or preloaded.
// Slots are never given back while the program runs.
struct SoundSlot {
    bool inUse = false;
    int32_t kind = 0;  // the sound's kind, 3 stored as 1: kind 1 is music
    SoundVoice* voice = nullptr;  // null for music and for samples that failed to load
};

// Takes the first free slot (the table grows by one when all are in use)
// for a sound of the kind, with no voice; answers its index.
int32_t SoundSlot_Alloc(int32_t kind);
// A slot whose voice (for kinds other than music) holds the file image's
// samples; a file image that cannot be loaded leaves the slot silent.
int32_t SoundSlot_CreateFromMemory(const uint8_t* bytes, uint32_t length, int32_t kind);
int32_t SoundSlot_CreateFromStream(CStream* stream, int32_t kind);
// The slot at an index, or null outside the table.
SoundSlot* SoundSlot_Get(int32_t slot);
int32_t SoundSlot_Count();
// Frees every voice and empties the table.
void SoundSlot_Clear();

class SoundHardware {
public:
    // `no_audio`: the -noaudio switch; the device then opens nothing.
    explicit SoundHardware(bool no_audio) : disabled_(no_audio) {}
    SoundHardware(const SoundHardware&) = delete;
    SoundHardware& operator=(const SoundHardware&) = delete;

    float masterVolume = 1.0f;

    void Init();
    void Quit();
    // Whether the OpenAL device and context are open.
    bool DeviceOpen() const { return deviceOpen_; }
    bool Disabled() const { return disabled_; }
    bool Initialised() const { return initialised_; }

    SoundVoice* Load(const uint8_t* bytes, uint32_t length, int32_t slot);
    void FreeVoice(SoundVoice* voice);
    void Play(SoundVoice* voice, bool loop);
    void Stop(SoundVoice* voice);
    bool Playing(SoundVoice* voice);
    // Starts a fade of the voice to the volume over the time.
    void SetVolume(SoundVoice* voice, double volume, int32_t milliseconds);
    // The same for the music's volume.
    void SetMusicVolume(double volume, int32_t milliseconds);
    void SetMasterVolume(double volume);

    void PlayMP3(const char* file_name, bool loop);
    // A MIDI file plays as the MP3 file of the same name.
    void PlayMIDI(const char* file_name, bool loop);
    void StopMusic();
    bool PlayingMP3();
    void PauseMP3();
    void ResumeMP3();
    const std::string& MusicName() const { return musicName_; }

    // The frame update: the voices' and the music's fades.
    void Tick();

private:
    bool Active() const { return initialised_ && !disabled_; }
    // The default device and a context of our own on it (with the output
    // limiter where the library has one); false when there is none.
    bool OpenDevice();

    bool disabled_ = false;
    bool initialised_ = false;
    bool deviceOpen_ = false;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::string musicName_;
};

// The device, made by Sound_Prepare; null before it and after Sound_Quit.
SoundHardware* SoundHardware_Get();
void SoundHardware_Set(SoundHardware* hardware);
// The music's volume (1.0 at start) and its fade.
float SoundHardware_MusicVolume();
int32_t SoundHardware_MusicFadeFrames();
// Prints and clears pending OpenAL and ALUT errors.
void SoundHardware_CheckErrors();
