#include "Files/Steam/Steam_Main.h"

void Platform_FrameHook() {}
void Steam_Update() {}
