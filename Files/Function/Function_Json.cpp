// json_decode and json_encode: JSON text to data structures and back,
// through json-c. A decoded object becomes a map, an array a list; a nested
// one is held in its parent as a real naming it, with the map or list mark
// in the kind word, so that the parent owns it. Encoding follows those marks.
#include <json-c/json.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Function/Function_Args.h"
#include "Files/Support/Support_Data_Structures_Tables.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Function_Table.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Data_Structures_List.h"
#include "Files/Support/Support_Data_Structures_Map.h"
#include "Platform/HashIter.h"

namespace {

// Texts nested deeper than this are not read, and containers nested deeper
// are written as null: marks can form a cycle (a map owning itself), which
// must not recurse without end.
constexpr int32_t JSON_MAX_DEPTH = 512;

int32_t Json_ObjectToMap(json_object* object);
int32_t Json_ArrayToList(json_object* value, const char* name);

bool Json_IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The first position, stepping from `position` by `step` at most `count`
// times, whose character is not a blank.
const char* Json_SkipBlanks(const char* position, int step, size_t count) {
    for (size_t i = 0; i < count && Json_IsBlank(*position); i++) position += step;
    return position;
}

void Json_ToScriptValue(json_object* value, ScriptValue* out) {
    *out = ScriptValue{};
    switch (json_object_get_type(value)) {
        case json_type_boolean:
            out->real = json_object_get_boolean(value) ? 1 : 0;
            break;
        case json_type_int:
            // The whole 64-bit number (json-c's 32-bit reading would clamp
            // larger ones to 2147483647).
        case json_type_double:
            out->real = json_object_get_double(value);
            break;
        case json_type_string:
            out->kind = VALUE_STRING;
            out->text = String_Duplicate(json_object_get_string(value));
            break;
        default:
            break;
    }
}

ScriptValue Json_MarkedIndex(int32_t index, uint32_t mark) {
    ScriptValue value{};
    value.kind = VALUE_REAL | mark;
    value.real = index;
    return value;
}

// A nested object or array as a marked value; anything else converted.
void Json_ToEntry(json_object* value, ScriptValue* out) {
    switch (json_object_get_type(value)) {
        case json_type_object:
            *out = Json_MarkedIndex(Json_ObjectToMap(value), DS_MARK_MAP);
            break;
        case json_type_array:
            *out = Json_MarkedIndex(Json_ArrayToList(value, nullptr), DS_MARK_LIST);
            break;
        default:
            Json_ToScriptValue(value, out);
            break;
    }
}

void Json_FillMap(json_object* object, CDS_Map* map) {
    json_object_object_foreach(object, name, member) {
        if (!member) continue;  // a null member adds no key
        ScriptValue key{};
        key.kind = VALUE_STRING;
        key.text = String_Duplicate(name);
        ScriptValue value{};
        Json_ToEntry(member, &value);
        if (!map->Add(&key, &value)) DS_DestroyOwned(&value);
        Value_Free(&key);
        Value_Free(&value);
    }
}

int32_t Json_ObjectToMap(json_object* object) {
    int32_t index = DS_MapNewIndex();
    auto* map = new CDS_Map();
    DS_Maps.slots[index] = map;
    Json_FillMap(object, map);
    return index;
}

void Json_FillList(json_object* value, const char* name, CDS_List* list) {
    json_object* array = value;
    if (name && !json_object_object_get_ex(value, name, &array)) return;
    if (json_object_get_type(array) != json_type_array) return;
    size_t length = json_object_array_length(array);
    for (size_t i = 0; i < length; i++) {
        json_object* element = json_object_array_get_idx(array, i);
        ScriptValue entry{};
        if (element) Json_ToEntry(element, &entry);  // a null element is the real 0
        list->Add(&entry);
        Value_Free(&entry);
    }
}

int32_t Json_ArrayToList(json_object* value, const char* name) {
    int32_t index = DS_ListNewIndex();
    auto* list = new CDS_List();
    DS_Lists.slots[index] = list;
    Json_FillList(value, name, list);
    return index;
}

// Parses a text; null when json-c refuses it.
json_object* Json_Parse(const std::string& text) {
    json_tokener* tokener = json_tokener_new_ex(JSON_MAX_DEPTH);
    if (!tokener) return nullptr;
    json_object* object = json_tokener_parse_ex(tokener, text.c_str(), static_cast<int>(text.size()) + 1);
    if (json_tokener_get_error(tokener) != json_tokener_success) {
        json_object_put(object);
        object = nullptr;
    }
    json_tokener_free(tokener);
    return object;
}

// A text that is not read as JSON becomes an object with the one member
// "default" holding the text as it stands, whatever characters it holds.
json_object* Json_WrapText(const std::string& text) {
    json_object* object = json_object_new_object();
    if (object) json_object_object_add(object, "default", json_object_new_string_len(text.c_str(), static_cast<int>(text.size())));
    return object;
}

// A JSON array under "default"; null when it is not valid JSON.
json_object* Json_WrapArray(const std::string& text) { return Json_Parse("{ \"default\" : " + text + " }"); }

json_object* Json_FromScriptValue(const ScriptValue* value, int32_t depth);

json_object* Json_MapToObject(const CDS_Map* map, int32_t depth) {
    json_object* object = json_object_new_object();
    HashIter<DS_MapEntry> iterator{};
    for (DS_MapEntry* entry = HashIter_First(&iterator, map->Record()); entry;
         entry = HashIter_Next(&iterator, map->Record())) {
        std::string name;
        if (entry->key.kind != 0) {
            name = Value_IsString(&entry->key) ? Value_Text(&entry->key) : "";
        } else {
            char number[400];
            // + 0.0 writes a truncated -0.5 as 0, not -0.
            std::snprintf(number, sizeof(number), "%.0f", std::trunc(entry->key.real) + 0.0);
            name = number;
        }
        // The later of two entries of one name stays, at the later place.
        json_object_object_del(object, name.c_str());
        json_object_object_add(object, name.c_str(), Json_FromScriptValue(&entry->value, depth + 1));
    }
    return object;
}

json_object* Json_ListToArray(CDS_List* list, int32_t depth) {
    json_object* array = json_object_new_array();
    for (int32_t i = 0; i < list->Size(); i++) {
        json_object_array_add(array, Json_FromScriptValue(list->Get(i), depth + 1));
    }
    return array;
}

json_object* Json_ScriptArrayToArray(const ScriptArray* script_array, int32_t depth) {
    json_object* array = json_object_new_array();
    for (int32_t row = 0; script_array && row < script_array->rowCount; row++) {
        const ScriptArrayRow& items = script_array->rows[row];
        for (int32_t i = 0; i < items.length; i++) {
            json_object_array_add(array, Json_FromScriptValue(&items.items[i], depth + 1));
        }
    }
    return array;
}

// The index a marked value names, or -1 when its real is no index.
int32_t Json_MarkIndex(const ScriptValue* value) {
    double real = std::trunc(value->real);
    if (!(real >= 0 && real < 2147483647.0)) return -1;
    return static_cast<int32_t>(real);
}

json_object* Json_FromScriptValue(const ScriptValue* value, int32_t depth) {
    if (depth > JSON_MAX_DEPTH) return nullptr;
    if (value->kind & DS_MARK_MAP) {
        const CDS_Map* map = DS_TableGet(DS_Maps, Json_MarkIndex(value));
        return map ? Json_MapToObject(map, depth) : nullptr;
    }
    if (value->kind & DS_MARK_LIST) {
        CDS_List* list = DS_TableGet(DS_Lists, Json_MarkIndex(value));
        return list ? Json_ListToArray(list, depth) : nullptr;
    }
    switch (value->kind) {
        case VALUE_REAL: {
            char number[400];
            std::snprintf(number, sizeof(number), "%f", value->real);
            return json_object_new_double_s(value->real, number);
        }
        case VALUE_STRING:
            return json_object_new_string(Value_Text(value));
        case VALUE_ARRAY:
            return Json_ScriptArrayToArray(value->array, depth);
        default:
            return nullptr;
    }
}

void F_JsonDecode(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (argc < 1) return;
    json_object* object = nullptr;
    if (Value_IsReal(&args[0])) {
        char number[400];
        std::snprintf(number, sizeof(number), "%.2f", args[0].real);
        object = Json_WrapText(number);
    } else if (Value_IsString(&args[0])) {
        const std::string given = Value_Text(&args[0]);
        const char* first = Json_SkipBlanks(given.c_str(), 1, given.size());
        const char* last = given.empty() ? first : Json_SkipBlanks(given.c_str() + given.size() - 1, -1, given.size());
        if (!given.empty() && last >= first && *first == '{' && *last == '}') {
            object = Json_Parse(given);
        } else if (!given.empty() && last >= first && *first == '[' && *last == ']') {
            object = Json_WrapArray(given);
        }
        if (!object) object = Json_WrapText(given);
    } else {
        return;  // an array has no text to read
    }
    if (!object) return;
    if (json_object_get_type(object) == json_type_object) {
        Result_Real(result, Json_ObjectToMap(object));
    }
    json_object_put(object);
}

void F_JsonEncode(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Text(result, "");
    if (argc < 1) return;
    const CDS_Map* map = DS_TableGet(DS_Maps, Arg_Round(args, 0));
    if (!map) return;
    json_object* object = Json_MapToObject(map, 0);
    Result_Text(result, json_object_to_json_string(object));
    json_object_put(object);
}

}  // namespace

void File_RegisterJsonBuiltins() {
    BuiltinFunction_Add("json_encode", F_JsonEncode, 1);
    BuiltinFunction_Add("json_decode", F_JsonDecode, 1);
}
