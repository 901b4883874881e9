#pragma once
#include <cstdint>
// Extension packages and their functions. This game defines none, and the
// extension loader is not part of this runner yet: no function is found,
// and there is nothing to initialise or finalise.
int32_t Extension_FindFunction(const char* name);
// The argument count of an extension function id (from 0), -100 when there
// is no such function.
int32_t Extension_GetArgCount(int32_t function_id);
// The initialisation functions of every extension, at game start; false
// stops the game from starting.
bool Extension_RunInit();
// Their finalisation functions, at game end.
bool Extension_RunFinal();
// The library initialisation code, at game start (none in this game).
void Library_RunInitCode();
