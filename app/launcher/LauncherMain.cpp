// "brivel", the program people start. It blocks the signals the game answers (SIGUSR1, SIGTERM,
// SIGINT, SIGHUP) and then becomes the game's own program, "brivel-game" beside it, in the same
// process. The game loads some seventy shared libraries before a line of its own runs, and any of
// those signals arriving then would end it on the spot; blocked, it waits instead (a block
// outlives exec) until the game's handlers take it (app/sdl/SignalHandling.h). This program is
// linked statically, so nothing is loaded before its first line.

#include "app/sdl/SignalHandling.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <signal.h>
#include <unistd.h>

namespace {

constexpr const char* kGameProgram = "brivel-game";

// The file kGameProgram in this program's folder; false when the path cannot be made.
bool gameProgramPath(char (&path)[PATH_MAX]) {
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return false;
    path[length] = '\0';
    char* folderEnd = std::strrchr(path, '/');
    if (folderEnd == nullptr) return false;
    const std::size_t used = static_cast<std::size_t>(folderEnd + 1 - path);
    if (used + std::strlen(kGameProgram) >= sizeof path) return false;
    std::strcpy(folderEnd + 1, kGameProgram);
    return true;
}

}  // namespace

int main(int, char** argv) {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : app::SignalHandling::kSignals) sigaddset(&signals, signal);
    sigprocmask(SIG_BLOCK, &signals, nullptr);

    char path[PATH_MAX];
    if (gameProgramPath(path)) execv(path, argv);
    // The game's logger is not linked here; its lines have this shape.
    std::fprintf(stderr, "Engine2d: launch: cannot start the game's program '%s': %s\n", kGameProgram,
                 std::strerror(errno));
    return 1;
}
