// The stage-clear module on the whole game: the medal and the experience of a cleared big level,
// the level-up it opens, and the road on to big-level select.

#include "engine/extension/gui/UILoadingBar.h"
#include "engine/core/CCScene.h"
#include "engine/extension/gui/UIScrollView.h"
#include "engine/graphics/CCSprite.h"
#include "engine/extension/gui/UIWidget.h"
#include "game/foundation/PlayerRecord.h"
#include "game/platform/OnlineConfigValues.h"
#include "game/screens/map/BigLevelSelectScene.h"
#include "game/screens/rewards/LevelupUI.h"
#include "game/screens/player/PlayerEditUI.h"
#include "game/screens/result/ResultLayerRoutes.h"
#include "game/screens/rewards/StageClearUI.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "tests/game/screens/ReturningPlayer.h"
#include "tests/game/screens/RewardModuleStage.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

using namespace engine2d;
using Brivel::LevelupUI;
using Brivel::PlayerRecord;
using Brivel::StageClearUI;

namespace {

// Adds nothing to the reward-module stage; it only gives these tests their own suite name.
class StageClearUITest : public screenstest::RewardModuleStage {};

}  // namespace

TEST_F(StageClearUITest, MedalGradesFollowTheScore) {
    struct Case {
        float score;
        int grade;
    };
    // The cases sit on each side of both boundaries, 79 and 80, 109 and 110, so medalGrade
    // switches to grade 2 at exactly 80 and to grade 3 at exactly 110; 0 and 150 check the ends.
    for (const Case& c : {Case{0, 1}, Case{79, 1}, Case{80, 2}, Case{109, 2}, Case{110, 3}, Case{150, 3}}) {
        EXPECT_EQ(StageClearUI::medalGrade(c.score), c.grade) << c.score;
    }
}

// Paid whole as it opens, so a process ended while it shows has it once; Confirm only leaves.
TEST_F(StageClearUITest, AStageClearPaysByGradeAsItOpensShowsItsMedalAndConfirmLeavesForTheNextBigLevel) {
    PlayerRecord* record = profile();
    record->bigLevel = 3;
    record->levelIndex = 30;
    record->level = 10;
    record->exp = 0;
    record->coins = 100;
    // Big levels 1 to 3 stand at 2, 2 and 1; after the clear the third is raised to 2 and a fourth
    // entry of 1 is appended.
    record->bigLevelProgress = {2, 2, 1};
    record->runStars = 80;
    const std::array<int, Brivel::kItemCount> before = items();
    StageClearUI* clear = showStageClear(80);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->rewardExp, 750);
    EXPECT_EQ(clear->rewardCoins, 600);
    EXPECT_EQ(std::string(clear->coinsLabel->getStringValue()), ";600:2");
    const int amount = clear->rewardItemAmount;
    const int kind = clear->rewardItemKind;
    // Bomb and broom rewards come in twos, every other kind singly.
    EXPECT_EQ(amount, kind == Brivel::kRewardBomb || kind == Brivel::kRewardBroom ? 2 : 1);
    EXPECT_EQ(std::string(clear->itemAmountLabel->getStringValue()), ";" + std::to_string(amount) + ":2");
    // The card that waits for big level 4 opens with this clear.
    Brivel::PlayerEditUI* panel = Brivel::PlayerEditUI::sharedPlayerEditUI();
    EXPECT_FALSE(panel->cardLocked[3]);
    const std::optional<Brivel::Item> item = Brivel::itemOfReward(kind);
    ASSERT_TRUE(item.has_value()) << kind;
    // 1200 is twice rewardCoins, and the item rises by twice its amount: the record gains double
    // what the panel's labels show.
    EXPECT_EQ(record->coins, 100 + 1200);
    EXPECT_EQ(record->exp, 750);
    EXPECT_EQ(record->level, 10);
    EXPECT_EQ(items()[*item], before[*item] + 2 * amount);
    EXPECT_EQ(record->bigLevel, 4);
    EXPECT_EQ(record->levelIndex, 1);
    EXPECT_EQ(record->bigLevelProgress, (std::vector<int>{2, 2, 2, 1})) << "big level 4 opens with it";
    EXPECT_EQ(record->runStars, 0) << "its run starts";
    // 750 experience leaves the level at 10, so no level-up is owed.
    EXPECT_EQ(record->levelUpsOwed(), 0);

    // Waits up to ten seconds for the bar and experience animations to finish and the experience
    // still to count to run out.
    ASSERT_TRUE(runUntil([&] { return !clear->barPhase && !clear->expPhase && clear->expLeft <= 0; }, 10.0));
    EXPECT_TRUE(isShown(clear->panel));
    writePng("stage-clear");
    EXPECT_FALSE(clear->levelUpShown);
    tapWidget(clear->confirmButton);
    frames(3);
    // The same values as before the tap: Confirm pays nothing more.
    EXPECT_EQ(record->coins, 100 + 1200);
    EXPECT_EQ(record->exp, 750);
    EXPECT_EQ(items()[*item], before[*item] + 2 * amount);
    EXPECT_EQ(record->bigLevel, 4);
    ASSERT_NE(runningScene(), nullptr);
    EXPECT_NE(findNode([](CCNode* node) { return dynamic_cast<Brivel::BigLevelSelectScene*>(node) != nullptr; }),
              nullptr);
}

TEST_F(StageClearUITest, TheExperienceBarPassingALevelOpensTheLevelUpItOwesOnceForTheNewLevel) {
    PlayerRecord* record = profile();
    record->bigLevel = 1;
    record->level = 2;
    record->exp = 270;  // 10 short of level 3
    record->coins = 0;
    StageClearUI* clear = showStageClear(50);
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(runUntil([] { return topModule<LevelupUI>() != nullptr; }, 10.0));
    LevelupUI* levelUp = topModule<LevelupUI>();
    EXPECT_EQ(record->level, 3);
    EXPECT_EQ(levelUp->rewardCoins, 3 * 20 + 100);
    // 270 plus the 250 of this score passes the 280 of level 2, leaving 240 into level 3.
    EXPECT_EQ(record->exp, 270 + 250 - 280);
    EXPECT_EQ(record->levelUpsOwed(), 0);
    tapWidget(levelUp->confirmButton);
    run(0.5);
    ASSERT_EQ(topModule<StageClearUI>(), clear);
    // The bar counts on to where the profile stands: 240 of the 480 level 3 needs.
    ASSERT_TRUE(runUntil([clear] { return !clear->expPhase; }, 10.0));
    ASSERT_NE(clear->expBar, nullptr);
    EXPECT_EQ(clear->expBar->getPercent(), 50);
    writePng("stage-clear-after-its-level-up");
    tapWidget(clear->confirmButton);
    frames(3);
    EXPECT_EQ(record->level, 3);
    EXPECT_EQ(record->exp, 240);
    // The copper clear's coins are paid with no level-up in between to double them.
    EXPECT_EQ(record->coins, 160 + 200);  // the level-up's and the copper clear's
    EXPECT_EQ(record->bigLevel, 2);
}

TEST_F(StageClearUITest, ConfirmBeforeTheBarsEndOpensTheLevelUpOnceAndTheNextConfirmAddsNoExperience) {
    PlayerRecord* record = profile();
    record->bigLevel = 2;
    record->level = 2;
    record->exp = 0;
    record->coins = 0;
    StageClearUI* clear = showStageClear(120);
    ASSERT_NE(clear, nullptr);
    frames(5);
    ASSERT_TRUE(clear->barPhase);
    // Confirm during the bar phase settles all the experience at once and opens the owed level-up.
    tapWidget(clear->confirmButton);
    ASSERT_NE(topModule<LevelupUI>(), nullptr);
    EXPECT_EQ(record->level, 3);  // 500 passes the 280 of level 2
    // 0 plus 500 minus the 280 of level 2 leaves 220.
    EXPECT_EQ(record->exp, 220);
    tapWidget(topModule<LevelupUI>()->confirmButton);
    run(0.5);
    ASSERT_EQ(topModule<StageClearUI>(), clear);
    tapWidget(clear->confirmButton);
    frames(3);
    EXPECT_EQ(record->level, 3);
    EXPECT_EQ(record->exp, 220);
    EXPECT_EQ(record->coins, 160 + 3 * 400);  // gold: the grade of the score, not of the stopped bar
}
