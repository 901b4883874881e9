#include "Files/Debug/Debug_Main.h"

#include "Files/Debug/Debug_Window.h"
#include "Files/Run/Run_Settings.h"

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

void Debug_EchoConsole(const char* message) {
    if (DebugWindow_Exists()) DebugWindow_Print(message);
    if (Debug_RemoteConnected()) Debug_CaptureText(message);
}

bool Debug_ServerExists() { return DebugServer != nullptr; }
