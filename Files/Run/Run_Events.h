// The event stages of a step, called by Run_Step in its fixed order.
//
// Every stage takes the event-stage counter and advances it; it then runs
// its event only for instances that are neither destroyed nor deactivated
// and were created before the stage began (their creation stamp is not
// above the value taken), so an instance made during a stage misses that
// stage's event. The stages walk the per-event object lists: for each object
// that handles the event (itself or through a parent), in index order, each
// instance of the object's own list, oldest first.
#pragma once

#include "Files/Run/Run_State.h"

#include <cstdint>

// Begin step (1), step (0) and end step (2).
void Events_Step(int32_t sub_kind);
// Moments of the time lines that running instances passed in this step.
void Events_Timelines();
// Alarms 0..11: counted down, fired when they reach 0.
void Events_Alarm();
// Keyboard, key press and key release for keys 8..255, then the "any key"
// or "no key" forms of each.
void Events_Keyboard();
// Directions and buttons 1..8 of joysticks 1 and 2.
void Events_Joystick();
// Mouse buttons over instances and anywhere, enter, leave and the wheel.
void Events_Mouse();
// Outside room, intersect boundary, and outside and boundary of each view.
void Events_OutsideBoundary();
// Events of finished asynchronous requests, each with its async_load map.
void Events_Async();
// What the platform services raise first in that stage: their purchase
// events and script callbacks (Async_FireIapEvents, Async_RunScriptCallbacks),
// installed by the runner's start-up.
extern void (*Events_PlatformAsync)();
// One collision event each way per overlapping pair of instances.
void Events_Collision();

// The mouse-kind walk of a sub-kind, for the instances under the mouse.
void Events_MouseLocal(int32_t sub_kind);
// The Other event of an asynchronous request (60..64, 67, 69, 70, 71).
void Events_AsyncFire(int32_t sub_kind);

// Async_LoadMap, the map async_load shows: Run_State.h.

// The mouse in room coordinates as the mouse stage saw it this step and the
// step before (mouse enter and leave compare them).
struct MouseRoomPoints {
    int32_t x = 0, y = 0;
    int32_t previousX = 0, previousY = 0;
};
extern MouseRoomPoints Events_MousePoints;
