/*
 * Counts renames onto, and removals of, files whose last path component is a watched name, and
 * sends the process SIGKILL when that count reaches the armed number. The rename, unlink and
 * remove defined at the end take precedence over the C library's, report the path to beforeChange,
 * then call the C library's own function. arm fills the shared name list and resets the counters
 * before setting gArmed. runChildTest starts this same executable again with a test filter and
 * extra environment variables, captures its output, and reports whether SIGKILL ended it.
 */
#include "tests/game/playthrough/KillAtFileChange.h"

#include "tests/support/TestFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace playthrough {
namespace {

std::mutex gWatchMutex;  // guards the names; the game changes its files on the main thread
std::vector<std::string> gWatched;
std::atomic<bool> gArmed{false};
std::atomic<int> gKillAt{0};
std::atomic<int> gChanges{0};

// Only the final component is compared, so "a/b/save.dat" matches a watched "save.dat" in any
// folder.
bool isWatched(const char* path) {
    if (path == nullptr) return false;
    const char* slash = std::strrchr(path, '/');
    const std::string name = slash != nullptr ? slash + 1 : path;
    const std::lock_guard<std::mutex> lock(gWatchMutex);
    return std::find(gWatched.begin(), gWatched.end(), name) != gWatched.end();
}

void beforeChange(const char* path) {
    if (!gArmed.load() || !isWatched(path)) return;
    // With killAt 0 the pre-incremented count starts at 1 and never equals 0, so it only counts.
    // The kill comes before the real call, so the change itself never happens.
    if (++gChanges == gKillAt.load()) kill(getpid(), SIGKILL);
}

template <class Function>
Function libraryFunction(const char* name) {
    // RTLD_NEXT gives the next definition after this one, the C library's, so the hooks do not
    // call themselves.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void FileChangeWatch::arm(std::vector<std::string> fileNames, int killAt) {
    {
        const std::lock_guard<std::mutex> lock(gWatchMutex);
        gWatched = std::move(fileNames);
    }
    // gArmed is set last, so a change that sees the watch armed also sees the reset count and the
    // new target.
    gChanges = 0;
    gKillAt = killAt;
    gArmed = true;
}

void FileChangeWatch::disarm() { gArmed = false; }

int FileChangeWatch::changes() { return gChanges.load(); }

ChildEnd runChildTest(const std::string& filter, const std::vector<std::pair<std::string, std::string>>& variables) {
    ChildEnd end;
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string line = *entry;
        const std::string name = line.substr(0, line.find('='));
        const bool replaced = std::any_of(variables.begin(), variables.end(),
                                          [&name](const auto& variable) { return variable.first == name; });
        // Every GTEST_ variable is left out, so the parent's sharding settings do not reach the
        // child; names given in variables are replaced rather than doubled.
        if (!replaced && name.rfind("GTEST_", 0) != 0) environment.push_back(line);
    }
    for (const auto& [name, value] : variables) environment.push_back(name + "=" + value);
    std::vector<char*> envp;
    // envp points into the strings in environment, which must stay alive until posix_spawn
    // returns.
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
    // The child's stdout goes to the log file, and stderr is duplicated onto it.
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
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // status stays -1 unless the child exited by itself.
    if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
    std::ifstream in(log, std::ios::binary);
    end.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return end;
}

}  // namespace playthrough

// In front of the C library's: each watched change is counted (and may end the process) first.
extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto real = playthrough::libraryFunction<int (*)(const char*, const char*)>("rename");
    // The destination is checked, because it is the file the rename replaces.
    playthrough::beforeChange(to);
    return real(from, to);
}

extern "C" int unlink(const char* path) noexcept {
    static const auto real = playthrough::libraryFunction<int (*)(const char*)>("unlink");
    playthrough::beforeChange(path);
    return real(path);
}

extern "C" int remove(const char* path) noexcept {
    static const auto real = playthrough::libraryFunction<int (*)(const char*)>("remove");
    playthrough::beforeChange(path);
    return real(path);
}
