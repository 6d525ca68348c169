#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "tests/game/foundation/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

using namespace Brivel;
using namespace foundationtest;

namespace {

// Ending a killed child dominates a trial; under AddressSanitizer that costs ten times more,
// and the optimised build's run gives the coverage of kill points.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kTrials = 40;
#else
constexpr int kTrials = 300;
#endif

// In a child process: saves forever, each save with one coin more, telling the parent through
// the pipe after each one is on disk.
[[noreturn]] void saveUntilKilled(int pipe) {
    PlayerRecordManager::createSharedManager();
    PlayerRecord& record = *PlayerRecord::sharedPlayerRecord();
    for (;;) {
        ++record.coins;
        if (!record.save()) _exit(2);
        const char done = 1;
        if (write(pipe, &done, 1) != 1) _exit(3);
    }
}

}  // namespace

// A kill at any moment of a save leaves a profile that loads whole and holds every save that
// had finished.
TEST_F(FoundationTest, AKillWhileSavingNeverLosesTheProfile) {
    PlayerRecordManager::createSharedManager();
    PlayerRecord::sharedPlayerRecord()->coins = 0;
    PlayerRecordManager::purgeSharedManager();

    std::srand(17);
    int savedCoins = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        int pipes[2];
        ASSERT_EQ(pipe(pipes), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipes[0]);
            saveUntilKilled(pipes[1]);
        }
        close(pipes[1]);
        // Let a few saves finish, then kill somewhere inside the next ones.
        const int finished = std::rand() % 3;
        for (int i = 0; i < finished; ++i) {
            char done = 0;
            ASSERT_EQ(read(pipes[0], &done, 1), 1);
        }
        for (volatile int spin = std::rand() % 200000; spin > 0; spin = spin - 1) {
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
        close(pipes[0]);

        PlayerRecordManager::createSharedManager();
        const PlayerRecord& loaded = *PlayerRecord::sharedPlayerRecord();
        ASSERT_EQ(loaded.loadedFrom(), PlayerRecord::SaveSource::SaveFile) << "trial " << trial;
        ASSERT_FALSE(loaded.firstRun);
        ASSERT_GE(loaded.coins, savedCoins + finished) << "trial " << trial;
        savedCoins = loaded.coins;
        PlayerRecordManager::purgeSharedManager();
    }
}
