// The global variables and the slot counts of the compiled game: the
// global variable list, the declared-global flags and the global slots, which
// the compiler, the saved game and the variable routes (Variable_Main.h)
// share.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

class CVariableList;
class IBuffer;

// Slot counts of the compiled game (instance slots per instance, global slots).
extern int32_t Variable_InstanceSlotCount;
extern int32_t Variable_GlobalSlotCount;
extern ScriptValue* GlobalSlots;

extern CVariableList* Variable_GlobalList;

// The declared-global flags: one byte per user variable id.
struct ByteArray {
    int32_t length;
    uint8_t* bytes;
};
extern ByteArray Variable_DeclaredGlobals;
void ByteArray_SetLength(ByteArray* array, int32_t length);

// A new empty global variable list and declared-global flags.
void Variable_InitGlobals();
void Variable_SaveGlobals(IBuffer* buffer);
bool Variable_LoadGlobals(IBuffer* buffer);

// Targets of the language, which the compiler resolves and the variable
// routes (Variable_Main.h) follow.
constexpr int32_t TARGET_SELF = -1;
constexpr int32_t TARGET_OTHER = -2;
constexpr int32_t TARGET_ALL = -3;
constexpr int32_t TARGET_NOONE = -4;
constexpr int32_t TARGET_GLOBAL = -5;
constexpr int32_t TARGET_SELF_ALT = -6;
constexpr int32_t TARGET_LOCAL = -7;
