#pragma once
// Audio CDs. This platform offers no CD device, so every query answers as
// for a machine without a drive (no disc: 0 or false) and every command
// does nothing.

#include <cstdint>
#include <string>

void CD_Init();
bool CD_Present();
int32_t CD_Number();
bool CD_Playing();
bool CD_Paused();
int32_t CD_Track();
int32_t CD_Length();
int32_t CD_TrackLength(int32_t track);
int32_t CD_Position();
int32_t CD_TrackPosition();
void CD_Play(int32_t first_track, int32_t last_track);
void CD_Stop();
void CD_Pause();
void CD_Resume();
void CD_SetPosition(int32_t milliseconds);
void CD_SetTrackPosition(int32_t milliseconds);
void CD_OpenDoor();
void CD_CloseDoor();

// A media command string as a script sends it; its answer (at most 255
// characters). No media device understands commands here: every command
// does nothing and answers the empty text.
std::string MCI_Command(const char* command);
