#include "game/screens/ResultLayerRoutes.h"

#include "engine/base/CCLog.h"
#include "game/screens/GamBingLayer.h"
#include "game/screens/ResultLayer.h"
#include "game/screens/LevelupUI.h"
#include "game/screens/PlayerEditUI.h"
#include "game/screens/StageClearUI.h"
#include "game/ui/ModuleStack.h"

namespace Brivel {

namespace {

void notYet(const char* what) { engine2d::ccLog(engine2d::LogLevel::Warning, "result", "%s is not available", what); }

}  // namespace

void openLevelUpModule() { showModule(new LevelupUI(), kModuleModeStacking); }

void openStageClearModule(int starTotal) { showModule(new StageClearUI(starTotal), kModuleModeReplacing); }

void openShop(bool itemTab, float scroll, bool guide) {
    (void)itemTab;
    (void)scroll;
    (void)guide;
    notYet("the shop");
}

void openPlayerPanel(int guideStep) { PlayerEditUI::showPlayerEditUI(guideStep); }

void openGamblingScreen(ResultLayer* result) {
    if (!result) return;
    if (GamBingLayer* layer = GamBingLayer::create()) result->addChild(layer, 4);
}

}  // namespace Brivel
