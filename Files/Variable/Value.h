// The script value: every variable, argument, result and temporary of the
// script language is one ScriptValue, a real, a string or a shared
// two-dimensional array. Values are handled only through the operations
// declared here; all their memory comes from the tracked allocator.
#pragma once

#include <cstdint>

class IBuffer;

enum ValueKind : uint32_t {
    VALUE_REAL = 0,
    VALUE_STRING = 1,
    VALUE_ARRAY = 2,
};

// The kind word: the low 24 bits are the ValueKind, the top 8 bits flags that
// belong to whoever stores the value. The JSON reader marks a real that names
// a nested list (bit 30) or map (bit 31).
constexpr uint32_t VALUE_KIND_MASK = 0x00FFFFFFu;
constexpr uint32_t VALUE_FLAG_LIST = 1u << 30;
constexpr uint32_t VALUE_FLAG_MAP = 1u << 31;

struct ScriptArray;

// All zero bytes is the real 0. A string owns its text (a tracked block,
// null reads as the empty text); an array is shared by reference count.
struct ScriptValue {
    uint32_t kind;
    union {
        char* text;
        ScriptArray* array;
        void* pointer;
    };
    double real;
};

struct ScriptArrayRow {
    int32_t length;      // number of items
    ScriptValue* items;  // null when the length is 0
};

struct ScriptArray {
    int32_t refCount;     // values pointing at the array
    ScriptArrayRow* rows; // null when there are no rows
    ScriptValue* owner;   // the one value that may write in place while shared
    int32_t rowCount;
};

// Element (i, j) travels as one index i * 32000 + j; -1 is the whole value.
constexpr int32_t ARRAY_ROW_STRIDE = 32000;
constexpr int32_t ARRAY_WHOLE_VALUE = -1;

// The last failed array access, for the callers' error messages.
struct ArrayErrorInfoRecord {
    bool flag;          // set after a failure; readers clear it before they try
    int32_t i;          // row index
    int32_t j;          // column index
    int32_t rowCount;   // of the array; 0 when the value held no array
    int32_t rowLength;  // of the addressed row; -1 when the row did not exist
};
extern ArrayErrorInfoRecord ArrayErrorInfo;

// Reals are equal when |a - b| < Value_Epsilon (math_set_epsilon).
extern double Value_Epsilon;

inline uint32_t Value_Kind(const ScriptValue* value) { return value->kind & VALUE_KIND_MASK; }
inline bool Value_IsReal(const ScriptValue* value) { return Value_Kind(value) == VALUE_REAL; }
inline bool Value_IsString(const ScriptValue* value) { return Value_Kind(value) == VALUE_STRING; }
inline bool Value_IsArray(const ScriptValue* value) { return Value_Kind(value) == VALUE_ARRAY; }
// The text of a string value; the empty text for a null text.
inline const char* Value_Text(const ScriptValue* value) { return value->text ? value->text : ""; }

ScriptArray* Array_Create(ScriptValue* owner);
ScriptArray* Array_CloneForWrite(ScriptArray* array, ScriptValue* new_owner);
// Item (i, j) of an array its writer may change, both non-negative: the row
// table and the row grown to hold it as a store into it grows them.
ScriptValue* Array_GrowToHold(ScriptArray* array, int32_t i, int32_t j);

// Lets go of what a value holds (a text, its share of an array). A real
// holds nothing: the common case is handled inline.
void Value_FreeHeld(ScriptValue* value);
inline void Value_Free(ScriptValue* value) {
    if (Value_Kind(value) == VALUE_STRING || Value_Kind(value) == VALUE_ARRAY) Value_FreeHeld(value);
}
// A copy sharing the source's array, with its own copy of a text. A real
// into a real is handled inline.
void Value_CopyHeld(ScriptValue* destination, const ScriptValue* source);
inline void Value_Copy(ScriptValue* destination, const ScriptValue* source) {
    if (destination != source && Value_IsReal(destination) && Value_IsReal(source)) {
        destination->kind = source->kind;
        destination->pointer = nullptr;
        destination->real = source->real;
        return;
    }
    Value_CopyHeld(destination, source);
}
void Value_CopyDeep(ScriptValue* destination, const ScriptValue* source);

bool Value_GetElement(ScriptValue* out, ScriptValue* value, int32_t index);
void Value_SetElement(ScriptValue* destination, const ScriptValue* source, int32_t index);
ScriptValue* Value_ElementForWrite(ScriptValue* value, int32_t index);

// Writes the value to a buffer and reads it back. Loading answers false, with
// the value left as the real 0, when the buffer ends early or announces more
// rows or items than it holds.
void Value_Save(const ScriptValue* value, IBuffer* buffer);
bool Value_Load(ScriptValue* value, IBuffer* buffer);

// A growing text: the block, the length of the text in it, and the block's size.
struct GrowingText {
    char* base;
    int32_t length;
    int32_t capacity;
};
// Appends the text form of a value ("3", "2.50", "NaN", "{ 1,23 }", ...).
void Value_AppendText(GrowingText* text, const ScriptValue* value);

// The builder through which compiled code assembles strings.
struct StringBuilder {
    char* text;        // tracked block, null while empty
    int32_t capacity;  // bytes
    int32_t length;    // characters without the terminator
};
char* StringBuilder_Alloc(int32_t size);
void StringBuilder_Free(char* block);
StringBuilder* StringBuilder_Append(StringBuilder* builder, const char* text);

// Operators of compiled code where one operand's type is known only at run
// time. The result is written as if it were the real 0 (its old content is
// overwritten, not released).
void Value_AddInt(ScriptValue* result, const ScriptValue* left, int32_t right);
void Value_AddReal(ScriptValue* result, const ScriptValue* left, double right);
void Value_IntAdd(ScriptValue* result, int32_t left, const ScriptValue* right);
void Value_RealAdd(ScriptValue* result, double left, const ScriptValue* right);
void Value_SubInt(ScriptValue* result, const ScriptValue* left, int32_t right);
void Value_SubReal(ScriptValue* result, const ScriptValue* left, double right);
void Value_IntSub(ScriptValue* result, int32_t left, const ScriptValue* right);
void Value_RealSub(ScriptValue* result, double left, const ScriptValue* right);
void Value_MulInt(ScriptValue* result, const ScriptValue* left, int32_t right);
void Value_MulReal(ScriptValue* result, const ScriptValue* left, double right);
void Value_IntMul(ScriptValue* result, int32_t left, const ScriptValue* right);
void Value_RealMul(ScriptValue* result, double left, const ScriptValue* right);
void Value_DivReal(ScriptValue* result, const ScriptValue* left, double right);
void Value_RealDiv(ScriptValue* result, double left, const ScriptValue* right);
