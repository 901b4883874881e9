/*
 * Shifts positions by the calling instance and reaches built-in variables and functions by name.
 * ActionVar_GetReal reads through ActionVar_Get, and Action_CallReals wraps plain doubles for
 * Action_CallBuiltin. A name that is not found yields a default value or false, so callers can go
 * on. Values that may hold text are freed by whoever holds them last.
 */
#include <initializer_list>
#include <vector>

#include "Files/Action/Function_Action.h"
#include "Files/Action/Function_ActionInternal.h"
#include "Files/Base/Console_Class.h"
#include "Files/Base/String_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_Main.h"

void Action_RelativePosition(const CObjectInstance* self, float* x, float* y) {
    if (!Action_Relative || !self) return;
    *x = GR_Float(static_cast<double>(self->x) + *x);
    *y = GR_Float(static_cast<double>(self->y) + *y);
}

// On success the caller takes over the value and must free it. The old content of out is
// overwritten without being freed, so it must own nothing on entry.
void ActionVar_Get(CObjectInstance* self, const char* name, ScriptValue* out) {
    *out = ScriptValue{};
    int32_t id = BuiltinVariable_Find(name);
    if (id < 0) return;
    ScriptValue value{};
    if (Variable_GetOnInstance(self, id, 0, &value)) {
        *out = value;
    } else {
        Value_Free(&value);
    }
}

double ActionVar_GetReal(CObjectInstance* self, const char* name) {
    ScriptValue value{};
    ActionVar_Get(self, name, &value);
    double real = Value_IsString(&value) ? 0 : value.real;
    Value_Free(&value);
    return real;
}

bool ActionVar_SetReal(CObjectInstance* self, const char* name, double real) {
    int32_t id = BuiltinVariable_Find(name);
    if (id < 0) return false;
    ScriptValue value{};
    value.real = real;
    return Variable_SetOnInstance(self, id, 0, &value);
}

bool ActionVar_SetText(CObjectInstance* self, const char* name, const char* text) {
    int32_t id = BuiltinVariable_Find(name);
    if (id < 0) return false;
    ScriptValue value{};
    value.kind = VALUE_STRING;
    // Value_Free below releases this text, so it has to be a copy and not the caller's pointer. A
    // null text is stored as an empty one.
    value.text = String_Duplicate(text ? text : "");
    bool done = Variable_SetOnInstance(self, id, 0, &value);
    Value_Free(&value);
    return done;
}

bool Action_CallBuiltin(const char* name, ScriptValue* result, CObjectInstance* self, CObjectInstance* other,
                        int argc, const ScriptValue* args) {
    const BuiltinFunctionEntry* entry = BuiltinFunction_Get(BuiltinFunction_Find(name));
    if (!entry || !entry->function) {
        Console_Debug->Output("The action library found no built-in %s\n", name);
        return false;
    }
    // The built-in works on copies of the arguments, and the spare element keeps data() pointing
    // at a real value when argc is 0.
    std::vector<ScriptValue> copies(static_cast<size_t>(argc > 0 ? argc : 0) + 1);
    for (int i = 0; i < argc; i++) Value_Copy(&copies[static_cast<size_t>(i)], &args[i]);
    ScriptValue own{};
    // With a null result the answer lands in own and is freed here; otherwise the caller must free
    // it.
    ScriptValue* out = result ? result : &own;
    entry->function(out, self, other, argc, copies.data());
    for (ScriptValue& copy : copies) Value_Free(&copy);
    Value_Free(&own);
    return true;
}

bool Action_CallReals(const char* name, CObjectInstance* self, CObjectInstance* other, double* answer,
                      std::initializer_list<double> reals) {
    std::vector<ScriptValue> args;
    for (double real : reals) {
        ScriptValue value{};
        value.real = real;
        args.push_back(value);
    }
    ScriptValue result{};
    bool found = Action_CallBuiltin(name, &result, self, other, static_cast<int>(args.size()), args.data());
    // A text answer and a missing built-in both give 0; only the return value tells them apart.
    if (answer) *answer = found && !Value_IsString(&result) ? result.real : 0;
    Value_Free(&result);
    return found;
}
