// The frame loop and the game: starting and ending a game, leaving and
// entering rooms with the persistent instances they carry, the room-change
// requests, and the frame and step that run at the current room's speed.
#pragma once

#include <cstdint>

#include "Files/Run/Run_State.h"

// ---- Game start, room switching --------------------------------------------

// Starts a game in the first room of the room order.
void StartGame();
// Ends the game: Room End and Game End, then every live room is destroyed.
void EndGame();
// Enters a room: its live room is made from the template (or the kept one
// taken back), carried instances arrive, Create events, creation code, Game
// Start (with the flag) and Room Start run.
void Room_Enter(int32_t room_index, bool game_start);
// Leaves the current room: Room End (and Game End with the flag), the
// persistent instances are carried, the room is kept or destroyed.
void Room_Leave(bool game_end);
// Releases the carried instances (shutdown).
void Run_FreeCarried();

// The room and game commands: they set the request that the frame acts on.
// A move to a room that does not exist shows the fatal report
// "Unexisting room number: " and the request becomes -400.
void Room_Goto(int32_t room_index);
void Room_GotoPrevious();
void Room_GotoNext();
void Room_Restart();
void Game_End();
void Game_Restart();
// Acts on the request at the end of a frame.
void Run_ActOnRoomRequest();

// ---- The frame loop ----------------------------------------------------------

// Starts the game if it does not run yet and enters the main loop state.
void Run_Start();
// One frame: waits for its slot, counts fps, ticks the audio, runs a step
// between the frame's begin and end, acts on the request. Answers the room
// speed (60 when the game stopped or there is no room).
int32_t Run_Frame();
// A test aid, not a feature of the game: with HOLLIN_UNPACED=1 in the
// environment a frame does not wait for its slot, each follows the last at
// once (a recording plays back as fast as the machine allows).
bool Run_Unpaced();
// The work of a frame without its wait and counting: the audio tick and,
// unless paused, the step between the frame's begin and end and the room
// request acted on. Headless runs (play-throughs, benchmarks) call it to run
// frames as fast as they go.
void Run_FrameWork();
// One game step: the event stages in their order, the pending lists after
// every stage (and a return as soon as a room change is requested), the
// purge and the drawing.
void Run_Step();
// The platform services' tick, which each step runs right after the input's
// start of step (Platform_FrameHook); installed by the runner's start-up.
extern void (*Run_PlatformFrame)();
// Applies the pending instance lists after an event stage: queued object
// changes, then depth changes (the instances are sorted in again), then
// activation changes.
void Run_ApplyPending();
// The motion stage; answers whether the room has a physics world.
bool Run_Motion(bool any_path);

// Debugger control.
void Run_Pause();
void Run_DebugStep();
void Run_Stop();

// Frame timing: Run_Timing (Run_State.h).
