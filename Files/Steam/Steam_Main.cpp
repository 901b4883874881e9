#include "Files/Steam/Steam_Main.h"

void Steam_Update() {}
