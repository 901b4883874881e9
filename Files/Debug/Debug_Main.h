// The debugger side of the runner as the rest of it calls it: the debug
// window of debug mode (Debug_Window.h) and the remote debugger link with
// its capture of console text (Debug_NetworkInterface.h).
#pragma once

#include "Files/Debug/Debug_NetworkInterface.h"

bool DebugWindow_Exists();
void DebugWindow_Print(const char* text);
void DebugWindow_Refresh();
// The game start makes the debug window in debug mode when none exists; the
// game end saves its settings and frees it.
void DebugWindow_StartGame();
void DebugWindow_EndGame();

// Whether console text is captured for a remote debugger.
bool Debug_RemoteConnected();
