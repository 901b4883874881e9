// Arithmetic of compiled code where one operand's type is known only at run
// time. Each operator works on a copy of the value, so the result may be the
// operand itself, and writes its result over whatever the result held.
#include "Files/Base/Error_Main.h"
#include "Files/Variable/Value.h"

namespace {

inline ScriptValue Real(double real) {
    ScriptValue value{};
    value.real = real;
    return value;
}

// `result` becomes a copy of `value` (taken before `result` is overwritten).
void ResultCopy(ScriptValue* result, const ScriptValue* value) {
    ScriptValue copy{};
    Value_Copy(&copy, value);
    *result = copy;
}

void Add(ScriptValue* result, const ScriptValue* left, double right) {
    if (left->kind == VALUE_REAL) {
        *result = Real(left->real + right);
    } else {
        ResultCopy(result, left);  // a text stays the text; the number adds nothing
    }
}

void Sub(ScriptValue* result, const ScriptValue* left, double right) {
    if (left->kind == VALUE_REAL) {
        *result = Real(left->real - right);
    } else {
        ResultCopy(result, left);
    }
}

void Mul(ScriptValue* result, const ScriptValue* left, double right) {
    if (Value_IsReal(left)) {
        *result = Real(left->real * right);
        return;
    }
    ScriptValue copy{};
    Value_Copy(&copy, left);
    Error_Runtime("invalid type for *=");
    *result = copy;
}

}  // namespace

void Value_AddInt(ScriptValue* result, const ScriptValue* left, int32_t right) { Add(result, left, right); }
void Value_AddReal(ScriptValue* result, const ScriptValue* left, double right) { Add(result, left, right); }
void Value_IntAdd(ScriptValue* result, int32_t left, const ScriptValue* right) { *result = Real(left + right->real); }
void Value_RealAdd(ScriptValue* result, double left, const ScriptValue* right) { *result = Real(left + right->real); }

void Value_SubInt(ScriptValue* result, const ScriptValue* left, int32_t right) { Sub(result, left, right); }
void Value_SubReal(ScriptValue* result, const ScriptValue* left, double right) { Sub(result, left, right); }
void Value_IntSub(ScriptValue* result, int32_t left, const ScriptValue* right) {
    *result = Real(right->kind == VALUE_REAL ? left - right->real : left);
}
void Value_RealSub(ScriptValue* result, double left, const ScriptValue* right) {
    *result = Real(right->kind == VALUE_REAL ? left - right->real : left);
}

void Value_MulInt(ScriptValue* result, const ScriptValue* left, int32_t right) { Mul(result, left, right); }
void Value_MulReal(ScriptValue* result, const ScriptValue* left, double right) { Mul(result, left, right); }
void Value_IntMul(ScriptValue* result, int32_t left, const ScriptValue* right) { *result = Real(left * right->real); }
void Value_RealMul(ScriptValue* result, double left, const ScriptValue* right) { *result = Real(left * right->real); }

void Value_DivReal(ScriptValue* result, const ScriptValue* left, double right) {
    if (Value_IsReal(left)) {
        *result = Real(left->real / right);
        return;
    }
    ScriptValue copy{};
    Value_Copy(&copy, left);
    Error_Runtime("invalid type for /=");
    *result = copy;
}
void Value_RealDiv(ScriptValue* result, double left, const ScriptValue* right) { *result = Real(left / right->real); }
