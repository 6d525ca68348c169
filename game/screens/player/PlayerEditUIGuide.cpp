// The player panel's one-time tutorials: the skill upgrade and the character page.

#include "engine/core/CCLayer.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UIPanel.h"
#include "engine/extension/gui/UIScrollView.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/GuideManager.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/UISheetGroups.h"
#include "game/screens/player/PlayerEditUI.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/ui/GuideHand.h"
#include "game/ui/MoveWidget.h"

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Coins handed out by liftGuideRow through payGuideGift when the skill tutorial reaches its first
// step.
constexpr int kPanelGuideCoins = 1000;
// The highest slot of the skill list. Rows sit at y = slot × 75, so this slot is the topmost row,
// the one the tutorial lifts.
constexpr int kTopSlot = PlayerEditUI::kSkillCount - 1;

// Horizontal stretch of the lifted row: 1.7 on a four-inch phone, 2 elsewhere. putBackGuideRow
// divides by the same value, so both must keep calling this function or the row returns to the
// list at the wrong width.
float guideRowScaleX() { return screenDeviceClass() == ScreenDeviceClass::kFourInchPhone ? 1.7f : 2.0f; }

}  // namespace

// Replaces any talk layer with a new one at z-order 3, above the guide hand at 2. advance moves
// the talk on one step as soon as it is shown.
void PlayerEditUI::showGuideTalk(int position, bool advance) {
    removeGuideTalk();
    guideTalkLayer = CCLayer::create();
    addChild(guideTalkLayer, 3);
    GuideManager* guide = GuideManager::sharedGuideManager();
    guide->showTalk(1, 100, position, guideTalkLayer);
    if (advance) guide->advanceTalk();
}

// A second call does nothing. The cleared pointer is what handleGuideTouch checks to know whether
// a talk is on screen.
void PlayerEditUI::removeGuideTalk() {
    if (guideTalkLayer == nullptr) return;
    guideTalkLayer->removeFromParentAndCleanup(true);
    guideTalkLayer = nullptr;
}

void PlayerEditUI::removeGuideHand() {
    if (guideHand == nullptr) return;
    guideHand->removeFromParentAndCleanup(true);
    guideHand = nullptr;
}

// Kind 0 with guideStepDone false makes the next guide touch call liftGuideRow. The hand is
// created here but is only pointed once the row is lifted.
void PlayerEditUI::startSkillGuide() {
    guideKind = 0;
    setWidgetsEnabled(false);
    guideInput = true;
    guideStepDone = false;
    removeGuideHand();
    loadUISheetsGroup4();  // the pointing hand
    guideHand = createGuideHand();
    addChild(guideHand, 2);
    showGuideTalk(4, true);
}

// Kind 1 has a single step: the tab is raised above the dark panel and the hand points at it until
// handleGuideTouch ends the tutorial.
void PlayerEditUI::startCharacterGuide() {
    guideKind = 1;
    setWidgetsEnabled(false);
    guideInput = true;
    widgetsEnabled = true;
    characterTabEnabled = true;
    removeGuideHand();
    loadUISheetsGroup4();  // the pointing hand
    guideHand = createGuideHand();
    addChild(guideHand, 2);
    if (darkPanel != nullptr) darkPanel->setVisible(true);
    // Z-order 11 puts the tab above the dark panel; handleGuideTouch puts it back to 1.
    if (characterTab != nullptr) characterTab->setWidgetZOrder(11);
    const CCRect tab = kCharacterTabRect();
    pointGuideHand(guideHand, CCPoint(tab.getMidX() + 30, tab.getMidY() + 30));
}

// Returns false while no talk is shown, leaving the touch to the panel. Kind 0 takes two touches:
// the first lifts the row, and the one after the talk that putBackGuideRow shows hands input back.
// Kind 1 ends on its first touch and records the interface guide as done.
bool PlayerEditUI::handleGuideTouch() {
    if (guideTalkLayer == nullptr) return false;
    if (guideKind == 0 && !guideStepDone) {
        liftGuideRow();
        return true;
    }
    if (guideKind == 0) {
        removeGuideTalk();
        guideInput = false;
        setWidgetsEnabled(true);
        return true;
    }
    if (guideKind != 1) return false;
    if (characterTab != nullptr) characterTab->setWidgetZOrder(1);
    if (darkPanel != nullptr) darkPanel->setVisible(false);
    PlayerRecord::sharedPlayerRecord()->setGuideStep(kInterfaceGuideDone);
    removeGuideTalk();
    guideInput = false;
    setWidgetsEnabled(true);
    return true;
}

// Moves the list's top row onto the dark panel, enlarged, so it shows above the dimming.
// guideInput is cleared so the row itself can be tapped, which leads through onSkillRowClicked to
// putBackGuideRow.
void PlayerEditUI::liftGuideRow() {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    record->payGuideGift(kPanelGuideCoins);  // once, though the guide may start again
    removeGuideTalk();
    guideInput = false;
    if (darkPanel != nullptr) darkPanel->setVisible(true);
    // skillSlots maps slot to type, so after sortSkillRows this is whichever type ended up on top;
    // skillRows is indexed by type.
    const int type = skillSlots[kTopSlot];
    UIWidget* row = skillRows[static_cast<std::size_t>(type)];
    if (row == nullptr || skillList == nullptr || darkPanel == nullptr) {
        // Nothing to lift: the tutorial ends here rather than leave the panel without input.
        removeGuideHand();
        record->setGuideStep(kHeroGuideNext);
        setWidgetsEnabled(true);
        return;
    }
    moveWidget(row, skillList, darkPanel);
    row->setTouchEnabled(true);
    row->setScaleX(row->getScaleX() * guideRowScaleX());
    // Rows are built at scale 0.5, so doubling brings the lifted row to full height.
    row->setScaleY(row->getScaleY() * 2);
    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    // Device classes not listed here keep the row where moveWidget left it.
    switch (screenDeviceClass()) {
        case ScreenDeviceClass::kFourInchPhone: row->setPosition(CCPoint(w / 2 - 30, h + 15)); break;
        case ScreenDeviceClass::kPhone: row->setPosition(CCPoint(w / 2 - 10, h + 15)); break;
        case ScreenDeviceClass::kTablet: row->setPosition(CCPoint(w / 2 - 10, h - 20)); break;
    }
    // onSkillRowClicked compares the tapped row with this to know the guide row was tapped.
    guideRow = row;
    pointGuideHand(guideHand, CCPoint(w / 2, h / 2 + 90));
}

// guideRow is cleared before anything else, so a second call does not move the row again.
void PlayerEditUI::putBackGuideRow() {
    UIWidget* row = guideRow;
    guideRow = nullptr;
    if (row != nullptr && darkPanel != nullptr && skillList != nullptr) {
        moveWidget(row, darkPanel, skillList);
        row->setScaleX(row->getScaleX() / guideRowScaleX());
        row->setScaleY(row->getScaleY() / 2);
        // Back at the top slot's place as buildSkillPage laid it: x 10, y 75 × kTopSlot.
        row->setPosition(CCPoint(10, 150.0f * kTopSlot * 0.5f));
    }
    PlayerRecord::sharedPlayerRecord()->setGuideStep(kHeroGuideNext);
    removeGuideHand();
    if (darkPanel != nullptr) darkPanel->setVisible(false);
    setWidgetsEnabled(false);
    guideInput = true;
    // With guideStepDone set, the next guide touch takes handleGuideTouch's closing branch instead
    // of lifting again.
    guideStepDone = true;
    showGuideTalk(49, true);
}

}  // namespace Brivel
