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

// The program's signals as one mask, as /proc shows masks.
std::uint64_t handledSignalBits() {
    std::uint64_t bits = 0;
    for (const int signal : app::SignalHandling::kSignals) bits |= std::uint64_t{1} << (signal - 1);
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

pid_t spawnProgram(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return child;
}

// Waits, without sleeping, until the process has blocked every signal the game answers: the
// launcher's first step. A process that ends first fails.
bool waitForTheBlock(pid_t process) {
    const std::uint64_t wanted = handledSignalBits();
    while ((statusMask(process, "SigBlk:") & wanted) != wanted) {
        int status = 0;
        if (waitpid(process, &status, WNOHANG) != 0) return false;
        std::this_thread::yield();
    }
    return true;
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
    EXPECT_EQ(std::stoull(pending, nullptr, 16), (std::uint64_t{1} << (SIGUSR1 - 1)) | (std::uint64_t{1} << (SIGTERM - 1)))
        << pending;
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
