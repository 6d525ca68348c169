#include "game/screens/ResultLayerRoutes.h"

#include "engine/base/CCLog.h"
#include "game/screens/LevelupUI.h"
#include "game/screens/PlayerEditUI.h"
#include "game/screens/ShopUI.h"
#include "game/screens/StageClearUI.h"
#include "game/ui/ModuleStack.h"

namespace Brivel {

namespace {

void notYet(const char* what) { engine2d::ccLog(engine2d::LogLevel::Warning, "result", "%s is not available", what); }

}  // namespace

void openLevelUpModule() { showModule(new LevelupUI(), kModuleModeStacking); }

void openStageClearModule(int starTotal) { showModule(new StageClearUI(starTotal), kModuleModeReplacing); }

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

void openPlayerPanel(int guideStep) { PlayerEditUI::showPlayerEditUI(guideStep); }

void openGamblingScreen(ResultLayer* result) {
    (void)result;
    notYet("the gambling screen");
}

}  // namespace Brivel
