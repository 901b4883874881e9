// hollin-test-area PROGRAM [ARGUMENT...]: runs one test in a test area of its
// own (TestArea.h) and removes the area when the test ends, however it ends.
// The exit status is the test's; a test ended by a signal gives 128 + the
// signal's number. SIGINT, SIGTERM and SIGHUP are passed on to the test.
// The test's TMPDIR is a folder of the area: what the test leaves in it is
// named, and a test that passed fails for it.
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/TestArea.h"

namespace {

volatile sig_atomic_t Child = 0;

void PassOn(int signal_number) {
    if (Child > 0) kill(Child, signal_number);
}

// The names in a folder.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    TestArea area;
    if (!TestArea_Enter(&area)) return 1;
    std::string temporary = area.root + "tmp";
    if (mkdir(temporary.c_str(), 0700) != 0) {
        std::fprintf(stderr, "test area: cannot make %s: %s\n", temporary.c_str(), std::strerror(errno));
        TestArea_Remove(area);
        return 1;
    }
    setenv("TMPDIR", temporary.c_str(), 1);
    struct sigaction action{};
    action.sa_handler = PassOn;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);

    pid_t child = fork();
    if (child < 0) {
        std::fprintf(stderr, "test area: fork: %s\n", std::strerror(errno));
        TestArea_Remove(area);
        return 1;
    }
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::fprintf(stderr, "test area: cannot run %s: %s\n", argv[1], std::strerror(errno));
        _exit(127);
    }
    Child = child;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    Child = 0;
    std::vector<std::string> left = Entries(temporary);
    for (const std::string& name : left)
        std::fprintf(stderr, "test area: the test left %s in its temporary folder\n", name.c_str());
    if (!TestArea_Remove(area)) std::fprintf(stderr, "test area: %s could not be removed whole\n", area.root.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !left.empty()) return 1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}
