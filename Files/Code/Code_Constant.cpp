/*
 * Keeps the named constants of the game and resolves a name to a value. Names and values sit in
 * two parallel arrays that share one count, so entry i of both belongs together and they must grow
 * and be freed as a pair. Code_Constant_Prepare fills them from the options through
 * Constant_Define, which checks the name and reads the value as a number. Constant_Resolve asks
 * the resource finders first and turns to these arrays only when none knows the name.
 */
#include "Files/Code/Code_Constant.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "Files/Base/String_Main.h"
#include "Files/Option/Options_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Script/Script_Main.h"
#include "Platform/MemoryManager.h"

namespace {

char** names = nullptr;
ScriptValue* values = nullptr;
int32_t count = 0;

// Indexed by resource kind; the order is also the order of search. Null entries are skipped until
// Constant_SetResourceFinder fills them.
ConstantResourceFinder finders[CONSTANT_RESOURCE_KINDS] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Script_Find, nullptr,
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Without the characters below 33 at either end.
std::string Trimmed(const char* text) {
    if (!text) return std::string();
    // Read as unsigned, so that bytes from 128 up do not count as below 33 where char is signed.
    const unsigned char* start = reinterpret_cast<const unsigned char*>(text);
    while (*start && *start < 33) start++;
    size_t length = std::strlen(reinterpret_cast<const char*>(start));
    while (length > 0 && start[length - 1] < 33) length--;
    return std::string(reinterpret_cast<const char*>(start), length);
}

// A plain decimal number: an optional sign, digits with an optional point,
// an optional exponent, and nothing else around it but blanks.
bool PlainNumber(const char* text, double* number) {
    std::string trimmed = Trimmed(text);
    const char* at = trimmed.c_str();
    if (*at == '+' || *at == '-') at++;
    int digits = 0;
    while (IsDigit(*at)) at++, digits++;
    if (*at == '.') {
        at++;
        while (IsDigit(*at)) at++, digits++;
    }
    // At least one digit is required on either side of the point: "5." and ".5" pass, "." and "-"
    // do not.
    if (digits == 0) return false;
    if (*at == 'e' || *at == 'E') {
        at++;
        if (*at == '+' || *at == '-') at++;
        if (!IsDigit(*at)) return false;
        while (IsDigit(*at)) at++;
    }
    // Anything left over rejects the text, so "12abc" and "0x10" are not numbers here although
    // strtod would read a part or all of them.
    if (*at) return false;
    *number = std::strtod(trimmed.c_str(), nullptr);
    return true;
}

}  // namespace

void Constant_Add(const char* name, const ScriptValue* value) {
    MEMORY_REALLOC_PTR(&names, sizeof(char*) * static_cast<size_t>(count + 1));
    MEMORY_REALLOC_PTR(&values, sizeof(ScriptValue) * static_cast<size_t>(count + 1));
    names[count] = String_Duplicate(name);
    // Value_Copy then starts from an empty value, not from whatever the enlarged block holds.
    values[count] = ScriptValue{};
    Value_Copy(&values[count], value);
    count++;
}

void Constant_AddReal(const char* name, double real) {
    ScriptValue value{};
    value.real = real;
    Constant_Add(name, &value);
}

bool Constant_IsValidName(const char* text) {
    if (!text || !(IsLetter(text[0]) || text[0] == '_')) return false;
    for (const char* at = text + 1; *at; at++) {
        if (!(IsLetter(*at) || IsDigit(*at) || *at == '_')) return false;
    }
    return true;
}

bool Constant_Define(const char* name, const char* value_text) {
    std::string trimmed = Trimmed(name);
    if (!Constant_IsValidName(trimmed.c_str())) {
        OS_MessageBox(("Constant name " + trimmed + "  is not valid.").c_str());
        return false;
    }
    double number = 0;
    // Text that is not a plain number, or a missing value, defines the constant as 0 and still
    // counts as success; only a bad name fails.
    if (!PlainNumber(value_text, &number)) number = 0;
    Constant_AddReal(trimmed.c_str(), number);
    return true;
}

ScriptValue* Constant_Find(const char* name) {
    if (!name) return nullptr;
    // Searching from the end makes the latest of several equal names win. The returned pointer
    // leads into the array, so it holds only until the next Constant_Add or Constant_Free.
    for (int32_t i = count - 1; i >= 0; i--) {
        if (names[i] && std::strcmp(names[i], name) == 0) return &values[i];
    }
    return nullptr;
}

void Constant_SetResourceFinder(ConstantResourceKind kind, ConstantResourceFinder finder) {
    if (kind >= 0 && kind < CONSTANT_RESOURCE_KINDS) finders[kind] = finder;
}

ConstantResourceFinder Constant_GetResourceFinder(ConstantResourceKind kind) {
    return kind >= 0 && kind < CONSTANT_RESOURCE_KINDS ? finders[kind] : nullptr;
}

bool Constant_Resolve(const char* name, ScriptValue* out) {
    *out = ScriptValue{};
    if (!name) return false;
    for (ConstantResourceFinder finder : finders) {
        if (!finder) continue;
        // An index of 0 is a valid find; a negative one means the finder does not know the name.
        int32_t index = finder(name);
        if (index >= 0) {
            out->real = index;
            return true;
        }
    }
    if (const ScriptValue* value = Constant_Find(name)) {
        Value_Copy(out, value);
        return true;
    }
    return false;
}

bool Code_Constant_Prepare() {
    // Stops at the first invalid name, and the constants added before it stay. Nothing is cleared
    // first, so a second run without Constant_Free adds them all again.
    for (const GameConstant& constant : Options.constants) {
        if (!Constant_Define(constant.hasName ? constant.name.c_str() : nullptr,
                             constant.hasValue ? constant.value.c_str() : nullptr))
            return false;
    }
    return true;
}

void Constant_Free() {
    for (int32_t i = 0; i < count; i++) {
        Memory_Free(names[i]);
        Value_Free(&values[i]);
    }
    Memory_Free(names);
    Memory_Free(values);
    // With the pointers and the count reset, Constant_Add can start a new list and a second
    // Constant_Free has no entries to visit.
    names = nullptr;
    values = nullptr;
    count = 0;
}

int32_t Constant_Count() { return count; }

const char* Constant_NameAt(int32_t index) { return index >= 0 && index < count ? names[index] : nullptr; }

const ScriptValue* Constant_ValueAt(int32_t index) { return index >= 0 && index < count ? &values[index] : nullptr; }
