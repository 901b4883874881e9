// The bundle, the save area and the mapping of script-given names on POSIX.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/IO/LoadSave.h"
#include "Files/Run/Run_State.h"
#include "Files/Support/Support_File.h"
#include "Files/Support/Support_WholeFile.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"

namespace {

// Turns names given by scripts into full paths below one of three places, and reads and writes
// files there. MapInto does the mapping: it normalises the name, moves full paths under the chosen
// place and lets PathBelow match existing entries regardless of letter case. An empty string means
// the name was refused, and the callers pass it on as a failure. Paths the user picked are kept in
// two lists and are the exception that may lie outside the places. Writing goes through a
// temporary file that is renamed over the target.
enum class Area { Bundle, Save, Current };

std::string& BundleOverride() {
    static std::string directory;
    return directory;
}

std::string& WorkingDirectory() {
    static std::string directory;
    return directory;
}

// Full paths accepted for reading from outside the places, newest first; IsPicked searches them
// for the bundle and the current directory.
std::vector<std::string>& OpenedPaths() {
    static std::vector<std::string> paths;
    return paths;
}

std::vector<std::string>& SavedPaths() {
    static std::vector<std::string> paths;
    return paths;
}

std::string WithSlashes(const char* name) {
    std::string text = name;
    for (char& c : text)
        if (c == '\\') c = '/';
    return text;
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The parts of a path: empty parts and "." are dropped, ".." takes the part
// before it back. False when ".." would climb above the start.
bool SplitPath(const std::string& path, std::vector<std::string>* parts) {
    parts->clear();
    size_t start = 0;
    // The bound includes path.size() so that a last part without a slash is handled; a trailing
    // slash only adds an empty part, which is dropped. "a//b/../c" gives a, c.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts->empty()) return false;
            parts->pop_back();
            continue;
        }
        parts->push_back(part);
    }
    return true;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string path;
    for (const std::string& part : parts) path += "/" + part;
    return path.empty() ? "/" : path;
}

// An absolute directory in its plain form ("/a/b", or "/"); empty when it is
// not absolute.
std::string PlainDirectory(const std::string& directory) {
    std::vector<std::string> parts;
    if (directory.empty() || directory[0] != '/' || !SplitPath(directory, &parts)) return std::string();
    return Join(parts);
}

// When the plain absolute path lies in the directory: the rest after it.
bool RestInside(const std::string& path, const std::string& directory, std::string* rest) {
    // The directory is normalised here, but the path must already be plain. On false, *rest is
    // left untouched.
    std::string plain = PlainDirectory(directory);
    if (plain.empty()) return false;
    if (plain == "/") {
        *rest = path.substr(1);
        return true;
    }
    if (path == plain) {
        rest->clear();
        return true;
    }
    // The character after the prefix must be a slash, otherwise "/a/bc" would count as lying in
    // "/a/b".
    if (path.size() > plain.size() && path.compare(0, plain.size(), plain) == 0 && path[plain.size()] == '/') {
        *rest = path.substr(plain.size() + 1);
        return true;
    }
    return false;
}

std::string CurrentDirectory() {
    // With a null buffer getcwd allocates the text itself, hence the free. On failure the result
    // is empty, and RestInside then finds nothing inside it.
    char* directory = getcwd(nullptr, 0);
    std::string text = directory ? directory : "";
    free(directory);
    return text;
}

// A picked full path in its plain form; empty for anything else.
std::string PickedPath(const char* path) {
    if (!path || path[0] == '\0') return std::string();
    // Backslashes are turned first, because the test for a full path looks for a leading slash.
    std::string text = WithSlashes(path);
    return text[0] == '/' ? PlainDirectory(text) : std::string();
}

// Whether the user picked this path for the given area: opened files count for the bundle, saved
// ones for the save area, and both for the current directory. Letter case is ignored.
bool IsPicked(Area area, const std::string& path) {
    auto listed = [&](const std::vector<std::string>& list) {
        for (const std::string& entry : list)
            if (strcasecmp(entry.c_str(), path.c_str()) == 0) return true;
        return false;
    };
    if (area == Area::Bundle) return listed(OpenedPaths());
    if (area == Area::Save) return listed(SavedPaths());
    return listed(OpenedPaths()) || listed(SavedPaths());
}

// The entry of `directory` whose name equals `name` apart from letter case;
// the smallest such name when there are several, so the choice is stable.
bool FindOtherCase(const std::string& directory, const std::string& name, std::string* found) {
    DIR* listing = opendir(directory.c_str());
    if (!listing) return false;
    bool any = false;
    while (dirent* entry = readdir(listing)) {
        if (strcasecmp(entry->d_name, name.c_str()) != 0) continue;
        if (!any || std::strcmp(entry->d_name, found->c_str()) < 0) *found = entry->d_name;
        any = true;
    }
    closedir(listing);
    return any;
}

// The parts below the place, each part that is missing as written replaced
// by an existing entry that differs only in letter case.
std::string PathBelow(const std::string& place, const std::vector<std::string>& parts) {
    // The root becomes an empty prefix, so that the first part gives "/x" and not "//x".
    std::string path = place == "/" ? std::string() : place;
    bool matching = true;
    for (const std::string& part : parts) {
        std::string next = path + "/" + part;
        struct stat info{};
        // lstat looks at the entry itself, so a link whose target is gone still counts as present.
        // Once a part has no match, nothing below it can exist and the lookups stop. With "data"
        // on disc, Data/new.txt becomes data/new.txt.
        if (matching && lstat(next.c_str(), &info) != 0) {
            std::string other;
            if (FindOtherCase(path.empty() ? "/" : path, part, &other))
                next = path + "/" + other;
            else
                matching = false;  // the rest is new: kept as written
        }
        path = next;
    }
    return path.empty() ? "/" : path;
}

// Maps a name below the place, or returns an empty string to refuse it. Relative names may use
// ".." only while they stay below the place: "a/../b" gives b, "../b" is refused.
std::string MapInto(const char* name, const std::string& place_directory, Area area) {
    if (!name || !*name) return std::string();
    std::string place = PlainDirectory(place_directory);
    if (place.empty()) return std::string();
    std::string text = WithSlashes(name);
    std::vector<std::string> parts;
    // Names with a drive, such as "C:\x", have no counterpart here and are refused.
    if (text.size() >= 2 && IsDriveLetter(text[0]) && text[1] == ':') return std::string();
    if (text[0] == '/') {
        if (!SplitPath(text, &parts)) return std::string();
        std::string full = Join(parts);
        std::string rest;
        bool inside = RestInside(full, place, &rest);
        if (!inside && area == Area::Bundle && RestInside(full, LoadSave_SaveDirectory(), &rest))
            return std::string();  // the save area is not part of the bundle
        // A full path below the current or the working directory is moved to the same relative
        // position in the place: with current directory /home/u and place /b, /home/u/d/a.txt
        // becomes /b/d/a.txt.
        if (!inside) inside = RestInside(full, CurrentDirectory(), &rest);
        if (!inside && !WorkingDirectory().empty()) inside = RestInside(full, WorkingDirectory(), &rest);
        // Outside every known directory only a picked path passes, and it is returned as it is,
        // without PathBelow.
        if (!inside) return IsPicked(area, full) ? full : std::string();
        SplitPath(rest, &parts);
    } else if (!SplitPath(text, &parts)) {
        return std::string();
    }
    return PathBelow(place, parts);
}

// A path that doesn't fit leaves an empty string, not a shortened path that could name another
// file. A capacity of 5 holds four characters and the terminator.
void CopyToBuffer(char* buffer, int32_t capacity, const std::string& path) {
    if (!buffer || capacity < 1) return;
    if (path.size() + 1 > static_cast<size_t>(capacity)) {
        buffer[0] = '\0';
        return;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
}

// Empties a path that would not fit the long-path capacity together with its terminator.
std::string LongPath(std::string path) {
    return path.size() < static_cast<size_t>(LOADSAVE_LONG_PATH_CAPACITY) ? path : std::string();
}

// The display name must stay a single folder: separators become underscores, and "." or "..",
// which would lead to the root itself or its parent, are replaced like an empty name.
std::string SaveFolderName() {
    std::string name = Run_GameDisplayName();
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';
    if (name.empty() || name == "." || name == "..") name = "Hollin";
    return name;
}

// write may take only part of the bytes, so it is repeated with the remainder, and a call
// interrupted by a signal is tried again. On false, errno holds the reason.
bool WriteAll(int descriptor, const uint8_t* bytes, int64_t length) {
    while (length > 0) {
        ssize_t written = write(descriptor, bytes, static_cast<size_t>(length));
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = ENOSPC;  // nothing moved: taken as a full disc
        if (written <= 0) return false;
        bytes += written;
        length -= written;
    }
    return true;
}

}  // namespace

const std::string& LoadSave_BundleDirectory() {
    return BundleOverride().empty() ? System_ExecutableDirectory() : BundleOverride();
}

// Null or an empty string returns to the directory of the executable. A missing final slash is
// added.
void LoadSave_SetBundleDirectory(const char* directory) {
    BundleOverride() = directory ? directory : "";
    if (!BundleOverride().empty() && BundleOverride().back() != '/') BundleOverride() += '/';
}

// Empty when there is no user data root, which makes MapInto refuse names for the save area.
std::string LoadSave_SaveDirectory() {
    std::string root = System_UserDataRoot();
    if (root.empty()) return std::string();
    if (root.back() != '/') root += '/';
    return root + SaveFolderName() + "/";
}

// The pointer leads into the stored string, so it holds only until the working directory is next
// set.
const char* LoadSave_WorkingDirectory() { return WorkingDirectory().c_str(); }

void LoadSave_SetWorkingDirectory(const char* directory) { WorkingDirectory() = directory ? directory : ""; }

// Paths that are not absolute, or that climb above the root, are silently ignored.
void LoadSave_AddOpenedPath(const char* path) {
    std::string plain = PickedPath(path);
    if (!plain.empty()) OpenedPaths().insert(OpenedPaths().begin(), plain);
}

void LoadSave_AddSavedPath(const char* path) {
    std::string plain = PickedPath(path);
    if (!plain.empty()) SavedPaths().insert(SavedPaths().begin(), plain);
}

std::string LoadSave_MapToBundle(const char* name) { return MapInto(name, LoadSave_BundleDirectory(), Area::Bundle); }
std::string LoadSave_MapToSave(const char* name) { return MapInto(name, LoadSave_SaveDirectory(), Area::Save); }
std::string LoadSave_MapToCurrent(const char* name) { return MapInto(name, CurrentDirectory(), Area::Current); }

void LoadSave_BundlePath(char* buffer, int32_t capacity, const char* name) {
    CopyToBuffer(buffer, capacity, LoadSave_MapToBundle(name));
}

void LoadSave_SavePath(char* buffer, int32_t capacity, const char* name) {
    CopyToBuffer(buffer, capacity, LoadSave_MapToSave(name));
}

// The save area is tried first, so a saved file hides the bundled file of the same name. Empty
// when neither can be read.
std::string LoadSave_FindForReading(const char* name) {
    std::string path = LoadSave_MapToSave(name);
    if (LoadSave_CanRead(path.c_str())) return path;
    path = LoadSave_MapToBundle(name);
    if (LoadSave_CanRead(path.c_str())) return path;
    return std::string();
}

bool LoadSave_CanRead(const char* path) {
    if (!path || !*path) return false;
    // Without blocking, so that a pipe under the name is not waited on.
    int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat info{};
    // Opening a directory for reading succeeds too, so the type has to be checked as well.
    bool regular = fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    close(descriptor);
    return regular;
}

bool LoadSave_BundleFileExists(const char* name) { return LoadSave_CanRead(LoadSave_MapToBundle(name).c_str()); }
bool LoadSave_SaveFileExists(const char* name) { return LoadSave_CanRead(LoadSave_MapToSave(name).c_str()); }

uint8_t* LoadSave_ReadWholeFile(const char* path, int32_t* size) {
    uint8_t* data = nullptr;
    int32_t length = 0;
    if (!WholeFile_Read(path, &data, &length)) return nullptr;
    // An empty file still yields a block, so that null keeps meaning that the read failed.
    if (!data) data = static_cast<uint8_t*>(MEMORY_ALLOC(1));
    if (size) *size = length;
    return data;
}

uint8_t* LoadSave_ReadBundleFile(const char* name, int32_t* size) {
    return LoadSave_ReadWholeFile(LongPath(LoadSave_MapToBundle(name)).c_str(), size);
}

uint8_t* LoadSave_ReadSaveFile(const char* name, int32_t* size) {
    return LoadSave_ReadWholeFile(LongPath(LoadSave_MapToSave(name)).c_str(), size);
}

// Writes the data to a new file beside the target and renames it over the target. The rename
// happens in one step, so readers find either the old content or the complete new one. On false,
// errno gives the reason.
bool LoadSave_ReplaceFile(const char* path, const void* data, int32_t size) {
    if (!path || !*path || size < 0 || (size > 0 && !data)) {
        errno = EINVAL;
        return false;
    }
    std::string target = path;
    size_t slash = target.rfind('/');
    std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    static unsigned counter = 0;
    std::string temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < 100 && descriptor < 0; attempt++) {
        // The temporary file sits in the target's directory because rename can't cross file
        // systems. Process id and counter keep names apart: /s/a.txt may use /s/.a.txt.new77-0.
        temporary = directory + "." + base + ".new" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        // O_EXCL refuses a name that is already there; the loop then goes on to the next counter
        // value, while other errors end it at once.
        descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST) return false;
    }
    if (descriptor < 0) return false;
    // The first step that fails gives the reason (errno) the caller sees.
    int error = 0;
    // fsync comes before the rename, so that the new name does not appear before its bytes have
    // been handed to the disc.
    if (!WriteAll(descriptor, static_cast<const uint8_t*>(data), size) || fsync(descriptor) != 0) error = errno;
    if (close(descriptor) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), target.c_str()) == 0) return true;
    if (error == 0) error = errno;
    unlink(temporary.c_str());
    // unlink may change errno, so the first reason is put back.
    errno = error;
    return false;
}

bool LoadSave_WriteSaveFile(const char* name, const void* data, int32_t size) {
    std::string mapped = LoadSave_MapToSave(name);
    std::string path = LongPath(mapped);
    if (path.empty()) {
        // Tells a refused name apart from one whose path is too long.
        errno = mapped.empty() ? EINVAL : ENAMETOOLONG;
        return false;
    }
    // Opening with O_CREAT makes the file but not its folders, so they have to exist beforehand.
    File_CreateParentDirectory(path.c_str());
    return LoadSave_ReplaceFile(path.c_str(), data, size);
}

// No dialog is shown: the call reports that nothing was chosen and empties the buffer, so the
// caller finds no stale path.
bool LoadSave_OpenFileDialog(void*, const char*, char* buffer, int32_t capacity) {
    if (buffer && capacity > 0) buffer[0] = '\0';
    return false;
}

char* LoadSave_AskGameFile() { return nullptr; }

void LoadSave_GameDataFound(const void*, int32_t) {}

void LoadSave_Startup(IniFile*) {}
