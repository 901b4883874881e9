// Saving values and variable lists into buffers, and reading them back.
// Everything read is checked against the bytes the buffer really holds, so
// a damaged save is refused instead of being believed.
#include <cstdint>
#include <cstring>

#include "Files/Base/Console_Class.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Variable/Value.h"
#include "Files/Variable/Variable_Class.h"
#include "Files/Variable/Variable_Globals.h"
#include "Files/Variable/Variable_Names.h"
#include "Platform/MemoryManager.h"

namespace {

// Nested arrays deeper than this are taken for damage, not data.
constexpr int MAX_NESTING = 64;

ScriptValue Real(double real) {
    ScriptValue value{};
    value.real = real;
    return value;
}

// The buffer takes its data as a ScriptValue, so integers travel through a double, which holds
// every 32-bit integer exactly.
void WriteInt(IBuffer* buffer, int32_t number) {
    ScriptValue value = Real(number);
    buffer->Write(BUFFER_S32, &value);
}

bool ReadInt(IBuffer* buffer, int32_t* number) {
    if (buffer->BytesRemaining() < 4) return false;
    ScriptValue value{};
    buffer->Read(BUFFER_S32, &value);
    *number = static_cast<int32_t>(value.real);
    return true;
}

bool ReadReal(IBuffer* buffer, double* real) {
    if (buffer->BytesRemaining() < 8) return false;
    ScriptValue value{};
    buffer->Read(BUFFER_F64, &value);
    *real = value.real;
    return true;
}

// A saved text ends in its terminator; one cut off by the end is damage.
bool ReadText(IBuffer* buffer, char** text) {
    // The terminator is looked for before ReadString runs, so that the text is known to end inside
    // the buffer. The caller then owns the text and releases it with Memory_Free.
    int32_t remaining = buffer->BytesRemaining();
    if (remaining < 1 || !std::memchr(buffer->GetData() + buffer->GetPosition(), 0, static_cast<size_t>(remaining))) {
        return false;
    }
    *text = buffer->ReadString();
    return true;
}

bool LoadValue(ScriptValue* value, IBuffer* buffer, int depth);

bool LoadArray(ScriptValue* value, IBuffer* buffer, int depth) {
    int32_t rows;
    // Each row takes at least its 4-byte length, so 40 bytes left allow 10 rows at most; a larger
    // count is refused before anything is allocated for it.
    if (!ReadInt(buffer, &rows) || rows < 0 || rows > buffer->BytesRemaining() / 4) return false;
    ScriptArray* array = value->array;
    if (rows > 0) {
        array->rows = static_cast<ScriptArrayRow*>(MEMORY_ALLOC(sizeof(ScriptArrayRow) * rows));
        // Set together with the zeroed table, so that after a failure part way Value_Free can walk
        // the rows, the unread ones being empty.
        array->rowCount = rows;
    }
    for (int32_t r = 0; r < rows; r++) {
        int32_t length;
        if (!ReadInt(buffer, &length) || length < 0 || length > buffer->BytesRemaining() / 4) return false;
        if (length == 0) continue;
        ScriptArrayRow& row = array->rows[r];
        row.items = static_cast<ScriptValue*>(MEMORY_ALLOC(sizeof(ScriptValue) * length));
        row.length = length;
        for (int32_t k = 0; k < length; k++) {
            if (!LoadValue(&row.items[k], buffer, depth + 1)) return false;
        }
    }
    return true;
}

// Overwrites the value without releasing it, so it must hold nothing on entry. A false return may
// leave a partly filled array, which Value_Load releases. The outermost value has depth 0, so
// depth 64 is still read and 65 is refused.
bool LoadValue(ScriptValue* value, IBuffer* buffer, int depth) {
    *value = ScriptValue{};
    if (depth > MAX_NESTING) return false;
    int32_t word;
    if (!ReadInt(buffer, &word)) return false;
    value->kind = static_cast<uint32_t>(word);
    if (word == VALUE_REAL || word == VALUE_STRING) {
        char* text = nullptr;
        if (!ReadReal(buffer, &value->real) || !ReadText(buffer, &text)) {
            value->kind = 0;
            return false;
        }
        if (word == VALUE_STRING) {
            value->text = text;
        } else {
            Memory_Free(text);  // a real keeps no text
        }
        return true;
    }
    if (word == VALUE_ARRAY) {
        // Attached before its rows are read, so a failure further in leaves the array reachable
        // for release.
        value->array = Array_Create(value);
        return LoadArray(value, buffer, depth);
    }
    return true;  // flagged values carry nothing more
}

}  // namespace

void Value_Save(const ScriptValue* value, IBuffer* buffer) {
    auto word = static_cast<int32_t>(value->kind);
    WriteInt(buffer, word);
    // Bit 31 makes the word negative, so a map mark ends here; a list mark, bit 30, stays positive
    // and ends at the array test below. Either way only the kind word is written, which is all
    // LoadValue reads for them.
    if (word < 0) return;
    if (word == VALUE_REAL || word == VALUE_STRING) {
        ScriptValue real = Real(value->real);
        buffer->Write(BUFFER_F64, &real);
        // A real passes null because its pointer is not a text, yet it still writes the text field
        // that LoadValue expects.
        buffer->WriteString(word == VALUE_STRING ? value->text : nullptr);
        return;
    }
    if (word != VALUE_ARRAY) return;
    // An array value without an array is saved as an array of no rows, so
    // that loading reads exactly what was written.
    const ScriptArray* array = value->array;
    WriteInt(buffer, array ? array->rowCount : 0);
    if (!array) return;
    for (int32_t r = 0; r < array->rowCount; r++) {
        const ScriptArrayRow& row = array->rows[r];
        WriteInt(buffer, row.length);
        for (int32_t k = 0; k < row.length; k++) Value_Save(&row.items[k], buffer);
    }
}

bool Value_Load(ScriptValue* value, IBuffer* buffer) {
    if (LoadValue(value, buffer, 0)) return true;
    Value_Free(value);
    *value = ScriptValue{};
    return false;
}

void CVariableList::Save(IBuffer* buffer) const {
    WriteInt(buffer, count);
    for (VariableEntry* bucket : buckets) {
        for (VariableEntry* entry = bucket; entry; entry = entry->nextInBucket) {
            // Names are saved instead of ids, and Load looks up the id each name has when it runs.
            buffer->WriteString(Code_VariableName(entry->id));
            Value_Save(&entry->value, buffer);
        }
    }
}

// The old variables are gone even when loading fails, and entries read before the failure stay in
// the list.
bool CVariableList::Load(IBuffer* buffer) {
    Clear();
    int32_t entries;
    // Each entry takes at least a name's terminator and a kind word.
    if (!ReadInt(buffer, &entries) || entries < 0 || entries > buffer->BytesRemaining() / 5) return false;
    for (int32_t n = 0; n < entries; n++) {
        char* name = nullptr;
        if (!ReadText(buffer, &name)) return false;
        int32_t id = Code_FindVariable(name);
        bool loaded;
        if (id >= 0) {
            loaded = Value_Load(&AddEntry(id)->value, buffer);
        } else {
            Console_Debug->Output("WARNING: Load game failed to find variable \"%s\"\n", name ? name : "");
            // The value of an unknown name must still be read, or the next name would be looked
            // for in the middle of it.
            ScriptValue skipped{};
            loaded = Value_Load(&skipped, buffer);
            Value_Free(&skipped);
        }
        // Released before the result is tested, so that a failed load frees the name too.
        Memory_Free(name);
        if (!loaded) return false;
    }
    return true;
}

void Variable_SaveGlobals(IBuffer* buffer) {
    if (!Variable_GlobalList) Variable_InitGlobals();
    Variable_GlobalList->Save(buffer);
    WriteInt(buffer, Variable_DeclaredGlobals.length);
    for (int32_t i = 0; i < Variable_DeclaredGlobals.length; i++) WriteInt(buffer, Variable_DeclaredGlobals.bytes[i] ? 1 : 0);
}

// Reads in the order Variable_SaveGlobals writes: the list, the number of flags, then one 4-byte
// integer per flag.
bool Variable_LoadGlobals(IBuffer* buffer) {
    if (!Variable_GlobalList) Variable_InitGlobals();
    if (!Variable_GlobalList->Load(buffer)) return false;
    int32_t flags;
    // This covers 4 bytes for each flag, so the ReadInt calls in the loop, whose result is not
    // tested, do not run short.
    if (!ReadInt(buffer, &flags) || flags < 0 || flags > buffer->BytesRemaining() / 4) return false;
    ByteArray_SetLength(&Variable_DeclaredGlobals, flags);
    for (int32_t i = 0; i < flags; i++) {
        int32_t flag = 0;
        ReadInt(buffer, &flag);
        Variable_DeclaredGlobals.bytes[i] = flag != 0 ? 1 : 0;
    }
    return true;
}
