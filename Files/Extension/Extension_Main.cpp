#include "Files/Extension/Extension_Main.h"

int32_t Extension_FindFunction(const char*) { return -1; }
