#include "game/app/ScreenHooks.h"

#include "engine/core/CCDirector.h"
#include "game/foundation/LocaleTable.h"
#include "game/screens/AlertViewUI.h"
#include "game/screens/MissionFrame.h"
#include "game/screens/NotifyAlert.h"
#include "game/screens/PauseUI.h"
#include "game/screens/PlayerEditUI.h"
#include "game/screens/ResultLayer.h"
#include "game/ui/ModuleStack.h"

namespace Brivel {

void ScreenHooks::showNotice(const std::string& title, const std::string& message, int fontSize) {
    AlertViewUI::showNotice(LocaleTable::sharedLocaleTable()->localize(title).c_str(), message.c_str(), fontSize);
}

bool ScreenHooks::showRoundResult(int kind, bool won, int exp, int coins, int extra) {
    engine2d::CCScene* scene = ResultLayer::scene(kind, won, exp, coins, extra);
    if (scene == nullptr) return false;
    engine2d::CCDirector::sharedDirector()->replaceScene(scene);
    return true;
}

void ScreenHooks::refreshMissionList() {
    if (PlayerEditUI* panel = PlayerEditUI::existingPlayerEditUI()) panel->refreshMissionList();
}

void ScreenHooks::showPause(int playMode) { showModule(new PauseUI(playMode), kModuleModeReplacing); }

engine2d::CCNode* ScreenHooks::createMissionNotice(const std::string& title) { return NotifyAlert::create(title); }

MissionFrame* ScreenHooks::openMissionFrame(engine2d::CCNode* parent, int zOrder, int missionId, bool finished,
                                            MissionFrameDelegate* delegate) {
    MissionFrame* frame = parent ? MissionFrame::create(missionId, finished) : nullptr;
    if (!frame) return nullptr;
    frame->delegate = delegate;
    parent->addChild(frame, zOrder);
    if (finished) frame->playStamp();
    return frame;
}

namespace {

ScreenHooks gScreenHooks;

}  // namespace

void installScreenHooks() { GameHooks::install(&gScreenHooks); }

void removeScreenHooks() { GameHooks::install(nullptr); }

}  // namespace Brivel
