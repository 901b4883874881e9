// Start-up and shutdown: the command line and its switches, the order in
// which the engine, the game data, the window and the device are started,
// the main loop, and the program's places (its own file, the game's
// directory, the save area).
#pragma once

#include <cstdint>
#include <string>

// The standard library's random generator is seeded with this at start-up
// (and again by a restart from the debugger).
constexpr unsigned STARTUP_RANDOM_SEED = 2101988;

// The command-line area: the process command line, at most 8,191
// characters and a terminator. It starts out holding a marker text by which
// tools can find it in the program.
constexpr int32_t COMMAND_LINE_AREA_SIZE = 8192;
extern char Startup_CommandLineArea[COMMAND_LINE_AREA_SIZE];
// The whole command line as it was given (for the platform built-ins).
const std::string& Startup_FullCommandLine();

// The settings the switches give (all off unless a switch sets them).
struct StartupSettings {
    bool debugMode = false;           // -debug (not with data.hgd beside the program)
    int32_t profilerMode = 0;         // 2 with -debug
    bool trace = false;               // -trace
    bool externalCallsOff = false;    // -ext
    bool noAudio = false;             // -noaudio
    bool inAWindow = false;           // -inawindow
    bool dataFileFound = false;       // data.hgd stands beside the program
    std::string gameFile;             // -game NAME, or the path of data.hgd
    bool gameSwitchWithoutName = false;  // -game last, or with an empty name: the game does not start
    bool record = false, playback = false;  // -record NAME, -playback NAME
    std::string inputFile;
    bool withholdExternalBuiltins = false;  // -steam
    std::string outputLog, debugLog;        // -output NAME, -debugoutput NAME
};
extern StartupSettings Startup_Settings;

// The program's arguments as one command line: each argument that is empty
// or holds a blank is quoted.
std::string Startup_JoinArguments(int argc, char** argv);
// Copies a command line into the area, cut to 8,191 characters.
void Startup_SetCommandLine(const char* text);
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
// when the game could not be loaded or prepared (the message was shown).
bool Startup_InitGame();
bool Startup_DoTheWork();
void Startup_Shutdown();

// The whole program: command line, start-up, the main loop, shutdown.
// Answers the exit code.
int Startup_Main(int argc, char** argv);

// The program's own file and the directory of the game file (with a
// trailing '/'), each computed once, and the save area ("<user data>/<game
// name>/", the folder the game's file functions use; null while it cannot
// be found), which follows the game's name.
const char* OS_ModuleFileName();
const char* OS_ProgramDirectory();
const char* OS_SaveDirectory();

// A test aid for timing start-up: with HOLLIN_STARTUP_MARKS set, each step
// of start-up writes "hollin-startup <step> <microseconds since main>
// <microseconds of the monotonic clock> <peak resident kilobytes so far>"
// to standard error as it ends (the start-up benchmark reads them).
void Startup_Mark(const char* step);
// A test aid, not a feature of the game: with HOLLIN_FRAME_LIMIT=N in the
// environment the main loop ends after N frames, as if the window had been
// closed.
int64_t Startup_FrameLimit();
