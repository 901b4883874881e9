// Shared by the files of the action library: the registration tables of the
// families, and the helpers through which actions read their arguments,
// reach the built-in variables and call built-ins of other modules by name.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "Files/Function/Function_MathArgs.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_Float.h"
#include "Files/Variable/Value.h"

class CObjectInstance;

#define ACTION_ARGS ScriptValue *result, CObjectInstance *self, CObjectInstance *other, int argc, ScriptValue *args

// The actions of one family, in registration order. Each is padded: compiled
// code may pass fewer arguments than an action takes, and the missing ones
// read as the real 0 instead of past the end of the caller's array.
struct ActionFamily {
    const BuiltinRegistration* entries;
    int32_t count;
};
#define ACTION_ENTRY(name, function, count) \
    BuiltinRegistration { name, Builtin_Padded<function, ((count) > 0 ? (count) : 1)>, count }

// The families in registration order.
ActionFamily ActionFamily_Motion();
ActionFamily ActionFamily_Instance();
ActionFamily ActionFamily_Game();
ActionFamily ActionFamily_Platform();
ActionFamily ActionFamily_Test();
ActionFamily ActionFamily_Score();
ActionFamily ActionFamily_Particle();
ActionFamily ActionFamily_CD();
ActionFamily ActionFamily_Draw();

// An argument in single precision (beyond the float range: infinities).
inline float ActionArg_Float(const ScriptValue* args, int index) { return GR_Float(args[index].real); }

// (x, y) moved by self's position while the relative flag is set.
void Action_RelativePosition(const CObjectInstance* self, float* x, float* y);

// ---- Built-in variables by name --------------------------------------------------

// The variable's value as a real (0 when it is not registered or not a real).
double ActionVar_GetReal(CObjectInstance* self, const char* name);
// A copy of the variable's value (a free value when it is not registered).
void ActionVar_Get(CObjectInstance* self, const char* name, ScriptValue* out);
// False when the variable is not registered or refuses the value.
bool ActionVar_SetReal(CObjectInstance* self, const char* name, double value);
bool ActionVar_SetText(CObjectInstance* self, const char* name, const char* text);

// ---- Built-ins of other modules by name ------------------------------------------

// Calls the built-in with copies of the arguments; false (with a diagnostic
// line) when no built-in of that name is registered. The result is left as
// the built-in wrote it (free when null is passed for it).
bool Action_CallBuiltin(const char* name, ScriptValue* result, CObjectInstance* self, CObjectInstance* other,
                        int argc, const ScriptValue* args);
// The same with real arguments; `answer` (may be null) receives the result's
// real.
bool Action_CallReals(const char* name, CObjectInstance* self, CObjectInstance* other, double* answer,
                      std::initializer_list<double> reals);
