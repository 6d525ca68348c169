// The shop's one-time guided purchase: a dialogue, 200 coins, the single eye row lifted onto the
// dark panel with a pointing hand, its purchase, and a closing dialogue.

#include "engine/core/CCLayer.h"
#include "engine/extension/gui/UIPanel.h"
#include "engine/extension/gui/UIScrollView.h"
#include "engine/extension/gui/UIWidget.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/GuideManager.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UISheetGroups.h"
#include "game/screens/result/ResultLayerWidgets.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/screens/shop/ShopUI.h"
#include "game/ui/GuideHand.h"
#include "game/ui/MoveWidget.h"

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

namespace {

constexpr int kShopGuideCoins = 200;
constexpr int kFirstTalk = 2;
constexpr int kLastTalk = 29;
constexpr float kGuideHandGap = 1;  // points between the Buy caption's box and the hand's

// The lifted row's enlargement on this device.
CCPoint guideRowScale() {
    switch (screenDeviceClass()) {
        case ScreenDeviceClass::kFourInchPhone: return CCPoint(1.7f, 2.0f);
        case ScreenDeviceClass::kTablet: return CCPoint(2.0f, 1.3f);
        case ScreenDeviceClass::kPhone: break;
    }
    return CCPoint(2.0f, 2.0f);
}

}  // namespace

void ShopUI::startGuide() {
    setWidgetsEnabled(false);
    guideActive = true;
    removeGuideHand();
    loadUISheetsGroup4();  // the pointing hand
    guideHand = createGuideHand();
    addChild(guideHand, 2);
    showGuideTalk(kFirstTalk);
}

void ShopUI::showGuideTalk(int position) {
    removeGuideTalk();
    guideTalkLayer = CCLayer::create();
    addChild(guideTalkLayer, 3);
    GuideManager* guide = GuideManager::sharedGuideManager();
    guide->showTalk(1, 100, position, guideTalkLayer);
    guide->advanceTalk();
}

void ShopUI::removeGuideTalk() {
    if (guideTalkLayer == nullptr) return;
    guideTalkLayer->removeFromParentAndCleanup(true);
    guideTalkLayer = nullptr;
}

void ShopUI::removeGuideHand() {
    if (guideHand == nullptr) return;
    guideHand->removeFromParentAndCleanup(true);
    guideHand = nullptr;
}

void ShopUI::handleGuideTouch() {
    if (!guideActive || guideTalkLayer == nullptr) return;
    if (!guideStage) {
        liftGuideRow();
        return;
    }
    removeGuideTalk();
    guideActive = false;
    setWidgetsEnabled(true);
}

void ShopUI::liftGuideRow() {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    record->payGuideGift(kShopGuideCoins);  // once, though the guide may start again
    setCounterText(coinsLabel, formatString("%d", record->coins));
    removeGuideTalk();
    guideActive = false;
    UIWidget* row = itemList != nullptr ? itemList->getChildByTag(kGuideRowTag) : nullptr;
    if (row == nullptr || darkPanel == nullptr) {
        // Nothing to lift: the guide ends here rather than leave the shop without input.
        removeGuideHand();
        record->setGuideStep(kSkillGuideNext);
        setWidgetsEnabled(true);
        return;
    }
    darkPanel->setVisible(true);
    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    CCPoint at(w / 2 - 83, h + 76);
    if (screenDeviceClass() == ScreenDeviceClass::kTablet) {
        darkPanel->setPosition(darkPanel->getPosition() + CCPoint(0, -50));
        darkPanel->setScaleY(darkPanel->getScaleY() * 1.5f);
        at = CCPoint(w / 2 - 83, h - 65);
    }
    moveWidget(row, itemList, darkPanel);
    const CCPoint scale = guideRowScale();
    row->setScaleX(row->getScaleX() * scale.x);
    row->setScaleY(row->getScaleY() * scale.y);
    row->setPosition(at);
    row->setTouchEnabled(true);
    guideRow = row;
    pointGuideHand(guideHand, guideHandPoint(row));
}

// Under the row's Buy caption, the finger tip at its middle, the picture clear of the row's words;
// the bob takes it further down. Without the caption: above the middle of the screen.
CCPoint ShopUI::guideHandPoint(UIWidget* row) {
    UIWidget* buy = row->getChildByTag(kRowBuyTag);
    CCNode* caption = buy != nullptr ? buy->getValidNode() : nullptr;
    if (caption == nullptr || guideHand == nullptr) return CCPoint(gDesignSize.width / 2, gDesignSize.height / 2 + 90);
    const CCSize size = caption->getContentSize();
    const CCPoint foot = convertToNodeSpace(caption->convertToWorldSpace(CCPoint(size.width / 2, 0)));
    const float half = guideHand->getContentSize().height * guideHand->getScaleY() / 2;
    return CCPoint(foot.x - kGuideHandTip.x * gArtworkScale, foot.y - half - kGuideHandGap);
}

void ShopUI::finishGuidePurchase() {
    UIWidget* row = guideRow;
    guideRow = nullptr;
    if (row != nullptr && darkPanel != nullptr && itemList != nullptr) {
        moveWidget(row, darkPanel, itemList);
        const CCPoint scale = guideRowScale();
        row->setScaleX(row->getScaleX() / scale.x);
        row->setScaleY(row->getScaleY() / scale.y);
        row->setPosition(CCPoint(15, kShopRowSize.height * kGuideRowTag * 0.5f));
    }
    removeGuideHand();
    PlayerRecord::sharedPlayerRecord()->setGuideStep(kSkillGuideNext);
    if (darkPanel != nullptr) {
        darkPanel->setVisible(false);
        if (screenDeviceClass() == ScreenDeviceClass::kTablet) {
            // The panel goes back to where it stood, as on the phones.
            darkPanel->setPosition(darkPanel->getPosition() + CCPoint(0, 50));
            darkPanel->setScaleY(darkPanel->getScaleY() / 1.5f);
        }
    }
    setWidgetsEnabled(false);
    guideActive = true;
    guideStage = true;
    showGuideTalk(kLastTalk);
}

}  // namespace Brivel
