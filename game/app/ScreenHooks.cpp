#include "game/app/ScreenHooks.h"

#include "engine/core/CCDirector.h"
#include "game/foundation/LocaleTable.h"
#include "game/screens/AlertViewUI.h"
#include "game/screens/MissionFrame.h"
#include "game/screens/NotifyAlert.h"
#include "game/screens/PauseUI.h"
#include "game/screens/PlayerEditUI.h"
#include "game/screens/PromptTags.h"
#include "game/screens/ResultLayer.h"
#include "game/screens/ScreenTransitions.h"
#include "game/screens/SpecialHelpUI.h"
#include "game/screens/SpecialResultUI.h"
#include "game/ui/ModuleStack.h"

namespace Brivel {

namespace {

constexpr int kBonusPlayMode = 3;

}  // namespace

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

void ScreenHooks::showPause(int playMode) {
    // The bubble round has a pause screen of its own.
    if (playMode == kBonusPlayMode) return;
    showModule(new PauseUI(playMode), kModuleModeReplacing);
}

bool ScreenHooks::showBonusHelp(SpecialHelpDelegate* delegate) {
    showModule(new SpecialHelpUI(delegate), kModuleModeReplacing);
    return true;
}

bool ScreenHooks::showBonusResult(int score) {
    showModule(new SpecialResultUI(score), kModuleModeReplacing);
    return true;
}

void ScreenHooks::showNoticeAt(const engine2d::CCPoint& centre, const std::string& title, const std::string& message,
                               int fontSize) {
    const std::string shownTitle = LocaleTable::sharedLocaleTable()->localize(title);
    showModule(new AlertViewUI(nullptr, nullptr, kPromptTagTooClean, centre, 1, shownTitle.c_str(),
                               message.c_str(), fontSize, "Confirm", "Cancel"),
               kModuleModeStacking);
}

void ScreenHooks::showBigLevelSelect() { Brivel::showBigLevelSelect(); }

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
