#pragma once
// The sound device and the legacy sound table, as far as the frame loop,
// the start-up and the action library call them.
//
// The device is opened for both sound systems when the game is prepared
// (Sound_Prepare); on a machine with no sound device, or with -noaudio, the
// runner goes on silently. The new audio system (Audio_Main) plays the
// game's sounds when the game's options choose it. The legacy table holds
// no sounds on this platform: its players and queries answer as for a
// missing sound.

#include <cstdint>

#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/CD_Main.h"

class FormReader;

// A sound of the legacy table.
class CSound {
public:
    const char* fileName = "";
    int32_t kind = 0;
    bool preload = false;
    double volume = 1.0;
    // The sound's voice slot, made on first use.
    int32_t GetVoice() { return voice; }

private:
    int32_t voice = -1;
};

// Opens the device (when -noaudio was not given) and starts the audio
// system; the preparation step of the sounds. Always true.
bool Sound_Prepare();
// Advances the audio by one frame (streams, voices, emitters).
void Sound_Tick();
// Stops everything and closes the device (program end).
bool Sound_Quit();
// Whether the device is open.
bool Sound_DeviceOpen();

// The SOND and AUDO chunk readers: the new audio system's tables when the
// game's options choose it; the legacy table otherwise (which keeps nothing
// here).
bool Sound_LoadChunk(const FormReader& chunk);
bool Sound_LoadAudioChunk(const FormReader& chunk);
void Sound_ClearChunk();
// Registers both readers and the preparation steps.
void Sound_RegisterModule();

// The legacy sound table: whether an index holds a sound, the sound of an
// index (null when out of range or empty), and loading a new one from a
// file for it (false when that fails).
bool Sound_Exists(int32_t sound);
CSound* Sound_Get(int32_t sound);
bool Sound_Replace(int32_t sound, const char* file, int32_t kind, bool preload);
// The legacy voices, by the sound's file name and voice slot.
void Sound_Play(const char* file_name, int32_t voice, bool loop);
void Sound_Stop(const char* file_name, int32_t voice);
bool Sound_IsPlaying(const char* file_name, int32_t voice);
void Sound_StopAll();
void Sound_SetVolume(int32_t voice, double volume, int32_t milliseconds);
void Sound_SetGlobalVolume(double volume);
