// Starts a game container in-process for a benchmark, as the program does:
// the null video and sound drivers, no dialogs, the save area and the output
// log in `scratch`, the game's functions bound by name as it loads.
#pragma once

#include <cstdlib>
#include <string>

#include "Files/Code/Code_GameFunctions.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Reset.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Run/Run_State.h"
#include "Files/Variable/Variable_Globals.h"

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

// What the current room's instances (active and deactivated) keep of the
// game's own variables: the bytes an instance takes on average, and those
// that one value for every slot of the game takes.
struct BenchSlotBytes {
    double perInstance = 0;
    double everySlot = 0;
    double instances = 0;
};
inline BenchSlotBytes BenchGame_SlotBytes() {
    BenchSlotBytes bytes;
    bytes.everySlot = static_cast<double>(sizeof(ScriptValue)) * Variable_InstanceSlotCount;
    if (!Run_Room) return bytes;
    double total = 0;
    for (InstanceList* list : {&Run_Room->active, &Run_Room->deactivated}) {
        for (CObjectInstance* instance = list->head; instance; instance = instance->next) {
            total += static_cast<double>(InstanceSlots_Bytes(&instance->slots));
            bytes.instances++;
        }
    }
    if (bytes.instances > 0) bytes.perInstance = total / bytes.instances;
    return bytes;
}
