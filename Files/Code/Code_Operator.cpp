/*
 * Evaluates the script language's unary and binary operators on values that are already computed.
 * The result replaces the left (or only) operand, while the right one is only read. An operator
 * checks its operand kinds first; on a mismatch it records an error at the given position through
 * Fail and returns false with the operand unchanged. Helpers that build a new text finish it
 * before SetText releases the old value, since the old text may be one of their sources.
 */
#include "Files/Code/Code_Operator.h"

#include <cmath>
#include <cstring>

#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_ParseTree.h"
#include "Platform/MemoryManager.h"

namespace {

// Kind tests compare the whole kind word: a value carrying flag bits is
// neither a real nor a string here.
bool IsReal(const ScriptValue* value) { return value->kind == VALUE_REAL; }
bool IsString(const ScriptValue* value) { return value->kind == VALUE_STRING; }
// Truth starts at 0.5, not at any nonzero number: 0.4 and -1 are both false.
bool IsTrue(double real) { return real >= 0.5; }

// Longest text a string operator makes.
constexpr size_t LONGEST_TEXT = 0x7FFFFFFEu;

// Releases the old value first, because a comparison of two strings ends by turning its left
// string into a real.
void SetReal(ScriptValue* value, double real) {
    Value_Free(value);
    value->kind = VALUE_REAL;
    value->pointer = nullptr;
    value->real = real;
}

// Makes the value a string owning `text`.
void SetText(ScriptValue* value, char* text) {
    // Anything read from the old value, such as the left text in Concatenate, must have been
    // copied by now.
    Value_Free(value);
    value->kind = VALUE_STRING;
    value->text = text;
    value->real = 0;
}

// `length` leaves out the terminator, which is written here, so callers fill in only the
// characters.
char* NewText(size_t length) {
    char* text = static_cast<char*>(MEMORY_ALLOC_RAW(length + 1));
    text[length] = '\0';
    return text;
}

bool Fail(CCode* code, int32_t position, const char* message) {
    Error_Compile(code, position, message);
    return false;
}

// -1, 0 or 1, byte by byte as unsigned characters.
int CompareTexts(const ScriptValue* left, const ScriptValue* right) {
    int c = std::strcmp(Value_Text(left), Value_Text(right));  // strcmp compares as unsigned char
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Both kinds are reduced to a difference tested against 0: "abc" and "abd" give -1, so < and <=
// hold. Mixed kinds are an error even for equality.
bool Compare(CCode* code, int32_t position, int32_t op, ScriptValue* left, const ScriptValue* right) {
    double d;
    if (IsReal(left) && IsReal(right)) {
        d = left->real - right->real;
    } else if (IsString(left) && IsString(right)) {
        d = CompareTexts(left, right);
    } else {
        return Fail(code, position, "Cannot compare arguments.");
    }
    bool holds = false;
    switch (op) {
        case TOKEN_ASSIGN:
        case TOKEN_EQUAL: holds = d == 0; break;
        case TOKEN_NOT_EQUAL: holds = d != 0; break;
        case TOKEN_LESS: holds = d < 0; break;
        case TOKEN_LESS_EQUAL: holds = d <= 0; break;
        case TOKEN_GREATER: holds = d > 0; break;
        case TOKEN_GREATER_EQUAL: holds = d >= 0; break;
        default: break;
    }
    SetReal(left, holds ? 1 : 0);
    return true;
}

bool Repeat(CCode* code, int32_t position, ScriptValue* left, const ScriptValue* right) {
    // The count is rounded, not truncated: 2.5 repeats twice and 3.5 four times. A count outside
    // the 32-bit range comes back as INT32_MIN and so gives an empty text.
    int32_t count = Code_WholeNumber(left->real);
    const char* piece = Value_Text(right);
    size_t length = std::strlen(piece);
    if (count <= 0 || length == 0) {
        SetText(left, NewText(0));
        return true;
    }
    // Dividing the limit avoids a product that could overflow: with a count of 3, a piece may have
    // at most 715827882 bytes.
    if (length > LONGEST_TEXT / static_cast<size_t>(count)) {
        return Fail(code, position, "String repetition is too long.");
    }
    char* text = NewText(length * static_cast<size_t>(count));
    for (int32_t i = 0; i < count; i++) std::memcpy(text + i * length, piece, length);
    SetText(left, text);
    return true;
}

bool Concatenate(CCode* code, int32_t position, ScriptValue* left, const ScriptValue* right) {
    const char* a = Value_Text(left);
    const char* b = Value_Text(right);
    size_t la = std::strlen(a), lb = std::strlen(b);
    if (la + lb > LONGEST_TEXT) return Fail(code, position, "String concatenation is too long.");
    char* text = NewText(la + lb);
    std::memcpy(text, a, la);
    std::memcpy(text + la, b, lb);
    SetText(left, text);
    return true;
}

}  // namespace

int32_t Code_WholeNumber(double real) {
    double rounded = std::nearbyint(real);  // the default rounding: ties to even
    // Written as a negated range test so that NaN, which fails each comparison, also ends here
    // instead of reaching the cast. The test uses the rounded number: 2147483647.4 still fits,
    // 2147483647.5 does not.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return INT32_MIN;
    return static_cast<int32_t>(rounded);
}

// Drops the fraction toward zero, so -2.7 becomes -2; Code_WholeNumber would give -3.
double Code_TruncatedReal(double real) { return std::trunc(real); }

bool Code_UnaryOperator(CCode* code, int32_t position, int32_t op, ScriptValue* value) {
    if (!IsReal(value)) return Fail(code, position, "Wrong type of arguments to unary operator.");
    switch (op) {
        case TOKEN_NOT: value->real = IsTrue(value->real) ? 0 : 1; return true;
        case TOKEN_PLUS: return true;
        // Subtracting from -0.0 rather than 0 makes the negation of 0 come out as -0.0.
        case TOKEN_MINUS: value->real = -0.0 - value->real; return true;
        // Works on the rounded 32-bit integer: 2.5 becomes 2, and its complement is -3.
        case TOKEN_BIT_NOT: value->real = ~Code_WholeNumber(value->real); return true;
        default: return Fail(code, position, "Internal error: unknown unary operator.");
    }
}

bool Code_BinaryOperator(CCode* code, int32_t position, int32_t op, ScriptValue* left, const ScriptValue* right) {
    const bool reals = IsReal(left) && IsReal(right);
    switch (op) {
        case TOKEN_ASSIGN:
        case TOKEN_EQUAL:
        case TOKEN_NOT_EQUAL:
        case TOKEN_LESS:
        case TOKEN_LESS_EQUAL:
        case TOKEN_GREATER:
        case TOKEN_GREATER_EQUAL:
            return Compare(code, position, op, left, right);
        case TOKEN_LOGICAL_AND:
            if (!reals) return Fail(code, position, "Wrong type of arguments for &&.");
            // Both operands have been evaluated before this call, so nothing is short-circuited
            // here.
            left->real = IsTrue(left->real) && IsTrue(right->real) ? 1 : 0;
            return true;
        case TOKEN_LOGICAL_OR:
            if (!reals) return Fail(code, position, "Wrong type of arguments for ||.");
            left->real = IsTrue(left->real) || IsTrue(right->real) ? 1 : 0;
            return true;
        case TOKEN_LOGICAL_XOR:
            if (!reals) return Fail(code, position, "Wrong type of arguments for ^^.");
            left->real = IsTrue(left->real) != IsTrue(right->real) ? 1 : 0;
            return true;
        case TOKEN_PLUS:
            if (reals) {
                left->real += right->real;
                return true;
            }
            // There is no conversion between kinds: a real plus a string is an error.
            if (IsString(left) && IsString(right)) return Concatenate(code, position, left, right);
            return Fail(code, position, "Wrong type of arguments to +.");
        case TOKEN_MINUS:
            if (!reals) return Fail(code, position, "Wrong type of arguments to -.");
            left->real -= right->real;
            return true;
        case TOKEN_TIMES:
            if (reals) {
                left->real *= right->real;
                return true;
            }
            // Only a real on the left repeats a string: 3 * "ab" gives "ababab", while "ab" * 3
            // fails.
            if (IsReal(left) && IsString(right)) return Repeat(code, position, left, right);
            return Fail(code, position, "Wrong type of arguments to *.");
        case TOKEN_SLASH:
            if (!reals) return Fail(code, position, "Wrong type of arguments to /.");
            if (right->real == 0) return Fail(code, position, "Division by 0.");
            left->real /= right->real;
            return true;
        case TOKEN_DIV: {
            if (!reals) return Fail(code, position, "Wrong type of arguments to div.");
            // Both operands are truncated first; a divisor that truncates to 0
            // divides by 0 just as an exact 0 does.
            double divisor = Code_TruncatedReal(right->real);
            if (right->real == 0 || divisor == 0) return Fail(code, position, "Division by 0.");
            // Truncates both operands and then the quotient: -7.9 div 2.9 becomes -7 / 2 = -3.5,
            // which gives -3.
            left->real = Code_TruncatedReal(Code_TruncatedReal(left->real) / divisor);
            return true;
        }
        case TOKEN_MOD:
            if (!reals) return Fail(code, position, "Wrong type of arguments to mod.");
            if (right->real == 0) return Fail(code, position, "Modulo by 0.");
            // Only the quotient is truncated, so fractions survive and the result takes the sign
            // of the left operand: 5.5 mod 2 is 1.5 and -7 mod 3 is -1. Unlike div, a divisor such
            // as 0.5 is accepted.
            left->real = left->real - right->real * Code_TruncatedReal(left->real / right->real);
            return true;
        case TOKEN_BIT_OR:
        case TOKEN_BIT_AND:
        case TOKEN_BIT_XOR: {
            if (!reals) {
                return Fail(code, position,
                            op == TOKEN_BIT_OR    ? "Wrong type of arguments for |."
                            : op == TOKEN_BIT_AND ? "Wrong type of arguments for &."
                                                  : "Wrong type of arguments for ^.");
            }
            // Operands are rounded to 32-bit integers first, so 5.6 & 3 works on 6 and 3 and gives
            // 2.
            int32_t a = Code_WholeNumber(left->real), b = Code_WholeNumber(right->real);
            left->real = op == TOKEN_BIT_OR ? (a | b) : op == TOKEN_BIT_AND ? (a & b) : (a ^ b);
            return true;
        }
        case TOKEN_SHIFT_LEFT:
        case TOKEN_SHIFT_RIGHT: {
            if (!reals) {
                return Fail(code, position,
                            op == TOKEN_SHIFT_LEFT ? "Wrong type of arguments for <<."
                                                   : "Wrong type of arguments for >>.");
            }
            int32_t a = Code_WholeNumber(left->real);
            // Only the low five bits of the count are kept, since shifting a 32-bit integer by 32
            // or more is undefined in C++: a count of 33 shifts by 1, and -1 shifts by 31.
            uint32_t count = static_cast<uint32_t>(Code_WholeNumber(right->real)) & 31u;
            // The left shift goes through unsigned so that bits may move into the sign: 1 << 31
            // gives -2147483648. The right shift works on the signed integer, so -8 >> 1 gives -4.
            left->real = op == TOKEN_SHIFT_LEFT ? static_cast<int32_t>(static_cast<uint32_t>(a) << count)
                                                : (a >> count);
            return true;
        }
        default:
            return Fail(code, position, "Internal error: unknown binary operator.");
    }
}
