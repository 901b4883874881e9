// Music files played as MP3 through the media-command layer
// (Linux/MCI_CommandM.h), each under the alias "MediaFile<n>": the counter
// n goes up by one at every play and back to 0 when the music is stopped.
// A finished file keeps its alias open until the next play opens the next
// one. Every failing command prints its message with the layer's error text
// and the game goes on silently.
#pragma once

#include <cstdint>

void MP3_Init();
// Stops the music and closes every alias the layer holds.
void MP3_Shutdown();
void MP3_Startup();
void MP3_Tick();
// A path that begins with a slash or a backslash is used as it stands; any
// other is taken under the program's directory.
void MP3_Play(const char* path, bool loop);
void MP3_Stop();
void MP3_Pause();
void MP3_Resume();
// Playing or paused.
bool MP3_IsActive();
bool MP3_IsPlaying();
// 0 to 1 (sent as 0 to 1000); nothing before the first play.
void MP3_SetVolume(double volume);
// The number of the alias last opened; 0 when none.
int32_t MP3_AliasCounter();
