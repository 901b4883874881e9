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

// Runs arguments[0] with the arguments and this process's environment, in
// which each "NAME=VALUE" of `environment` takes the place of NAME's own
// value and each bare "NAME" takes NAME out; standard output goes to `outputFile` and standard error to
// `errorFile` (each /dev/null when empty), so a test can show why a run
// failed or what it printed. Answers the exit code, or -1 when the program did not start or
// did not end by itself.
inline int RunProgram(std::vector<std::string> arguments, const std::vector<std::string>& environment = {},
                      const std::string& errorFile = {}, const std::string& outputFile = {}) {
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (const std::string& own : environment)
        if (own.find('=') != std::string::npos) variables.push_back(own);
    for (char** e = environ; *e; e++) {
        std::string entry = *e;
        bool replaced = false;
        for (const std::string& own : environment) {
            std::string name = own.substr(0, own.find('=')) + "=";
            if (entry.rfind(name, 0) == 0) replaced = true;
        }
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
