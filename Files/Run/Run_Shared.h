#pragma once
#include <cstdint>

// The 8-byte section that running copies of the program share: byte 0 the
// full-screen state (written by the display, read by nobody), byte 1 the
// window focus (written by the window, read by the mouse setters), bytes 2-3
// reserved, bytes 4-7 a word cleared when the window closes.
//
// On this platform the section is per process: a plain array, so a second
// running copy of the program neither sees nor changes this one's focus.
constexpr int SHARED_FULLSCREEN = 0;
constexpr int SHARED_FOCUS = 1;
extern uint8_t Run_SharedSection[8];
