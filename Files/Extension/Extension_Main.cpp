#include "Files/Extension/Extension_Main.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Main.h"
#include "Files/Extension/Extension_Class.h"
#include "Files/Runner/Runner_Container.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Script/Script_Main.h"
#include "Files/Support/Support_DLL.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* RESERVED_IDENTITY = "ZibboWorks";
constexpr int32_t FUNCTION_ID_BASE = 500000;

enum KindMarker : int32_t { MARKER_LIBRARY = 0, MARKER_SCRIPT = 1, MARKER_NOTHING = 2 };

std::vector<std::unique_ptr<CExtensionPackage>> packages;  // null entries stay null

CObjectInstance* (*make_private_instance)() = nullptr;
void (*release_private_instance)(CObjectInstance* instance) = nullptr;
int32_t highest_id = 0;
bool prepared = false;
std::vector<int32_t> dll_index;
std::vector<int32_t> kind_marker;
std::vector<std::unique_ptr<CCode>> code_table;
std::vector<CExtensionFunction*> function_table;

bool IdKnown(int32_t id) { return prepared && id >= 0 && id <= highest_id; }

// ---- reading the chunk

constexpr uint32_t FUNCTION_RECORD_WORDS = 6;
constexpr uint32_t FILE_RECORD_WORDS = 5;
constexpr uint32_t PACKAGE_RECORD_WORDS = 3;

std::string TextOf(const FormReader& record, uint32_t at) {
    FormText text = record.Text(at);
    return text.Present() ? text.Copy() : std::string();
}

// A count word that must leave room for its entries in the chunk.
bool CountFits(const FormReader& chunk, uint32_t offset, uint32_t words_before, int32_t count, const char* what,
               uint32_t index) {
    if (count < 0) return chunk.Fail("%s %u has a negative count (%d)", what, index, count);
    uint64_t bytes = 4ull * (words_before + static_cast<uint64_t>(count));
    if (uint64_t(offset) + bytes > chunk.End() || offset < chunk.Start()) {
        return chunk.Fail("%s %u (%d entries) runs past the end of the chunk", what, index, count);
    }
    return true;
}

bool ReadFunction(const FormReader& chunk, uint32_t offset, uint32_t index, CExtensionFunction* function) {
    FormReader head = chunk.Record(offset, 4 * FUNCTION_RECORD_WORDS, "EXTN function " + std::to_string(index));
    if (!chunk.Ok()) return false;
    int32_t count = head.I32(20);
    if (!CountFits(chunk, offset, FUNCTION_RECORD_WORDS, count, "EXTN function", index)) return false;
    FormReader record = chunk.Record(offset, 4ull * (FUNCTION_RECORD_WORDS + uint32_t(count)),
                                     "EXTN function " + std::to_string(index));
    function->name = TextOf(record, 0);
    function->id = record.I32(4);
    function->convention = record.I32(8);
    function->resultType = record.I32(12);
    function->externalName = TextOf(record, 16);
    function->argumentCount = count;
    for (int32_t a = 0; a < count; a++) function->SetArgumentType(a, record.I32(24 + 4 * uint32_t(a)));
    return chunk.Ok();
}

bool ReadFile(const FormReader& chunk, uint32_t offset, uint32_t index, CExtensionFile* file) {
    FormReader head = chunk.Record(offset, 4 * FILE_RECORD_WORDS, "EXTN file " + std::to_string(index));
    if (!chunk.Ok()) return false;
    int32_t count = head.I32(16);
    if (!CountFits(chunk, offset, FILE_RECORD_WORDS, count, "EXTN file", index)) return false;
    FormReader record =
        chunk.Record(offset, 4ull * (FILE_RECORD_WORDS + uint32_t(count)), "EXTN file " + std::to_string(index));
    file->fileName = TextOf(record, 0);
    file->finalName = TextOf(record, 4);
    file->initName = TextOf(record, 8);
    file->kind = record.I32(12);
    if (!chunk.Ok()) return false;
    for (int32_t f = 0; f < count; f++) {
        auto function = std::make_unique<CExtensionFunction>();
        uint32_t function_offset = record.U32(20 + 4 * uint32_t(f));
        // A missing function record leaves a default function in its place.
        if (function_offset != 0 && !ReadFunction(chunk, function_offset, uint32_t(f), function.get())) return false;
        file->functions.push_back(std::move(function));
    }
    return true;
}

bool ReadPackage(const FormReader& chunk, uint32_t offset, uint32_t index, CExtensionPackage* package) {
    FormReader head = chunk.Record(offset, 4 * PACKAGE_RECORD_WORDS, "EXTN package " + std::to_string(index));
    if (!chunk.Ok()) return false;
    int32_t count = head.I32(8);
    if (!CountFits(chunk, offset, PACKAGE_RECORD_WORDS, count, "EXTN package", index)) return false;
    FormReader record = chunk.Record(offset, 4ull * (PACKAGE_RECORD_WORDS + uint32_t(count)),
                                     "EXTN package " + std::to_string(index));
    FormText identity = record.Text(0);
    package->hasIdentity = identity.Present();
    package->identity = identity.Present() ? identity.Copy() : std::string();
    package->name = TextOf(record, 4);
    if (!chunk.Ok()) return false;
    for (int32_t f = 0; f < count; f++) {
        auto file = std::make_unique<CExtensionFile>();
        uint32_t file_offset = record.U32(12 + 4 * uint32_t(f));
        if (file_offset != 0 && !ReadFile(chunk, file_offset, uint32_t(f), file.get())) return false;
        package->files.push_back(std::move(file));
    }
    return true;
}

// ---- preparation and calls

bool RunScriptFunction(int32_t id, CObjectInstance* self, CObjectInstance* other, int32_t argc, ScriptValue* args,
                       ScriptValue* result) {
    CCode* code = code_table[static_cast<size_t>(id)].get();
    if (!code) return false;
    ScriptValue saved[SCRIPT_ARGUMENT_COUNT];
    for (int32_t i = 0; i < SCRIPT_ARGUMENT_COUNT; i++) {
        saved[i] = ScriptArguments[i];
        ScriptArguments[i] = ScriptValue{};
        if (i < argc) Value_Copy(&ScriptArguments[i], &args[i]);
    }
    bool ok = Code_ExecuteMarkError(self, other, code, result);
    if (!ok) {
        char* name = Extension_GetFunctionName(id);
        std::string previous = Code_ErrorText ? Code_ErrorText : "";
        std::string text = std::string("In extension function ") + (name ? name : "") + ": \n" + previous;
        Memory_Free(name);
        Memory_Free(Code_ErrorText);
        Code_ErrorText = String_Duplicate(text.c_str());
    }
    for (int32_t i = 0; i < SCRIPT_ARGUMENT_COUNT; i++) {
        Value_Free(&ScriptArguments[i]);
        ScriptArguments[i] = saved[i];
    }
    return ok;
}

bool RunEntryFunctions(bool initialise) {
    if (!make_private_instance || !release_private_instance) return true;
    for (auto& package : packages) {
        if (!package) continue;
        for (auto& file : package->files) {
            const std::string& name = initialise ? file->initName : file->finalName;
            if (name.empty()) continue;
            CObjectInstance* temporary = make_private_instance();
            int32_t script = Script_Find(name.c_str());
            if (script >= 0) {
                ScriptValue result{};
                bool ok = Script_Run(script, temporary, temporary, 0, &result, nullptr);
                Value_Free(&result);
                if (!ok || Code_ErrorFlag) {
                    Error_Log(Code_ErrorText ? Code_ErrorText : "", true);
                    release_private_instance(temporary);
                    return false;
                }
            } else {
                CExtensionFunction* found = nullptr;
                for (auto& f : package->files) {
                    for (auto& function : f->functions) {
                        if (!found && function->name == name) found = function.get();
                    }
                }
                if (!found) {
                    std::string text = std::string(initialise ? "Could not locate initialization function "
                                                              : "Could not locate finalization function ") +
                                       name;
                    Error_Log(text.c_str(), true);
                    release_private_instance(temporary);
                    return false;
                }
                if (IdKnown(found->id) && kind_marker[static_cast<size_t>(found->id)] == MARKER_LIBRARY) {
                    ScriptValue result{};
                    Dll_Call(dll_index[static_cast<size_t>(found->id)], 0, nullptr, &result);
                    Value_Free(&result);
                }
            }
            release_private_instance(temporary);
        }
    }
    return true;
}

}  // namespace

void Extension_Clear() {
    packages.clear();
    highest_id = 0;
    prepared = false;
    dll_index.clear();
    kind_marker.clear();
    code_table.clear();
    function_table.clear();
}

bool Extension_LoadChunk(const FormReader& chunk) {
    Extension_Clear();
    FormList list = chunk.List(0, "EXTN list");
    if (!chunk.Ok()) return false;
    std::vector<std::unique_ptr<CExtensionPackage>> loaded(list.count);
    for (uint32_t i = 0; i < list.count; i++) {
        uint32_t offset = list.Offset(i);
        if (offset == 0) continue;
        auto package = std::make_unique<CExtensionPackage>();
        if (!ReadPackage(chunk, offset, i, package.get())) return false;
        loaded[i] = std::move(package);
    }
    packages = std::move(loaded);
    return true;
}

void Extension_InstallChunkReader() {
    Form_RegisterChunkReader(Form_Tag("EXTN"), Extension_LoadChunk, Extension_Clear);
}

int32_t Extension_PackageCount() { return static_cast<int32_t>(packages.size()); }

bool Extension_Prepare() {
    for (auto& package : packages) {
        if (!package) continue;
        if (package->hasIdentity && package->identity == RESERVED_IDENTITY) {
            package.reset();
            continue;
        }
        for (auto& file : package->files) {
            for (auto& constant : file->constants) Constant_Define(constant->name.c_str(), constant->value.c_str());
        }
    }
    highest_id = 0;
    for (auto& package : packages) {
        if (!package) continue;
        for (auto& file : package->files) {
            for (auto& function : file->functions) highest_id = std::max(highest_id, function->id);
        }
    }
    size_t size = static_cast<size_t>(highest_id) + 1;
    dll_index.assign(size, -1);
    kind_marker.assign(size, MARKER_LIBRARY);
    code_table.clear();
    code_table.resize(size);
    function_table.assign(size, nullptr);
    prepared = true;
    for (auto& package : packages) {
        if (!package) continue;
        for (auto& file : package->files) {
            for (auto& function : file->functions) {
                function->owner = package.get();
                if (function->id < 0) continue;  // names no slot of the tables
                auto id = static_cast<size_t>(function->id);
                function_table[id] = function.get();
                if (file->kind == EXTENSION_FILE_LIBRARY) {
                    int32_t kinds[DLL_MAX_ARGUMENTS] = {};
                    int32_t count = std::max(0, function->argumentCount);
                    for (int32_t a = 0; a < count && a < DLL_MAX_ARGUMENTS; a++) {
                        kinds[a] = function->ArgumentType(a) == EXTENSION_TYPE_TEXT ? 1 : 0;
                    }
                    int32_t convention = function->convention == EXTENSION_CONVENTION_CDECL ? DLL_CDECL : DLL_STDCALL;
                    // The library is the bundle's file of that name.
                    dll_index[id] = Dll_Define(file->fileName.c_str(), function->externalName.c_str(), convention,
                                               count, kinds, function->resultType == EXTENSION_TYPE_TEXT);
                    kind_marker[id] = MARKER_LIBRARY;
                } else if (file->kind == EXTENSION_FILE_SCRIPTS) {
                    code_table[id].reset();
                    if (function->codeText.empty()) continue;
                    std::unique_ptr<CCode> code(CCode_FromText(function->codeText.c_str(), false));
                    function->codeText.clear();
                    std::string name = "Extension." + package->name + "." + function->name;
                    if (!code || !code->Compile(name.c_str())) {
                        std::string text = "COMPILATION ERROR in extension package " + package->name + "\n" +
                                           (Code_ErrorText ? Code_ErrorText : "");
                        Error_Log(text.c_str(), true);
                        return false;
                    }
                    code_table[id] = std::move(code);
                    kind_marker[id] = MARKER_SCRIPT;
                } else if (file->kind == EXTENSION_FILE_NOTHING) {
                    code_table[id].reset();
                    function->codeText.clear();
                    kind_marker[id] = MARKER_NOTHING;
                }
            }
        }
    }
    return true;
}

int32_t Extension_FindFunction(const char* name) {
    if (!name) return -1;
    for (auto& package : packages) {
        if (!package) continue;
        for (auto& file : package->files) {
            for (auto& function : file->functions) {
                if (function->name == name && function->id >= 0) return function->id;
            }
        }
    }
    return -1;
}

int32_t Extension_GetArgCount(int32_t function_id) {
    for (auto& package : packages) {
        if (!package) continue;
        for (auto& file : package->files) {
            for (auto& function : file->functions) {
                if (function->id == function_id && function->argumentCount >= 0) return function->argumentCount;
            }
        }
    }
    return -100;
}

char* Extension_GetFunctionName(int32_t function_id) {
    for (auto& package : packages) {
        if (!package) continue;
        for (auto& file : package->files) {
            for (auto& function : file->functions) {
                if (function->id == function_id && !function->name.empty()) {
                    return String_Duplicate(function->name.c_str());
                }
            }
        }
    }
    return nullptr;
}

bool Extension_CallDll(int32_t index, int32_t argc, ScriptValue* args, ScriptValue* result) {
    if (!IdKnown(index)) return false;
    switch (kind_marker[static_cast<size_t>(index)]) {
        case MARKER_LIBRARY: Dll_Call(dll_index[static_cast<size_t>(index)], argc, args, result); return true;
        case MARKER_NOTHING: return true;
        default: return false;
    }
}

bool Extension_Call(int32_t function_id, CObjectInstance* self, CObjectInstance* other, int32_t argc,
                    ScriptValue* args, ScriptValue* result) {
    int32_t id = function_id >= FUNCTION_ID_BASE ? function_id - FUNCTION_ID_BASE : function_id;
    if (!IdKnown(id)) {
        Error_Compile(nullptr, 0, "Unknown extension function.");
        return false;
    }
    switch (kind_marker[static_cast<size_t>(id)]) {
        case MARKER_NOTHING: return true;
        case MARKER_LIBRARY: Dll_Call(dll_index[static_cast<size_t>(id)], argc, args, result); return true;
        default: break;
    }
    if (argc > SCRIPT_ARGUMENT_COUNT) argc = SCRIPT_ARGUMENT_COUNT;
    return RunScriptFunction(id, self, other, argc, args, result);
}

bool Extension_RunInit() { return RunEntryFunctions(true); }
bool Extension_RunFinal() { return RunEntryFunctions(false); }

void Extension_SetPrivateInstance(CObjectInstance* (*make)(), void (*release)(CObjectInstance* instance)) {
    make_private_instance = make;
    release_private_instance = release;
}
