/*
 * Puts its own rename, unlink and remove in front of the C library's, so each call on a watched
 * file is first recorded and counted, then handed to a test's callback or, at the chosen count,
 * ends the process. unlink and remove can also fail with EACCES for refused names, before anything
 * is counted. The arm functions set the watched names or folder and zero the counters;
 * beforeChange reads them on whichever thread makes the change. The name lists and the callback
 * sit under one mutex, while the armed flag, kill count and change counter are atomics.
 */
#include "tests/support/FileChangeWatch.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include <dlfcn.h>
#include <unistd.h>

namespace testsupport {
namespace {

std::mutex gNamesMutex;  // guards the names; a test's files change on its main thread
std::vector<std::string> gWatched;
std::string gWatchedFolder;  // with a trailing slash; empty when names are watched
std::vector<std::string> gRefused;
std::vector<std::string> gChanged;
std::atomic<bool> gArmed{false};
std::atomic<int> gKillAt{0};
std::atomic<int> gChanges{0};
std::function<void(const std::string&)> gBeforeChange;  // guarded by gNamesMutex

// The part after the last slash, or the whole path when it has none: "/a/b/save.dat" gives
// "save.dat", so a name matches in any folder.
std::string nameOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

bool named(const std::vector<std::string>& names, const char* path) {
    if (path == nullptr) return false;
    const std::string name = nameOf(path);
    const std::lock_guard<std::mutex> lock(gNamesMutex);
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool inWatchedFolder(const char* path) {
    if (path == nullptr) return false;
    const std::lock_guard<std::mutex> lock(gNamesMutex);
    // A plain prefix match on the path as given: folder "/tmp/d/" matches "/tmp/d/x" and
    // "/tmp/d/sub/y", but not a relative path to the same file.
    return !gWatchedFolder.empty() && std::strncmp(path, gWatchedFolder.data(), gWatchedFolder.size()) == 0;
}

void beforeChange(const char* path) {
    if (!gArmed.load() || !(named(gWatched, path) || inWatchedFolder(path))) return;
    // The callback is copied under the lock and called outside it, so it may read changedFiles or
    // arm again without blocking on gNamesMutex.
    std::function<void(const std::string&)> call;
    {
        const std::lock_guard<std::mutex> lock(gNamesMutex);
        gChanged.push_back(nameOf(path));
        call = gBeforeChange;
    }
    // Counted from 1: with killAt 3 the first two changes go through and the process dies just
    // before the third reaches the C library; killAt 0 never equals a count.
    const int change = ++gChanges;
    if (call) {
        call(path);
    } else if (change == gKillAt.load()) {
        // SIGKILL cannot be caught, so no destructor or flush runs and the disk stays as the
        // earlier changes left it.
        kill(getpid(), SIGKILL);
    }
}

// True, with errno set, when the removal is to be refused.
bool refused(const char* path) {
    if (!named(gRefused, path)) return false;
    errno = EACCES;
    return true;
}

template <class Function>
Function libraryFunction(const char* name) {
    // RTLD_NEXT finds the next definition after this object in lookup order, so the wrappers below
    // reach the library's function rather than themselves.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void FileChangeWatch::arm(std::vector<std::string> fileNames, int killAt) {
    {
        const std::lock_guard<std::mutex> lock(gNamesMutex);
        gWatched = std::move(fileNames);
        gWatchedFolder.clear();
        gChanged.clear();
        gBeforeChange = nullptr;
    }
    gChanges = 0;
    gKillAt = killAt;
    // Set last, so a watch armed from disarmed sees nothing before its names and zeroed counter
    // are in place.
    gArmed = true;
}

void FileChangeWatch::armFolder(const std::string& folder, int killAt) {
    arm({}, killAt);
    const std::lock_guard<std::mutex> lock(gNamesMutex);
    // "/tmp/d" becomes "/tmp/d/", so "/tmp/dx" is no match; an empty folder stays empty and
    // matches nothing.
    gWatchedFolder = folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

void FileChangeWatch::arm(std::vector<std::string> fileNames,
                          std::function<void(const std::string& path)> beforeChange) {
    // killAt 0 leaves the kill branch unreachable; the callback is stored afterwards.
    arm(std::move(fileNames), 0);
    const std::lock_guard<std::mutex> lock(gNamesMutex);
    gBeforeChange = std::move(beforeChange);
}

void FileChangeWatch::disarm() {
    // Cleared first, so beforeChange stops at its first test; the count and the changed names stay
    // readable.
    gArmed = false;
    const std::lock_guard<std::mutex> lock(gNamesMutex);
    gBeforeChange = nullptr;
}

int FileChangeWatch::changes() { return gChanges.load(); }

std::vector<std::string> FileChangeWatch::changedFiles() {
    const std::lock_guard<std::mutex> lock(gNamesMutex);
    return gChanged;
}

void FileChangeWatch::refuseRemovals(std::vector<std::string> fileNames) {
    const std::lock_guard<std::mutex> lock(gNamesMutex);
    gRefused = std::move(fileNames);
}

}  // namespace testsupport

// In front of the C library's: each watched change is counted (and may end the process) first.
extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto real = testsupport::libraryFunction<int (*)(const char*, const char*)>("rename");
    // Only the destination is checked: a rename onto a watched name counts, one away from it does
    // not.
    testsupport::beforeChange(to);
    return real(from, to);
}

extern "C" int unlink(const char* path) noexcept {
    static const auto real = testsupport::libraryFunction<int (*)(const char*)>("unlink");
    // A refused removal returns before counting, so it adds no change and cannot trigger the kill.
    if (testsupport::refused(path)) return -1;
    testsupport::beforeChange(path);
    return real(path);
}

extern "C" int remove(const char* path) noexcept {
    static const auto real = testsupport::libraryFunction<int (*)(const char*)>("remove");
    if (testsupport::refused(path)) return -1;
    testsupport::beforeChange(path);
    return real(path);
}
