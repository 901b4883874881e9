// The audio system on OpenAL: the game's sounds (read from the SOND and AUDO
// chunks), a fixed pool of sources on which voices play them, a reserved
// music source, positional emitters and the listener, and the per-frame
// fades and gains.
//
// Every operation takes a sound index (below 200000) or a sound instance id
// (200000 or more). Ids are given out from 200001 upwards, one per play,
// and never reused; 200000 is the music voice. Everything here runs on the
// main thread; Ogg sounds decode on the streaming units of Audio_Ogg.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <string>
#include <vector>

class FormReader;
struct CAudioEmitter;

constexpr int32_t AUDIO_FIRST_INSTANCE_ID = 200000;  // the music voice's id; plays count on from here
constexpr int32_t AUDIO_DEFAULT_CHANNELS = 128;

enum AudioSoundKind : int32_t {
    AUDIO_KIND_STREAMED = 100,    // an Ogg file of the bundle, streamed while it plays
    AUDIO_KIND_WAV = 101,         // a WAVE image, one buffer made at preparation
    AUDIO_KIND_COMPRESSED = 102,  // an Ogg image, decoded while it plays
    AUDIO_KIND_DECODED = 103,     // an Ogg image, decoded whole at preparation
};

struct CAudioSound {
    std::string fileName;  // the resource name with its extension; empty when the record had none
    bool hasFileName = false;
    float gain = 1.0f;
    float pitch = 1.0f;
    const uint8_t* entry = nullptr;  // the AUDO entry's bytes (after the length word)
    uint32_t entrySize = 0;
    int32_t audioIndex = -1;
    ALuint buffer = 0;
    float fadeStep = 0.0f;
    int32_t fadeFrames = 0;
    bool streamed = false, compressed = false, decodedAtLoad = false;
    const uint8_t* compressedData = nullptr;
    uint32_t compressedSize = 0;
    std::string streamPath;  // empty until found
    float length = -1.0f;

    bool IsOgg() const { return streamed || compressed; }
};

struct CAudioVoice {
    bool loop = false;
    bool active = false;
    bool streamed = false;  // plays through the Ogg player
    bool stopping = false;
    int32_t sourceIndex = -1;
    int32_t instanceId = 0;
    int32_t soundIndex = -1;
    float priority = 1.0f;
    float pitch = 1.0f;
    float gain = 1.0f;
    float fadeStep = 0.0f;
    int32_t fadeFrames = 0;
    CAudioEmitter* emitter = nullptr;
};

struct CAudioEmitter {
    float x = 0, y = 0, z = 0;
    float vx = 0, vy = 0, vz = 0;
    bool inUse = false;
    float falloffReference = 100.0f;
    float falloffMaximum = 100000.0f;
    float falloffFactor = 1.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    std::vector<CAudioVoice*> voices;

    void AddVoice(CAudioVoice* voice);
    void RemoveVoice(CAudioVoice* voice);
};

struct CAudioListener {
    float x = 0, y = 0, z = 0;
    float vx = 0, vy = 0, vz = 0;
    float orientation[6] = {0, 0, 1, 0, 1, 0};  // forward, then up

    void Update();
};

// ---- Loading and life cycle ----------------------------------------------

// The SOND chunk's counted list: one sound per non-zero entry.
bool Audio_Load(const FormReader& chunk);
// The AUDO chunk: every sound gets the entry its AUDO index names.
// An AUDO chunk's file images by entry index (null where the list has no
// entry), each checked against the chunk; false when one does not fit.
struct AudioEntry {
    const uint8_t* bytes = nullptr;
    uint32_t length = 0;
};
bool Audio_ReadEntries(const FormReader& chunk, std::vector<AudioEntry>* entries);
bool Audio_WAVs(const FormReader& chunk);
// Destroys every sound (the streaming units are ended first).
void Audio_ClearSounds();
// Prepares every sound (Audio_PrepareSound of each index).
void Audio_PrepareSounds();
// A sound's preparation: an Ogg sound takes its entry as compressed data
// (decoded whole when so marked); a WAVE sound gets its buffer, or, when its
// image is refused, none and a message on Console_Output naming the sound
// and why.
void Audio_PrepareSound(int32_t index);
// Starts the system: the listener, the source pool and the distance model.
// `no_audio` (the -noaudio switch) or a missing device turns it off.
void Audio_Init(bool no_audio);
void Audio_Tick();
void Audio_Quit();
int32_t Audio_FindByName(const char* name);
bool Audio_IsOn();

// ---- Playing and controlling -----------------------------------------------

int32_t Audio_PlaySimpleSound(int32_t sound, double priority, bool loop);
int32_t Audio_PlaySoundAt(int32_t sound, double x, double y, double z, double reference, double maximum,
                          double factor, bool loop, double priority);
int32_t Audio_PlaySound(int32_t emitter, int32_t sound, bool loop, double priority);
void Audio_PlayMusic(int32_t sound, bool loop);
void Audio_StopMusic();
void Audio_PauseMusic();
void Audio_ResumeMusic();
bool Audio_MusicIsPlaying();
void Audio_MusicGain(double gain, int32_t milliseconds);
void Audio_StopSound(int32_t sound_or_id);
void Audio_PauseSound(int32_t sound_or_id);
void Audio_ResumeSound(int32_t sound_or_id);
void Audio_StopAll();
void Audio_PauseAll();
void Audio_ResumeAll();
bool Audio_IsPlaying(int32_t sound_or_id);
bool Audio_IsPaused(int32_t sound_or_id);
bool Audio_Exists(int32_t sound_or_id);
int32_t Audio_GetType(int32_t sound);
void Audio_SoundGain(int32_t sound_or_id, double gain, int32_t milliseconds);
void Audio_SoundPitch(int32_t sound_or_id, double pitch);
double Audio_SoundLength(int32_t sound_or_id);
void Audio_SetChannelCount(int32_t count);

// ---- Emitters and listener ---------------------------------------------------

int32_t Audio_EmitterCreate();
void Audio_EmitterFree(int32_t emitter);
bool Audio_EmitterExists(int32_t emitter);
void Audio_EmitterPosition(int32_t emitter, double x, double y, double z);
void Audio_EmitterVelocity(int32_t emitter, double x, double y, double z);
void Audio_EmitterFalloff(int32_t emitter, double reference, double maximum, double factor);
void Audio_EmitterGain(int32_t emitter, double gain);
void Audio_EmitterPitch(int32_t emitter, double pitch);
void Audio_ListenerPosition(double x, double y, double z);
void Audio_ListenerVelocity(double x, double y, double z);
void Audio_ListenerOrientation(double fx, double fy, double fz, double ux, double uy, double uz);
void Audio_MasterGain(double gain);
void Audio_SetFalloffModel(int32_t model);

// ---- Internal operations, open to the streaming side and to tests ---------

CAudioVoice* Audio_AcquireVoice(float priority, int32_t sound);
[[nodiscard]] bool Audio_StartVoice(CAudioSound* sound, CAudioVoice* voice);
void Audio_StopVoice(CAudioVoice* voice);
void Audio_ResetVoice(CAudioVoice* voice);
bool Audio_VoiceIsPlaying(CAudioVoice* voice);
bool Audio_VoiceIsPaused(CAudioVoice* voice);
CAudioVoice* Audio_FindVoice(int32_t id);
void Audio_FadeVoice(CAudioVoice* voice, double gain, int32_t milliseconds);
void Audio_CheckALError(const char* label);
// A fade time in milliseconds as frames at the current room's speed.
int32_t Audio_FadeFrames(int32_t milliseconds);

CAudioSound* Audio_GetSound(int32_t sound);
int32_t Audio_SoundCount();
const std::vector<CAudioVoice*>& Audio_Voices();
CAudioVoice* Audio_MusicVoice();
ALuint Audio_Source(int32_t index);
int32_t Audio_ChannelCount();
int32_t Audio_EmitterSlots();
CAudioListener* Audio_Listener();
