/*
 * Wraps the POSIX calls and SDL behind small functions for time, paths, directories, dialogs,
 * quitting and memory pages. The executable's path is found once and reused, both for its
 * directory and to recognise the program's own image in the memory map. Dialog functions first ask
 * whether a display may be used, and message boxes fall back to standard error. Quitting goes
 * through an atomic flag, with an SDL event beside it when events are running. Most failures come
 * back as false, an empty string or -1.
 */
#include "Linux/SystemM.h"

#include <SDL.h>
#include <errno.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

// Passed to posix_spawnp so that the file chooser inherits this process's environment, including
// its display settings.
extern char** environ;

int64_t System_ClockMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The monotonic clock ignores changes of the wall time. 2 s and 500000 ns become 2000500
    // microseconds; only differences between two readings mean anything.
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void System_SleepMillis(int64_t milliseconds) {
    if (milliseconds <= 0) return;
    // 1500 ms is split into 1 s and 500000000 ns, because nanosleep rejects a nanosecond part of a
    // full second or more.
    timespec wait{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000};
    // When a signal interrupts the sleep, nanosleep writes the time left back into wait, so the
    // loop sleeps only for the remainder.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

const std::string& System_ExecutablePath() {
    static const std::string path = [] {
        std::vector<char> buffer(4096);
        for (;;) {
            ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
            if (length < 0) return std::string();
            // readlink adds no terminator and cuts a long path without an error. A result that
            // fills the whole buffer may therefore be cut, and is read again with twice the room:
            // 4096, then 8192 and so on.
            if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
            buffer.resize(buffer.size() * 2);
        }
    }();
    return path;
}

const std::string& System_ExecutableDirectory() {
    static const std::string directory = [] {
        const std::string& path = System_ExecutablePath();
        size_t slash = path.rfind('/');
        // The slash is kept: "/opt/game/runner" gives "/opt/game/". An empty path, from a failed
        // lookup, gives "./".
        return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
    }();
    return directory;
}

std::string System_UserDataRoot() {
    const char* xdg = getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over in favour of HOME, since it would change meaning
    // with the current directory.
    if (xdg && xdg[0] == '/') return std::string(xdg);
    const char* home = getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share";
    return std::string();
}

std::string System_TempBase() {
    const char* base = getenv("TMPDIR");
    return (base && base[0]) ? std::string(base) : std::string("/tmp");
}

std::string System_MakeTempDirectoryIn(const std::string& base, const char* prefix) {
    std::string pattern = base.empty() ? std::string("/tmp") : base;
    if (pattern.back() != '/') pattern += '/';
    pattern += prefix ? prefix : "hollin";
    // mkdtemp requires the name to end in six X's and overwrites them in place, which is why the
    // pattern is copied into a writable, terminated buffer.
    pattern += "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return std::string();  // mkdtemp makes it 0700
    return std::string(buffer.data()) + "/";
}

std::string System_MakeTempDirectory(const char* prefix) { return System_MakeTempDirectoryIn(System_TempBase(), prefix); }

namespace {
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    // remove unlinks files and links and removes empty directories. A nonzero result ends the
    // walk, so the first entry that cannot be removed stops the work.
    return remove(path) == 0 ? 0 : -1;
}
}  // namespace

bool System_RemoveTree(const std::string& path) {
    if (path.empty()) return false;
    // Trailing slashes are dropped because lstat on "link/" would follow the link instead of
    // looking at it.
    std::string target = path;
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    struct stat info{};
    // A tree that is already absent counts as removed; other errors, such as a parent that may not
    // be searched, do not.
    if (lstat(target.c_str(), &info) != 0) return errno == ENOENT;
    // Depth first, never following a symbolic link, staying on one file system.
    nftw(target.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
    // The walk's own result is not used: what decides is whether the top entry is still there.
    return lstat(target.c_str(), &info) != 0;
}

bool System_MakeDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        // Each prefix is made in turn: "/a/b" yields "", which is skipped, then "/a", then "/a/b".
        // A parent has to exist before its child can be made.
        partial = path.substr(0, slash);
        // EEXIST is accepted because the leading directories are usually there already, and
        // another process may make one in the meantime.
        if (!partial.empty() && mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        start = slash + 1;
    }
    struct stat info{};
    // EEXIST also comes back when a plain file has the name, so the full path is checked to be a
    // directory at the end.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool System_DialogsAvailable() {
    const char* setting = getenv("HOLLIN_DIALOGS");
    if (setting && strcmp(setting, "off") == 0) return false;
    const char* driver = getenv("SDL_VIDEODRIVER");
    // These two SDL drivers draw nothing on a screen, so a modal box under them would wait for an
    // answer nobody can give.
    if (driver && (strcmp(driver, "dummy") == 0 || strcmp(driver, "offscreen") == 0)) return false;
    return getenv("DISPLAY") != nullptr || getenv("WAYLAND_DISPLAY") != nullptr;
}

namespace {
Uint32 BoxFlags(MessageBoxKind kind) {
    switch (kind) {
        case MessageBoxKind::Error:
        case MessageBoxKind::ErrorChoice: return SDL_MESSAGEBOX_ERROR;
        case MessageBoxKind::Warning: return SDL_MESSAGEBOX_WARNING;
        default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

void PrintBox(const char* caption, const char* text) {
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
    std::fflush(stderr);
}
}  // namespace

void System_MessageBox(const char* caption, const char* text, MessageBoxKind kind) {
    // The || keeps SDL from being called when dialogs are off; both that case and a failing SDL
    // call end in the printed text.
    if (!System_DialogsAvailable() ||
        SDL_ShowSimpleMessageBox(BoxFlags(kind), caption ? caption : "", text ? text : "", nullptr) != 0) {
        PrintBox(caption, text);
    }
}

int System_ButtonBox(const char* caption, const char* text, const char* const* buttons, int count,
                     MessageBoxKind kind) {
    // The button array below has room for four, and buttons must hold at least count texts.
    if (count < 1 || count > 4) return -1;
    if (!System_DialogsAvailable()) {
        PrintBox(caption, text);
        return -1;
    }
    SDL_MessageBoxButtonData data[4]{};
    for (int i = 0; i < count; i++) {
        // SDL reports the chosen button's id, so using the index as the id makes the answer the
        // index into buttons.
        data[i].buttonid = i;
        data[i].text = buttons[i];
    }
    // Except for ErrorChoice, Enter answers with the first button, so callers should put the
    // default choice first.
    if (kind != MessageBoxKind::ErrorChoice) data[0].flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    SDL_MessageBoxData box{};
    box.flags = BoxFlags(kind);
    box.title = caption ? caption : "";
    box.message = text ? text : "";
    box.numbuttons = count;
    box.buttons = data;
    // SDL also leaves -1 here when the box is closed without a button, so -1 does not prove that
    // no box was shown.
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        PrintBox(caption, text);
        return -1;
    }
    return chosen;
}

bool System_SetClipboardText(const char* text) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    return SDL_SetClipboardText(text ? text : "") == 0;
}

namespace {
// Atomic, so the quit may be posted from one thread and taken by another.
std::atomic<bool> quit_posted{false};
}

void System_PostQuit() {
    quit_posted = true;
    // The flag is set in either case; the event is added only when SDL's event queue exists to
    // receive it.
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }
}

// Reading and clearing are one step, so a posted quit is answered with true once; several posts
// before that count as one.
bool System_TakeQuit() { return quit_posted.exchange(false); }

// ---- file choosers

namespace {

// The patterns of a "description|pattern|description|pattern" filter, as
// the chooser's filter arguments ("description | *.txt *.log").
std::vector<std::string> ChooserFilters(const char* filter) {
    std::vector<std::string> parts, filters;
    std::string part;
    for (const char* c = filter ? filter : ""; ; c++) {
        // The terminator closes the last part just as a '|' does, so "Text|*.txt;*.log" splits
        // into "Text" and "*.txt;*.log".
        if (*c == '|' || *c == 0) {
            parts.push_back(part);
            part.clear();
            if (*c == 0) break;
        } else {
            part += *c;
        }
    }
    // Parts are taken in pairs, and a description without a pattern at the end is dropped. The
    // example above becomes "--file-filter=Text | *.txt *.log", as zenity separates patterns with
    // spaces.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns = parts[i + 1];
        std::replace(patterns.begin(), patterns.end(), ';', ' ');
        filters.push_back("--file-filter=" + parts[i] + " | " + patterns);
    }
    return filters;
}

}  // namespace

bool System_ChooseFile(bool save, const char* filter, const char* name, const char* directory, const char* title,
                       std::string* path) {
    if (!System_DialogsAvailable()) return false;
    std::vector<std::string> arguments = {"zenity", "--file-selection"};
    if (save) {
        arguments.push_back("--save");
        arguments.push_back("--confirm-overwrite");
    }
    if (title) arguments.push_back(std::string("--title=") + title);
    // The directory "saves" and the name "a.txt" give "saves/a.txt"; without a name the trailing
    // '/' stays and marks the start as a folder.
    std::string start = directory && directory[0] ? std::string(directory) + "/" : "";
    if (name && name[0]) start += name;
    if (!start.empty()) arguments.push_back("--filename=" + start);
    for (const std::string& f : ChooserFilters(filter)) arguments.push_back(f);
    std::vector<char*> argv;
    // argv points into the strings of arguments, so nothing may be added to that vector from here
    // until the spawn. The texts go to zenity directly, with no shell to interpret quotes or
    // spaces.
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The chooser writes the selected path to its standard output, which is redirected into the
    // pipe.
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, "zenity", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its copy of the write end, or the read loop below would never see the
    // end of the output.
    close(pipe_ends[1]);
    if (spawned != 0) {
        close(pipe_ends[0]);
        fprintf(stderr, "No file chooser (zenity) could be started\n");
        return false;
    }
    std::string chosen;
    char piece[512];
    ssize_t got = 0;
    while ((got = read(pipe_ends[0], piece, sizeof piece)) > 0) chosen.append(piece, static_cast<size_t>(got));
    close(pipe_ends[0]);
    int status = 0;
    // The child is collected after the pipe is drained; waiting first could hang both if its
    // output filled the pipe. This call blocks for as long as the chooser is open.
    waitpid(pid, &status, 0);
    while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r')) chosen.pop_back();
    // zenity exits with a nonzero status when the user cancels, and path is then left untouched.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || chosen.empty()) return false;
    *path = chosen;
    return true;
}

bool System_ReleaseFilePages(const void* at, size_t length) {
    auto first = reinterpret_cast<uintptr_t>(at);
    // The last test catches a length that would wrap round the top of the address space.
    if (!at || length == 0 || first + length < first) return false;
    uintptr_t end = first + length;
    // The last mapping looked at and whether it qualifies: the pages of one
    // container are given back one by one as they are checked, and a
    // container read into memory asks as often (the maps are long, and
    // reading them for every page was most of such a game's load). Only the
    // program's own image is known to stay mapped for the process's life;
    // any other mapping that qualifies is looked up again each time, since
    // memory mapped later at its place may be the process's own.
    static uintptr_t knownFrom = 0, knownTo = 0;
    static bool knownInFile = false;
    static std::mutex knownLock;  // the pages of one container may be given back side by side
    std::lock_guard<std::mutex> hold(knownLock);
    bool known = knownFrom <= first && end <= knownTo;
    // Private memory that anything wrote would be lost: only a mapping of a
    // file that the process cannot write qualifies.
    bool inFile = known && knownInFile;
    std::ifstream maps;
    if (!known) maps.open("/proc/self/maps");
    for (std::string line; !known && std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string range, perms, offset, device, path;
        unsigned long inode = 0;
        fields >> range >> perms >> offset >> device >> inode >> path;
        uintptr_t from = 0, to = 0;
        // The whole range must lie inside one mapping; one that spans two neighbouring mappings
        // finds no match and is refused.
        if (std::sscanf(range.c_str(), "%lx-%lx", &from, &to) != 2 || first < from || end > to) continue;
        // The permissions read like "r--p", with the write right in the second place. Anonymous
        // memory has inode 0, and names such as [heap] do not start with '/'.
        inFile = perms.size() >= 2 && perms[1] != 'w' && inode != 0 && !path.empty() && path[0] == '/';
        known = true;
        // A mapping that does not qualify is remembered too: an outdated no merely leaves pages
        // resident, while an outdated yes could discard data.
        bool lasting = !inFile || path == System_ExecutablePath();
        // For a mapping that may go away the remembered range becomes 0 to 0, which contains no
        // range, so the next call reads the maps again.
        knownFrom = lasting ? from : 0, knownTo = lasting ? to : 0, knownInFile = lasting && inFile;
    }
    if (!inFile) return false;
    auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    // The start is rounded up and the end down. With 4096-byte pages, 5000 to 13000 becomes 8192
    // to 12288, one page; the partly covered pages at both ends stay.
    uintptr_t from = (first + page - 1) / page * page, to = end / page * page;
    // A range with no whole page in it counts as success, although nothing is released.
    if (from >= to) return true;
    return madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0;
}
