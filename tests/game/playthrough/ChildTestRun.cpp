/*
 * Runs this test program's own executable again as a child process and reports how it ended. The
 * environment passed on is this process's, minus every GTEST_ variable and those the caller sets,
 * plus the caller's variables; the child runs only the filter's tests, writes stdout and stderr to
 * one scratch file and is waited for, and the file's text comes back with the end.
 */
#include "tests/game/playthrough/ChildTestRun.h"

#include "tests/support/TestFiles.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The process's environment, which POSIX leaves the program to declare itself.
extern char** environ;

namespace playthrough {

ChildEnd runChildTest(const std::string& filter, const std::vector<std::pair<std::string, std::string>>& variables) {
    ChildEnd end;
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string line = *entry;
        const std::string name = line.substr(0, line.find('='));
        const bool replaced = std::any_of(variables.begin(), variables.end(),
                                          [&name](const auto& variable) { return variable.first == name; });
        // Leaving out GTEST_ variables keeps CTest's sharding from the child; a variable the
        // caller names is skipped so its value, added below, is the only one.
        if (!replaced && name.rfind("GTEST_", 0) != 0) environment.push_back(line);
    }
    for (const auto& [name, value] : variables) environment.push_back(name + "=" + value);
    std::vector<char*> envp;
    // envp points into environment's strings, so those must live until the spawn.
    for (std::string& line : environment) envp.push_back(line.data());
    envp.push_back(nullptr);

    std::error_code error;
    std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    std::string filterArgument = "--gtest_filter=" + filter;
    char* argv[] = {program.data(), filterArgument.data(), nullptr};

    const testsupport::TempDirectory scratch(std::filesystem::path(), "brivel-child");
    const std::string log = scratch.file("output");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        end.output = std::string("cannot start the child: ") + std::strerror(spawned);
        return end;
    }
    int status = 0;
    // The wait is only retried when a signal interrupts it.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // A child ended by a signal keeps status at -1.
    if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
    std::ifstream in(log, std::ios::binary);
    end.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return end;
}

}  // namespace playthrough
