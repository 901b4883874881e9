// What the command line gives the runner: the command-line area, the
// settings the switches give, and the program's places (its own file, the
// game's directory, the save area). Start-up (Run_Startup.h) reads the
// switches into them.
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

// Copies a command line into the area, cut to 8,191 characters.
void Startup_SetCommandLine(const char* text);

// The program's own file and the directory of the game file (with a
// trailing '/'), each computed once, and the save area ("<user data>/<game
// name>/", the folder the game's file functions use; null while it cannot
// be found), which follows the game's name.
const char* OS_ModuleFileName();
const char* OS_ProgramDirectory();
const char* OS_SaveDirectory();

// Once, while the game is loaded: the working directory (LoadSave.h) becomes the game
// file's folder (everything up to and including its last '/', else its last
// backslash) and is logged. Later calls change nothing.
void WorkingDirectory_Init(const char* game_file);
// Lets the next WorkingDirectory_Init act again (tests).
void WorkingDirectory_Reset();
