#include "game/screens/ResultLayerRoutes.h"

#include "engine/base/CCLog.h"

namespace Brivel {

namespace {

void notYet(const char* what) { engine2d::ccLog(engine2d::LogLevel::Warning, "result", "%s is not available", what); }

}  // namespace

void openLevelUpModule() { notYet("the level-up module"); }

void openStageClearModule(int starTotal) {
    (void)starTotal;
    notYet("the stage-clear module");
}

void openShop(bool itemTab, float scroll, bool guide) {
    (void)itemTab;
    (void)scroll;
    (void)guide;
    notYet("the shop");
}

void openPlayerPanel(int guideStep) {
    (void)guideStep;
    notYet("the player panel");
}

void openGamblingScreen(ResultLayer* result) {
    (void)result;
    notYet("the gambling screen");
}

}  // namespace Brivel
