/*
 * Tests for what the specials on the board and the player's items do to a GameWorld: obstacles
 * (drops), bombs, chests, coins, time, lucky beans, and the clock, broom and eye items, plus pause
 * and the back key. placeSpecial puts a library special at a spot, a trigger or collect call acts
 * on it, and runUntil waits for its animation to fade and leave. SetUp sets a short obstacle
 * lifetime through the shared record's tuning. It also zeroes the item-use user-default counters
 * before and after each test, so counts and achievements start from nothing.
 */
#include "engine/graphics/CCSprite.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/UserDefaultCounters.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/play/effects/AddTimeTextEffect.h"
#include "game/play/effects/CoinOrTimeTextEffect.h"
#include "game/play/items/BombEffect.h"
#include "game/play/items/BoxEffect.h"
#include "game/play/items/CleanEffect.h"
#include "game/play/items/EyePicObjUpEffect.h"
#include "game/play/items/LuckyStar.h"
#include "game/play/items/MyArmature.h"
#include "game/play/items/ShitEffect.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/ui/CCScrollLayer.h"
#include "tests/game/play/RoundWorldStage.h"

#include <gtest/gtest.h>

using namespace Brivel;

namespace {

// Library positions of the built-in specials.
constexpr int kCoin = 0;
// Indexes into the object library used by placeSpecial and getObjectInfo, not object kinds.
constexpr int kObstacle = 1;
constexpr int kBomb = 2;
constexpr int kBox = 3;
constexpr int kTime = 4;
constexpr int kBean = 5;

class GameWorldItemsTest : public playtest::RoundWorldStage {
protected:
    // The base SetUp runs first, because it prepares the shared record tuned below.
    void SetUp() override {
        RoundWorldStage::SetUp();
        // Drops last a third of a second.
        record().tuning.obstacleFactor = 0.01f;
        // Also reset in TearDown, so a failing test cannot leave counts that shift the next test's
        // achievement threshold.
        resetCounters();
    }
    void TearDown() override {
        resetCounters();
        RoundWorldStage::TearDown();
    }
    static void resetCounters() {
        // The three item counters kept in user defaults.
        for (const char* counter : {"eyeNumber", "timeNumber", "clearNumber"}) resetUserDefaultInt(counter);
    }
    static PlayerRecord& record() { return *PlayerRecord::sharedPlayerRecord(); }
};

}  // namespace

// One drop cuts the board's scroll speed to 1/3, and it returns to 1 once the drop has gone and
// obstacleCount is back to zero.
TEST_F(GameWorldItemsTest, AnObstacleDropsSlowsTheBoardFadesAndLeavesTheFieldWithItsObject) {
    makeWorld(kStoryMode);
    PlacedObject* object = placeSpecial(kObstacle, 100);
    ASSERT_NE(object, nullptr);
    world->triggerObstacleObject(object);
    EXPECT_FALSE(object->sprite->isVisible());
    ASSERT_EQ(world->obstacleEffects.count(), 1u);
    EXPECT_EQ(world->obstacleCount, 1);
    EXPECT_FLOAT_EQ(world->getScrollSpeedFactor(), 1.0f / 3.0f);
    auto* obstacle = static_cast<ShitEffect*>(world->obstacleEffects.objectAtIndex(0));
    ASSERT_NE(obstacle->getArmature(), nullptr);
    // Parented to the scroll layer, so the drop moves with the board.
    EXPECT_EQ(obstacle->getParent(), world->boardScroll);
    EXPECT_TRUE(runUntil([&] { return obstacle->getArmature()->fading; }, 2.0)) << "three drop movements";
    EXPECT_TRUE(runUntil([&] { return world->obstacleEffects.count() == 0; }, 2.0)) << "the fade ends and it goes";
    EXPECT_EQ(world->obstacleCount, 0);
    EXPECT_FLOAT_EQ(world->getScrollSpeedFactor(), 1.0f);
}

TEST_F(GameWorldItemsTest, APausedDropStartsItsFadeOnlyAtTheResume) {
    makeWorld(kStoryMode);
    // Spawned directly, with no board object under it.
    world->spawnObstacle(engine2d::CCPoint(100, 100), nullptr);
    auto* obstacle = static_cast<ShitEffect*>(world->obstacleEffects.objectAtIndex(0));
    world->pauseRound();
    EXPECT_EQ(world->roundState, kRoundPaused);
    // Pausing hands the mode to the pause hook once.
    EXPECT_EQ(hooks.pauses, std::vector<int>{kStoryMode});
    run(1.0);
    // A whole second paused neither starts the fade nor removes the drop.
    EXPECT_FALSE(obstacle->getArmature()->fading);
    EXPECT_EQ(world->obstacleEffects.count(), 1u);
    world->resumeRound();
    EXPECT_EQ(world->roundState, kRoundPlaying);
    // The fade starts during resumeRound itself, before any frame runs.
    EXPECT_TRUE(obstacle->getArmature()->fading);
    EXPECT_TRUE(runUntil([&] { return world->obstacleEffects.count() == 0; }, 3.0));
}

TEST_F(GameWorldItemsTest, ABombBurnsWithItsSoundsFadesAndGoes) {
    // Raises SetUp's 0.01 so that the bomb is still burning at 0.75 s.
    record().tuning.obstacleFactor = 0.05f;  // past its second sound
    makeWorld(kStoryMode);
    PlacedObject* object = placeSpecial(kBomb, 200);
    world->triggerBombObject(object);
    EXPECT_FALSE(object->sprite->isVisible());
    ASSERT_EQ(world->bombEffects.count(), 1u);
    // playing(id) counts live instances of a sound id, here the first burn sound.
    EXPECT_EQ(playing(509), 1u);
    run(0.75);
    EXPECT_EQ(playing(510), 1u);
    auto* bomb = static_cast<BombEffect*>(world->bombEffects.objectAtIndex(0));
    // Accepts either a fading armature or one already released.
    EXPECT_TRUE(runUntil([&] { return !bomb->getArmature() || bomb->getArmature()->fading; }, 2.0));
    EXPECT_TRUE(runUntil([&] { return world->bombEffects.count() == 0; }, 4.0));
}

// In the coin level the bomb creates no effect and hands over a won coin-level result at once.
TEST_F(GameWorldItemsTest, ABombInTheCoinLevelWinsTheRound) {
    makeWorld(kCoinLevelMode);
    PlacedObject* object = placeSpecial(kBomb, 200);
    world->triggerBombObject(object);
    EXPECT_EQ(world->bombEffects.count(), 0u);
    ASSERT_EQ(hooks.results.size(), 1u);
    EXPECT_EQ(hooks.results[0].kind, kCoinLevelResult);
    EXPECT_TRUE(hooks.results[0].won);
}

// What a chest gives counts as it is tapped (a round kept meanwhile holds the chest as gone); its
// content comes out when it has opened.
TEST_F(GameWorldItemsTest, EachChestGivesAtItsTapAndItsContentComesOutWhenItHasOpened) {
    struct Case {
        int mode;
        int prize;
        const char* name;
    };
    const Case cases[] = {
        {kStoryMode, 0, "coins"},    {kStoryMode, 1, "time"}, {kCoinLevelMode, 1, "time in the coin level"},
        {kStoryMode, 2, "obstacle"}, {kStoryMode, 3, "bomb"}, {kStoryMode, 4, "lucky bean"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        makeWorld(test.mode);
        const int spins = record().spins;
        PlacedObject* object = placeSpecial(kBox, 120);
        world->openBox(object, test.prize);
        // For example, story prize 1 adds 20 s to reach 80 and no coin. Coin-level prize 1 adds
        // one coin and leaves 60 s.
        const bool coins = test.prize == 0 || test.mode == kCoinLevelMode;
        // Spent at the tap, although the object stays on the board until the chest has opened.
        EXPECT_TRUE(object->isSpent());
        EXPECT_EQ(world->coinsCollected, coins ? 1 : 0);
        EXPECT_FLOAT_EQ(world->timeLeft, test.prize == 1 && !coins ? 80.0f : 60.0f);
        EXPECT_EQ(record().spins, spins + (test.prize == 4 ? 1 : 0));
        ASSERT_EQ(world->boxEffects.count(), 1u);
        auto* box = static_cast<BoxEffect*>(world->boxEffects.objectAtIndex(0));
        EXPECT_FALSE(object->sprite->isVisible());
        EXPECT_TRUE(runUntil([&] { return box->getParent() == nullptr; }, 2.0)) << "the chest opens and goes";
        // The second round of checks shows that opening pays nothing more. Only the obstacle or
        // bomb content appears after the chest leaves.
        EXPECT_EQ(world->coinsCollected, coins ? 1 : 0);
        EXPECT_FLOAT_EQ(world->timeLeft, test.prize == 1 && !coins ? 80.0f : 60.0f);
        EXPECT_EQ(world->obstacleEffects.count(), test.prize == 2 ? 1u : 0u);
        EXPECT_EQ(world->bombEffects.count(), test.prize == 3 ? 1u : 0u);
        EXPECT_EQ(record().spins, spins + (test.prize == 4 ? 1 : 0));
    }
}

TEST_F(GameWorldItemsTest, CoinsTimeBonusesAndLuckyBeansPayOut) {
    makeWorld(kStoryMode);
    const int coins = record().coins;
    const int spins = record().spins;
    // All placed first: a collected object's refill may fill the empty cells.
    PlacedObject* coin = placeSpecial(kCoin, 10);
    PlacedObject* time = placeSpecial(kTime, 20);
    PlacedObject* bean = placeSpecial(kBean, 30);
    // Five coins go straight to the record, with one floating text on the scroll layer.
    world->collectCoinObject(coin, 5);
    EXPECT_EQ(record().coins, coins + 5);
    EXPECT_EQ(childrenOf<CoinOrTimeTextEffect>(world->boardScroll).size(), 1u);
    // 60 + 20 = 80.
    world->collectTimeObject(time, 20);
    EXPECT_FLOAT_EQ(world->timeLeft, 80.0f);
    world->collectBeanObject(bean);
    EXPECT_EQ(record().spins, spins + 1);
    const std::vector<LuckyStar*> beans = childrenOf<LuckyStar>(world->overlayLayer);
    ASSERT_EQ(beans.size(), 1u);
    // The bean's star counts as done when it has no children left.
    EXPECT_TRUE(runUntil([&] { return beans[0]->getChildren() == nullptr || beans[0]->getChildren()->count() == 0; },
                         2.0))
        << "the bean plays once and empties";
    // Every trail and text leaves the overlay by itself.
    EXPECT_TRUE(runUntil([&] { return childrenOf<CoinOrTimeTextEffect>(world->boardScroll).empty(); }, 3.0));
}

TEST_F(GameWorldItemsTest, TheClockItemAddsItsTimeWithItsText) {
    makeWorld(kStoryMode);
    // Adds timeObjectSeconds to the starting 60 and counts one use on the record.
    EXPECT_TRUE(world->useClockItem());
    EXPECT_FLOAT_EQ(world->timeLeft, 60.0f + record().tuning.timeObjectSeconds);
    EXPECT_EQ(childrenOf<AddTimeTextEffect>(world->overlayLayer).size(), 1u);
    EXPECT_EQ(record().clockItemsUsed, 1);
}

TEST_F(GameWorldItemsTest, TheBroomIsUsedOnlyWhenItSweepsAndClearsEveryDropInThreePasses) {
    makeWorld(kStoryMode);
    // Counted with the profile's next save, as what the press pays is.
    const int uses = record().counter(kClearNumberKey);
    // The press is counted in the user default even when nothing is swept.
    EXPECT_FALSE(world->useBroomItem()) << "nothing to sweep: not used";
    EXPECT_EQ(record().counter(kClearNumberKey), uses + 1) << "yet the press counts";

    // With a factor of 10 the drops last long enough for the sweep to be observed clearing them.
    record().tuning.obstacleFactor = 10.0f;  // the drops outlast the sweep
    PlacedObject* covered = placeSpecial(kObstacle, 300);
    world->triggerObstacleObject(covered);
    world->spawnObstacle(engine2d::CCPoint(300, 100), nullptr);
    world->spawnBomb(engine2d::CCPoint(200, 120), 0.0f, nullptr, 0);
    // The bomb does not slow the board: only the two obstacles count, giving 1/5.
    EXPECT_FLOAT_EQ(world->getScrollSpeedFactor(), 0.2f) << "two obstacles: one fifth of the speed";
    ASSERT_TRUE(world->useBroomItem());
    EXPECT_EQ(record().counter(kClearNumberKey), uses + 2);
    ASSERT_NE(world->broomEffect, nullptr);
    // A second press during the sweep is refused.
    EXPECT_FALSE(world->useBroomItem()) << "a sweep already clears them all";
    EXPECT_TRUE(runUntil([&] { return world->broomEffect == nullptr; }, 5.0));
    EXPECT_EQ(world->obstacleEffects.count(), 0u);
    EXPECT_EQ(world->bombEffects.count(), 0u);
    EXPECT_EQ(world->obstacleCount, 0);
    EXPECT_FLOAT_EQ(world->getScrollSpeedFactor(), 1.0f);
}

TEST_F(GameWorldItemsTest, TheEleventhUseOfAnItemReportsItsAchievement) {
    makeWorld(kStoryMode);
    // Eleven uses report the achievement once. The twelfth adds another entry, so the report is
    // not deduplicated after the threshold.
    for (int use = 0; use < 11; ++use) world->useClockItem();
    EXPECT_EQ(services.achievements, std::vector<std::string>{"grp.useClcok10"});
    world->useClockItem();
    EXPECT_EQ(services.achievements.size(), 2u);
}

TEST_F(GameWorldItemsTest, ItemsAndThePauseDoNothingOnceTheRoundHasEnded) {
    makeWorld(kStoryMode);
    world->endRound(false);
    EXPECT_FALSE(world->useClockItem());
    world->pauseRound();
    EXPECT_TRUE(hooks.pauses.empty());
    // Re-enabling input after the end does not revive the round.
    world->enableStateInput();
    EXPECT_EQ(world->roundState, kRoundEnded);
}

TEST_F(GameWorldItemsTest, TheBackKeyPausesAndResumes) {
    makeWorld(kStoryMode);
    // Pressed twice, the back key toggles between paused and playing.
    world->keyBackClicked();
    EXPECT_EQ(world->roundState, kRoundPaused);
    world->keyBackClicked();
    EXPECT_EQ(world->roundState, kRoundPlaying);
}

TEST_F(GameWorldItemsTest, TheEyeShowsARemainingTargetOnceAndGoesWithTheNextRemoval) {
    makeWorld(kStoryMode);
    EXPECT_FALSE(world->useEyeItem()) << "no target on the field";
    // The library's records are its own; the test tags one to make it a target.
    const_cast<ObjectInfo*>(ObjectLibrary::sharedLibrary()->getObjectInfo(kTime))->firstTags.insert("cup");
    PlacedObject* target = placeSpecial(kTime, 100);
    PlacedObject* other = placeSpecial(kCoin, 300);
    ASSERT_NE(target, nullptr);
    // The slot asks for one object tagged like the time special, making it the only target on the
    // field.
    world->targetSlots[0] = {"cup", 1};
    // A known rotation, so the wiggle and the rest afterwards can be detected.
    target->sprite->setRotation(12.0f);

    ASSERT_TRUE(world->useEyeItem());
    ASSERT_NE(world->eyeHighlight, nullptr);
    EXPECT_EQ(world->eyeHighlight->getParent(), world->boardScroll);
    EXPECT_EQ(record().eyeItemsUsed, 1);
    EXPECT_FALSE(world->useEyeItem()) << "one highlight at a time";
    // The wiggle starts only after the highlight's down effect appears.
    EXPECT_TRUE(runUntil([&] { return world->eyeHighlight->getDownEffect() != nullptr; }, 2.0));
    run(0.1);
    EXPECT_NE(target->sprite->getRotation(), 12.0f) << "the target wiggles";

    // Removing any object, even one that is not the target, clears the highlight and puts the
    // target back at exactly 12 degrees.
    world->removeObject(other);
    EXPECT_EQ(world->eyeHighlight, nullptr);
    EXPECT_FLOAT_EQ(target->sprite->getRotation(), 12.0f) << "and rests again";
    run(0.2);
    EXPECT_FLOAT_EQ(target->sprite->getRotation(), 12.0f);
}

TEST_F(GameWorldItemsTest, AModuleClosingOverTheSetUpStartsNothing) {
    // A world still setting up ignores the back key and input re-enabling, staying in
    // kRoundSettingUp without a pause.
    makeWorld(kStoryMode, kRoundSettingUp);
    world->keyBackClicked();
    EXPECT_EQ(world->roundState, kRoundSettingUp);
    EXPECT_TRUE(hooks.pauses.empty());
    world->enableStateInput();
    EXPECT_EQ(world->roundState, kRoundSettingUp);
}
