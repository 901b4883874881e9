// The table of named constants: every name that stands for a fixed value in
// the script language (self, c_red, vk_left, ev_step, ...), the game's own
// constants, and those of extensions and of the platform. Entries are only
// appended; a name may occur more than once and lookups search from the
// newest entry back, so the latest definition of a name wins.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

// Appends an entry: a tracked copy of the name (which may be null) and a
// copy of the value.
void Constant_Add(const char* name, const ScriptValue* value);
void Constant_AddReal(const char* name, double real);

// True for a non-empty text that begins with a letter or '_' and holds only
// letters, digits and '_'.
bool Constant_IsValidName(const char* text);

// Defines a game constant. The name is trimmed (characters below 33 at
// either end); a valid name is appended and the answer is true. The value is
// the number that the value text spells when it is a plain decimal number,
// else 0 (expressions wait for the run-time compiler). An invalid name shows
// "Constant name <name>  is not valid." and answers false.
bool Constant_Define(const char* name, const char* value_text);

// The value of the newest entry of exactly this name, or null.
ScriptValue* Constant_Find(const char* name);

// Resources whose names hide constants, in the order they are tried.
enum ConstantResourceKind {
    CONSTANT_RESOURCE_OBJECT,
    CONSTANT_RESOURCE_SPRITE,
    CONSTANT_RESOURCE_SOUND,        // the legacy sound table
    CONSTANT_RESOURCE_AUDIO,        // the new audio system's sounds
    CONSTANT_RESOURCE_BACKGROUND,
    CONSTANT_RESOURCE_PATH,
    CONSTANT_RESOURCE_FONT,
    CONSTANT_RESOURCE_TIMELINE,
    CONSTANT_RESOURCE_SCRIPT,
    CONSTANT_RESOURCE_ROOM,
    CONSTANT_RESOURCE_KINDS,
};
// A resource table's lookup by name: the index, or -1.
using ConstantResourceFinder = int32_t (*)(const char* name);
// Each resource module installs its lookup here; the scripts' is there from
// the start and the objects' is installed with the runner's hooks
// (Run_Hooks.cpp). Null removes a lookup.
void Constant_SetResourceFinder(ConstantResourceKind kind, ConstantResourceFinder finder);
// The installed lookup of a kind, or null.
ConstantResourceFinder Constant_GetResourceFinder(ConstantResourceKind kind);

// Resolves a name as the interpreter does: first as a resource (the first
// kind that knows the name gives its index as a real), then as a constant
// (a copy of its value). `out` must be free; it becomes a real, 0 when the
// name resolves to nothing, and the answer is then false.
bool Constant_Resolve(const char* name, ScriptValue* out);

// Defines every game constant of the option record (Options.constants), in
// order; stops at the first invalid name and answers false. The work of the
// constants step of PrepareGame.
bool Code_Constant_Prepare();

// Appends the built-in constants, then the platform's: the registration of
// the platform-service family (Platform_RegisterConstants, Zibbo_Functions.h),
// which the runner's start-up installs.
void Constant_RegisterBuiltins();
void Constant_SetPlatformRegistration(void (*register_constants)());

// Empties the table (shutdown).
void Constant_Free();

// The number of entries, and an entry's name and value (null outside).
int32_t Constant_Count();
const char* Constant_NameAt(int32_t index);
const ScriptValue* Constant_ValueAt(int32_t index);
