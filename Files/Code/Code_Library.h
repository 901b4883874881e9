// Library initialisation code: texts that a loader may add (this game adds
// none), compiled and run once at game start, each on a temporary instance
// of object 0 at (0, 0).
#pragma once

#include <cstdint>

// Appends a copy of a text to the list.
void Library_AddInitCode(const char* text);
int32_t Library_InitCodeCount();
// Compiles each non-empty text under "Library.<index>" and runs it; a text
// that does not compile is an error report with abort. False when the list
// is empty.
bool Library_RunInitCode();
// Frees the texts (at shutdown).
void Library_FreeInitCode();
