#pragma once
#include <cstdint>
// The profiler and the debug overlay, as far as the display calls them.
// Stand-in until the profiler is built: no timing marks, no overlay, no
// statistics.
void Profiler_Init();
void Profiler_BeginFrame();
void Profiler_EndFrame();
void Profiler_PrintFPS();
// Opens a timing mark of a colour and a name; Profiler_Pop closes the
// innermost one.
void Profiler_Push(uint32_t colour, const char* name);
void Profiler_Pop();

// Enter and leave the screen-space drawing of the overlay.
void Overlay_Begin();
void Overlay_End();
