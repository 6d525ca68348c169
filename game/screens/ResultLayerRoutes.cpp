/*
 * Each route builds or fetches its screen and shows it through the module stack, except the
 * gambling screen, which becomes a child of the result layer.
 */
#include "game/screens/ResultLayerRoutes.h"

#include "game/screens/GamBingLayer.h"
#include "game/screens/LevelupUI.h"
#include "game/screens/PlayerEditUI.h"
#include "game/screens/ResultLayer.h"
#include "game/screens/ShopUI.h"
#include "game/screens/StageClearUI.h"
#include "game/ui/ModuleStack.h"

namespace Brivel {

void openLevelUpModule() { showModule(new LevelupUI(), kModuleModeStacking); }

void openStageClearModule(int starTotal) { showModule(new StageClearUI(starTotal), kModuleModeReplacing); }

void openShop(bool itemTab, float scroll, bool guide) {
    ShopUI* shop = ShopUI::sharedShopUI();
    // The guide wins over itemTab; with neither set, the shared shop is shown without touching its
    // tab or scroll.
    if (guide) {
        shop->startGuide();
        shop->showItemTab();
    } else if (itemTab) {
        shop->selectTab(ShopUI::kItemTab);
        shop->scrollItemList(scroll);
    }
    showModule(shop, kModuleModeReplacing);
}

void openPlayerPanel(int guideStep) { PlayerEditUI::showPlayerEditUI(guideStep); }

void openGamblingScreen(ResultLayer* result) {
    if (!result) return;
    // A null result or a failed create adds nothing.
    if (GamBingLayer* layer = GamBingLayer::create()) result->addChild(layer, 4);
}

}  // namespace Brivel
