/*
 * Compares, copies, grows and destroys the entries that script containers hold. The comparison
 * precision is one value shared by all containers, so changing it also affects later searches in
 * containers already filled. Nested lists and maps are found by index in the shared tables, and
 * their own destroy calls free them.
 */
#include "Files/Support/Support_Data_Structures.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "Files/Function/Function_Args.h"
#include "Files/Support/Support_Data_Structures_Tables.h"
#include "Files/Support/Support_Data_Structures_List.h"
#include "Files/Support/Support_Data_Structures_Map.h"
#include "Platform/MemoryManager.h"

namespace {

double precision = DS_DEFAULT_PRECISION;

// The nearest float, with the overflow to infinity that rounding gives
// (converting an out-of-range double directly is undefined).
float NearestFloat(double real) {
    constexpr double kOverflowFrom = static_cast<double>(FLT_MAX) + 0x1p103;  // half a step above FLT_MAX
    // Infinities and NaN skip the clamp, since the plain cast keeps them.
    if (std::isfinite(real) && std::fabs(real) > FLT_MAX) {
        float limit = std::fabs(real) >= kOverflowFrom ? INFINITY : FLT_MAX;
        return real < 0 ? -limit : limit;
    }
    return static_cast<float>(real);
}

}  // namespace

double DS_GetPrecision() { return precision; }

void DS_SetPrecision(double value) { precision = std::fabs(value); }

int32_t DS_CompareValues(const ScriptValue* a, const ScriptValue* b) {
    if (a->kind == VALUE_REAL && b->kind == VALUE_REAL) {
        // Narrowing can make different doubles equal: 16777217 becomes 16777216 as a float, so
        // these two differ by 0.
        float difference = NearestFloat(a->real) - NearestFloat(b->real);
        if (precision > std::fabs(static_cast<double>(difference))) return 0;
        return difference < 0 ? -1 : 1;
    }
    if (a->kind == VALUE_STRING && b->kind == VALUE_STRING) {
        int order = std::strcmp(Value_Text(a), Value_Text(b));  // compares as unsigned bytes
        return order == 0 ? 0 : (order < 0 ? -1 : 1);
    }
    return a->kind == VALUE_REAL ? -1 : 1;
}

void DS_DestroyOwned(const ScriptValue* entry) {
    // The entry itself is not changed: it still holds its mark and index afterwards, so the caller
    // has to release or overwrite it.
    if (!DS_IsMarked(entry)) return;
    int32_t index = Arg_Saturate(entry->real);
    if (entry->kind & DS_MARK_MAP) {
        CDS_Map* map = DS_TableGet(DS_Maps, index);
        if (map && !map->IsClearing()) DS_MapDestroy(index);
    } else {
        CDS_List* list = DS_TableGet(DS_Lists, index);
        if (list && !list->IsClearing()) DS_ListDestroy(index);
    }
}

void DS_CopyUnmarked(ScriptValue* destination, const ScriptValue* source) {
    Value_Copy(destination, source);
    destination->kind &= VALUE_KIND_MASK;
}

void DS_GrowEntries(ScriptValue** entries, int32_t slots) {
    if (slots <= 0) return;
    // The array may move, so pointers to its entries must be fetched again.
    MEMORY_REALLOC_PTR(entries, sizeof(ScriptValue) * static_cast<size_t>(slots));
}
