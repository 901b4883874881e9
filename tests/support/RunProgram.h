// Runs a program as a child process, for the tests that check the real
// program or a host tool from outside.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace hollin_test {

// What a test that starts the real program and looks at none of its pixels
// asks for, so that it runs the same with or without a display: SDL's dummy
// video driver (the null device). Without a display or a driver asked for
// the program refuses to start.
inline const std::string HEADLESS_VIDEO = "SDL_VIDEODRIVER=dummy";

// Runs arguments[0] with the arguments and this process's environment, in
// which each "NAME=VALUE" of `environment` takes the place of NAME's own
// value and each bare "NAME" takes NAME out (of two entries for one name
// the later counts); standard output goes to `outputFile` and standard
// error to `errorFile` (each /dev/null when empty), so a test can show why
// a run failed or what it printed. Answers the exit code, or -1 when the
// program did not start or did not end by itself.
inline int RunProgram(std::vector<std::string> arguments, const std::vector<std::string>& environment = {},
                      const std::string& errorFile = {}, const std::string& outputFile = {}) {
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')) + "="; };
    std::vector<std::string> variables;
    for (size_t i = 0; i < environment.size(); i++) {
        bool later = false;
        for (size_t j = i + 1; j < environment.size(); j++)
            later = later || name_of(environment[j]) == name_of(environment[i]);
        if (!later && environment[i].find('=') != std::string::npos) variables.push_back(environment[i]);
    }
    for (char** e = environ; *e; e++) {
        std::string entry = *e;
        bool replaced = false;
        for (const std::string& own : environment) replaced = replaced || entry.rfind(name_of(own), 0) == 0;
        if (!replaced) variables.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.empty() ? "/dev/null" : outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.empty() ? "/dev/null" : errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace hollin_test
