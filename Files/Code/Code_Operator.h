// The operators of the script language on values, as the tree interpreter
// and the constant folder apply them: the result replaces the left (or only)
// operand. A failure is reported through Error_Compile at the position the
// caller gives, leaves the left operand unchanged and answers false.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

class CCode;

// `op` is the operator's token kind: 203 not, 210 plus, 211 minus, 220 ~.
bool Code_UnaryOperator(CCode* code, int32_t position, int32_t op, ScriptValue* value);
// `op` is the operator's token kind (comparisons, logical, arithmetic,
// bitwise and shift operators).
bool Code_BinaryOperator(CCode* code, int32_t position, int32_t op, ScriptValue* left, const ScriptValue* right);

// The nearest signed 32-bit integer, ties to the even one; INT32_MIN for a
// real that has none (out of range or not a number).
int32_t Code_WholeNumber(double real);
// The real rounded toward zero, as a real (not a number stays one).
double Code_TruncatedReal(double real);
