// Signals sent to the program as it starts, while the game's shared libraries still load: the
// launcher the program starts with blocks them first thing and hands them on, blocked, to the
// game, whose handlers take them once they are there.

#include "app/sdl/SignalHandling.h"
#include "game/foundation/PlayerRecordFile.h"
#include "tests/support/GameStage.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::uint64_t signalBit(int signal) { return std::uint64_t{1} << (signal - 1); }

// The program's signals as one mask, as /proc shows masks.
std::uint64_t handledSignalBits() {
    std::uint64_t bits = 0;
    for (const int signal : app::SignalHandling::kSignals) bits |= signalBit(signal);
    return bits;
}

// The mask of a /proc/<pid>/status line ("SigBlk:"), or 0 when the process is gone.
std::uint64_t statusMask(pid_t process, const std::string& key) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) == 0) return std::stoull(line.substr(key.size()), nullptr, 16);
    }
    return 0;
}

// The program started with SIGHUP and SIGINT at their defaults, whatever this test was started
// with.
pid_t spawnProgram(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGHUP);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return failed != 0 ? -1 : child;
}

// Waits, without sleeping, until the process's /proc mask of the key holds the signals. A
// process that ends first fails.
bool waitForMask(pid_t process, const std::string& key, std::uint64_t wanted) {
    while ((statusMask(process, key) & wanted) != wanted) {
        int status = 0;
        if (waitpid(process, &status, WNOHANG) != 0) return false;
        std::this_thread::yield();
    }
    return true;
}

// Every signal the game answers blocked: the launcher's first step.
bool waitForTheBlock(pid_t process) { return waitForMask(process, "SigBlk:", handledSignalBits()); }

// The game's handlers in place: SIGTERM is caught.
bool waitForTheHandlers(pid_t process) { return waitForMask(process, "SigCgt:", signalBit(SIGTERM)); }

// Waits for the process's end: its exit status, or -1 when a signal ended it.
int exitStatus(pid_t process) {
    int status = 0;
    if (waitpid(process, &status, 0) != process || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

// The launcher becomes the program beside it named "brivel-game", in the same process, with the
// signals still blocked: here a stand-in that waits until SIGUSR1 and SIGTERM are pending (which
// they can only be while blocked) and writes what it saw.
TEST(ProgramSignals, TheLauncherHandsItsSignalsToTheGameBlocked) {
    testsupport::TempDirectory folder;
    const fs::path launcher = folder.path() / "brivel";
    fs::copy_file(BRIVEL_TEST_PROGRAM, launcher);
    const fs::path game = folder.path() / "brivel-game";
    testsupport::writeFile(game,
                           "#!/bin/sh\n"
                           "while :; do\n"
                           "  while read -r key value; do\n"
                           "    case $key in SigBlk:) blocked=$value ;; ShdPnd:) pending=$value ;; esac\n"
                           "  done < /proc/$$/status\n"
                           "  [ $((0x$pending & 0x4200)) -eq $((0x4200)) ] && break\n"
                           "done\n"
                           "echo \"$blocked $pending\" > \"$1\"\n");
    fs::permissions(game, fs::perms::owner_all);
    const fs::path seen = folder.path() / "seen";

    const pid_t child = spawnProgram({launcher.string(), seen.string()});
    ASSERT_GT(child, 0);
    ASSERT_TRUE(waitForTheBlock(child));
    kill(child, SIGUSR1);
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream words(seen);
    std::string blocked;
    std::string pending;
    words >> blocked >> pending;
    EXPECT_EQ(std::stoull(blocked, nullptr, 16) & handledSignalBits(), handledSignalBits()) << blocked;
    EXPECT_EQ(std::stoull(pending, nullptr, 16), signalBit(SIGUSR1) | signalBit(SIGTERM)) << pending;
}

// The program as a player starts it, sent SIGUSR1 and SIGTERM at once after its first step, while
// the game's libraries load: neither ends it on the spot; the run ends through the normal
// shutdown, which saves the profile.
TEST(ProgramSignals, SignalsWhileTheLibrariesLoadEndTheRunNormally) {
    testsupport::TempDirectory data;
    const pid_t child = spawnProgram({BRIVEL_TEST_PROGRAM, "--headless", "--frames", "100000", "--data-dir",
                                      data.str(), "--resources", testsupport::GameStage::packDirectory().string()});
    ASSERT_GT(child, 0);
    ASSERT_TRUE(waitForTheBlock(child));
    kill(child, SIGUSR1);
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(data.path() / Brivel::PlayerRecordFile::kSaveFileName));
}

// SIGHUP and SIGINT that the program is started with ignored (under nohup, as a background job of
// a script) stay ignored once the game's handlers are in: sent, they change nothing and SIGTERM
// ends the run as ever. Started normally, the program catches them and SIGHUP ends the run.
TEST(ProgramSignals, HangUpAndInterruptIgnoredAtTheStartStayIgnored) {
    struct Case {
        const char* name;
        bool ignoredAtStart;
    };
    const std::uint64_t hangUpAndInterrupt = signalBit(SIGHUP) | signalBit(SIGINT);
    for (const Case& c : {Case{"ignored at the start", true}, Case{"started normally", false}}) {
        SCOPED_TRACE(c.name);
        testsupport::TempDirectory data;
        std::vector<std::string> program = {BRIVEL_TEST_PROGRAM, "--headless", "--frames", "100000", "--data-dir",
                                            data.str(), "--resources", testsupport::GameStage::packDirectory().string()};
        if (c.ignoredAtStart) program.insert(program.begin(), {"/bin/sh", "-c", "trap '' HUP INT; exec \"$@\"", "sh"});
        const pid_t child = spawnProgram(program);
        ASSERT_GT(child, 0);
        ASSERT_TRUE(waitForTheHandlers(child));
        EXPECT_EQ(statusMask(child, "SigIgn:") & hangUpAndInterrupt, c.ignoredAtStart ? hangUpAndInterrupt : 0);
        EXPECT_EQ(statusMask(child, "SigCgt:") & hangUpAndInterrupt, c.ignoredAtStart ? 0 : hangUpAndInterrupt);
        kill(child, SIGHUP);
        kill(child, SIGINT);
        if (c.ignoredAtStart) {
            int status = 0;
            EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << "the program ended";
            kill(child, SIGTERM);
        }
        EXPECT_EQ(exitStatus(child), 0);
        EXPECT_TRUE(fs::exists(data.path() / Brivel::PlayerRecordFile::kSaveFileName));
    }
}
