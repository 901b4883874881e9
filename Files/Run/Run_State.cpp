/*
 * Holds the run's shared state as plain globals that other modules read and write directly.
 * Run_InitGlobals first releases the old captions and then duplicates the default ones, so it can
 * run again for another engine start. The display name is kept apart from Run_Globals and outlives
 * that reset.
 */
#include "Files/Run/Run_State.h"

#include <string>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"

int32_t Run_RoomRequest = ROOM_REQUEST_NONE;
int32_t Run_RoomIndex = -1;
std::vector<CRoom*> Run_LiveRooms;
std::vector<CObjectInstance*> Run_CarriedInstances;
bool Run_Running = false;
bool Run_Paused = false;
bool Run_DrawEnabled = true;
bool Run_DeviceResetWanted = false;
int32_t Run_StepCount = 0;
RunTiming Run_Timing;
int32_t Async_LoadMap = -1;
RunGlobals Run_Globals;

void Run_FreeGlobals() {
    Memory_Free(Run_Globals.captionScore);
    Memory_Free(Run_Globals.captionLives);
    Memory_Free(Run_Globals.captionHealth);
    // Assigning a fresh record also nulls the three caption pointers, so a later call does not
    // free the same blocks twice.
    Run_Globals = RunGlobals{};
}

void Run_InitGlobals() {
    Run_FreeGlobals();
    Run_Globals.captionScore = String_Duplicate("Score: ");
    Run_Globals.captionLives = String_Duplicate("Lives: ");
    Run_Globals.captionHealth = String_Duplicate("Health: ");
    Run_StepCount = 0;
    Run_Running = false;
    Run_Paused = false;
    Run_DrawEnabled = true;
}

void OS_PostQuit() { System_PostQuit(); }

namespace {
// Built on first use, so the name is ready even for a caller that runs during static
// initialisation.
std::string& DisplayName() {
    static std::string name = "Hollin";
    return name;
}
}  // namespace

// The pointer is into the stored string: do not keep it across a Run_SetGameDisplayName.
const char* Run_GameDisplayName() { return DisplayName().c_str(); }
void Run_SetGameDisplayName(const char* name) { DisplayName() = name && name[0] ? name : "Hollin"; }

void OS_MessageBox(const char* text) {
    Error_Hooks.prepareForDialog();
    System_MessageBox(Run_GameDisplayName(), text ? text : "", MessageBoxKind::Plain);
}
