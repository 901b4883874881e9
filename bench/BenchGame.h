// Starts a game container in-process for a benchmark, as the program does:
// the null video and sound drivers, no dialogs, the save area and the output
// log in `scratch`, the game's functions bound by name as it loads.
#pragma once

#include <cstdlib>
#include <string>

#include "Files/Code/Code_GameFunctions.h"
#include "Files/Run/Run_Reset.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Run/Run_State.h"

inline bool BenchGame_Start(const std::string& container, const std::string& scratch) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("HOLLIN_DIALOGS", "off", 1);
    setenv("XDG_DATA_HOME", (scratch + "data").c_str(), 1);
    Runtime_Reset();
    std::string line = "bench -game \"" + container + "\" -output \"" + scratch + "output.log\"";
    Startup_SetCommandLine(line.c_str());
    Startup_ParseCommandLine(Startup_CommandLineArea);
    Startup_RegisterModules();
    GameFunctions_SetBindOnLoad(true);
    return Startup_InitEngine() && Startup_InitGame() && Run_Running;
}
