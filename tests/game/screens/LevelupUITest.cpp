// The level-up module on the whole game: the rewards it draws and grants, and its board.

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
#include <limits>
#include <string>

using namespace engine2d;
using Brivel::LevelupUI;
using Brivel::PlayerRecord;
using Brivel::StageClearUI;

namespace {

// Adds nothing to RewardModuleStage, which supplies profile(), items(), topModule() and
// tapWidget().
class LevelupUITest : public screenstest::RewardModuleStage {};

}  // namespace

TEST_F(LevelupUITest, ALevelUpGrantsTheCoinsAndTheItemItDrawsForTheNewLevel) {
    struct Case {
        int level;
        int coins;
        int step;  // the item amount of the eye, reborn and clock kinds
    };
    // The highest level a profile holds pays the most coins an int holds, without overflowing.
    constexpr int kTopLevel = 1000000000;
    for (const Case& c : {Case{2, 140, 1}, Case{10, 300, 2}, Case{30, 700, 6},
                          Case{kTopLevel, std::numeric_limits<int>::max(), kTopLevel / 5}}) {
        SCOPED_TRACE(c.level);
        profile()->level = c.level;
        // Coins start at zero, so the balance read afterwards is the reward alone.
        profile()->coins = 0;
        const std::array<int, Brivel::kItemCount> before = items();
        // The grant happens when the module opens: one frame later the profile already holds it,
        // before any tap.
        Brivel::openLevelUpModule();
        frames(1);
        LevelupUI* levelUp = topModule<LevelupUI>();
        ASSERT_NE(levelUp, nullptr);
        EXPECT_EQ(levelUp->rewardCoins, c.coins);
        EXPECT_EQ(profile()->coins, c.coins);
        EXPECT_EQ(std::string(levelUp->coinsLabel->getStringValue()), ";" + std::to_string(c.coins));
        const int kind = levelUp->rewardItemKind;
        const std::optional<Brivel::Item> item = Brivel::itemOfReward(kind);
        ASSERT_TRUE(item.has_value()) << kind;
        // Bomb and broom pay twice the step or two more than that; at level 10 that is 4 or 6.
        // Every other kind pays exactly the step.
        if (kind == Brivel::kRewardBomb || kind == Brivel::kRewardBroom) {
            EXPECT_TRUE(levelUp->rewardItemAmount == 2 * c.step || levelUp->rewardItemAmount == 2 * c.step + 2);
        } else {
            EXPECT_EQ(levelUp->rewardItemAmount, c.step);
        }
        EXPECT_EQ(items()[*item], before[*item] + levelUp->rewardItemAmount);
        // Confirming must empty the module stack, so the next case's module is the top one again.
        tapWidget(levelUp->confirmButton);
        run(0.3);
        EXPECT_TRUE(Brivel::gModuleStack.empty());
    }
}

TEST_F(LevelupUITest, TheLevelUpShowsItsBoardOverTheMenu) {
    profile()->level = 10;
    Brivel::openLevelUpModule();
    run(1.0);
    LevelupUI* levelUp = topModule<LevelupUI>();
    ASSERT_NE(levelUp, nullptr);
    EXPECT_TRUE(isShown(levelUp->panel));
    writePng("level-up");
    // Samples a point 40 below the panel's centre. A summed RGB above 150 tells the board apart
    // from the black dim layer.
    const std::array<std::uint8_t, 4> board = pixelAt(centreOf(levelUp->panel) + CCPoint(0, -40));
    EXPECT_GT(board[0] + board[1] + board[2], 150);  // the board, not the dim layer's black
}
