#pragma once
#include <cstdint>
// Extension packages and their functions. This game defines none, and the
// extension loader is not part of this runner yet: no function is found.
int32_t Extension_FindFunction(const char* name);
