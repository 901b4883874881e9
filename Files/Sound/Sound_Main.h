#pragma once
// The audio system, as far as the frame loop and the action library call
// it. Stand-in until audio is built: there are no sounds, nothing plays and
// there is no CD drive, so a tick has nothing to advance.

#include <cstdint>

// A sound of the legacy table.
class CSound {
public:
    const char* fileName = "";
    int32_t kind = 0;
    bool preload = false;
    // The sound's voice slot, made on first use.
    int32_t GetVoice() { return voice; }

private:
    int32_t voice = -1;
};

// Advances the audio by one frame (streams, voices, emitters).
void Sound_Tick();

// 0 for a sound held in memory, 1 for a streamed sound, -1 for an index
// that names no sound.
int32_t Audio_GetType(int32_t sound);
// Plays the sound on a free voice; answers the voice's instance id.
int32_t Audio_PlaySimpleSound(int32_t sound, int32_t priority, bool loop);
// Stops the current music and plays the sound as music.
void Audio_PlayMusic(int32_t sound, bool loop);
// Every voice of the sound (or the one voice of an instance id) stops.
void Audio_StopSound(int32_t sound);
void Audio_StopMusic();
bool Audio_IsPlaying(int32_t sound);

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

// The CD drive.
void CD_Play(int32_t first_track, int32_t last_track);
void CD_Stop();
void CD_Pause();
void CD_Resume();
bool CD_Present();
bool CD_Playing();
