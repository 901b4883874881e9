#pragma once
// Audio CDs, through the "cdaudio" device of the media-command layer
// (Linux/MCI_CommandM.h). Every operation is a short sequence of commands
// whose text answers it compares or reads as numbers. The device of this
// platform reports no disc, so every query answers 0 or false and no play
// command is sent; a test can install a device of its own.
//
// Times are milliseconds; the device rests in the track, minutes, seconds
// and frames format (answers "tt:mm:ss:ff"), and an operation that switches
// it to milliseconds switches it back before it returns.

#include <cstdint>
#include <string>

void CD_Init();
bool CD_Present();
int32_t CD_Number();
bool CD_Playing();
// Paused or stopped.
bool CD_Paused();
int32_t CD_Track();
int32_t CD_Length();
int32_t CD_TrackLength(int32_t track);
int32_t CD_Position();
// The position inside the current track.
int32_t CD_TrackPosition();
// Plays the tracks first to last (a first below 1 counts as 1; a last at
// or past the disc's last track plays to the end).
void CD_Play(int32_t first_track, int32_t last_track);
void CD_Stop();
void CD_Pause();
void CD_Resume();
void CD_SetPosition(int32_t milliseconds);
void CD_SetTrackPosition(int32_t milliseconds);
void CD_OpenDoor();
void CD_CloseDoor();

// A media command string as a script sends it; its answer (at most 255
// characters, the empty text when there is none or the command failed).
std::string MCI_Command(const char* command);
