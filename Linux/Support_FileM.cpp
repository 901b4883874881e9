// Directories, file-name dissection and the temporary directory on POSIX.
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Files/Base/String_Main.h"
#include "Files/Support/Support_File.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"

namespace {

// The strings handed to callers are copies, so a caller's result does not change when the static
// records below do.
char* CopyOf(const std::string& text) { return String_Duplicate(text.c_str()); }

// A function-local static is built at the first call, so other static initialisers can use it
// whatever order they run in.
std::string& TempDirectory() {
    static std::string directory;  // empty: none
    return directory;
}

std::string& TempBase() {
    static std::string base;
    return base;
}

// The index of the last backslash, or when there is none of the last slash.
const char* LastSeparator(const char* path) {
    // A backslash wins even when a slash comes later: for dir\sub/file.txt the split is at the
    // backslash, giving the path "dir" and the name "sub/file.txt".
    const char* separator = std::strrchr(path, '\\');
    return separator ? separator : std::strrchr(path, '/');
}

int MakeDirectoryWritable(const char* path, const struct stat* info, int type, struct FTW*) {
    // Only the owner's bits are added, so 0555 becomes 0755 and the other bits stay as they were.
    if ((type == FTW_D || type == FTW_DNR) && (info->st_mode & S_IRWXU) != S_IRWXU)
        chmod(path, (info->st_mode & 07777) | S_IRWXU);
    // Zero keeps the walk going, so one directory that refuses the change does not stop the rest.
    return 0;
}

}  // namespace

bool File_CreateDirectory(const char* path) {
    if (!path || !*path) return false;
    return System_MakeDirectories(path);
}

bool File_CreateParentDirectory(const char* path) {
    if (!path) return false;
    // Only '/' counts here, unlike in LastSeparator. For "a/b/c.txt" the directory made is "a/b";
    // a bare name has no parent to make and gives false.
    const char* slash = std::strrchr(path, '/');
    if (!slash) return false;
    if (slash == path) return true;  // the root
    return File_CreateDirectory(std::string(path, static_cast<size_t>(slash - path)).c_str());
}

bool File_Exists(const char* path) {
    struct stat info{};
    // stat follows symbolic links, so a link to a regular file counts as existing, while a
    // directory or a dangling link does not.
    return path && *path && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

bool File_DirectoryExists(const char* path) {
    struct stat info{};
    return path && *path && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

char* File_GetPath(const char* path) {
    if (!path) return CopyOf("");
    const char* separator = LastSeparator(path);
    // A file directly under the root, such as "/file", gives an empty path, the same answer as a
    // bare name.
    if (!separator || separator == path) return CopyOf("");
    return CopyOf(std::string(path, static_cast<size_t>(separator - path)));
}

char* File_GetName(const char* path) {
    if (!path) return CopyOf("");
    const char* separator = LastSeparator(path);
    return CopyOf(separator ? separator + 1 : path);
}

char* File_GetDrive(const char* path) {
    if (path && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) && path[1] == ':')
        return CopyOf(std::string(path, 2));
    return CopyOf("");
}

char* File_GetExtension(const char* path) {
    if (!path) return CopyOf("");
    // The dot is looked for only after the last separator of either kind: "a.b/c" has no
    // extension, "x.tar.gz" gives ".gz" and ".profile" gives all of itself.
    const char* name = path;
    for (const char* p = path; *p; p++)
        if (*p == '/' || *p == '\\') name = p + 1;
    const char* dot = std::strrchr(name, '.');
    return CopyOf(dot ? dot : "");
}

char* File_GetCurrentDirectory() {
    // With a null buffer getcwd allocates one of the needed size, which must go back through free
    // once it is copied.
    char* directory = getcwd(nullptr, 0);
    char* copy = String_Duplicate(directory ? directory : "");
    free(directory);
    return copy;
}

bool File_CreateTempDirectory(const char* base) {
    TempBase() = base ? base : "";
    std::string made = System_MakeTempDirectoryIn(TempBase(), "hn_ttt");
    while (made.size() > 1 && made.back() == '/') made.pop_back();
    // The name is kept without the trailing '/' that System_MakeTempDirectoryIn adds. A failure
    // stores the empty string, which the functions below read as no directory.
    TempDirectory() = made;
    return !made.empty();
}

bool File_InitTempDirectory() { return File_CreateTempDirectory(System_TempBase().c_str()); }

char* File_GetTempDirectory() {
    return TempDirectory().empty() ? nullptr : CopyOf(TempDirectory());
}

void File_RemoveTempDirectory() {
    if (TempDirectory().empty()) return;
    (void)File_DeleteDirectory(TempDirectory().c_str());  // at program end; what is left is in the temp area
    // Once the record is empty, a second call does nothing and File_GetTempDirectory answers null.
    TempDirectory().clear();
}

bool File_DeleteDirectory(const char* path) {
    if (!path || !*path) return false;
    struct stat info{};
    // lstat looks at the entry itself, so a symbolic link to a directory is refused and its target
    // left alone.
    if (lstat(path, &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    // Directories that cannot be written (or listed) would keep their
    // entries; give them back to the owner first. Links are not followed.
    nftw(path, MakeDirectoryWritable, 16, FTW_PHYS | FTW_MOUNT);
    return System_RemoveTree(path);
}
