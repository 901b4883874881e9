#pragma once
// The audio system, as far as the frame loop and the action library call
// it. Stand-in until audio is built: there are no sounds, nothing plays and
// there is no CD drive, so a tick has nothing to advance.

#include <cstdint>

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

// The sound table: whether an index holds a sound, and loading a new one
// from a file for it (false when that fails).
bool Sound_Exists(int32_t sound);
bool Sound_Replace(int32_t sound, const char* file);

// The CD drive.
void CD_Play(int32_t first_track, int32_t last_track);
void CD_Stop();
void CD_Pause();
void CD_Resume();
bool CD_Present();
bool CD_Playing();
