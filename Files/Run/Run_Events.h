// The event stages of a step, called by Run_Step in its fixed order.
//
// The step stages (begin step, step, end step) walk the per-event object
// lists: each object that handles the step event, and each of that object's
// instances that is live and was created before the stage began. The other
// stages are stand-ins until the per-frame dispatch is built: they run no
// events.
#pragma once

#include <cstdint>

// Begin step (1), step (0) and end step (2).
void Events_Step(int32_t sub_kind);
void Events_Timelines();
void Events_Alarm();
void Events_Keyboard();
void Events_Joystick();
void Events_Mouse();
void Events_OutsideBoundary();
void Events_Async();
void Events_Collision();
