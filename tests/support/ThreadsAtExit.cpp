#include "tests/support/ThreadsAtExit.h"

#include <SDL2/SDL.h>
#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstddef>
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

// Every shared object loaded so far stays mapped for the rest of the run. Quitting SDL would
// otherwise unload the GL driver, and LeakSanitizer would find the memory its globals still
// hold held by nothing.
void keepLoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* found) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &names);
    // Each handle is kept on purpose: RTLD_NODELETE already keeps the object for good.
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

void failIfThreadsOutliveMain() {
    if (!kUnderThreadSanitizer) std::atexit(checkThreadsAtExit);
}

void quitSdl() {
    keepLoadedLibraries();
    SDL_Quit();
}

void exitAfterQuittingSdl(int status) {
    quitSdl();
    std::exit(status);
}

}  // namespace testsupport
