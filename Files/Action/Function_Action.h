// The action library: the ready-made actions of object events ("action_..."
// built-ins), the entry points compiled events call with plain numbers, the
// relative flag, the test actions' comparison, the health-bar colour codes
// and the particle slots the particle actions keep.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Files/Object/Object_Events.h"  // Action_Relative
#include "Files/Variable/Value.h"

class CObjectInstance;

// ---- Entry points with plain arguments ---------------------------------------

void Action_SetRelative(bool relative);
// action_move: one of the directions marked '1' in the nine-character
// pattern, chosen at random; the middle place stops the instance.
void Action_Move(CObjectInstance* self, const char* pattern, float speed);
// With the relative flag and a running alarm (>= 0) the alarm advances by
// `steps`; otherwise it becomes `steps`. Alarms outside 0..11 change nothing.
void Action_SetAlarm(CObjectInstance* instance, int32_t steps, int32_t alarm);
// Runs the Destroy event once and marks the instance deleted.
void Action_KillInstance(CObjectInstance* instance);
// Creates an instance of the object (relative to self when the flag is set)
// whose Create event already sees the speed and direction; null (with the
// report "Creating instance for non-existing object: N") for a missing
// object.
CObjectInstance* Action_CreateMoving(CObjectInstance* self, int32_t object_index, float x, float y, float speed,
                                     float direction);
// The same without motion.
CObjectInstance* Action_CreateObject(CObjectInstance* self, int32_t object_index, float x, float y);
// gravity_direction and gravity (added to the current values when relative).
void Action_SetGravity(CObjectInstance* instance, float direction, float gravity);
void Action_ReverseX(CObjectInstance* instance);
void Action_ReverseY(CObjectInstance* instance);

// The comparison of action_if_variable: two texts byte by byte, two reals
// exactly (no epsilon). Operators: 1 less, 2 greater, 3 at most, 4 at
// least, anything else equal. A real against a text reports
// "Cannot compare arguments." and answers false.
bool Action_Compare(const ScriptValue* a, const ScriptValue* b, int32_t op);

// The three actions compiled events call most, in the built-in shape, for
// calling them without the table: the parent's version of the running
// event; the comparison (a, b, operator) answering 1 or 0; a copy of the
// value.
void F_ActionInherited(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                       ScriptValue* args);
void F_ActionIfVariable(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                        ScriptValue* args);
void F_ActionIf(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args);

// ---- Health bar ----------------------------------------------------------------

// The colours of action_draw_health's back and bar colour codes.
struct HealthBarColours {
    bool showBack;
    uint32_t back;
    uint32_t minimum, middle, maximum;
};
HealthBarColours Action_HealthBarColours(double back_code, double bar_code);

// ---- Particle slots ------------------------------------------------------------

constexpr int32_t ACTION_PARTICLE_SLOTS = 16;
struct ActionParticleState {
    int32_t system;
    int32_t types[ACTION_PARTICLE_SLOTS];
    int32_t emitters[ACTION_PARTICLE_SLOTS];
};
// The one particle system of the particle actions and their type and
// emitter slots (-1 for none); they live as long as the runner.
extern ActionParticleState ActionParticleSlots;
void Action_ResetParticleSlots();

// ---- Registration --------------------------------------------------------------

// Resets the particle slots and registers every action built-in in its
// fixed order (the "Action.." family).
void Action_RegisterBuiltins();

// Opens the address in the desktop's browser through xdg-open, started
// directly (never through a shell) so the address stays one argument.
// False when xdg-open is not installed or cannot be started.
bool Action_OpenAddress(const char* address);

// The text action_draw_variable shows: a text as it is, a whole real as an
// integer, any other real right-aligned with two decimals ("%10.2f").
void Action_VariableText(const ScriptValue* value, char* buffer, size_t size);
