// Opening a web page: xdg-open, found on PATH and started with posix_spawn,
// gets the address as its one argument; no shell ever sees it.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Files/Action/Function_Action.h"

extern char** environ;

namespace {

// Openers started earlier; reaped once they have ended.
std::vector<pid_t> Openers;

void ReapOpeners() {
    for (size_t i = 0; i < Openers.size();) {
        if (waitpid(Openers[i], nullptr, WNOHANG) != 0) {
            Openers.erase(Openers.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            i++;
        }
    }
}

std::string FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string list = path;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string directory = list.substr(start, end - start);
        if (!directory.empty()) {
            std::string candidate = directory + "/" + program;
            struct stat info {};
            if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return {};
}

}  // namespace

bool Action_OpenAddress(const char* address) {
    ReapOpeners();
    std::string opener = FindOnPath("xdg-open");
    if (opener.empty() || !address) return false;
    std::string argument = address;
    char* argv[] = {opener.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, opener.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    Openers.push_back(child);
    return true;
}
