// The registry built-ins: a store of texts by key. There is no system
// registry on this platform; the store is kept in the game's save area as
// the INI file "hollin-registry.ini" (one section "registry", a key=value
// line per entry), read at the first registry built-in of a run and written
// after every change, so the values live on from one run to the next.
//
// Keys compare without regard to ASCII letter case and keep the case in
// which they were first written. In the file, bytes that the INI form gives
// a meaning ('=', '[', ']', ';', '#', '"', '%', blanks and control bytes) are
// written as %XX, so every key and value reads back exactly.
//
// The _ext forms and registry_set_root look nothing up and change nothing.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Base/IniFile.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Function_Table.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* REGISTRY_FILE = "hollin-registry.ini";
constexpr const char* REGISTRY_SECTION = "registry";

struct RegistryEntry {
    std::string key;
    std::string value;
};

struct RegistryTable {
    std::vector<RegistryEntry> entries;
    bool loaded = false;
};
RegistryTable Registry;

bool NeedsEscape(unsigned char c) {
    return c <= ' ' || c == 0x7F || c == '%' || c == '=' || c == '[' || c == ']' || c == ';' || c == '#' ||
           c == '"';
}

std::string Escape(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (NeedsEscape(c)) {
            char hex[4];
            std::snprintf(hex, sizeof(hex), "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Unescape(const char* text) {
    std::string out;
    for (const char* p = text; *p; p++) {
        int high = *p == '%' ? HexDigit(p[1]) : -1;
        int low = high >= 0 ? HexDigit(p[2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            p += 2;
        } else {
            out += *p;
        }
    }
    return out;
}

RegistryEntry* Registry_Find(const char* key) {
    for (RegistryEntry& entry : Registry.entries) {
        if (strcasecmp(entry.key.c_str(), key) == 0) return &entry;
    }
    return nullptr;
}

void Registry_Load() {
    if (Registry.loaded) return;
    Registry.loaded = true;
    IniFile file;
    file.Open(REGISTRY_FILE, false);
    IniSection* section = file.FindSection(REGISTRY_SECTION);
    if (!section) return;
    // The file's keys are held newest first; the table keeps file order.
    std::vector<RegistryEntry> read;
    for (IniKey* key = section->keys; key; key = key->next) read.push_back({Unescape(key->name), Unescape(key->value)});
    for (auto it = read.rbegin(); it != read.rend(); ++it) {
        if (!it->key.empty() && !Registry_Find(it->key.c_str())) Registry.entries.push_back(*it);
    }
}

void Registry_Store() {
    IniFile file;
    file.Open(REGISTRY_FILE, false);
    file.DeleteSection(REGISTRY_SECTION);
    // Written last to first, so the file lists them first to last.
    // An empty key has no line of its own in the file: it lasts for the run.
    for (auto it = Registry.entries.rbegin(); it != Registry.entries.rend(); ++it) {
        if (it->key.empty()) continue;
        file.WriteKey(REGISTRY_SECTION, Escape(it->key).c_str(), Escape(it->value).c_str());
    }
    bool failed = false;
    char* text = file.Save(&failed);
    Memory_Free(text);
    if (failed) Console_Debug->Output("Cannot write the registry file %s\n", REGISTRY_FILE);
}

void Registry_Write(const char* key, const std::string& value) {
    Registry_Load();
    if (RegistryEntry* entry = Registry_Find(key)) entry->value = value;
    else Registry.entries.push_back({key, value});
    Registry_Store();
}

void F_RegistryWriteString(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    Registry_Write(Arg_Text(args, 0), Arg_Text(args, 1));
}

void F_RegistryWriteReal(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    char number[400];
    std::snprintf(number, sizeof(number), "%f", Arg_Real(args, 1));
    Registry_Write(Arg_Text(args, 0), number);
}

void F_RegistryReadString(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    Registry_Load();
    const RegistryEntry* entry = Registry_Find(Arg_Text(args, 0));
    Result_Text(result, entry ? entry->value.c_str() : "");
}

void F_RegistryReadReal(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    Registry_Load();
    const RegistryEntry* entry = Registry_Find(Arg_Text(args, 0));
    Result_Real(result, entry ? std::atof(entry->value.c_str()) : 0);
}

void F_RegistryExists(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    Registry_Load();
    Result_Real(result, Registry_Find(Arg_Text(args, 0)) ? 1 : 0);
}

void F_RegistryNothing(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {}

void F_RegistryReadStringExt(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    Result_Text(result, "");
}

void F_RegistryZero(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    Result_Real(result, 0);
}

}  // namespace

void Registry_Clear() {
    Registry.entries.clear();
    Registry.loaded = false;
}

void File_RegisterRegistryBuiltins() {
    BuiltinFunction_Add("registry_write_string", F_RegistryWriteString, 2);
    BuiltinFunction_Add("registry_write_real", F_RegistryWriteReal, 2);
    BuiltinFunction_Add("registry_read_string", F_RegistryReadString, 1);
    BuiltinFunction_Add("registry_read_real", F_RegistryReadReal, 1);
    BuiltinFunction_Add("registry_exists", F_RegistryExists, 1);
    BuiltinFunction_Add("registry_write_string_ext", F_RegistryNothing, 3);
    BuiltinFunction_Add("registry_write_real_ext", F_RegistryNothing, 3);
    BuiltinFunction_Add("registry_read_string_ext", F_RegistryReadStringExt, 2);
    BuiltinFunction_Add("registry_read_real_ext", F_RegistryZero, 2);
    BuiltinFunction_Add("registry_exists_ext", F_RegistryZero, 2);
    BuiltinFunction_Add("registry_set_root", F_RegistryNothing, 1);
}
