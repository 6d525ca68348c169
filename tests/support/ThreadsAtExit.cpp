#include "tests/support/ThreadsAtExit.h"

#include <SDL2/SDL.h>
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {
namespace {

// ThreadSanitizer's runtime keeps a thread of its own to the end.
#ifdef __SANITIZE_THREAD__
constexpr bool kUnderThreadSanitizer = true;
#else
constexpr bool kUnderThreadSanitizer = false;
#endif

// The names of the process's threads but the calling one.
std::vector<std::string> otherThreads() {
    std::vector<std::string> names;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return names;
    const std::string self = std::to_string(gettid());
    while (const dirent* entry = readdir(tasks)) {
        const std::string id = entry->d_name;
        if (id == "." || id == ".." || id == self) continue;
        std::string name;
        std::getline(std::ifstream("/proc/self/task/" + id + "/comm"), name);
        names.push_back(id + " '" + name + "'");
    }
    closedir(tasks);
    return names;
}

void checkThreadsAtExit() {
    const std::vector<std::string> threads = otherThreads();
    if (threads.empty()) return;
    std::fprintf(stderr, "test program: %zu thread(s) still running at exit:", threads.size());
    for (const std::string& thread : threads) std::fprintf(stderr, " %s", thread.c_str());
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

void failIfThreadsOutliveMain() {
    if (!kUnderThreadSanitizer) std::atexit(checkThreadsAtExit);
}

void quitSdl() { SDL_Quit(); }

void exitAfterQuittingSdl(int status) {
    quitSdl();
    std::exit(status);
}

}  // namespace testsupport
