/*
 * Builds the process-wide shop screen from its exported layout and keeps it in step with the
 * profile. sharedShopUI makes the one instance, registers it as a profile delegate and hands out
 * references; purgeSharedShopUI undoes both. The constructor runs init, and init runs buildScreen,
 * which fills the widget pointers the other methods read. Any of those pointers can stay null when
 * its widget is missing or will not attach, which is why every user checks them. widgetsEnabled
 * decides where a touch goes: to the tab rectangles when true, and to the guide when false.
 */
#include "game/screens/shop/ShopUI.h"

#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/gui/UIHelper.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/extension/gui/UIPanel.h"
#include "engine/extension/gui/UIScrollView.h"
#include "engine/extension/gui/UITextureLoader.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/play/hud/HudSounds.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/common/LocalizedText.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayerWidgets.h"
#include "game/screens/rewards/RewardModulePieces.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/screens/common/WidgetNamed.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "game/ui/UISounds.h"

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

namespace {

constexpr const char* kShopUiFile = "UI/ShopUI.ExportJson";
// X of a tab that is not chosen; a chosen tab moves 6 points right to kShopTabChosenX.
constexpr float kShopTabRestX = 842;
constexpr float kShopTabChosenX = 848;

ShopUI* gSharedShop = nullptr;  // its first reference, ended by purgeSharedShopUI

// A chosen tab is drawn above the others and widened 10%. It moves only when it stands at the rest
// x, compared as ints, so a tab at 842.4 moves to 848 and one already at 848 stays put. An
// unchosen tab always goes back to 842.
void setTabLook(UIImageView* tab, bool chosen) {
    if (tab == nullptr) return;
    const CCPoint at = tab->getPosition();
    tab->setWidgetZOrder(chosen ? 1 : 0);
    tab->setScaleX(chosen ? 1.1f : 1.0f);
    if (!chosen) {
        tab->setPosition(CCPoint(kShopTabRestX, at.y));
    } else if (static_cast<int>(at.x) == static_cast<int>(kShopTabRestX)) {
        tab->setPosition(CCPoint(kShopTabChosenX, at.y));
    }
}

}  // namespace

// The first call leaves two references: the one from new, which purgeSharedShopUI later gives up,
// and the caller's. Each later call adds only the caller's reference.
ShopUI* ShopUI::sharedShopUI() {
    if (gSharedShop == nullptr) {
        gSharedShop = new ShopUI();
        // Made when first needed; from then on it follows the profile while hidden.
        if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->addDelegate(gSharedShop);
    }
    gSharedShop->retain();
    return gSharedShop;
}

ShopUI* ShopUI::existingShopUI() { return gSharedShop; }

// Unregistering comes before the release so the profile never calls a freed shop. The global is
// cleared first so existingShopUI answers null from then on, and a second purge does nothing.
void ShopUI::purgeSharedShopUI() {
    if (gSharedShop == nullptr) return;
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->removeDelegate(gSharedShop);
    ShopUI* shop = gSharedShop;
    gSharedShop = nullptr;
    shop->cleanup();  // its widget layer's update holds the layer in the scheduler
    shop->release();
}

// The whole screen is built at construction, so sharedShopUI can use new ShopUI() without a
// separate init.
ShopUI::ShopUI() { init(); }

ShopUI::~ShopUI() { UIHelper::purgeSharedHelper(); }

bool ShopUI::init() {
    if (!CCLayer::init()) return false;
    guideHand = nullptr;
    guideTalkLayer = nullptr;
    // The guide state is reset before the screen is built, so a fresh shop starts outside the
    // guide.
    guideActive = false;
    guideStage = false;
    buildScreen();
    // This runs last because setWidgetsEnabled touches the close button and every list that
    // buildScreen made.
    setWidgetsEnabled(true);
    return true;
}

void ShopUI::buildScreen() {
    uiLayer = UILayer::create();
    // This scheduled update is what keeps the layer in the scheduler, and purgeSharedShopUI clears
    // it with cleanup.
    uiLayer->scheduleUpdate();
    addChild(uiLayer);
    if (UIWidget* root = UIHelper::sharedHelper()->createWidgetFromJsonFile(kShopUiFile)) uiLayer->addWidget(root);
    const ScreenDeviceClass device = screenDeviceClass();
    if (device == ScreenDeviceClass::kFourInchPhone) uiLayer->setPosition(CCPoint(40, 0));
    if (device == ScreenDeviceClass::kTablet) uiLayer->setPosition(CCPoint(0, 30));

    frameShop = widgetNamed<UIImageView>(uiLayer, "frame_shop");
    // The close button is made in code and attached to the frame. If the frame is missing or
    // refuses the button, the button is freed and its field nulled, so setWidgetsEnabled skips it.
    closeButton = MyUIButton::create(false);
    if (closeButton != nullptr) {
        closeButton->addReleaseEvent(this, menuSelector(&ShopUI::onCloseClicked));
        closeButton->loadNormalTexture("close.png", kUITextureKindSpriteFrame);
        closeButton->setPosition(kShopCloseButtonPos);
        closeButton->setTouchEnabled(true);
        if (frameShop == nullptr || !frameShop->addChild(closeButton)) {
            closeButton->releaseResources();
            closeButton->release();
            closeButton = nullptr;
        }
    }
    itemTab = widgetNamed<UIImageView>(uiLayer, "btnOn_buyItem");
    coinTab = widgetNamed<UIImageView>(uiLayer, "btnOn_buyGold");
    freeCoinTab = widgetNamed<UIImageView>(uiLayer, "btnOn_freeGold");
    buildCounters();
    darkPanel = widgetNamed<UIPanel>(uiLayer, "DarkPanel");
    // On the four-inch phone the dark panel is widened by 18.5% and moved 80 points left.
    if (darkPanel != nullptr && device == ScreenDeviceClass::kFourInchPhone) {
        darkPanel->setScaleX(darkPanel->getScaleX() * 1.185f);
        darkPanel->setPosition(darkPanel->getPosition() + CCPoint(-80, 0));
    }
    buildItemList();
    buildCoinPackList();
    buildFreeCoinList();
}

void ShopUI::buildCounters() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Each entry holds the address of the field it fills, so one loop can place every label. The
    // value is only the count at build time; onRecordChanged keeps the labels current afterwards.
    struct Counter {
        UIAdjustLabelAltasHelper** label;
        CCPoint at;
        float maxWidth;
        float scale;
        int value;
    };
    // The item counters sit at offsets 0, 123, 235, 349 and 464 from kShopItemCountPos. The coin
    // counter gets a wider box (100) and a larger scale (0.3).
    const Counter counters[] = {
        {&coinsLabel, kShopCoinCountPos, 100, 0.3f, record->coins},
        {&eyeCountLabel, kShopItemCountPos, 50, 0.25f, record->eyeItems},
        {&broomCountLabel, kShopItemCountPos + CCPoint(123, 0), 50, 0.25f, record->broomItems},
        {&rebornCountLabel, kShopItemCountPos + CCPoint(235, 0), 50, 0.25f, record->rebornItems},
        {&clockCountLabel, kShopItemCountPos + CCPoint(349, 0), 50, 0.25f, record->clockItems},
        {&bombCountLabel, kShopItemCountPos + CCPoint(464, 0), 50, 0.25f, record->bombItems}};
    for (const Counter& counter : counters) {
        UIAdjustLabelAltasHelper* label =
            createAtlasCounter(counter.at, counter.maxWidth, counter.scale, formatString("%d", counter.value));
        if (label == nullptr) continue;
        // A field is set only after its label is attached. It is therefore either null or a label
        // held by the frame, and a label that fails to attach is freed here.
        if (frameShop == nullptr || !frameShop->addChild(label)) {
            label->releaseResources();
            label->release();
            continue;
        }
        *counter.label = label;
    }
}

void ShopUI::onEnter() { CCLayer::onEnter(); }

void ShopUI::onExit() { CCLayer::onExit(); }

void ShopUI::touchMoved(CCTouch*, CCEvent*) {}

void ShopUI::touchEnded(CCTouch*, CCEvent*) {}

// While disabled, every touch is claimed and handed to the guide. Tabs are hit-tested against
// fixed rectangles whose order matches Tab, so a touch inside kShopGoldTabRect gives index 1,
// which is kCoinTab. A touch outside all three is still claimed.
bool ShopUI::touchBegan(CCTouch* touch, CCEvent*) {
    if (!widgetsEnabled) {
        handleGuideTouch();
        return true;
    }
    const CCPoint point = touch->getLocation();
    const CCRect tabs[] = {kShopItemTabRect(), kShopGoldTabRect(), kShopFreeGoldTabRect()};
    for (int index = 0; index < 3; ++index) {
        if (!tabs[index].containsPoint(point)) continue;
        SoundManager::sharedSoundManager()->playEffect(kSoundButton);
        selectTab(index);
        return true;
    }
    return true;
}

// Every tab and list is set on each call, so at most one list stays visible, and exactly one when
// all three exist.
void ShopUI::selectTab(int index) {
    setTabLook(itemTab, index == kItemTab);
    setTabLook(coinTab, index == kCoinTab);
    setTabLook(freeCoinTab, index == kFreeCoinTab);
    if (itemList != nullptr) itemList->setVisible(index == kItemTab);
    if (coinPackList != nullptr) coinPackList->setVisible(index == kCoinTab);
    if (freeCoinList != nullptr) freeCoinList->setVisible(index == kFreeCoinTab);
}

// The tab is read back from the lists' visibility. When neither the coin nor the free-coin list is
// visible, including when those lists are missing, the answer is kItemTab.
ShopUI::Tab ShopUI::selectedTab() const {
    if (coinPackList != nullptr && coinPackList->isVisible()) return kCoinTab;
    if (freeCoinList != nullptr && freeCoinList->isVisible()) return kFreeCoinTab;
    return kItemTab;
}

void ShopUI::showItemTab() {
    if (itemList != nullptr) itemList->scrollToTop();
    selectTab(kItemTab);
}

void ShopUI::showCoinTab() { selectTab(kCoinTab); }

// The list is reset to the top before the offset is added, so the offset counts from the top and
// repeated calls do not add up. Two calls with 100 leave the content 100 up, not 200.
void ShopUI::scrollItemList(float offset) {
    if (itemList == nullptr) return;
    itemList->scrollToTop();
    UIWidget* content = itemList->getInnerContainer();
    if (content != nullptr) content->setPosition(content->getPosition() + CCPoint(0, offset));
}

void ShopUI::onCloseClicked(CCObject*) {
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    closeTopModule(true);
}

// Runs each time the shop is shown. The previous gold light's holder is removed first so repeated
// shows do not stack lights. Both fields are cleared before the frame check so they never point at
// a removed node.
void ShopUI::onShown() {
    refreshItemRowTexts();
    if (goldLightHolder_ != nullptr) goldLightHolder_->removeFromParentAndCleanup(true);
    goldLightHolder_ = nullptr;
    goldLight = nullptr;
    if (frameShop == nullptr) return;
    goldLight = loopingGoldLight();
    if (goldLight == nullptr) return;
    goldLight->setPosition(kShopCoinCountPos + CCPoint(-90, 8));
    goldLightHolder_ = addNodeWidget(frameShop, goldLight);
}

// Each change kind updates only its own counter; other kinds are ignored. This also runs while the
// shop is hidden, because the shop stays registered as a delegate.
void ShopUI::onRecordChanged(int changeKind) {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (record == nullptr) return;
    switch (changeKind) {
        case kRecordCoinsChanged: setCounterText(coinsLabel, formatString("%d", record->coins)); break;
        case kRecordEyeItemsChanged: setCounterText(eyeCountLabel, formatString("%d", record->eyeItems)); break;
        case kRecordClockItemsChanged: setCounterText(clockCountLabel, formatString("%d", record->clockItems)); break;
        case kRecordBroomItemsChanged: setCounterText(broomCountLabel, formatString("%d", record->broomItems)); break;
        case kRecordBombItemsChanged: setCounterText(bombCountLabel, formatString("%d", record->bombItems)); break;
        case kRecordRebornItemsChanged:
            setCounterText(rebornCountLabel, formatString("%d", record->rebornItems));
            break;
        default: break;
    }
}

void ShopUI::showNotEnoughCoins() {
    SoundManager::sharedSoundManager()->playEffect(kSoundRefused);
    const CCPoint centre(gDesignSize.width / 2, gDesignSize.height / 2);
    // The notice is stacked over the shop, and kPromptTagNotEnoughCoins lets alertConfirmed tell
    // this prompt apart.
    showModule(new AlertViewUI(this, nullptr, kPromptTagNotEnoughCoins, centre, 2, localizedText("Notice").c_str(),
                               localizedText("No Enough Coin, Do you want to get more coin?").c_str(), 30, "Confirm",
                               "Cancel"),
               kModuleModeStacking);
}

void ShopUI::alertConfirmed(void*, int tag) {
    // Confirming that notice moves the player to the coin packs; confirmations with other tags do
    // nothing.
    if (tag == kPromptTagNotEnoughCoins) showCoinTab();
}

void ShopUI::alertCancelled(void*, int) {}

// Rows of the item and coin lists are found through rowsOf. Free-coin rows are found by their kind
// tags in setFreeCoinRowsEnabled. The flag stored here also decides where touchBegan sends
// touches.
void ShopUI::setWidgetsEnabled(bool enabled) {
    widgetsEnabled = enabled;
    if (closeButton != nullptr) closeButton->setTouchEnabled(enabled);
    for (UIScrollView* list : {itemList, coinPackList, freeCoinList}) {
        if (list != nullptr) list->setTouchEnabled(enabled);
    }
    for (UIScrollView* list : {itemList, coinPackList}) {
        for (UIWidget* row : rowsOf(list)) row->setTouchEnabled(enabled);
    }
    setFreeCoinRowsEnabled(enabled);
}

}  // namespace Brivel
