/*
 * Holds the command line, the switch settings and the answers to where the program, the game and
 * its saves live. The line is kept twice: whole in a string, and cut to fit the fixed area that
 * start-up parses. The working directory is guarded by a flag, so the first call wins until a
 * reset.
 */
#include "Files/Run/Run_Settings.h"

#include <cstring>

#include "Files/Base/Console_Class.h"
#include "Files/IO/LoadSave.h"
#include "Files/Runner/Runner_Container.h"
#include "Linux/SystemM.h"

char Startup_CommandLineArea[COMMAND_LINE_AREA_SIZE] = "HOLLIN:COMMAND-LINE-AREA";
StartupSettings Startup_Settings;

namespace {

bool working_directory_set = false;

// Built on first use, so it is ready even for a caller that runs during static initialisation.
std::string& FullCommandLine() {
    static std::string line;
    return line;
}

}  // namespace

const std::string& Startup_FullCommandLine() { return FullCommandLine(); }

void Startup_SetCommandLine(const char* text) {
    FullCommandLine() = text ? text : "";
    size_t length = text ? std::strlen(text) : 0;
    if (length > COMMAND_LINE_AREA_SIZE - 1) length = COMMAND_LINE_AREA_SIZE - 1;
    // Skipped for null or empty text, which leaves just the terminator at index 0.
    if (length > 0) std::memcpy(Startup_CommandLineArea, text, length);
    Startup_CommandLineArea[length] = 0;
}

const char* OS_ModuleFileName() { return System_ExecutablePath().c_str(); }

const char* OS_ProgramDirectory() {
    static std::string directory;
    // The first call fixes the answer, so it belongs after the game's file name is known; until
    // then the executable's folder is used. "/games/demo/data.hgd" gives "/games/demo/".
    if (directory.empty()) {
        const std::string& game = Runner_GameFileName().empty() ? System_ExecutablePath() : Runner_GameFileName();
        size_t slash = game.rfind('/');
        directory = slash == std::string::npos ? std::string("./") : game.substr(0, slash + 1);
    }
    return directory.c_str();
}

// The folder the game's own file functions save into: it follows the
// game's name, so a caller that asks before the game is loaded is not left
// with the runner's default folder once the game has named its own.
const char* OS_SaveDirectory() {
    // The returned pointer refers to this string, which the next call overwrites.
    static std::string directory;
    directory = LoadSave_SaveDirectory();
    return directory.empty() ? nullptr : directory.c_str();
}

void WorkingDirectory_Init(const char* game_file) {
    if (working_directory_set) return;
    working_directory_set = true;
    std::string name = game_file ? game_file : "";
    size_t cut = name.find_last_of('/');
    if (cut == std::string::npos) cut = name.find_last_of('\\');
    std::string directory = cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
    LoadSave_SetWorkingDirectory(directory.c_str());
    std::string rule(73, '#');
    Console_Debug->Output("%s\n", rule.c_str());
    Console_Debug->Output("####!!!!$$$$$$ pwd - %s\n", directory.c_str());
    Console_Debug->Output("%s\n", rule.c_str());
}

void WorkingDirectory_Reset() { working_directory_set = false; }
