#include "Files/Debug/Profiler_Main.h"

void Profiler_Init() {}
void Profiler_BeginFrame() {}
void Profiler_EndFrame() {}
void Profiler_PrintFPS() {}
void Profiler_Push(uint32_t, const char*) {}
void Profiler_Pop() {}
void Overlay_Begin() {}
void Overlay_End() {}
