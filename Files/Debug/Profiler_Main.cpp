#include "Files/Debug/Profiler_Main.h"

void Profiler_Init() {}
void Profiler_BeginFrame() {}
void Profiler_EndFrame() {}
void Profiler_PrintFPS() {}
void Overlay_Begin() {}
void Overlay_End() {}
