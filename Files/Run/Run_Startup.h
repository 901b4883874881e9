// Start-up and shutdown: the command line's switches (read into
// Run_Settings.h), the order in which the engine, the game data, the window
// and the device are started, the main loop and shutdown.
#pragma once

#include <cstdint>
#include <string>

#include "Files/Run/Run_Settings.h"

// The program's arguments as one command line: each argument that is empty
// or holds a blank is quoted.
std::string Startup_JoinArguments(int argc, char** argv);
// Looks for "data.hgd" in a directory (with a trailing '/'); when it is
// there its path becomes the game file and -debug and -game are disabled.
bool Startup_FindDataFile(const std::string& directory);
// Reads the switches of a command line. Tokens start at a character of code
// 33 or more and end at one below 33 outside double quotes (which are not
// copied); the first token is the program. Switches are compared exactly.
void Startup_ParseCommandLine(const char* text);

// Registers the chunk readers, preparation steps and name lookups of the
// runner's modules with the loader.
void Startup_RegisterModules();
// Registers every family of built-in functions in their order.
void Startup_RegisterBuiltins();

// The engine's tables before the game data is read, step by step in their
// order; always true.
bool Startup_InitEngine();
// A test aid: the observer is told each step's name as it begins.
using StartupStepObserver = void (*)(const char* step);
void Startup_SetStepObserver(StartupStepObserver observer);
// Loads the game, opens the window and the device, starts the game; false
// when the game could not be loaded or prepared or its window made (the
// message was shown).
bool Startup_InitGame();
bool Startup_DoTheWork();
void Startup_Shutdown();

// Fills the hooks through which lower modules call higher ones
// (Run_Hooks.cpp). It runs as the program starts; Startup_HooksInstalled is
// its result, which the build makes every program link.
void Startup_InstallHooks();
extern const bool Startup_HooksInstalled;

// The whole program: command line, start-up, the main loop, shutdown.
// Answers the exit code: 1 for a game that could not start, at once and
// before anything is touched where its window could be shown nowhere (no
// display and no video driver asked for: DisplayM_MissingDisplay, one line
// on standard error).
int Startup_Main(int argc, char** argv);

// The program's own start (its main calls this first; tests that start the
// runner keep the consoles as they are): a game started from a terminal
// prints only real problems there. The runner's progress and diagnostics,
// the errors and the sound libraries' complaints go to the session log,
// STARTUP_SESSION_LOG in the save area, written afresh by each start; with
// -debug they are shown on the terminal too, and -debugoutput NAME takes
// the progress to NAME instead of the session log.
constexpr const char* STARTUP_SESSION_LOG = "debug.log";
void Startup_KeepTerminalQuiet();

// A test aid for timing start-up: with HOLLIN_STARTUP_MARKS set, each step
// of start-up writes "hollin-startup <step> <microseconds since main>
// <microseconds of the monotonic clock> <peak resident kilobytes so far>"
// to standard error as it ends (the start-up benchmark reads them); the
// last, "first-frame", once the main loop has presented its first frame.
void Startup_Mark(const char* step);
// A test aid for timing frames: with HOLLIN_FRAME_MARKS set, every frame of
// the main loop writes "hollin-frame <frame> <room index> <microseconds of
// the monotonic clock> <process CPU microseconds, every thread>" to
// standard error once it is done (the room-frames benchmark reads them).
void Startup_FrameMark(int64_t frame);
// A test aid, not a feature of the game: with HOLLIN_FRAME_LIMIT=N in the
// environment the main loop ends after N frames, as if the window had been
// closed.
int64_t Startup_FrameLimit();
// The same for frames presented: with HOLLIN_PRESENT_LIMIT=N the main loop
// ends after the Nth frame that was presented (a frame that changes the room
// presents nothing).
int64_t Startup_PresentLimit();
