/*
 * Builds a throwaway folder tree, points this process's home and XDG variables at it, and deletes
 * the tree again. The variables change only after every folder exists, so a failed TestArea_Enter
 * leaves the environment as it was and area->root empty.
 */
#include "tests/support/TestArea.h"

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

// The folders of the area and the variables that name them.
struct Place {
    const char* folder;
    const char* variable;
};
constexpr Place PLACES[] = {
    {"home", "HOME"},         {"data", "XDG_DATA_HOME"},   {"config", "XDG_CONFIG_HOME"},
    {"cache", "XDG_CACHE_HOME"}, {"state", "XDG_STATE_HOME"},
};

// Adds the owner's read, write and search rights, so 0500 becomes 0700; without them the folder's
// entries could not be listed or removed.
int OpenUp(const char* path, const struct stat* info, int type, struct FTW*) {
    if (type == FTW_D || type == FTW_DNR) chmod(path, (info->st_mode & 07777) | S_IRWXU);
    return 0;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    remove(path);
    return 0;
}

}  // namespace

bool TestArea_Enter(TestArea* area) {
    area->root.clear();
    const char* base = getenv("TMPDIR");
    std::string pattern = base && base[0] == '/' ? base : "/tmp";
    if (pattern.back() != '/') pattern += '/';
    pattern += "hollin-test-XXXXXX";
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        std::fprintf(stderr, "test area: cannot make %s: errno %d\n", pattern.c_str(), errno);
        return false;
    }
    std::string root = std::string(buffer.data()) + "/";
    for (const Place& place : PLACES) {
        if (mkdir((root + place.folder).c_str(), 0700) != 0) {
            std::fprintf(stderr, "test area: cannot make %s%s: errno %d\n", root.c_str(), place.folder, errno);
            TestArea_Remove(TestArea{root});
            return false;
        }
    }
    // X clients find their cookie in ~/.Xauthority when XAUTHORITY is unset.
    const char* home = getenv("HOME");
    // This has to come before HOME is changed below, or the cookie would be sought in the new,
    // empty home.
    if (!getenv("XAUTHORITY") && home && home[0]) {
        std::string cookie = std::string(home) + "/.Xauthority";
        if (access(cookie.c_str(), R_OK) == 0) setenv("XAUTHORITY", cookie.c_str(), 1);
    }
    for (const Place& place : PLACES) setenv(place.variable, (root + place.folder).c_str(), 1);
    area->root = root;
    return true;
}

bool TestArea_Remove(const TestArea& area) {
    if (area.root.empty()) return true;
    // With a trailing slash lstat would follow a symbolic link instead of looking at the link
    // itself.
    std::string target = area.root;
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    struct stat info{};
    if (lstat(target.c_str(), &info) != 0) return errno == ENOENT;
    // A folder that could not be read is opened in one pass and walked in the
    // next, so a few passes reach folders shut inside shut folders.
    for (int pass = 0; pass < 4 && lstat(target.c_str(), &info) == 0; pass++) {
        nftw(target.c_str(), OpenUp, 16, FTW_PHYS | FTW_MOUNT);
        // FTW_DEPTH visits a folder after its contents, since remove takes only empty folders;
        // FTW_PHYS keeps the walk from following links out of the tree.
        nftw(target.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
    }
    return lstat(target.c_str(), &info) != 0;
}
