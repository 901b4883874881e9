// hollin-test-area PROGRAM [ARGUMENT...]: runs one test in a test area of its
// own (TestArea.h) and removes the area when the test ends, however it ends.
// The exit status is the test's; a test ended by a signal gives 128 + the
// signal's number. SIGINT, SIGTERM and SIGHUP are passed on to the test.
// The test's TMPDIR is a folder of the area: what the test leaves in it is
// named, and a test that passed fails for it. A test whose leak check at
// exit could not run (LeakSanitizer's tracer crashed, now and then, while
// the software renderer's threads end) is run once more.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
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

// Runs the program with its error output passed on through a pipe; its wait
// status, and whether that output says the leak checker itself broke down.
int RunOnce(char** argv, bool* checker_broke) {
    int out[2];
    if (pipe(out) != 0) {
        std::fprintf(stderr, "test area: pipe: %s\n", std::strerror(errno));
        return -1;
    }
    pid_t child = fork();
    if (child < 0) {
        std::fprintf(stderr, "test area: fork: %s\n", std::strerror(errno));
        return -1;
    }
    if (child == 0) {
        close(out[0]);
        dup2(out[1], 2);
        close(out[1]);
        execvp(argv[0], argv);
        std::fprintf(stderr, "test area: cannot run %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    Child = child;
    close(out[1]);
    fcntl(out[0], F_SETFL, fcntl(out[0], F_GETFL) | O_NONBLOCK);
    // The last stretch of the output is kept to look for the checker's words
    // in, across reads. Reading ends once the test has ended and its output
    // is drained (a process it started may hold the pipe open longer).
    std::string tail;
    char buffer[4096];
    int status = 0;
    bool ended = false;
    for (;;) {
        if (!ended) {
            pid_t done = waitpid(child, &status, WNOHANG);
            ended = done == child || (done < 0 && errno != EINTR);
        }
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            if (ended) break;
            pollfd wait_for{out[0], POLLIN, 0};
            poll(&wait_for, 1, 100);
            continue;
        }
        if (n <= 0) break;
        for (ssize_t put = 0; put < n;) {
            ssize_t w = write(2, buffer + put, size_t(n - put));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) break;
            put += w;
        }
        tail.append(buffer, size_t(n));
        if (tail.find("Tracer caught signal") != std::string::npos) *checker_broke = true;
        if (tail.size() > 256) tail.erase(0, tail.size() - 256);
    }
    close(out[0]);
    while (!ended && waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    Child = 0;
    return status;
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

    bool checker_broke = false;
    int status = RunOnce(argv + 1, &checker_broke);
    if (status != -1 && checker_broke && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        std::fprintf(stderr, "test area: the leak checker broke down at the test's exit; the test runs once more\n");
        checker_broke = false;
        status = RunOnce(argv + 1, &checker_broke);
    }
    if (status == -1) {
        TestArea_Remove(area);
        return 1;
    }
    std::vector<std::string> left = Entries(temporary);
    for (const std::string& name : left)
        std::fprintf(stderr, "test area: the test left %s in its temporary folder\n", name.c_str());
    if (!TestArea_Remove(area)) std::fprintf(stderr, "test area: %s could not be removed whole\n", area.root.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !left.empty()) return 1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}
