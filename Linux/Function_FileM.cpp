// Directory searches, attributes and program start-up on POSIX.
#include "Files/Function/Function_FileM.h"

#include <dirent.h>
#include <fnmatch.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Files/Run/Run_Messages.h"
#include "Linux/ThreadM.h"

// Finds files by wildcard, reports their attribute bits, and starts other programs without a
// shell. An attribute query is a directory search whose first result is used. Both ways of
// starting a program go through one spawn helper, and children that are not waited for go into a
// shared list. Each later start first collects the ended ones from that list, so they do not stay
// behind as zombies.
extern char** environ;

namespace {

std::vector<pid_t> Unwaited;

int32_t AttributesOf(const std::string& name, const struct stat& info) {
    int32_t bits = 0;
    if (S_ISDIR(info.st_mode)) {
        bits |= FILE_ATTR_DIRECTORY;
    } else {
        bits |= FILE_ATTR_ARCHIVE;
        if (!(info.st_mode & S_IWUSR)) bits |= FILE_ATTR_READONLY;
    }
    if (!name.empty() && name[0] == '.') bits |= FILE_ATTR_HIDDEN;
    return bits;
}

bool Matches(const std::string& pattern, const char* name) {
    // "*.*" has to match names without a dot too, which fnmatch would refuse.
    if (pattern == "*.*" || pattern == "*") return true;
    return fnmatch(pattern.c_str(), name, FNM_CASEFOLD) == 0;
}

// Starts a program with its argument vector; the process id, or -1.
pid_t Spawn(const char* program, const std::vector<std::string>& arguments, const char* directory) {
    // The pointers borrow the strings of `arguments`, which must outlive the spawn call; the null
    // entry ends the vector.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (directory && *directory) posix_spawn_file_actions_addchdir_np(&actions, directory);
    // The program inherits the standard streams and nothing else of ours.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = -1;
    // The error comes back as the return value, not through errno. A program name without a slash
    // is looked up in PATH.
    int error = posix_spawnp(&pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

}  // namespace

std::vector<FoundFile> File_SearchDirectory(const std::string& mask) {
    std::vector<FoundFile> found;
    if (mask.empty()) return found;
    size_t slash = mask.rfind('/');
    std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : mask.substr(0, slash);
    std::string pattern = slash == std::string::npos ? mask : mask.substr(slash + 1);
    if (pattern.empty()) return found;
    DIR* listing = opendir(directory.c_str());
    if (!listing) return found;
    while (dirent* entry = readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        if (!Matches(pattern, entry->d_name)) continue;
        struct stat info{};
        // stat follows links, so a link to a directory counts as one and a dangling link is left
        // out.
        if (stat((directory + "/" + entry->d_name).c_str(), &info) != 0) continue;
        found.push_back({entry->d_name, AttributesOf(entry->d_name, info)});
    }
    closedir(listing);
    std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
    return found;
}

int32_t File_GetAttributes(const char* path) {
    if (!path || !*path) return 0;
    std::vector<FoundFile> found = File_SearchDirectory(path);
    // The last part of the path acts as a pattern, so with several matches the first by name
    // answers; 0 also means nothing was found.
    return found.empty() ? 0 : found[0].attributes & 0x37;
}

std::vector<std::string> File_SplitCommandLine(const char* line) {
    std::vector<std::string> entries;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(line ? line : "");
    while (*p) {
        while (*p && *p < 33) p++;
        if (!*p) break;
        std::string entry;
        bool quoted = false;
        // Quotes group and are dropped: a "b c"d "" gives three entries, a, b cd and an empty one.
        for (; *p && (quoted || *p >= 33); p++) {
            if (*p == '"') quoted = !quoted;
            else entry += static_cast<char>(*p);
        }
        entries.push_back(entry);
    }
    return entries;
}

void File_ReapPrograms() {
    // waitpid gives 0 while the child still runs; its id or an error both take it off the list.
    std::erase_if(Unwaited, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool File_ExecuteProgram(const char* program, const char* arguments, const char* directory, bool wait) {
    File_ReapPrograms();
    if (!program || !*program) return false;
    pid_t pid = Spawn(program, File_SplitCommandLine(arguments), directory);
    if (pid < 0) return false;
    if (!wait) {
        Unwaited.push_back(pid);
        return true;
    }
    // Polls instead of blocking so that messages are still processed about every 50 ms. An
    // interrupted call is retried; another error ends the wait. The exit status is not reported.
    for (;;) {
        pid_t ended = waitpid(pid, nullptr, WNOHANG);
        if (ended == pid || (ended < 0 && errno != EINTR)) break;
        OS_ProcessMessages();
        Thread_Sleep(50);
    }
    return true;
}

bool File_ExecuteShell(const char* target, const char* /*parameters*/, const char* directory) {
    File_ReapPrograms();
    // xdg-open would read a leading dash as an option.
    if (!target || !*target || target[0] == '-') return false;
    pid_t pid = Spawn("xdg-open", {target}, directory);
    if (pid < 0) return false;
    Unwaited.push_back(pid);
    return true;
}
