#pragma once
// The profiler and the debug overlay, as far as the display calls them.
// Stand-in until the profiler is built: no timing marks, no overlay, no
// statistics.
void Profiler_Init();
void Profiler_BeginFrame();
void Profiler_EndFrame();
void Profiler_PrintFPS();

// Enter and leave the screen-space drawing of the overlay.
void Overlay_Begin();
void Overlay_End();
