// The level-up and stage-clear modules on the whole game: the rewards they draw and grant, the
// medal and the experience of a cleared big level, and the road on to big-level select.

#include "engine/core/CCScene.h"
#include "engine/extension/gui/UIScrollView.h"
#include "engine/graphics/CCSprite.h"
#include "engine/extension/gui/UIWidget.h"
#include "game/foundation/PlayerRecord.h"
#include "game/platform/OnlineConfigValues.h"
#include "game/screens/BigLevelSelectScene.h"
#include "game/screens/LevelupUI.h"
#include "game/screens/PlayerEditUI.h"
#include "game/screens/ResultLayerRoutes.h"
#include "game/screens/StageClearUI.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "tests/game/screens/ReturningPlayer.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace engine2d;
using Brivel::LevelupUI;
using Brivel::PlayerRecord;
using Brivel::StageClearUI;

namespace {

// Each test starts from a launched game whose shared profile is reshaped into a returning player;
// the tests then overwrite the fields they need on that same shared record.
class RewardModulesTest : public testsupport::GameStage {
protected:
    void SetUp() override {
        GameStage::SetUp();
        // When the base stage did not launch the game, the returning-player setup is skipped and
        // the profile is left as it is.
        if (!launched()) return;
        screenstest::makeReturningPlayer(profile());
    }

    void TearDown() override {
        // The pending unlock is static on the big-level select scene, so it is cleared before the
        // base teardown to keep one test's state out of the next.
        Brivel::BigLevelSelectScene::setPendingUnlock(false);
        GameStage::TearDown();
    }

    static PlayerRecord* profile() { return PlayerRecord::sharedPlayerRecord(); }

    // Items of the reward kinds: eye, bomb, broom, reborn, clock.
    static std::array<int, 5> items() {
        const PlayerRecord& record = *profile();
        // The order fixes the index that rewardItemKind selects: 0 eye, 1 bomb, 2 broom, 3 reborn,
        // 4 clock.
        return {record.eyeItems, record.bombItems, record.broomItems, record.rebornItems, record.clockItems};
    }

    template <typename Module>
    static Module* topModule() {
        // Null both when no module is open and when the top module is of another type, so tests
        // can ask which module is on top.
        return Brivel::gModuleStack.empty() ? nullptr : dynamic_cast<Module*>(Brivel::gModuleStack.back());
    }

    void tapWidget(extension::UIWidget* widget) {
        ASSERT_NE(widget, nullptr);
        tap(widget->getValidNode());
        // Two frames let the tap's effect, such as closing or opening a module, land before the
        // caller checks anything.
        frames(2);
    }

    // The stage clear of the profile's big level with the score, shown as the result screen does.
    StageClearUI* showStageClear(int score) {
        Brivel::openStageClearModule(score);
        frames(2);
        // Null unless the stage clear ended up on top of the module stack after those two frames.
        return topModule<StageClearUI>();
    }
};

}  // namespace

TEST_F(RewardModulesTest, ALevelUpGrantsTheCoinsAndTheItemItDrawsForTheNewLevel) {
    struct Case {
        int level;
        int coins;
        int step;  // the item amount of the eye, reborn and clock kinds
    };
    // Coins follow level × 20 + 100: level 2 gives 140, level 10 gives 300 and level 30 gives 700.
    for (const Case& c : {Case{2, 140, 1}, Case{10, 300, 2}, Case{30, 700, 6}}) {
        SCOPED_TRACE(c.level);
        profile()->level = c.level;
        // Coins start at zero so the record's coins equal the reward exactly, which also shows the
        // grant lands when the module opens, before any confirm.
        profile()->coins = 0;
        const std::array<int, 5> before = items();
        Brivel::openLevelUpModule();
        frames(1);
        LevelupUI* levelUp = topModule<LevelupUI>();
        ASSERT_NE(levelUp, nullptr);
        EXPECT_EQ(levelUp->rewardCoins, c.coins);
        EXPECT_EQ(profile()->coins, c.coins);
        EXPECT_EQ(std::string(levelUp->coinsLabel->getStringValue()), ";" + std::to_string(c.coins));
        const int kind = levelUp->rewardItemKind;
        ASSERT_GE(kind, 0);
        ASSERT_LT(kind, 5);
        // Bomb and broom pay twice the step, or twice the step plus two; for level 10 that is 4 or
        // 6.
        if (kind == 1 || kind == 2) {
            EXPECT_TRUE(levelUp->rewardItemAmount == 2 * c.step || levelUp->rewardItemAmount == 2 * c.step + 2);
        } else {
            EXPECT_EQ(levelUp->rewardItemAmount, c.step);
        }
        EXPECT_EQ(items()[static_cast<std::size_t>(kind)], before[static_cast<std::size_t>(kind)] + levelUp->rewardItemAmount);
        tapWidget(levelUp->confirmButton);
        run(0.3);
        // Confirming closes the level-up, and after 0.3 s nothing is left on the stack.
        EXPECT_TRUE(Brivel::gModuleStack.empty());
    }
}

TEST_F(RewardModulesTest, TheLevelUpShowsItsBoardOverTheMenu) {
    profile()->level = 10;
    Brivel::openLevelUpModule();
    run(1.0);
    LevelupUI* levelUp = topModule<LevelupUI>();
    ASSERT_NE(levelUp, nullptr);
    EXPECT_TRUE(isShown(levelUp->panel));
    writePng("level-up");
    // Sampled 40 points below the panel's centre; a channel sum above 150 can only be the lit
    // board.
    const std::array<std::uint8_t, 4> board = pixelAt(centreOf(levelUp->panel) + CCPoint(0, -40));
    EXPECT_GT(board[0] + board[1] + board[2], 150);  // the board, not the dim layer's black
}

TEST_F(RewardModulesTest, MedalGradesFollowTheScore) {
    struct Case {
        float score;
        int grade;
    };
    // The grade boundaries sit at 80 and 110, so each edge value is checked from both sides: 79
    // gives 1, 80 gives 2, 109 gives 2 and 110 gives 3.
    for (const Case& c : {Case{0, 1}, Case{79, 1}, Case{80, 2}, Case{109, 2}, Case{110, 3}, Case{150, 3}}) {
        EXPECT_EQ(StageClearUI::medalGrade(c.score), c.grade) << c.score;
    }
}

TEST_F(RewardModulesTest, AStageClearShowsItsMedalThenConfirmPaysByGradeAndOpensTheNextBigLevel) {
    PlayerRecord* record = profile();
    record->bigLevel = 3;
    record->levelIndex = 30;
    record->level = 10;
    record->exp = 0;
    record->coins = 100;
    record->bigLevelProgress = {2, 2, 1};
    // A score of 80 gives grade 2, which confirm multiplies into the payout: 600 coins become
    // 1200, and the item amount is doubled.
    StageClearUI* clear = showStageClear(80);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->rewardExp, 750);
    EXPECT_EQ(clear->rewardCoins, 600);
    EXPECT_EQ(std::string(clear->coinsLabel->getStringValue()), ";600:2");
    const int amount = clear->rewardItemAmount;
    EXPECT_EQ(amount, clear->rewardItemKind == 1 || clear->rewardItemKind == 2 ? 2 : 1);
    EXPECT_EQ(std::string(clear->itemAmountLabel->getStringValue()), ";" + std::to_string(amount) + ":2");
    // The card that waits for big level 4 opens with this clear.
    Brivel::PlayerEditUI* panel = Brivel::PlayerEditUI::sharedPlayerEditUI();
    // Index 3 is big level 4; its card is unlocked as soon as the clear is shown, before confirm.
    EXPECT_FALSE(panel->cardLocked[3]);

    ASSERT_TRUE(runUntil([&] { return !clear->barPhase && !clear->expPhase && clear->expLeft <= 0; }, 10.0));
    EXPECT_TRUE(isShown(clear->panel));
    writePng("stage-clear");
    EXPECT_FALSE(clear->levelUpShown);
    // Experience is only added on confirm: 750 here, which leaves level 10 in place.
    EXPECT_EQ(record->exp, 0);  // the bar only shows the experience

    const std::array<int, 5> before = items();
    const auto kind = static_cast<std::size_t>(clear->rewardItemKind);  // Confirm frees the module
    tapWidget(clear->confirmButton);
    frames(3);
    EXPECT_EQ(record->coins, 100 + 1200);
    EXPECT_EQ(record->exp, 750);
    EXPECT_EQ(record->level, 10);
    EXPECT_EQ(items()[kind], before[kind] + 2 * amount);
    EXPECT_EQ(record->bigLevel, 4);
    // The clear moves the profile on to big level 4 at level index 1 and opens big-level select.
    EXPECT_EQ(record->levelIndex, 1);
    ASSERT_NE(runningScene(), nullptr);
    EXPECT_NE(findNode([](CCNode* node) { return dynamic_cast<Brivel::BigLevelSelectScene*>(node) != nullptr; }),
              nullptr);
}

TEST_F(RewardModulesTest, TheExperienceBarPassingALevelAddsTheExperienceOnceAndRewardsTheNewLevel) {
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
    // 270 + 250 reaches the 280 of level 2, leaving 240 at level 3; the level-up for level 3 pays
    // 3 × 20 + 100 = 160 coins.
    EXPECT_EQ(record->exp, 270 + 250 - 280);
    tapWidget(levelUp->confirmButton);
    run(0.5);
    ASSERT_EQ(topModule<StageClearUI>(), clear);
    tapWidget(clear->confirmButton);
    frames(3);
    EXPECT_EQ(record->level, 3);
    // The stage clear's confirm must not add the 250 a second time, so experience stays at 240.
    EXPECT_EQ(record->exp, 240);
    EXPECT_EQ(record->coins, 160 + 200);  // the level-up's and the copper clear's
    EXPECT_EQ(record->bigLevel, 2);
}

TEST_F(RewardModulesTest, ConfirmBeforeTheBarsEndOpensTheLevelUpOnceAndTheNextConfirmAddsNoExperience) {
    PlayerRecord* record = profile();
    record->bigLevel = 2;
    record->level = 2;
    record->exp = 0;
    record->coins = 0;
    StageClearUI* clear = showStageClear(120);
    ASSERT_NE(clear, nullptr);
    frames(5);
    // The bars must still be running, so the confirm below has to cut the animation short.
    ASSERT_TRUE(clear->barPhase);
    tapWidget(clear->confirmButton);
    ASSERT_NE(topModule<LevelupUI>(), nullptr);
    // Here the experience reward is 500, and 500 − 280 leaves the 220 checked below.
    EXPECT_EQ(record->level, 3);  // 500 passes the 280 of level 2
    EXPECT_EQ(record->exp, 220);
    tapWidget(topModule<LevelupUI>()->confirmButton);
    run(0.5);
    ASSERT_EQ(topModule<StageClearUI>(), clear);
    tapWidget(clear->confirmButton);
    frames(3);
    EXPECT_EQ(record->level, 3);
    EXPECT_EQ(record->exp, 220);
    // 120 is a gold score (grade 3), so 3 × 400 is paid on top of the level-up's 160.
    EXPECT_EQ(record->coins, 160 + 3 * 400);  // gold: the grade of the score, not of the stopped bar
}
