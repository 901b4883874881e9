#include "Files/Variable/Variable_Class.h"

#include <cmath>
#include <cstdlib>

#include "Files/Base/Console_Class.h"
#include "Files/Variable/Variable_Names.h"
#include "Files/Option/Options_Main.h"

namespace {

// Entries of every cleared list, reused before the heap is asked again.
VariableEntry* free_pool = nullptr;

inline int32_t BucketOf(int32_t id) { return (id < 0 ? -id : id) % CVariableList::BUCKETS; }

// A 32-bit integer that the real holds exactly.
bool HoldsInteger(double real, int32_t* integer) {
    if (!(real >= -2147483648.0 && real <= 2147483647.0)) return false;
    auto truncated = static_cast<int32_t>(real);
    if (static_cast<double>(truncated) != real) return false;
    *integer = truncated;
    return true;
}

}  // namespace

CVariableList::~CVariableList() { Clear(); }

VariableEntry* CVariableList::Find(int32_t id) const {
    for (VariableEntry* entry = buckets[BucketOf(id)]; entry; entry = entry->nextInBucket) {
        if (entry->id == id) return entry;
    }
    return nullptr;
}

VariableEntry* CVariableList::AddEntry(int32_t id) {
    VariableEntry* entry = free_pool;
    if (entry) {
        free_pool = entry->nextInList;
    } else {
        // Plain heap entries that live to the end of the process.
        entry = static_cast<VariableEntry*>(std::malloc(sizeof(VariableEntry)));
        if (!entry) std::abort();
    }
    entry->value = ScriptValue{};
    entry->id = id;
    int32_t bucket = BucketOf(id);
    entry->nextInBucket = buckets[bucket];
    buckets[bucket] = entry;
    entry->nextInList = all;
    all = entry;
    count++;
    return entry;
}

bool CVariableList::Get(int32_t id, int32_t array_index, ScriptValue* out) {
    ArrayErrorInfo.flag = false;
    if (VariableEntry* entry = Find(id)) return Value_GetElement(out, &entry->value, array_index);
    Value_Free(out);
    *out = ScriptValue{};
    if (!Options.unsetVariableIsError) return true;
    out->real = 12345678.9;
    return false;
}

void CVariableList::Set(int32_t id, int32_t array_index, const ScriptValue* value) {
    ArrayErrorInfo.flag = false;
    VariableEntry* entry = Find(id);
    if (!entry) entry = AddEntry(id);
    Value_SetElement(&entry->value, value, array_index);
}

void CVariableList::Ensure(int32_t id) {
    if (!Find(id)) AddEntry(id);
}

void CVariableList::Clear() {
    for (VariableEntry* entry = all; entry;) {
        VariableEntry* next = entry->nextInList;
        Value_Free(&entry->value);
        entry->nextInList = free_pool;
        free_pool = entry;
        entry = next;
    }
    for (VariableEntry*& bucket : buckets) bucket = nullptr;
    all = nullptr;
    count = 0;
}

void CVariableList::CopyFrom(const CVariableList* other) {
    if (other == this) return;
    Clear();
    for (VariableEntry* bucket : other->buckets) {
        for (VariableEntry* entry = bucket; entry; entry = entry->nextInBucket) {
            Value_CopyDeep(&AddEntry(entry->id)->value, &entry->value);
        }
    }
}

void CVariableList::Print(tagIConsole* console) const {
    for (VariableEntry* bucket : buckets) {
        for (VariableEntry* entry = bucket; entry; entry = entry->nextInBucket) {
            console->Output("%s(%d) = ", Code_VariableName(entry->id), entry->id);
            Value_Print(console, &entry->value);
            console->Output("\n");
        }
    }
}

void Value_Print(tagIConsole* console, const ScriptValue* value) {
    switch (value->kind) {
        case VALUE_REAL: {
            int32_t integer;
            if (HoldsInteger(value->real, &integer)) {
                console->Output("%d", integer);
            } else {
                console->Output("%f", value->real);
            }
            break;
        }
        case VALUE_STRING: console->Output("\"%s\"", Value_Text(value)); break;
        case VALUE_ARRAY: {
            console->Output("{ ");
            if (const ScriptArray* array = value->array) {
                int32_t rows = array->rowCount < 30 ? array->rowCount : 30;
                for (int32_t r = 0; r < rows; r++) {
                    const ScriptArrayRow& row = array->rows[r];
                    console->Output("{ ");
                    int32_t items = row.length < 30 ? row.length : 30;
                    for (int32_t k = 0; k < items; k++) {
                        if (k > 0) console->Output(" ,");
                        Value_Print(console, &row.items[k]);
                    }
                    if (row.length > 30) console->Output(" ... ");
                    console->Output("},  ");
                }
                if (array->rowCount > 30) console->Output(" ... ");
            }
            console->Output(" }");
            break;
        }
        default: break;
    }
}
