/*
 * Tests BossScheduler: its countdown of levels until the next boss, drawn from the player level
 * and the online values, and stored under kCountdownKey at each change. The stored countdown
 * survives a destroy and a create. decideBoss counts each level index once and brings a boss when
 * the countdown is due and enough targets are found. pickBoss draws candidates without repeats.
 * SetUp and TearDown zero both stored keys so that no test sees another's values. freshScheduler
 * destroys before creating, since a created scheduler takes up the stored countdown.
 */
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/play/bosses/BossScheduler.h"
#include "tests/game/play/PlayStage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace Brivel;

namespace {

constexpr const char* kCountdownKey = "bossAppearedLevel";

class BossSchedulerTest : public playtest::PlayStage {
protected:
    void SetUp() override {
        PlayStage::SetUp();
        PlayerRecordManager::createSharedManager();
        record = PlayerRecord::sharedPlayerRecord();
        engine2d::setUserDefaultInteger("bossCountedLevel", 0);
        engine2d::setUserDefaultInteger(kCountdownKey, 0);
    }
    void TearDown() override {
        bossSchedulerDestroy();
        engine2d::setUserDefaultInteger("bossCountedLevel", 0);
        engine2d::setUserDefaultInteger(kCountdownKey, 0);
        PlayStage::TearDown();
    }

    // A scheduler made afresh at the player level, with no stored countdown.
    BossScheduler* freshScheduler(int playerLevel) {
        bossSchedulerDestroy();
        engine2d::setUserDefaultInteger(kCountdownKey, 0);
        // The level is set before creation, as the countdown is drawn then.
        record->level = playerLevel;
        bossSchedulerCreate();
        return BossScheduler::instance();
    }

    PlayerRecord* record = nullptr;
};

TEST_F(BossSchedulerTest, CountdownFollowsThePlayerLevel) {
    struct Case {
        int level;
        std::set<int> expected;
    };
    // Each level gives a range of three values that falls as the level rises, from 10 to 12 at
    // level 1 down to 4 to 6 from level 25 on.
    const Case cases[] = {{1, {10, 11, 12}}, {2, {10, 11, 12}}, {5, {9, 10, 11}}, {10, {8, 9, 10}},
                          {15, {7, 8, 9}},   {20, {6, 7, 8}},   {25, {4, 5, 6}},  {40, {4, 5, 6}}};
    for (const Case& c : cases) {
        std::set<int> seen;
        // Fifteen seeds are enough to see all three values of each range.
        for (unsigned int seed = 1; seed <= 15; ++seed) {
            std::srand(seed);
            seen.insert(freshScheduler(c.level)->getCountdown());
        }
        EXPECT_EQ(seen, c.expected) << "player level " << c.level;
    }
}

TEST_F(BossSchedulerTest, StoredCountdownStaysAndEveryChangeIsStoredAtOnce) {
    // A stored non-zero countdown is taken as it is, not drawn again.
    engine2d::setUserDefaultInteger(kCountdownKey, 2);
    bossSchedulerCreate();
    BossScheduler* scheduler = BossScheduler::instance();
    ASSERT_NE(scheduler, nullptr);
    EXPECT_EQ(scheduler->getCountdown(), 2);

    record->levelIndex = 3;
    // The first decision at a new level index counts down, from 2 to 1.
    EXPECT_EQ(scheduler->decideBoss(0, 4), -1);
    EXPECT_EQ(scheduler->getCountdown(), 1);
    // Stored with the change: a program killed now keeps it.
    EXPECT_EQ(engine2d::getUserDefaultInteger(kCountdownKey), 1);

    // The same level again does not count; the next level does.
    EXPECT_EQ(scheduler->decideBoss(4, 4), -1);
    EXPECT_EQ(scheduler->getCountdown(), 1);
    record->levelIndex = 4;
    EXPECT_EQ(scheduler->decideBoss(0, 4), -1);
    EXPECT_EQ(scheduler->getCountdown(), 0);
    EXPECT_EQ(engine2d::getUserDefaultInteger(kCountdownKey), 0);

    // Due, but too few targets found: it stays due in a new level.
    record->levelIndex = 5;
    // Due, but 1 target found of 3 is too few (2 of 4 is enough), so the countdown stays at 0.
    EXPECT_EQ(scheduler->decideBoss(1, 3), -1);
    EXPECT_EQ(scheduler->getCountdown(), 0);

    // Half the goal brings the boss and a fresh countdown, stored as well.
    record->level = 1;
    const int boss = scheduler->decideBoss(2, 4);
    EXPECT_GE(boss, 1);
    EXPECT_LE(boss, 11);
    EXPECT_GE(scheduler->getCountdown(), 10);
    EXPECT_EQ(engine2d::getUserDefaultInteger(kCountdownKey), scheduler->getCountdown());

    bossSchedulerDestroy();
    EXPECT_EQ(BossScheduler::instance(), nullptr);
    bossSchedulerCreate();
    // A recreated scheduler reads the stored countdown back.
    EXPECT_EQ(BossScheduler::instance()->getCountdown(), engine2d::getUserDefaultInteger(kCountdownKey));
}

// A new process (a restart after a kill) remembers the level it counted last: a clear in that
// level counts nothing again, the next level's does.
TEST_F(BossSchedulerTest, ANewProcessCountsNoLevelTwice) {
    // Stored 5; level 7 counts it to 4. After a recreate, level 7 counts nothing, and level 8
    // counts it to 3.
    engine2d::setUserDefaultInteger(kCountdownKey, 5);
    bossSchedulerCreate();
    record->levelIndex = 7;
    EXPECT_EQ(BossScheduler::instance()->decideBoss(1, 9), -1);
    EXPECT_EQ(engine2d::getUserDefaultInteger(kCountdownKey), 4);
    bossSchedulerDestroy();

    bossSchedulerCreate();
    EXPECT_EQ(BossScheduler::instance()->decideBoss(2, 9), -1);
    EXPECT_EQ(BossScheduler::instance()->getCountdown(), 4) << "level 7 was counted before";
    record->levelIndex = 8;
    EXPECT_EQ(BossScheduler::instance()->decideBoss(1, 9), -1);
    EXPECT_EQ(BossScheduler::instance()->getCountdown(), 3);
}

TEST_F(BossSchedulerTest, AMaxLevelOfOneOrLessGivesTheShortestInterval) {
    // A maxLevel of 1 or less, with MaxInterval of 3 or 10, gives a player at level 7 the same 4
    // to 6 range as the highest levels.
    for (int maxLevel : {1, 0, -5}) {
        services.onlineValues["maxLevel"] = maxLevel;
        for (int intervals : {3, 10}) {  // equal intervals would make 0 / 0
            services.onlineValues["MaxInterval"] = intervals;
            for (unsigned int seed = 1; seed <= 5; ++seed) {
                std::srand(seed);
                const int countdown = freshScheduler(7)->getCountdown();
                EXPECT_GE(countdown, 4) << "maxLevel " << maxLevel;
                EXPECT_LE(countdown, 6) << "maxLevel " << maxLevel;
            }
        }
    }
}

TEST_F(BossSchedulerTest, ThemeBossTable) {
    // Indexed by big level 0 to 8; both 0 and 8 give theme boss 0.
    const int expected[] = {0, 4, 3, 6, 1, 2, 5, 7, 0};
    for (int bigLevel = 0; bigLevel <= 8; ++bigLevel) {
        EXPECT_EQ(BossScheduler::themeBossOf(bigLevel), expected[bigLevel]);
    }
}

TEST_F(BossSchedulerTest, DrawsGiveEveryCandidateOnceBeforeAnyTwice) {
    // Three open big levels, the character 4, big level 2 (theme boss 3): the pool is 4, 3, 6,
    // 8, 9, 10, 11; the draws skip 3 and 4.
    record->character = 4;
    record->bigLevel = 2;
    record->bigLevelProgress = {7, 7, 1};
    for (unsigned int seed = 1; seed <= 5; ++seed) {
        std::srand(seed);
        BossScheduler* scheduler = freshScheduler(1);
        std::multiset<int> drawn;
        for (int i = 0; i < 5; ++i) drawn.insert(scheduler->pickBoss(2));
        EXPECT_EQ(drawn, (std::multiset<int>{6, 8, 9, 10, 11}));
        // The bag starts again.
        const int next = scheduler->pickBoss(2);
        // The sixth draw comes from the refilled bag, so it is again neither 3, 4 nor 7.
        EXPECT_TRUE(next == 6 || next >= 8) << next;
    }
}

TEST_F(BossSchedulerTest, WithoutACharacterOnlyTheThemeBossIsSkipped) {
    // Big level 1's theme boss is 4. With character 0, only 4 is skipped, which leaves 3 and 8 to
    // 11.
    record->character = 0;
    record->bigLevel = 1;
    record->bigLevelProgress = {7, 1};
    std::srand(7);
    BossScheduler* scheduler = freshScheduler(1);
    std::multiset<int> drawn;
    for (int i = 0; i < 5; ++i) drawn.insert(scheduler->pickBoss(1));
    EXPECT_EQ(drawn, (std::multiset<int>{3, 8, 9, 10, 11}));
}

TEST_F(BossSchedulerTest, DecideBossDrawsForTheProfilesBigLevel) {
    record->character = 1;
    // The character and the theme boss are the same, so only one candidate, boss 1, is skipped.
    record->bigLevel = 4;  // theme boss 1, also the character
    record->bigLevelProgress = {7, 7, 7, 1};
    engine2d::setUserDefaultInteger(kCountdownKey, 1);
    bossSchedulerCreate();
    BossScheduler* scheduler = BossScheduler::instance();
    record->levelIndex = 2;
    EXPECT_EQ(scheduler->decideBoss(3, 4), -1);  // counts down to 0
    std::multiset<int> drawn;
    for (int i = 0; i < 5; ++i) {
        // Moves to new level indexes until the countdown is due, then a full goal of 4 of 4 draws
        // a boss.
        while (scheduler->getCountdown() != 0) {
            record->levelIndex += 1;
            EXPECT_EQ(scheduler->decideBoss(0, 4), -1);
        }
        drawn.insert(scheduler->decideBoss(4, 4));
    }
    for (int id : drawn) EXPECT_NE(id, 1);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 5u);  // none twice
}

}  // namespace
