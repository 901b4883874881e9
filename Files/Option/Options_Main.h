// The game's option words (the OPTN chunk) and the start-up settings that
// "options.ini" gives. GameOptions_Defaults runs before the chunk is read, so
// a game without an OPTN chunk runs with the defaults.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FormReader;
class IniFile;

// Option words before the constants (word 35 is the constant count).
constexpr int GAME_OPTION_WORDS = 35;

struct GameConstant {
    bool hasName = false;  // an absent text gives a null entry
    bool hasValue = false;
    std::string name;
    std::string value;
};

struct GameOptions {
    // Every option word as stored (flags as 1 and 0 where the default stands).
    uint32_t words[GAME_OPTION_WORDS] = {0, 0, 0, 0, 1, 100, 0, 0, 0xFFFFFF, 0, 0, 0, 0, 0, 0, 1, 1, 1,
                                         1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0};
    bool fullScreen = false;            // word 0; forced false by -inawindow
    bool newAudio = false;              // word 2: the audio system and its chunk readers
    bool cursorShown = true;            // word 4
    uint32_t windowColour = 0xFFFFFFFF; // word 8 with 0xFF in the top byte
    bool setDisplayMode = false;        // word 9
    int32_t colourDepthCode = 0;        // word 10: 1 16 bits, 2 32 bits, other: keep
    int32_t resolutionCode = 0;         // word 11
    int32_t refreshCode = 0;            // word 12
    bool altEnterFullScreen = true;     // word 15
    bool freezeWhenInactive = false;    // word 22
    bool abortOnAllErrors = false;      // word 32: every logged error aborts the game
    bool unsetVariableIsError = false;  // word 33: reading a variable never set is an error
    std::vector<GameConstant> constants;
    int32_t versionMajor = 0;  // from the constants "VersionMajor" and "VersionMinor"
    int32_t versionMinor = 0;
};

extern GameOptions Options;

// The switch -inawindow, which keeps word 0 false. Set by start-up.
extern bool Options_InAWindow;

// Every stored option back to its default; the constants are emptied.
void GameOptions_Defaults();

// Reads the OPTN chunk into `options`. `version` is the game header's format
// version (word 34 is read from version 5 on). False, with the reader's
// status failed, when a word or a constant lies outside the chunk.
bool GameOptions_Read(const FormReader& chunk, uint8_t version, GameOptions* options);

// What section "DEFAULT" of "options.ini" gives start-up. A missing key
// leaves its default: every orientation allowed, debug and trace as the
// command line set them.
struct StartupIniSettings {
    bool orientLandscape = true;
    bool orientLandscapeFlipped = true;
    bool orientPortrait = true;
    bool orientPortraitFlipped = true;
    bool debugGiven = false;  // "Debug" was present
    bool debug = false;
    bool traceGiven = false;  // "Trace" was present
    bool trace = false;
};

extern StartupIniSettings Options_Ini;

// Reads the "DEFAULT" keys of "options.ini" into Options_Ini.
void Options_ReadIni(const IniFile& ini);
