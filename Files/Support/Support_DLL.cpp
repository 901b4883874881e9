#include "Files/Support/Support_DLL.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Files/Base/String_Main.h"
#include "Files/IO/LoadSave.h"
#include "Files/Run/Run_Settings.h"
#include "Platform/MemoryManager.h"

namespace {

struct DllFunction {
    std::string path;
    void* library = nullptr;  // null once released
    std::string name;
    void* entry = nullptr;
    int32_t convention = DLL_CDECL;
    int32_t count = 0;
    int32_t kinds[DLL_MAX_ARGUMENTS] = {};  // 0 real, 1 text
    bool resultIsText = false;
};

std::vector<DllFunction> functions;

// The bundle's file of a name relative to the bundle, or the empty text.
std::string ResolveInBundle(const char* name) {
    if (!name || !name[0] || name[0] == '/' || name[0] == '\\') return {};
    if (!LoadSave_BundleFileExists(name)) return {};
    std::string path = LoadSave_MapToBundle(name);
    if (path.empty()) return {};
    if (path.find('/') == std::string::npos) path = "./" + path;  // a path, not a library search
    return path;
}

// ---- the call shapes

template <typename R, int Depth, typename... A>
R CallMixed(void* entry, const DllFunction& f, const double* reals, const char* const* texts, A... arguments) {
    if (Depth == f.count) return reinterpret_cast<R (*)(A...)>(entry)(arguments...);
    if constexpr (Depth < DLL_MAX_TEXT_ARGUMENTS_COUNT) {
        if (f.kinds[Depth]) return CallMixed<R, Depth + 1>(entry, f, reals, texts, arguments..., texts[Depth]);
        return CallMixed<R, Depth + 1>(entry, f, reals, texts, arguments..., reals[Depth]);
    }
    return R{};
}

template <typename R, size_t... I>
R CallReals(void* entry, const double* reals, std::index_sequence<I...>) {
    return reinterpret_cast<R (*)(decltype(static_cast<void>(I), 0.0)...)>(entry)(reals[I]...);
}

template <typename R, size_t N>
R CallRealsOf(void* entry, const double* reals) {
    return CallReals<R>(entry, reals, std::make_index_sequence<N>{});
}

template <typename R>
R CallManyReals(void* entry, int32_t count, const double* reals) {
    switch (count) {
        case 5: return CallRealsOf<R, 5>(entry, reals);
        case 6: return CallRealsOf<R, 6>(entry, reals);
        case 7: return CallRealsOf<R, 7>(entry, reals);
        case 8: return CallRealsOf<R, 8>(entry, reals);
        case 9: return CallRealsOf<R, 9>(entry, reals);
        case 10: return CallRealsOf<R, 10>(entry, reals);
        case 11: return CallRealsOf<R, 11>(entry, reals);
        case 12: return CallRealsOf<R, 12>(entry, reals);
        case 13: return CallRealsOf<R, 13>(entry, reals);
        case 14: return CallRealsOf<R, 14>(entry, reals);
        case 15: return CallRealsOf<R, 15>(entry, reals);
        case 16: return CallRealsOf<R, 16>(entry, reals);
        default: return R{};
    }
}

template <typename R>
R CallShape(const DllFunction& f, const double* reals, const char* const* texts) {
    if (f.count <= DLL_MAX_TEXT_ARGUMENTS_COUNT) return CallMixed<R, 0>(f.entry, f, reals, texts);
    return CallManyReals<R>(f.entry, f.count, reals);
}

}  // namespace

int32_t Dll_Define(const char* library, const char* function, int32_t convention, int32_t argument_count,
                   const int32_t* argument_kinds, bool result_is_text) {
    if (argument_count < 0 || argument_count > DLL_MAX_ARGUMENTS) return -1;
    if (argument_count > DLL_MAX_TEXT_ARGUMENTS_COUNT) {
        for (int32_t i = 0; i < argument_count; i++) {
            if (argument_kinds[i] != 0) return -1;
        }
    }
    std::string path = ResolveInBundle(library);
    if (path.empty()) return -1;
    void* handle = nullptr;
    for (const DllFunction& f : functions) {
        if (f.path == path) handle = f.library;  // the last definition of the path counts
    }
    if (!handle) handle = DllM_Load(path.c_str());
    if (!handle) return -1;

    DllFunction f;
    f.path = path;
    f.library = handle;
    f.name = function ? function : "";
    f.entry = DllM_Symbol(handle, f.name.c_str());
    if (!f.entry && function) f.entry = DllM_Symbol(handle, Dll_DecoratedName(function, argument_count, argument_kinds).c_str());
    if (!f.entry) return -1;
    f.convention = convention;
    f.count = argument_count;
    for (int32_t i = 0; i < argument_count; i++) f.kinds[i] = argument_kinds[i] ? 1 : 0;
    f.resultIsText = result_is_text;
    functions.push_back(std::move(f));
    return static_cast<int32_t>(functions.size()) - 1;
}

void Dll_Call(int32_t id, int32_t argument_count, const ScriptValue* arguments, ScriptValue* result) {
    Value_Free(result);
    *result = ScriptValue{};
    if (id < 0 || id >= static_cast<int32_t>(functions.size())) return;
    const DllFunction& f = functions[static_cast<size_t>(id)];
    if (argument_count != f.count || !f.library || !f.entry) return;
    if (Startup_Settings.externalCallsOff) return;
    double reals[DLL_MAX_ARGUMENTS + 1] = {};
    const char* texts[DLL_MAX_ARGUMENTS + 1] = {};
    for (int32_t i = 0; i < argument_count; i++) {
        reals[i] = arguments[i].real;
        texts[i] = Value_IsString(&arguments[i]) ? arguments[i].text : nullptr;
    }
    if (f.resultIsText) {
        const char* text = CallShape<const char*>(f, reals, texts);
        result->kind = VALUE_STRING;
        result->text = text ? String_Duplicate(text) : nullptr;
    } else {
        result->real = CallShape<double>(f, reals, texts);
    }
}

void Dll_Free(const char* library) {
    if (!library) return;
    void* released = nullptr;
    for (DllFunction& f : functions) {
        if (f.path != library || !f.library) continue;
        if (!released) {
            released = f.library;
            DllM_Release(released);
        }
        f.library = nullptr;
    }
}

const char* Dll_ResolvedPath(int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(functions.size())) return "";
    return functions[static_cast<size_t>(id)].path.c_str();
}

void Dll_Reset() { functions.clear(); }
int32_t Dll_Count() { return static_cast<int32_t>(functions.size()); }

std::string Dll_DecoratedName(const char* function, int32_t argument_count, const int32_t* argument_kinds) {
    int bytes = 0;
    for (int32_t i = 0; i < argument_count; i++) bytes += argument_kinds[i] ? 4 : 8;
    std::string name = "_";
    name += function ? function : "";
    name += '@';
    name += std::to_string(bytes);
    return name;
}

int64_t Dll_ShapeNumber(int32_t argument_count, const int32_t* argument_kinds, bool result_is_text) {
    int64_t shape = result_is_text ? 2 : 1;
    int64_t place = 10;
    for (int32_t i = 0; i < argument_count; i++, place *= 10) shape += place * (argument_kinds[i] ? 2 : 1);
    return shape;
}
