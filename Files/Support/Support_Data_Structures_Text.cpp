#include "Files/Support/Support_Data_Structures_Text.h"

#include <cstring>
#include <string>
#include <utility>

#include "Files/Base/String_Main.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Data_Structures_Grid.h"
#include "Files/Support/Support_Data_Structures_List.h"
#include "Files/Support/Support_Data_Structures_Map.h"
#include "Files/Support/Support_Data_Structures_Priority.h"
#include "Files/Support/Support_Data_Structures_Queue.h"
#include "Files/Support/Support_Data_Structures_Stack.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr int32_t GRID_MAX_EMPTY_COLUMNS = 1 << 20;
constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

int64_t Remaining(const CStream* stream) {
    int64_t left = static_cast<int64_t>(stream->GetSize()) - stream->GetPosition();
    return left < 0 ? 0 : left;
}

bool ReadValueAt(ScriptValue* entry, CStream* stream, int32_t depth);

bool ReadArray(ScriptValue* entry, CStream* stream, int32_t depth) {
    entry->kind = VALUE_ARRAY;
    entry->array = nullptr;
    uint32_t rows = stream->ReadInt32();
    if (depth >= DS_TEXT_MAX_ARRAY_DEPTH || !DS_CountFits(stream, rows)) return false;
    ScriptArray* array = Array_Create(nullptr);  // the first writer becomes its owner
    entry->array = array;
    if (rows == 0) return true;
    array->rows = static_cast<ScriptArrayRow*>(MEMORY_ALLOC(sizeof(ScriptArrayRow) * rows));
    array->rowCount = static_cast<int32_t>(rows);
    for (uint32_t r = 0; r < rows; r++) {
        uint32_t length = stream->ReadInt32();
        if (!DS_CountFits(stream, length)) return false;
        if (length == 0) continue;
        ScriptArrayRow& row = array->rows[r];
        row.items = static_cast<ScriptValue*>(MEMORY_ALLOC(sizeof(ScriptValue) * length));
        row.length = static_cast<int32_t>(length);
        for (uint32_t k = 0; k < length; k++) {
            if (!ReadValueAt(&row.items[k], stream, depth + 1)) return false;
        }
    }
    return true;
}

bool ReadValueAt(ScriptValue* entry, CStream* stream, int32_t depth) {
    DS_ReleaseEntry(entry);
    uint32_t kind = stream->ReadInt32();
    switch (kind) {
        case VALUE_REAL: entry->real = stream->ReadDouble(); return true;
        case VALUE_STRING: {
            entry->kind = VALUE_STRING;
            uint32_t length = stream->ReadInt32();
            if (!DS_CountFits(stream, length, 1)) return false;
            if (length > 0) {
                entry->text = static_cast<char*>(MEMORY_ALLOC(length + 1));
                stream->ReadBytes(entry->text, static_cast<int32_t>(length));
            }
            return true;
        }
        case VALUE_ARRAY: return ReadArray(entry, stream, depth);
        default:
            if ((kind & VALUE_KIND_MASK) == VALUE_STRING) entry->kind = VALUE_STRING;
            return true;
    }
}

// The stream of a text (a null text is the empty text) and its first word.
uint32_t OpenText(CStream* stream, const char* text) {
    stream->FromHexText(text ? text : "");
    return stream->ReadInt32();
}

char* Spell(const CStream& stream) {
    char* text = stream.ToHexText();
    return text ? text : String_Duplicate("");
}

int32_t ReadSize(CStream* stream) { return static_cast<int32_t>(stream->ReadInt32()); }

void AppendHexByte(std::string* out, uint8_t byte) {
    out->push_back(HEX_DIGITS[byte >> 4]);
    out->push_back(HEX_DIGITS[byte & 15]);
}

// A map item: the text's bytes, or the real's bytes from the most significant
// down, stopping where only zero bytes remain.
void AppendMapItem(std::string* out, const ScriptValue* value) {
    if (value->kind == VALUE_STRING) {
        for (const char* c = Value_Text(value); *c; c++) AppendHexByte(out, static_cast<uint8_t>(*c));
        return;
    }
    uint64_t bits;
    std::memcpy(&bits, &value->real, sizeof bits);
    int last = -1;  // lowest byte position (7 = most significant) that is not 0
    for (int i = 0; i < 8; i++) {
        if ((bits >> (8 * i)) & 0xFF) {
            last = i;
            break;
        }
    }
    if (last < 0) return;
    for (int i = 7; i >= last; i--) AppendHexByte(out, static_cast<uint8_t>(bits >> (8 * i)));
}

// The pair rule of the map reader: a character below 'A' counts c - 48, any
// other c - 55, and a pair gives the low 8 bits of first * 16 OR second.
// Upper-case digits decode exactly, others in general do not.
uint8_t DecodePair(char first, char second) {
    auto digit = [](char c) {
        int code = static_cast<unsigned char>(c);
        return code < 65 ? code - 48 : code - 55;
    };
    return static_cast<uint8_t>(((digit(first) * 16) | digit(second)) & 0xFF);
}

bool EndsItem(char c) { return c == '\0' || c == ':' || c == ','; }

// Whether the map item at `position` has the written shape: a text item an
// even number of digits, a real item no more than a double's sixteen.
bool MapItemIsWellFormed(const char* text, size_t position, bool is_text) {
    size_t end = position;
    while (!EndsItem(text[end])) end++;
    return is_text ? (end - position) % 2 == 0 : end - position <= 16;
}

// Reads one map item at *position (never past the end of the text) into a
// fresh value: a text or a real.
void ReadMapItem(const char* text, size_t* position, bool is_text, ScriptValue* item) {
    size_t start = *position;
    size_t end = start;
    while (!EndsItem(text[end])) end++;
    *position = end;
    *item = ScriptValue{};
    size_t pairs = (end - start) / 2;  // an odd last character is left unread
    if (is_text) {
        item->kind = VALUE_STRING;
        item->text = static_cast<char*>(MEMORY_ALLOC(pairs + 1));
        for (size_t i = 0; i < pairs; i++)
            item->text[i] = static_cast<char>(DecodePair(text[start + 2 * i], text[start + 2 * i + 1]));
        return;
    }
    uint64_t bits = 0;
    for (size_t i = 0; i < pairs && i < 8; i++) {
        bits |= static_cast<uint64_t>(DecodePair(text[start + 2 * i], text[start + 2 * i + 1])) << (8 * (7 - i));
    }
    std::memcpy(&item->real, &bits, sizeof bits);
}

}  // namespace

void DS_WriteValue(CStream* stream, const ScriptValue* value) {
    stream->WriteInt32(value->kind);
    switch (value->kind) {
        case VALUE_REAL: stream->WriteDouble(value->real); break;
        case VALUE_STRING: stream->WriteString(value->text); break;
        case VALUE_ARRAY: {
            const ScriptArray* array = value->array;
            int32_t rows = array ? array->rowCount : 0;
            stream->WriteInt32(static_cast<uint32_t>(rows));
            for (int32_t r = 0; r < rows; r++) {
                const ScriptArrayRow& row = array->rows[r];
                stream->WriteInt32(static_cast<uint32_t>(row.length));
                for (int32_t k = 0; k < row.length; k++) DS_WriteValue(stream, &row.items[k]);
            }
            break;
        }
        default: break;
    }
}

bool DS_ReadValue(ScriptValue* entry, CStream* stream) { return ReadValueAt(entry, stream, 0); }

bool DS_CountFits(const CStream* stream, uint64_t count, uint64_t bytes_each) {
    return count <= 0x7FFFFFFFu && count * bytes_each <= static_cast<uint64_t>(Remaining(stream));
}

void DS_FreeValues(ScriptValue* values, uint32_t n) {
    if (!values) return;
    for (uint32_t i = 0; i < n; i++) Value_Free(&values[i]);
    Memory_Free(values);
}

bool DS_ReadValues(CStream* stream, uint32_t n, ScriptValue** values) {
    *values = nullptr;
    if (!DS_CountFits(stream, n)) return false;
    if (n == 0) return true;
    auto* read = static_cast<ScriptValue*>(MEMORY_ALLOC(sizeof(ScriptValue) * n));
    for (uint32_t i = 0; i < n; i++) {
        if (!DS_ReadValue(&read[i], stream)) {
            DS_FreeValues(read, n);
            return false;
        }
    }
    *values = read;
    return true;
}

// Stack: 101, count, the entries from the bottom.
char* CDS_Stack::WriteToString() const {
    CStream stream;
    stream.WriteInt32(DS_TYPE_WORD_STACK);
    stream.WriteInt32(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; i++) DS_WriteValue(&stream, &entries[i]);
    return Spell(stream);
}

bool CDS_Stack::ReadFromString(const char* text) {
    CStream stream;
    if (OpenText(&stream, text) != DS_TYPE_WORD_STACK) return false;
    uint32_t n = stream.ReadInt32();
    ScriptValue* read;
    if (!DS_ReadValues(&stream, n, &read)) return false;
    Clear();
    Memory_Free(entries);
    entries = read;
    count = capacity = static_cast<int32_t>(n);
    return true;
}

// Queue: 201, tail, head, slot count N, then all N slots (the entries are
// slots head..tail-1; the others hold what the storage held).
char* CDS_Queue::WriteToString() const {
    CStream stream;
    stream.WriteInt32(DS_TYPE_WORD_QUEUE);
    stream.WriteInt32(static_cast<uint32_t>(tail));
    stream.WriteInt32(static_cast<uint32_t>(head));
    stream.WriteInt32(static_cast<uint32_t>(capacity));
    for (int32_t i = 0; i < capacity; i++) DS_WriteValue(&stream, &slots[i]);
    return Spell(stream);
}

bool CDS_Queue::ReadFromString(const char* text) {
    CStream stream;
    if (OpenText(&stream, text) != DS_TYPE_WORD_QUEUE) return false;
    int32_t new_tail = ReadSize(&stream);
    int32_t new_head = ReadSize(&stream);
    int32_t n = ReadSize(&stream);
    if (new_head < 0 || new_head > new_tail || n < new_tail) return false;
    ScriptValue* read;
    if (!DS_ReadValues(&stream, static_cast<uint32_t>(n), &read)) return false;
    Clear();
    Memory_Free(slots);
    slots = read;
    tail = new_tail;
    head = new_head;
    capacity = n;
    return true;
}

// List: 301, count, the entries from position 0. Entries replaced by a read
// are released; what their marks named is not destroyed.
char* CDS_List::WriteToString() const {
    CStream stream;
    stream.WriteInt32(DS_TYPE_WORD_LIST);
    stream.WriteInt32(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; i++) DS_WriteValue(&stream, &entries[i]);
    return Spell(stream);
}

bool CDS_List::ReadFromString(const char* text) {
    CStream stream;
    if (OpenText(&stream, text) != DS_TYPE_WORD_LIST) return false;
    uint32_t n = stream.ReadInt32();
    ScriptValue* read;
    if (!DS_ReadValues(&stream, n, &read)) return false;
    ReleaseAll();
    Memory_Free(entries);
    entries = read;
    count = capacity = static_cast<int32_t>(n);
    return true;
}

// Priority queue: 501, count, the priorities in storage order, then the values.
char* CDS_Priority::WriteToString() const {
    CStream stream;
    stream.WriteInt32(DS_TYPE_WORD_PRIORITY);
    stream.WriteInt32(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; i++) DS_WriteValue(&stream, &priorities[i]);
    for (int32_t i = 0; i < count; i++) DS_WriteValue(&stream, &values[i]);
    return Spell(stream);
}

bool CDS_Priority::ReadFromString(const char* text) {
    CStream stream;
    if (OpenText(&stream, text) != DS_TYPE_WORD_PRIORITY) return false;
    uint32_t n = stream.ReadInt32();
    if (!DS_CountFits(&stream, n, 8)) return false;
    ScriptValue *read_priorities, *read_values;
    if (!DS_ReadValues(&stream, n, &read_priorities)) return false;
    if (!DS_ReadValues(&stream, n, &read_values)) {
        DS_FreeValues(read_priorities, n);
        return false;
    }
    Clear();
    priorities = read_priorities;
    values = read_values;
    count = valueCapacity = priorityCapacity = static_cast<int32_t>(n);
    return true;
}

// Grid: 601, width, height, the cells column by column.
char* CDS_Grid::WriteToString() const {
    CStream stream;
    stream.WriteInt32(DS_TYPE_WORD_GRID);
    stream.WriteInt32(static_cast<uint32_t>(width));
    stream.WriteInt32(static_cast<uint32_t>(height));
    for (int32_t x = 0; x < width; x++) {
        for (int32_t y = 0; y < height; y++) DS_WriteValue(&stream, &columns[x].cells[y]);
    }
    return Spell(stream);
}

bool CDS_Grid::ReadFromString(const char* text) {
    CStream stream;
    if (OpenText(&stream, text) != DS_TYPE_WORD_GRID) return false;
    int32_t new_width = ReadSize(&stream);
    int32_t new_height = ReadSize(&stream);
    if (new_width < 0 || new_height < 0) return false;
    uint64_t cells = static_cast<uint64_t>(new_width) * static_cast<uint64_t>(new_height);
    if (!DS_CountFits(&stream, cells)) return false;
    if (new_height == 0 && new_width > GRID_MAX_EMPTY_COLUMNS) return false;  // columns the text cannot account for
    DS_GridColumn* read = nullptr;
    if (new_width > 0) {
        read = static_cast<DS_GridColumn*>(MEMORY_ALLOC(sizeof(DS_GridColumn) * static_cast<size_t>(new_width)));
    }
    bool ok = true;
    for (int32_t x = 0; x < new_width && ok; x++) {
        ok = DS_ReadValues(&stream, static_cast<uint32_t>(new_height), &read[x].cells);
        if (ok) read[x].cellCount = new_height;
    }
    if (!ok) {
        for (int32_t x = 0; x < new_width; x++) DS_FreeValues(read[x].cells, static_cast<uint32_t>(read[x].cellCount));
        Memory_Free(read);
        return false;
    }
    FreeCells();
    columns = read;
    columnCount = width = new_width;
    height = new_height;
    return true;
}

// Map: the entries in iteration order, each "K:key:value", joined by commas.
// K is the digit (2 if the value is a plain string) + (1 if the key is); a
// text item spells the text's bytes, a real item the double's bytes from the
// most significant down, without its trailing zero bytes. Marks are dropped:
// a marked value is written as its plain number.
char* CDS_Map::WriteToString() const {
    std::string out;
    HashIter<DS_MapEntry> walk{};
    for (DS_MapEntry* entry = HashIter_First(&walk, hash); entry; entry = HashIter_Next(&walk, hash)) {
        if (!out.empty()) out.push_back(',');
        int digit = (entry->value.kind == VALUE_STRING ? 2 : 0) + (entry->key.kind == VALUE_STRING ? 1 : 0);
        out.push_back(HEX_DIGITS[digit]);
        out.push_back(':');
        AppendMapItem(&out, &entry->key);
        out.push_back(':');
        AppendMapItem(&out, &entry->value);
    }
    return String_Duplicate(out.c_str());
}

bool CDS_Map::ReadFromString(const char* text) {
    // Read into a map of its own first: a malformed text changes nothing.
    if (!text) text = "";
    size_t length = std::strlen(text);
    CDS_Map read(BucketCount());
    bool ok = true;
    size_t position = 0;
    while (ok && position < length) {
        int kind = text[position] - '0';
        if (kind < 0 || kind > 3 || text[position + 1] != ':') {
            ok = false;
            break;
        }
        position += 2;
        bool text_key = (kind & 1) != 0, text_value = (kind & 2) != 0;
        ok = MapItemIsWellFormed(text, position, text_key);
        ScriptValue key, value;
        ReadMapItem(text, &position, text_key, &key);
        if (ok && text[position] == ':') {
            position++;
            ok = MapItemIsWellFormed(text, position, text_value);
        } else {
            ok = false;
        }
        if (!ok) {
            Value_Free(&key);
            break;
        }
        ReadMapItem(text, &position, text_value, &value);
        // A key given again keeps its last value.
        uint32_t key_hash = DS_MapKeyHash(&key);
        if (HashNode<DS_MapEntry>* node = read.FindNode(&key, key_hash)) {
            Value_Free(&node->value->value);
            node->value->value = value;
            Value_Free(&key);
        } else {
            read.Append(key_hash, key, value);
        }
        // A comma goes on to the next entry; one at the end ends the text.
        if (text[position] == ',') {
            position++;
        } else if (text[position] != '\0') {
            ok = false;
        }
    }
    if (!ok) {
        read.FreeEntries();
        return false;
    }
    // The old entries go without destroying what they named, as a read
    // always did.
    std::swap(hash, read.hash);
    read.FreeEntries();
    return true;
}
