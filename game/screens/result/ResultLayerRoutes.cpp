/*
 * Opens the modules that the result screen reaches. The level-up module is stacked over the result
 * and the stage-clear module replaces it. The shared shop instance is set up and then shown in
 * replacing mode. The player panel is opened with a guide step. The gambling layer is added as a
 * child of the result layer itself.
 */
#include "game/screens/result/ResultLayerRoutes.h"

#include "game/screens/slotmachine/GamBingLayer.h"
#include "game/screens/rewards/LevelupUI.h"
#include "game/screens/player/PlayerEditUI.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/shop/ShopUI.h"
#include "game/screens/rewards/StageClearUI.h"
#include "game/ui/ModuleStack.h"

namespace Brivel {

void openLevelUpModule() { showModule(new LevelupUI(), kModuleModeStacking); }

void openStageClearModule(int starTotal) { showModule(new StageClearUI(starTotal), kModuleModeReplacing); }

// The guide takes precedence over itemTab: it shows the item tab without scrolling. With neither
// flag set, the shop keeps whatever tab and scroll its shared instance already holds.
void openShop(bool itemTab, float scroll, bool guide) {
    ShopUI* shop = ShopUI::sharedShopUI();
    if (guide) {
        shop->startGuide();
        shop->showItemTab();
    } else if (itemTab) {
        shop->selectTab(ShopUI::kItemTab);
        shop->scrollItemList(scroll);
    }
    showModule(shop, kModuleModeReplacing);
}

void openPlayerPanel(PanelGuide guide) { PlayerEditUI::showPlayerEditUI(guide); }

// A null result opens nothing.
void openGamblingScreen(ResultLayer* result) {
    if (!result) return;
    if (GamBingLayer* layer = GamBingLayer::create()) result->addChild(layer, 4);
}

}  // namespace Brivel
