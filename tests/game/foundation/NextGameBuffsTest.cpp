#include "game/foundation/NextGameBuffs.h"

#include "tests/game/foundation/FoundationFixtures.h"

#include <gtest/gtest.h>

using namespace Brivel;
using namespace foundationtest;

TEST_F(FoundationTest, BuffPairsExcludeEachOther) {
    NextGameBuffs& buffs = *NextGameBuffs::sharedBuffs();
    buffs.addBuff(0);
    buffs.addBuff(1);
    EXPECT_EQ(buffs.counter(0), 0);
    EXPECT_EQ(buffs.counter(1), 5);
    buffs.addBuff(7);
    buffs.addBuff(6);
    EXPECT_EQ(buffs.counter(6), 10);
    EXPECT_EQ(buffs.counter(7), 0);
    buffs.addBuff(7);
    EXPECT_EQ(buffs.counter(6), 10);
    EXPECT_EQ(buffs.counter(7), 5);
    buffs.addBuff(9);
    EXPECT_EQ(buffs.counter(9), 10);
    buffs.addBuff(13);
    buffs.addBuff(-1);
    EXPECT_EQ(buffs.counter(13), 0);
}

// The cool-down buff is the last of the twelve counters; past them the mode is no buff.
TEST_F(FoundationTest, TheCoolDownIsTheLastBuffAndTheModeIsNone) {
    NextGameBuffs& buffs = *NextGameBuffs::sharedBuffs();
    buffs.setMode(NextGameBuffs::kModeSingle);
    EXPECT_FALSE(buffs.isActive(12));
    buffs.addBuff(12);
    EXPECT_EQ(buffs.mode(), NextGameBuffs::kModeSingle);
    EXPECT_EQ(buffs.counter(12), 0);
    EXPECT_FALSE(buffs.isActive(12));
    buffs.addBuff(kBuffHalfCoolDown);
    EXPECT_EQ(buffs.counter(kBuffHalfCoolDown), 10);
    EXPECT_TRUE(buffs.isActive(kBuffHalfCoolDown));
    buffs.setMode(NextGameBuffs::kModeDouble);
    for (int i = 0; i < NextGameBuffs::kCounterCount; ++i) EXPECT_FALSE(buffs.isActive(i));
}

TEST_F(FoundationTest, BuffsWearOffAfterSinglePlayerRoundsOnly) {
    NextGameBuffs& buffs = *NextGameBuffs::sharedBuffs();
    buffs.addBuff(8);
    buffs.setMode(NextGameBuffs::kModeDouble);
    buffs.consumeAfterRound();
    EXPECT_EQ(buffs.counter(8), 10);
    buffs.setMode(NextGameBuffs::kModeSingle);
    for (int round = 0; round < 9; ++round) buffs.consumeAfterRound();
    EXPECT_EQ(buffs.counter(8), 1);
    buffs.consumeAfterRound();
    EXPECT_EQ(buffs.counter(8), 1);
    EXPECT_TRUE(buffs.isActive(8));
}
