// The debugger side of the runner: the debug window and the remote
// debugger's capture of console text. The debug window and the debugger
// server are not part of this runner yet, so neither ever exists.
#pragma once

class IBuffer;

bool DebugWindow_Exists();
void DebugWindow_Print(const char* text);
void DebugWindow_Refresh();

bool Debug_RemoteConnected();
// Appends a console text to the remote debugger's capture of 32,768 bytes;
// a text that would bring it to 32,767 characters or more is dropped whole.
void Debug_CaptureText(const char* text);
const char* Debug_CapturedText();

// Polls the remote debugger's server once per frame (also while paused).
void Debug_Poll();

// Whether the remote debugger's server runs (never, yet); a breakpoint only
// waits when it does.
bool Debug_ServerExists();
// Marks the game paused and polls the debugger until the user resumes
// (false) or asks for a step (true).
bool Debug_WaitWhilePaused();
// Writes the console text captured since the last call (a debugger text)
// and empties the capture.
void Debug_WriteCapturedText(IBuffer* buffer);
