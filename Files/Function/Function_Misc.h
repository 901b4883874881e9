// The miscellaneous family of built-ins: the event built-ins, the external
// calls, debug output and the debug overlay, variables by name, the
// clipboard, the window's caption and handle, the program's priority, and
// the date built-ins, registered in that order by Misc_RegisterBuiltins.
#pragma once

#include <cstdint>

// Set by the start-up before the built-ins are registered (the -steam switch
// or the game header's flag): the 21 external-call names are then left out
// of the table, and every later name follows in the same order.
extern bool Option_NoExternals;

// Registers the family (94 names; 73 with Option_NoExternals).
void Misc_RegisterBuiltins();

// The Linux half (Linux/Function_MiscM.cpp). Failures are silent.
// The clipboard's plain text: whether there is some, a copy of it (a tracked
// block, null when there is none) and replacing it.
bool MiscM_ClipboardHasText();
char* MiscM_ClipboardText();
void MiscM_SetClipboardText(const char* text);
// The main window's title, and a number that names the main window (0 when
// there is none).
void MiscM_SetWindowTitle(const char* text);
uint32_t MiscM_WindowHandle();
// The scheduling weight ("nice" value) for a script priority -3 .. 3 (idle,
// lowest, below normal, normal, above normal, highest, time critical; any
// other value is normal), and setting it on the calling thread. Raising the
// priority needs privileges the program usually lacks; it then stays as it
// is.
int MiscM_NiceForPriority(int32_t priority);
void MiscM_SetPriority(int32_t priority);
