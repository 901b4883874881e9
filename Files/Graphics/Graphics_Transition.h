// The room-transition registry behind transition_define, transition_exists
// and transition_steps. This runner draws no room transitions: a room change
// never reads the registry or the step count, and the transition kind always
// reads back 0.
#pragma once

#include <cstdint>

// The script of that name, when there is one, becomes the transition of the
// kind (Transition_Register); false, with nothing registered, otherwise.
bool Transition_Define(int32_t kind, const char* scriptName);
// For 0 < kind < 1,000,000: stores the script index and a copy of the name
// (a null name forgets it); other kinds are ignored.
void Transition_Register(int32_t kind, const char* name, int32_t script);
// The registered script of a kind (-1 for none) and its name (null for none).
int32_t Transition_GetScript(int32_t kind);
const char* Transition_GetName(int32_t kind);
// True for the built-in kinds 1..21; any other kind is reported on the debug
// console and answers false.
bool TransFunctionExists(int32_t kind);
// The step count: at least 1, starting at 1.
void Transition_SetSteps(int32_t steps);
int32_t Transition_GetSteps();
// transition_kind: a write is reported on the debug console and leaves 0.
void Transition_SetKind(int32_t kind);
int32_t Transition_GetKind();
// Empties the registry and puts the step count back to 1.
void Transition_Reset();
