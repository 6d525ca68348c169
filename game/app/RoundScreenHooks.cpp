/*
 * Implements the round's screen interface with the game's screen classes. The result replaces the
 * running scene, and the pause, help, result and notice screens go through showModule. The bonus
 * round's pause is added straight to the round state node. One file-scope instance is handed to
 * RoundScreens by installRoundScreens and withdrawn by removeRoundScreens, so round code reaches
 * these screens only between those two calls.
 */
#include "game/app/RoundScreenHooks.h"

#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayModes.h"
#include "game/play/bubble/BonusPauseDelegate.h"
#include "game/screens/prompts/AlertViewDelegate.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/map/MissionFrame.h"
#include "game/screens/pause/MutiPauseUI.h"
#include "game/screens/result/MutiResultUI.h"
#include "game/screens/pause/PauseUI.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/common/ScreenTransitions.h"
#include "game/screens/prompts/SpecialHelpUI.h"
#include "game/screens/result/SpecialResultUI.h"
#include "game/ui/ModuleStack.h"

namespace Brivel {

namespace {

// The z order the bonus-round pause takes among the round state's children.
constexpr int kBonusPauseZOrder = 6;

// The listener of a round's notice: its button only closes it, but a heard answer clicks.
class ClosingNotice : public AlertViewDelegate {
public:
    // The listener does nothing on either answer.
    void alertConfirmed(void*, int) override {}
    void alertCancelled(void*, int) override {}
};
// Kept at file scope so it lives as long as any notice that holds its address.
ClosingNotice gClosingNotice;

bool isBonusRoundMode(int playMode) { return playMode == kBubbleRoundMode || playMode == kHudOnlyMode; }

// The bonus round's state: the child of the running scene that answers the pause's buttons.
engine2d::CCNode* bonusRoundState() {
    // Searches only the running scene's direct children and returns the first that is a
    // BonusPauseDelegate. No scene, no child list or no match gives null.
    engine2d::CCScene* scene = engine2d::CCDirector::sharedDirector()->getRunningScene();
    if (scene == nullptr) return nullptr;
    engine2d::CCArray* children = scene->getChildren();
    if (children == nullptr) return nullptr;
    for (engine2d::CCObject* child : *children) {
        auto* node = static_cast<engine2d::CCNode*>(child);
        if (dynamic_cast<BonusPauseDelegate*>(node) != nullptr) return node;
    }
    return nullptr;
}

}  // namespace

// A null scene from ResultLayer leaves the current scene running and reports false.
bool RoundScreenHooks::showRoundResult(const PendingResult& result) {
    engine2d::CCScene* scene = ResultLayer::scene(result);
    if (scene == nullptr) return false;
    engine2d::CCDirector::sharedDirector()->replaceScene(scene);
    return true;
}

MissionFrame* RoundScreenHooks::openMissionFrame(engine2d::CCNode* parent, int zOrder, int missionId, bool finished,
                                                 MissionFrameDelegate* delegate) {
    // A null parent or a failed create gives null and adds nothing. The delegate is set before the
    // frame joins the parent, and the stamp plays only once the frame is in the tree.
    MissionFrame* frame = parent ? MissionFrame::create(missionId, finished) : nullptr;
    if (!frame) return nullptr;
    frame->delegate = delegate;
    parent->addChild(frame, zOrder);
    if (finished) frame->playStamp();
    return frame;
}

void RoundScreenHooks::showPause(int playMode) {
    // The two-player world adds its own pause (createVersusPause) and keeps it.
    if (playMode == kVersusMode) return;
    // Every mode other than versus and the two bonus modes goes to the single-player pause, shown
    // in replacing mode.
    if (!isBonusRoundMode(playMode)) {
        showModule(new PauseUI(playMode), kModuleModeReplacing);
        return;
    }
    // In a bonus mode, finding no round state or failing to create the pause shows nothing.
    engine2d::CCNode* round = bonusRoundState();
    MutiPauseUI* pause = round ? MutiPauseUI::create(false, true, 0) : nullptr;
    if (pause != nullptr) round->addChild(pause, kBonusPauseZOrder);
}

engine2d::CCNode* RoundScreenHooks::createVersusPause(int playerIndex) {
    return MutiPauseUI::create(true, false, playerIndex);
}

engine2d::CCNode* RoundScreenHooks::createVersusResult(int outcome, int ownCharacter, int opponentCharacter,
                                                       int ownCount, int opponentCount, int countRound) {
    return MutiResultUI::create(outcome, ownCharacter, opponentCharacter, ownCount, opponentCount, countRound);
}

bool RoundScreenHooks::showBonusHelp(SpecialHelpDelegate* delegate) {
    showModule(new SpecialHelpUI(delegate), kModuleModeReplacing);
    return true;
}

bool RoundScreenHooks::showBonusResult(int score) {
    showModule(new SpecialResultUI(score), kModuleModeReplacing);
    return true;
}

void RoundScreenHooks::showNoticeAt(const engine2d::CCPoint& centre, const std::string& title,
                                    const std::string& message, int fontSize) {
    const std::string shownTitle = LocaleTable::sharedLocaleTable()->localize(title);
    // Only the title goes through the locale table; the message is shown as given. Unlike the
    // other screens here, the notice is shown in stacking mode.
    showModule(new AlertViewUI(&gClosingNotice, nullptr, kPromptTagTooClean, centre, 1, shownTitle.c_str(),
                               message.c_str(), fontSize, "Confirm", "Cancel"),
               kModuleModeStacking);
}

void RoundScreenHooks::showBigLevelSelect() { Brivel::showBigLevelSelect(); }

namespace {

RoundScreenHooks gRoundScreenHooks;

}  // namespace

void installRoundScreens() { RoundScreens::install(&gRoundScreenHooks); }

void removeRoundScreens() { RoundScreens::install(nullptr); }

}  // namespace Brivel
