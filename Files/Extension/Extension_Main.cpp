#include "Files/Extension/Extension_Main.h"

int32_t Extension_FindFunction(const char*) { return -1; }
int32_t Extension_GetArgCount(int32_t) { return -100; }
bool Extension_RunInit() { return true; }
bool Extension_RunFinal() { return true; }
void Library_RunInitCode() {}
