#pragma once
#include <cstdint>

// The room-change request acted on at the end of the frame: -1 none, -100 end
// the game, -200 restart, -400 stop after an aborting error or a bad room
// move, 0 and above a room index.
constexpr int32_t ROOM_REQUEST_NONE = -1;
constexpr int32_t ROOM_REQUEST_END_GAME = -100;
constexpr int32_t ROOM_REQUEST_RESTART = -200;
constexpr int32_t ROOM_REQUEST_ABORT = -400;

extern int32_t Run_RoomRequest;

// Posts the quit message to the main window; the next message pump stops
// the main loop.
void OS_PostQuit();

// The game's display name (from the game header); captions message boxes
// and names the save area. "Hollin" until a game is loaded.
const char* Run_GameDisplayName();
void Run_SetGameDisplayName(const char* name);

// A message box captioned with the game's display name; leaves full screen
// first.
void OS_MessageBox(const char* text);
