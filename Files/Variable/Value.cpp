/*
 * Releases, copies and indexes script values whose arrays are shared by count. Value_Copy only
 * adds a holder; cloning is put off until Value_SetElement or Value_ElementForWrite has to store
 * into an array that others still hold. Both split the encoded index, clone if needed and only
 * then grow, so the growth lands in the clone. A read or store that cannot reach its item leaves
 * the details in the shared ArrayErrorInfo, which the next failure overwrites.
 */
#include "Files/Variable/Value.h"

#include <cstring>

#include "Platform/MemoryManager.h"

ArrayErrorInfoRecord ArrayErrorInfo{};
double Value_Epsilon = 0.00001;

namespace {

inline bool HoldsArray(const ScriptValue* value) { return Value_IsArray(value) && value->array; }

// An encoded index n is row n / 32000 and column n - row * 32000, both
// rounded toward zero, so a negative index gives a non-positive row.
inline void SplitIndex(int32_t index, int32_t* i, int32_t* j) {
    *i = index / ARRAY_ROW_STRIDE;
    *j = index - *i * ARRAY_ROW_STRIDE;
}

// The row length is looked up only once i is known to be in the table. A store records after
// growing, so it reports the grown sizes.
void RecordArrayError(const ScriptArray* array, int32_t i, int32_t j) {
    ArrayErrorInfo.flag = true;
    ArrayErrorInfo.i = i;
    ArrayErrorInfo.j = j;
    ArrayErrorInfo.rowCount = array ? array->rowCount : 0;
    ArrayErrorInfo.rowLength = array && i >= 0 && i < array->rowCount ? array->rows[i].length : -1;
}

// A private copy of an array for `owner`; the old array's count is untouched.
ScriptArray* CloneArray(const ScriptArray* old, ScriptValue* owner) {
    auto* copy = static_cast<ScriptArray*>(MEMORY_ALLOC(sizeof(ScriptArray)));
    copy->refCount = 1;
    copy->owner = owner;
    copy->rowCount = old->rowCount;
    if (old->rowCount > 0) {
        copy->rows = static_cast<ScriptArrayRow*>(MEMORY_ALLOC(sizeof(ScriptArrayRow) * old->rowCount));
        for (int32_t r = 0; r < old->rowCount; r++) {
            const ScriptArrayRow& from = old->rows[r];
            if (from.length <= 0) continue;
            ScriptArrayRow& to = copy->rows[r];
            to.length = from.length;
            to.items = static_cast<ScriptValue*>(MEMORY_ALLOC(sizeof(ScriptValue) * from.length));
            // Value_Copy gives each item its own text but only shares a nested array, so the clone
            // is one level deep.
            for (int32_t k = 0; k < from.length; k++) Value_Copy(&to.items[k], &from.items[k]);
        }
    }
    return copy;
}

// Grows the row table to hold row i and row i to hold column j (both when
// non-negative); new rows and items are zero, i.e. the real 0.
void GrowFor(ScriptArray* array, int32_t i, int32_t j) {
    if (i >= array->rowCount) {
        MEMORY_REALLOC_PTR(&array->rows, sizeof(ScriptArrayRow) * (static_cast<size_t>(i) + 1));
        array->rowCount = i + 1;
    }
    if (i >= 0 && j >= 0) {
        ScriptArrayRow& row = array->rows[i];
        if (j >= row.length) {
            // The block grows by half again at least, so filling a row item
            // by item does not copy it each time; items past the length are
            // the zero that growing gives (rows never shrink).
            size_t needed = static_cast<size_t>(j) + 1;
            // A block of 4 items asked for column 4 needs 5 and gets 6, so column 5 then only
            // raises the length.
            size_t capacity = Memory_Size(row.items) / sizeof(ScriptValue);
            if (needed > capacity) {
                size_t grown = capacity + capacity / 2;
                MEMORY_REALLOC_PTR(&row.items, sizeof(ScriptValue) * (needed > grown ? needed : grown));
            }
            row.length = j + 1;
        }
    }
}

void MakeOwnArray(ScriptValue* value) {
    value->kind = VALUE_ARRAY;
    value->array = Array_Create(value);
}

}  // namespace

ScriptArray* Array_Create(ScriptValue* owner) {
    auto* array = static_cast<ScriptArray*>(MEMORY_ALLOC(sizeof(ScriptArray)));
    array->refCount = 1;
    array->owner = owner;
    return array;
}

ScriptValue* Array_GrowToHold(ScriptArray* array, int32_t i, int32_t j) {
    GrowFor(array, i, j);
    return &array->rows[i].items[j];
}

// The caller's share moves to the copy: a count of 3 becomes 2 on the old array and 1 on the copy.
// The old array is not freed here, so another value must still hold it, and the caller must store
// the returned pointer.
ScriptArray* Array_CloneForWrite(ScriptArray* array, ScriptValue* new_owner) {
    if (!array) return nullptr;
    ScriptArray* copy = CloneArray(array, new_owner);
    array->refCount--;
    return copy;
}

void Value_FreeHeld(ScriptValue* value) {
    switch (Value_Kind(value)) {
        case VALUE_STRING:
            Memory_Free(value->text);
            // The kind stays a string, so a freed text value reads as the empty text; a freed
            // array value becomes a real instead.
            value->text = nullptr;
            break;
        case VALUE_ARRAY: {
            ScriptArray* array = value->array;
            if (array) {
                array->refCount--;
                // A value that let go must not stay the owner; with the field null, another holder
                // can claim the array later.
                if (array->owner == value) array->owner = nullptr;
                if (array->refCount <= 0) {
                    for (int32_t r = 0; r < array->rowCount; r++) {
                        ScriptArrayRow& row = array->rows[r];
                        for (int32_t k = 0; k < row.length; k++) Value_Free(&row.items[k]);
                        Memory_Free(row.items);
                    }
                    Memory_Free(array->rows);
                    Memory_Free(array);
                }
            }
            value->pointer = nullptr;
            value->kind = 0;
            break;
        }
        default: break;
    }
}

void Value_CopyHeld(ScriptValue* destination, const ScriptValue* source) {
    if (destination == source) return;
    // A destination that still shares an array lets go of it first, so its
    // array pointer is never taken for a text block.
    if (HoldsArray(destination)) Value_Free(destination);
    bool had_text = Value_IsString(destination);
    destination->kind = source->kind;
    switch (Value_Kind(source)) {
        case VALUE_STRING:
            if (source->text) {
                size_t needed = std::strlen(source->text) + 1;
                if (!had_text || Memory_Size(destination->text) < needed) {
                    if (had_text) Memory_Free(destination->text);
                    destination->text = static_cast<char*>(MEMORY_ALLOC_RAW(needed));
                }
                std::memcpy(destination->text, source->text, needed);
            } else {
                if (had_text) Memory_Free(destination->text);
                destination->text = nullptr;
            }
            destination->real = 0.0;
            break;
        case VALUE_ARRAY:
            destination->array = source->array;
            if (source->array) source->array->refCount++;
            break;
        default:
            if (had_text) Memory_Free(destination->text);
            destination->pointer = nullptr;
            destination->real = source->real;
            break;
    }
}

void Value_CopyDeep(ScriptValue* destination, const ScriptValue* source) {
    if (!HoldsArray(source)) {
        Value_Copy(destination, source);
        return;
    }
    if (destination == source) return;
    // When both values share one array with a count of 2, this lowers it to 1, and the source's
    // share keeps the array alive for the clone.
    if (HoldsArray(destination)) Value_Free(destination);
    if (Value_IsString(destination)) Memory_Free(destination->text);
    destination->kind = source->kind;
    destination->array = CloneArray(source->array, destination);
}

bool Value_GetElement(ScriptValue* out, ScriptValue* value, int32_t index) {
    if (!Value_IsArray(value)) {
        Value_Copy(out, value);
        return true;
    }
    ScriptArray* array = value->array;
    // An array whose owner let go is claimed by the value it is read through, which may then write
    // in place even while others share it.
    if (array && !array->owner) array->owner = value;
    if (index == ARRAY_WHOLE_VALUE) {
        Value_Copy(out, value);
        return true;
    }
    int32_t i, j;
    SplitIndex(index, &i, &j);
    if (array && i >= 0 && i < array->rowCount && j >= 0 && j < array->rows[i].length) {
        Value_Copy(out, &array->rows[i].items[j]);
        return true;
    }
    RecordArrayError(array, i, j);
    // Value_Free leaves a text value a string, so out is also reset; a failed read thus gives the
    // real 0.
    Value_Free(out);
    *out = ScriptValue{};
    return false;
}

void Value_SetElement(ScriptValue* destination, const ScriptValue* source, int32_t index) {
    if (index == ARRAY_WHOLE_VALUE) {
        if (destination == source) return;
        if (!Value_IsArray(destination)) {
            Value_Free(destination);
            Value_Copy(destination, source);
            return;
        }
        // The source claims an unowned array before it is shared, so a later item store through
        // the destination makes a clone while the source still writes in place.
        if (HoldsArray(source) && !source->array->owner) source->array->owner = const_cast<ScriptValue*>(source);
        // The source may live inside the destination's array: take it first.
        ScriptValue taken{};
        Value_Copy(&taken, source);
        Value_Free(destination);
        *destination = taken;
        return;
    }
    // Taken before the array can grow or be cloned, as the source may be
    // one of its items.
    ScriptValue taken{};
    Value_Copy(&taken, source);
    if (!Value_IsArray(destination)) {
        Value_Free(destination);
        destination->kind = VALUE_ARRAY;
        destination->array = nullptr;
    }
    int32_t i, j;
    // Index 64005 gives row 2, column 5; index -5 gives row 0, column -5, which fails below after
    // row 0 has been made.
    SplitIndex(index, &i, &j);
    ScriptArray*& array = destination->array;
    if (!array) {
        array = Array_Create(destination);
    } else if (array->owner != destination && array->refCount != 1) {
        // The array belongs to another value or to none, and others still hold it; a store in
        // place would change what they read.
        array = Array_CloneForWrite(array, destination);
    }
    if (!array->owner) array->owner = destination;
    GrowFor(array, i, j);
    if (i >= 0 && j >= 0) {
        ScriptValue& item = array->rows[i].items[j];
        // The old item is released first, then taken's text or array share passes to the item
        // without a new count, so taken must not be freed on this path.
        Value_Free(&item);
        item = taken;
        return;
    }
    Value_Free(&taken);
    RecordArrayError(array, i, j);
}

// Goes by the count alone, so even the owner of a shared array gets a clone, unlike in
// Value_SetElement. A value that is no array loses its content to an empty one. Index -1 is row 0,
// column -1 here, and a negative row or column gives null without recording an error. The pointer
// lasts only until the row's block is moved or freed.
ScriptValue* Value_ElementForWrite(ScriptValue* value, int32_t index) {
    int32_t i, j;
    SplitIndex(index, &i, &j);
    if (!HoldsArray(value)) {
        Value_Free(value);
        MakeOwnArray(value);
    } else if (value->array->refCount != 1) {
        value->array = Array_CloneForWrite(value->array, value);
    }
    GrowFor(value->array, i, j);
    if (i >= 0 && j >= 0) return &value->array->rows[i].items[j];
    return nullptr;
}
