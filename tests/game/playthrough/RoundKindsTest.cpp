// The round kinds beside the story waypoints, each played to its result by taps: the endless
// round from its card, the coin level, and the boss of the last waypoint whose win clears the big
// level with its stage clear and the level-up the clear's experience brings.

#include "game/play/world/GameWorld.h"
#include "game/screens/map/BigLevelSelectScene.h"
#include "game/screens/rewards/LevelupUI.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/rewards/StageClearUI.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "tests/game/playthrough/PlaythroughStage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>

using Brivel::GameWorld;
using Brivel::kBossLevelMode;
using Brivel::kCoinLevelMode;
using Brivel::kCoinLevelResult;
using Brivel::kEndlessMode;
using Brivel::kEndlessResult;
using Brivel::ResultLayer;
using roadtest::localized;

namespace playthrough {
namespace {

class RoundKindsTest : public PlaythroughStage {
protected:
    // The level map's waypoint the player stands at. The waypoints before it were played in
    // StoryRoadTest; here the map is moved there, nothing the round pays is touched.
    void standAtWaypoint(int levelIndex) { profile().levelIndex = levelIndex; }

    // "A;B" as a graded counter shows it: the reward and its grade, paid as their product.
    static int gradedAmount(UIAdjustLabelAltasHelper* label) {
        int amount = 0;
        int grade = 0;
        return label != nullptr && std::sscanf(label->getStringValue(), ";%d:%d", &amount, &grade) == 2
                   ? amount * grade
                   : -1;
    }
};

TEST_F(RoundKindsTest, TheEndlessRoundThenTheCoinLevelEachPayWhatTheyShow) {
    firstStart("Bo", false);
    ASSERT_NE(select(), nullptr);
    const Holdings start = Holdings::of(profile());

    // The endless card, left of the first big level.
    swipeToCard(-1);
    ASSERT_EQ(select()->currentCard, -1);
    tapCentreCard();
    GameWorld* world = waitForRound();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->playMode, kEndlessMode);
    ResultLayer* result = playToResult(4);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(ResultLayer::sKind, kEndlessResult);
    const int found = ResultLayer::sExtra;
    EXPECT_GE(found, 1);
    EXPECT_NE(findText(std::to_string(found)), nullptr) << "the panel shows the objects found";
    const int coinsAtOpen = shownCoins(result);
    countToTheEnd(result);
    EXPECT_EQ(profile().coins, coinsAtOpen + found);
    EXPECT_EQ(shownCoins(result), profile().coins);
    EXPECT_EQ(profile().endlessRecord, found);
    EXPECT_EQ(profile().exp, start.exp);
    EXPECT_EQ(Holdings::of(profile()).items, start.items);
    picture("endless-result");
    tapWidget(result->menuButtonWidget());
    ASSERT_TRUE(runUntil([this] { return onMainMenu(); }, 3.0));
    EXPECT_EQ(profile().coins, coinsAtOpen + found) << "the menu pays nothing twice";

    // The first coin level of the map: its coins are paid as they are tapped.
    const int coinLevel = firstWaypointOfKind(kCoinLevelMode);
    ASSERT_GT(coinLevel, 0);
    standAtWaypoint(coinLevel);
    openBigLevelSelect();
    enterMapFromSelect();
    world = waitForRound();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->playMode, kCoinLevelMode);
    const int coinsBefore = profile().coins;
    result = playToResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(ResultLayer::sKind, kCoinLevelResult);
    const int collected = ResultLayer::sExtra;
    EXPECT_GT(collected, 0);
    EXPECT_NE(findText(std::to_string(collected)), nullptr) << "the panel shows the coins collected";
    run(1.0);
    EXPECT_EQ(profile().coins, coinsBefore + collected);
    EXPECT_EQ(profile().exp, start.exp);
    EXPECT_EQ(profile().runStars, 0) << "a coin level brings no star";
    picture("coin-level-result");
    tapWidget(result->continueButtonWidget());
    ASSERT_TRUE(runUntil([this] { return map() != nullptr; }, 3.0));
    EXPECT_EQ(profile().levelIndex, coinLevel + 1);
    EXPECT_EQ(profile().coins, coinsBefore + collected);
    EXPECT_EQ(profile().crowns, start.crowns);
}

TEST_F(RoundKindsTest, TheBossOfTheLastWaypointClearsTheBigLevelWithItsLevelUp) {
    firstStart("Cy", false);
    standAtWaypoint(waypointCount() - 1);
    enterMapFromSelect();
    GameWorld* world = waitForRound();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->playMode, kBossLevelMode);
    ResultLayer* result = playToResult();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(ResultLayer::sWon) << "the boss's round is won by finding its targets";
    countToTheEnd(result);
    const int stars = shownStars();
    EXPECT_EQ(shownCoins(result), profile().coins);
    const Holdings won = Holdings::of(profile());
    EXPECT_EQ(won.level, 1);

    // Next on the last waypoint: the stage clear, paid as it opens, its bar, and the level-up it
    // brings.
    tapWidget(result->continueButtonWidget());
    auto* clear = topModule<Brivel::StageClearUI>();
    ASSERT_NE(clear, nullptr) << "the last waypoint's Next opens the stage clear";
    EXPECT_EQ(profile().crowns[0], ResultLayer::crownAfterStageClear(profile().runStars, ResultLayer::kNoCrown));
    const std::vector<int> crowns = profile().crowns;
    const int clearCoins = gradedAmount(clear->coinsLabel);
    const int clearItems = gradedAmount(clear->itemAmountLabel);
    const int clearItemKind = clear->rewardItemKind;
    const int clearExp = static_cast<int>(clear->rewardExp);
    ASSERT_GT(clearCoins, 0);
    EXPECT_EQ(profile().coins, won.coins + clearCoins);
    const std::optional<Brivel::Item> clearItem = Brivel::itemOfReward(clearItemKind);
    ASSERT_TRUE(clearItem.has_value()) << clearItemKind;
    std::array<int, Brivel::kItemCount> items = won.items;
    items[*clearItem] += clearItems;
    EXPECT_EQ(Holdings::of(profile()).items, items);
    ASSERT_TRUE(runUntil([] { return topModule<Brivel::LevelupUI>() != nullptr; }, 15.0))
        << "the clear's experience passes level 1";
    auto* levelUp = topModule<Brivel::LevelupUI>();
    EXPECT_EQ(profile().level, 2);
    EXPECT_EQ(profile().coins, won.coins + clearCoins + levelUp->rewardCoins);
    EXPECT_EQ(std::string(levelUp->coinsLabel->getStringValue()), ";" + std::to_string(levelUp->rewardCoins));
    const Holdings levelled = Holdings::of(profile());
    run(1.0);
    picture("level-up");
    tapWidget(levelUp->confirmButton);
    run(0.5);
    ASSERT_EQ(topModule<Brivel::StageClearUI>(), clear);
    run(1.0);
    picture("stage-clear");
    tapWidget(clear->confirmButton);
    frames(3);

    // Paid once: the clear's coins and items as graded, its experience once with the level-up.
    EXPECT_EQ(profile().coins, levelled.coins);
    EXPECT_EQ(Holdings::of(profile()).items, levelled.items);
    EXPECT_EQ(profile().level, 2);
    EXPECT_EQ(profile().exp, won.exp + clearExp - Brivel::PlayerRecord::expForLevel(1));
    EXPECT_EQ(profile().bigLevel, 2);
    EXPECT_EQ(profile().levelIndex, 1);
    EXPECT_LE(stars, 3);

    // Big-level select opens the second big level once and enters its map.
    ASSERT_TRUE(runUntil([this] { return map() != nullptr; }, 5.0));
    EXPECT_EQ(profile().bigLevelProgress, (std::vector<int>{2, 1}));
    const Holdings cleared = Holdings::of(profile());
    tap(map()->returnButton->getValidNode());
    run(0.5);
    ASSERT_NE(select(), nullptr);
    run(2.5);
    EXPECT_EQ(profile().bigLevelProgress, (std::vector<int>{2, 1})) << "the unlock is not played again";
    EXPECT_EQ(Holdings::of(profile()).coins, cleared.coins);
    EXPECT_EQ(profile().exp, cleared.exp);
    EXPECT_EQ(profile().crowns, crowns);
    picture("big-level-select-after-clear");
}

}  // namespace
}  // namespace playthrough
