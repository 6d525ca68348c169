// The screens a player opens on the way, each opened by a tap and closed again, showing what the
// profile holds: the shop (an item bought), the player panel, the pause module of a round, and
// the gambling screen of the lost round's result.

#include "engine/extension/gui/UILabel.h"
#include "engine/extension/gui/UIScrollView.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/world/GameWorld.h"
#include "game/screens/slotmachine/GamBingLayer.h"
#include "game/screens/pause/PauseUI.h"
#include "game/screens/player/PlayerEditUI.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/shop/ShopUI.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "tests/game/playthrough/PlaythroughStage.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine2d;
using Brivel::GameWorld;
using Brivel::kRoundPaused;
using Brivel::kRoundPlaying;
using Brivel::ResultLayer;
using roadtest::localized;

namespace playthrough {
namespace {

constexpr int kEyeRowTag = 9;

class ScreensOnTheWayTest : public PlaythroughStage {
protected:
    static std::string text(UIAdjustLabelAltasHelper* label) {
        return label != nullptr ? std::string(label->getStringValue()) : std::string();
    }
    Brivel::GamBingLayer* machine() const {
        return dynamic_cast<Brivel::GamBingLayer*>(
            findNode([](CCNode* node) { return dynamic_cast<Brivel::GamBingLayer*>(node) != nullptr; }));
    }
};

TEST_F(ScreensOnTheWayTest, TheShopThePlayerPanelThePauseAndTheGamblingScreenOpenAndClose) {
    firstStart("Eve", false);
    tap(findText(localized("Menu")));
    ASSERT_TRUE(runUntil([this] { return onMainMenu(); }, 3.0));
    const Holdings start = Holdings::of(profile());

    // The shop: an eye bought with coins, the counters showing the profile.
    tap(findPicture("btnStore.png"));
    run(0.4);
    Brivel::ShopUI* shop = Brivel::ShopUI::existingShopUI();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(topModule<Brivel::ShopUI>(), shop);
    EXPECT_EQ(text(shop->coinsLabel), std::to_string(start.coins));
    tapWidget(shop->itemList->getChildByTag(kEyeRowTag));
    run(0.3);
    const Holdings bought = Holdings::of(profile());
    EXPECT_LT(bought.coins, start.coins);
    EXPECT_EQ(bought.items[Brivel::kEyeItem], start.items[Brivel::kEyeItem] + 1);
    EXPECT_EQ(text(shop->coinsLabel), std::to_string(bought.coins));
    EXPECT_EQ(text(shop->eyeCountLabel), std::to_string(bought.items[Brivel::kEyeItem]));
    tapWidget(shop->closeButton);
    run(0.3);
    EXPECT_TRUE(Brivel::gModuleStack.empty());

    // The player panel, from the character on the menu.
    tapMenuHero();
    run(0.5);
    Brivel::PlayerEditUI* panel = Brivel::PlayerEditUI::sharedPlayerEditUI();
    ASSERT_EQ(topModule<Brivel::PlayerEditUI>(), panel);
    EXPECT_EQ(text(panel->coinsLabel), std::to_string(bought.coins));
    EXPECT_EQ(std::string(panel->nameLabel->getStringValue()), "Eve");
    EXPECT_EQ(std::string(panel->levelLabel->getStringValue()), "Lv:" + std::to_string(bought.level));
    tapWidget(panel->closeButton);
    run(0.3);
    EXPECT_TRUE(Brivel::gModuleStack.empty());
    EXPECT_EQ(Holdings::of(profile()).coins, bought.coins);

    // A round paused from the HUD and continued.
    openBigLevelSelect();
    enterMapFromSelect();
    GameWorld* world = waitForRound();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->hud, nullptr);
    tap(static_cast<CCNode*>(world->hud->getPauseMenu()->getChildren()->objectAtIndex(0)));
    run(0.4);
    auto* pause = topModule<Brivel::PauseUI>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(world->roundState, kRoundPaused);
    EXPECT_EQ(text(pause->coinsLabel), std::to_string(profile().coins));
    EXPECT_EQ(text(pause->eyeCountLabel), std::to_string(profile().eyeItems));
    EXPECT_EQ(text(pause->rebornCountLabel), std::to_string(profile().rebornItems));
    picture("pause");
    tapWidget(pause->closeButton);
    run(0.5);
    EXPECT_TRUE(Brivel::gModuleStack.empty());
    ASSERT_EQ(GameWorld::currentWorld(), world);
    EXPECT_EQ(world->roundState, kRoundPlaying);

    // Lost, with a spin in hand: the lucky bean a treasure box gives is left to chance on the
    // board, so the spin stands for it here.
    profile().spins = 1;
    ResultLayer* result = playToResult(0);
    ASSERT_NE(result, nullptr);
    countToTheEnd(result);
    const Holdings lost = Holdings::of(profile());
    EXPECT_EQ(shownCoins(result), lost.coins);
    ASSERT_NE(result->gamblingButtonMenu(), nullptr);
    ASSERT_TRUE(isShown(result->gamblingButtonMenu())) << "a spin opens the gambling button";
    tap(static_cast<CCNode*>(result->gamblingButtonMenu()->getChildren()->objectAtIndex(0)));
    run(0.3);
    Brivel::GamBingLayer* gambling = machine();
    ASSERT_NE(gambling, nullptr);
    for (int guard = 0; guard < 20 && gambling->isTalkShown(); ++guard) {
        tapAnywhere();  // the machine takes the talk's touches wherever they land
        run(0.5);
    }
    ASSERT_FALSE(gambling->isTalkShown());
    tap(gambling->getStartButton());
    ASSERT_TRUE(gambling->isSpinning());
    ASSERT_TRUE(runUntil([gambling] { return !gambling->isSpinning(); }, 30.0)) << "the reels stop";
    EXPECT_EQ(profile().spins, 0);
    const Holdings spun = Holdings::of(profile());
    EXPECT_EQ(spun.coins, lost.coins) << "the first spin ever wins nothing";
    EXPECT_EQ(spun.items, lost.items);
    run(0.5);
    picture("gambling");
    tap(static_cast<CCNode*>(gambling->getMenu()->getChildren()->objectAtIndex(0)));  // its close button
    run(0.3);
    EXPECT_EQ(machine(), nullptr);
    ASSERT_EQ(ResultLayer::sCurrent, result);
    EXPECT_EQ(shownCoins(result), profile().coins);
    EXPECT_EQ(profile().crowns, start.crowns);
}

}  // namespace
}  // namespace playthrough
