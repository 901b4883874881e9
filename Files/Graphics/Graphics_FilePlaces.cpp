/*
 * Turns file names into paths under one of two directories, the save area or the bundle area, and
 * checks for or reads files there. Path queries, existence checks and reads share one mapping,
 * which refuses a name before the disk is touched. The areas are process-wide strings, empty until
 * set, so the setters have to run before names are resolved.
 */
#include "Files/Graphics/Graphics_FilePlaces.h"

#include <sys/stat.h>

#include "Files/Support/Support_WholeFile.h"
#include "Linux/SystemM.h"

namespace {

std::string SaveArea;
std::string BundleArea;

std::string AsDirectory(const char* directory) {
    // Null counts as empty, and an empty area gets no slash, since that would turn it into the
    // root directory.
    std::string result = directory ? directory : "";
    if (!result.empty() && result.back() != '/') result += '/';
    return result;
}

// A relative name whose parts are never "..": '/' and '\' both separate.
bool NameIsConfined(const char* name) {
    if (!name || !*name || name[0] == '/' || name[0] == '\\') return false;
    // "C:..." names a drive on the system the game was made for.
    if (name[1] == ':') return false;
    const char* part = name;
    for (const char* c = name;; c++) {
        // The terminating zero ends a part just as a separator does, so "a/.." is refused too,
        // while "a/..b" passes because its last part is three characters long.
        if (*c == '/' || *c == '\\' || *c == 0) {
            if (c - part == 2 && part[0] == '.' && part[1] == '.') return false;
            if (*c == 0) break;
            part = c + 1;
        }
    }
    return true;
}

bool MapInto(const std::string& area, const char* name, std::string* path) {
    // Cleared first, so a refused name leaves an empty path and not the caller's old text.
    path->clear();
    if (!NameIsConfined(name)) return false;
    *path = area;
    for (const char* c = name; *c; c++) *path += *c == '\\' ? '/' : *c;
    return true;
}

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

uint8_t* ReadFrom(const std::string& area, const char* name, uint32_t* size) {
    // Zeroed before anything can fail, so a null result comes with size 0. On success the buffer
    // passes to the caller; nothing here keeps it.
    if (size) *size = 0;
    std::string path;
    if (!MapInto(area, name, &path) || !IsRegularFile(path)) return nullptr;
    uint8_t* data = nullptr;
    int32_t length = 0;
    if (!WholeFile_Read(path.c_str(), &data, &length)) return nullptr;
    if (size) *size = static_cast<uint32_t>(length);
    return data;
}

}  // namespace

void Texture_SetSaveArea(const char* directory) { SaveArea = AsDirectory(directory); }
void Texture_SetBundleArea(const char* directory) { BundleArea = AsDirectory(directory); }
const std::string& Texture_GetSaveArea() { return SaveArea; }

bool Texture_SavePath(const char* name, std::string* path) { return MapInto(SaveArea, name, path); }
bool Texture_BundlePath(const char* name, std::string* path) { return MapInto(BundleArea, name, path); }

bool Texture_SaveFileExists(const char* name) {
    std::string path;
    return Texture_SavePath(name, &path) && IsRegularFile(path);
}

bool Texture_BundleFileExists(const char* name) {
    std::string path;
    return Texture_BundlePath(name, &path) && IsRegularFile(path);
}

uint8_t* Texture_ReadSaveFile(const char* name, uint32_t* size) { return ReadFrom(SaveArea, name, size); }
uint8_t* Texture_ReadBundleFile(const char* name, uint32_t* size) { return ReadFrom(BundleArea, name, size); }

bool Texture_CreateParentDirectory(const std::string& path) {
    // For "out/a/b.png" this creates "out/a"; a bare name or a file directly under the root needs
    // no directory and counts as success.
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return true;
    return System_MakeDirectories(path.substr(0, slash));
}
