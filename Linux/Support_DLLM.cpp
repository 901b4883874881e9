// Native libraries on Linux: dlopen with a full path (never a library
// search), dlsym, dlclose.
#include <dlfcn.h>

#include <cstdio>

#include "Files/Support/Support_DLL.h"

void* DllM_Load(const char* path) {
    if (!path || !path[0]) return nullptr;
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) std::fprintf(stderr, "Library not loaded: %s\n", dlerror());
    return library;
}

void* DllM_Symbol(void* library, const char* name) {
    if (!library || !name) return nullptr;
    return dlsym(library, name);
}

void DllM_Release(void* library) {
    if (library) dlclose(library);
}
