#pragma once
// The sound device and the legacy sound table.
//
// The device (Sound_Hardware.h) is opened for both sound systems when the
// game is prepared (Sound_Prepare); on a machine with no sound device, or
// with -noaudio, the runner goes on silently. The game's options choose
// which system reads the SOND and AUDO chunks: the new audio system
// (Audio_Main), or the legacy table here, whose sounds play on the device's
// voice slots and whose music plays as MP3 through the media-command layer.

#include <cstdint>

#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/CD_Main.h"
#include "Files/Sound/CSound.h"

class FormReader;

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
// game's options choose it; the legacy table otherwise.
bool Sound_LoadChunk(const FormReader& chunk);
bool Sound_LoadAudioChunk(const FormReader& chunk);
void Sound_ClearChunk();
// Registers both readers and the preparation steps.
void Sound_RegisterModule();

// The legacy sound table: whether an index holds a sound, the sound of an
// index (null when out of range or empty), and loading a new one from a
// file for it (false when that fails; the name stays).
bool Sound_Exists(int32_t sound);
CSound* Sound_Get(int32_t sound);
[[nodiscard]] bool Sound_Replace(int32_t sound, const char* file, int32_t kind, bool preload);
// Appends a sound loaded from a file, named by the path; its index, or -1
// when the file does not exist (the index stays, with a cleared sound).
int32_t Sound_Add(const char* file, int32_t kind, bool preload);
// Destroys the sound and its name; false when there is no sound.
bool Sound_Delete(int32_t sound);
// The first index whose sound has exactly this name, or -1.
int32_t Sound_Find(const char* name);
// A tracked copy of the sound's name (the caller frees it): null for a
// sound without a name, "<undefined>" where there is no sound.
char* Sound_GetName(int32_t sound);
// The number of sound indexes.
int32_t Sound_Count();

// The table's life: emptied before the game data is read, filled from the
// SOND chunk and given the AUDO chunk's file images, the preloaded sounds'
// slots made at preparation, destroyed at program end.
void Sound_Clear();
bool Sound_Init(const FormReader& chunk);
bool Wave_Init(const FormReader& chunk);
bool Sound_PrepareSounds();
void Sound_FreeAll();
void Sound_Startup();

// The legacy voices, by the sound's file name and voice slot.
void Sound_Play(const char* file_name, int32_t voice, bool loop);
void Sound_Stop(const char* file_name, int32_t voice);
bool Sound_IsPlaying(const char* file_name, int32_t voice);
void Sound_StopAll();
void Sound_SetVolume(int32_t voice, double volume, int32_t milliseconds);
void Sound_SetGlobalVolume(double volume);
