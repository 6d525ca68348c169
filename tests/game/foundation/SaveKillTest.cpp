#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "tests/game/foundation/FoundationFixtures.h"
#include "tests/support/KillWhileSaving.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
        int finished = 0;
        ASSERT_NO_FATAL_FAILURE(testsupport::killWhileSaving(
            [] {
                PlayerRecordManager::createSharedManager();
                return [] {
                    PlayerRecord& record = *PlayerRecord::sharedPlayerRecord();
                    ++record.coins;  // each save with one coin more
                    return record.save();
                };
            },
            finished));

        PlayerRecordManager::createSharedManager();
        const PlayerRecord& loaded = *PlayerRecord::sharedPlayerRecord();
        ASSERT_EQ(loaded.loadedFrom(), PlayerRecord::SaveSource::SaveFile) << "trial " << trial;
        ASSERT_FALSE(loaded.firstRun);
        ASSERT_GE(loaded.coins, savedCoins + finished) << "trial " << trial;
        savedCoins = loaded.coins;
        PlayerRecordManager::purgeSharedManager();
    }
}
