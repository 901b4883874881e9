// The run state of a game: the room-change request, the current and the
// kept live rooms, the instances carried between rooms, the frame loop's
// flags and the game globals reset at engine start.
#pragma once

#include <cstdint>
#include <vector>

class CObjectInstance;
class CRoom;

// The room-change request acted on at the end of the frame: -1 none, -100 end
// the game, -200 restart, -400 stop after an aborting error or a bad room
// move, 0 and above a room index.
constexpr int32_t ROOM_REQUEST_NONE = -1;
constexpr int32_t ROOM_REQUEST_END_GAME = -100;
constexpr int32_t ROOM_REQUEST_RESTART = -200;
constexpr int32_t ROOM_REQUEST_ABORT = -400;

extern int32_t Run_RoomRequest;

// The index of the current room (Run_Room is the live room itself).
extern int32_t Run_RoomIndex;
// Live rooms by room index: the current room, and each persistent room that
// was left, kept with its state; null elsewhere.
extern std::vector<CRoom*> Run_LiveRooms;
// Copies of the persistent instances between leaving one room and entering
// the next.
extern std::vector<CObjectInstance*> Run_CarriedInstances;

extern bool Run_Running;     // the main loop runs
extern bool Run_Paused;      // the debugger holds the game
extern bool Run_DrawEnabled;  // each step draws the room and presents the frame
extern bool Run_DeviceResetWanted;
extern int32_t Run_StepCount;  // steps since game start

// Frame timing, in microseconds of the runner's clock.
struct RunTiming {
    int64_t frameStart = 0;          // the current frame's start
    int64_t lastScheduledStart = 0;  // the scheduled start of the last frame
    int64_t fpsSecondStart = 0;      // the start of the current fps second
    int32_t frameCount = 0;          // frames begun in the current second
    int32_t fps = 0;                 // frames of the last whole second
    int64_t lastStep = 0;            // when the last step began
    int64_t deltaTime = 0;           // between the starts of the last two steps
};
extern RunTiming Run_Timing;

// The map index that async_load shows while an asynchronous event runs;
// -1 otherwise.
extern int32_t Async_LoadMap;

// The game globals that the built-in variables show.
struct RunGlobals {
    double score = 0;
    double lives = -1;
    double health = 100;
    int32_t cursorSprite = -1;
    int32_t transitionKind = 0;
    int32_t viewCurrent = 0;
    bool showScore = true, showLives = false, showHealth = false;
    char* captionScore = nullptr;   // owned
    char* captionLives = nullptr;   // owned
    char* captionHealth = nullptr;  // owned
    bool captionSet = false;        // kept by a game save
};
extern RunGlobals Run_Globals;

// Every global above back to its engine-start value.
void Run_InitGlobals();
// Frees the captions (shutdown).
void Run_FreeGlobals();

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
