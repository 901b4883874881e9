// The motion, collision, instance, activation, room and game built-ins,
// registered by Motion_RegisterBuiltins in their fixed order (83 entries;
// move_bounce and move_bounce_solid share one implementation).
#pragma once

#include <cstdint>

class CObjectInstance;

// Registers the family (the "Game.." step of the start-up).
void Motion_RegisterBuiltins();

// Saves the window's client area as a PNG file of the save area; an empty
// name is reported and nothing is saved.
void Screen_SaveImage(const char* name);

// The instance_copy command: a copy of self at its place, with its own new
// id, with or without its Create event. Answers the copy's id (-1 without a
// room).
int32_t Instance_Copy(CObjectInstance* self, bool perform_events);
// position_destroy and position_change.
void Instance_PositionDestroy(float x, float y);
void Instance_PositionChange(float x, float y, int32_t object_index, bool perform_events);
void Instance_DestroyDirect(CObjectInstance* instance);
void Instance_ChangeObjectDirect(CObjectInstance* instance, int32_t object_index, bool perform_events);
