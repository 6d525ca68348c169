// A crown earned by play: the stars of the big level's last story round carry the run over the
// copper crown's mark, the boss of the last waypoint is beaten, the stage clear sets the crown,
// and big-level select shows the medal on the big level's card.

#include "engine/graphics/BWSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/LevelTable.h"
#include "game/play/world/GameWorld.h"
#include "game/screens/map/BigLevelCard.h"
#include "game/screens/rewards/LevelupUI.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/rewards/StageClearUI.h"
#include "tests/game/playthrough/PlaythroughStage.h"

#include <gtest/gtest.h>

using Brivel::GameWorld;
using Brivel::kBossLevelMode;
using Brivel::kStoryMode;
using Brivel::ResultLayer;

namespace playthrough {
namespace {

class CrownTest : public PlaythroughStage {};

TEST_F(CrownTest, TheLastStoryRoundsStarsEarnTheCopperCrownWhenTheBossIsBeaten) {
    constexpr int kCopperStars = 40;
    firstStart("Ed", false);
    const int boss = waypointCount() - 1;
    const int lastStory = boss - 1;
    const Brivel::LevelInfo* level = Brivel::LevelTable::sharedTable()->findLevel(1);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->kindAt(lastStory), kStoryMode) << "a story round stands before the boss";
    // A run that has won the story rounds before this one, one star short of copper: a total
    // those rounds can pay.
    int storyRoundsBefore = 0;
    for (int i = 1; i < lastStory; ++i) storyRoundsBefore += level->kindAt(i) == kStoryMode ? 1 : 0;
    ASSERT_GE(3 * storyRoundsBefore, kCopperStars - 1) << "the rounds before the last story round pay enough";
    profile().levelIndex = lastStory;
    profile().runStars = kCopperStars - 1;
    ASSERT_EQ(ResultLayer::crownAfterStageClear(profile().runStars, ResultLayer::kNoCrown), ResultLayer::kNoCrown);

    enterMapFromSelect();
    GameWorld* world = waitForRound();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->playMode, kStoryMode);
    ResultLayer* result = playToResult();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(ResultLayer::sWon);
    countToTheEnd(result);
    const int stars = shownStars();
    EXPECT_GE(stars, 1);
    tapWidget(result->continueButtonWidget());
    ASSERT_TRUE(runUntil([this] { return map() != nullptr; }, 5.0)) << "Next walks on to the boss";
    EXPECT_EQ(profile().runStars, kCopperStars - 1 + stars) << "the round pays the stars it showed";
    EXPECT_EQ(profile().levelIndex, boss);

    world = waitForRound();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->playMode, kBossLevelMode);
    result = playToResult();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(ResultLayer::sWon) << "the boss's round is won by finding its targets";
    countToTheEnd(result);
    // Next, after the level-up the two rounds' experience may have brought.
    ASSERT_TRUE(runUntil(
        [&] {
            if (auto* levelUp = topModule<Brivel::LevelupUI>()) {
                tapWidget(levelUp->confirmButton);
            } else if (Brivel::gModuleStack.empty()) {
                tapWidget(result->continueButtonWidget());
            }
            return topModule<Brivel::StageClearUI>() != nullptr;
        },
        10.0))
        << "the last waypoint's Next opens the stage clear";
    EXPECT_EQ(profile().crowns[0], ResultLayer::kCopperCrown);
    EXPECT_EQ(topModule<Brivel::StageClearUI>()->score, kCopperStars - 1 + stars) << "the boss pays no star";
    EXPECT_EQ(profile().runStars, 0) << "the next big level's run starts with the clear";
    run(1.0);
    picture("crown-stage-clear");

    // The clear's modules confirmed as they come, until the next big level's map.
    ASSERT_TRUE(runUntil(
        [this] {
            if (auto* levelUp = topModule<Brivel::LevelupUI>()) {
                tapWidget(levelUp->confirmButton);
            } else if (auto* clear = topModule<Brivel::StageClearUI>()) {
                tapWidget(clear->confirmButton);
            }
            return map() != nullptr;
        },
        30.0))
        << "the stage clear leads on to the next big level";
    tap(map()->returnButton->getValidNode());
    run(0.5);
    ASSERT_NE(select(), nullptr);
    swipeToCard(1);
    ASSERT_EQ(select()->currentCard, 1);
    const Brivel::BigLevelCard& card = select()->card(1);
    ASSERT_NE(card.medal, nullptr) << "the cleared big level's card wears its crown";
    EXPECT_TRUE(card.medal->isFrameDisplayed(
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("copperMedal.png")));
    EXPECT_EQ(profile().crowns[0], ResultLayer::kCopperCrown);
    picture("crown-on-the-card");
}

}  // namespace
}  // namespace playthrough
