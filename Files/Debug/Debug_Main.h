// The debugger side of the runner as the rest of it calls it: the debug
// window of debug mode (Debug_Window.h) and the remote debugger link with
// its capture of console text (Debug_NetworkInterface.h).
#pragma once

#include "Files/Debug/Debug_NetworkInterface.h"

class IBuffer;

bool DebugWindow_Exists();
void DebugWindow_Print(const char* text);
void DebugWindow_Refresh();
// The game start makes the debug window in debug mode when none exists; the
// game end saves its settings and frees it.
void DebugWindow_StartGame();
void DebugWindow_EndGame();

// Whether console text is captured for a remote debugger.
bool Debug_RemoteConnected();
// The consoles' echo (Console_SetEcho): each message goes to the debug
// window while it exists and to the capture while a debugger is connected.
void Debug_EchoConsole(const char* message);
// Whether the remote debugger's server runs; a breakpoint only waits when it
// does.
bool Debug_ServerExists();
// Writes the console text captured since the last call as a buffer text and
// empties the capture (the interpreter's own state dump).
void Debug_WriteCapturedText(IBuffer* buffer);
