#include "Files/Sound/Sound_Main.h"

void Sound_Tick() {}
