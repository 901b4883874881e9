#include "Files/Debug/Debug_Main.h"

#include "Files/Debug/Debug_Window.h"
#include "Files/Run/Run_Startup.h"

bool DebugWindow_Exists() { return DebugWindow != nullptr; }

void DebugWindow_StartGame() {
    if (!Startup_Settings.debugMode || DebugWindow) return;
    DebugWindow_Create(DebugForm_Construct());
}

void DebugWindow_EndGame() {
    if (!Startup_Settings.debugMode || !DebugWindow) return;
    DebugWindow_Close();
    DebugWindow_Delete();
}

bool Debug_RemoteConnected() { return RemoteDebugActive; }

bool Debug_ServerExists() { return DebugServer != nullptr; }
