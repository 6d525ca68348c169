/*
 * Builds and runs the pause board of a single-player round: a board scaled to the design size, the
 * active missions, the coin and four item counters, a menu of skill room, restart and exit, a
 * close button and four fast-buy buttons. From init until leaveRound or destruction it is a
 * PlayerRecord delegate, and onRecordChanged rewrites the counter matching each change kind. Every
 * handler acts only while the pause is the top module. Its prompts stack above it and return their
 * answer to alertConfirmed by tag. Restart and Save & Quit first ask the world to quit; if the
 * world refuses, the pause just closes.
 */
#include "game/screens/pause/PauseUI.h"

#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/gui/UILabelAtlas.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/extension/gui/UIRootWidget.h"
#include "engine/extension/gui/UITextureLoader.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/world/GameWorld.h"
#include "game/play/hud/HudSounds.h"
#include "game/play/round/SavedRounds.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/common/ItemPurchase.h"
#include "game/screens/common/LocalizedText.h"
#include "game/screens/player/PlayerEditUI.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayerWidgets.h"
#include "game/screens/rewards/RewardModulePieces.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/screens/common/ScreenTransitions.h"
#include "game/screens/shop/ShopUI.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "game/ui/UISounds.h"

#include <algorithm>

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

namespace {

constexpr float kMissionLineTop = 488;
constexpr float kMissionLinePitch = 43;
constexpr std::size_t kMaxMissionLines = 4;
constexpr CCSize kBoardLayoutSize{710, 640};

// Builds one menu item from a cached sprite frame, with an Arial 35 caption offset by (2, -2). It
// returns null when creation fails, so callers must check before use.
CCMenuItemSingleImage* menuButton(const char* picture, const char* caption, CCObject* target,
                                  CCMenuHandlerSelector handler, const CCPoint& at) {
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(picture);
    CCMenuItemSingleImage* item = CCMenuItemSingleImage::create(frame, caption, target, handler, false, true,
                                                                "Arial", 35, 0, CCPoint(2, -2));
    if (item != nullptr) item->setPosition(at);
    return item;
}

}  // namespace

// init builds the whole board before playMode is set; only restartRound reads playMode, so the
// build does not depend on it.
PauseUI::PauseUI(int mode) {
    init();
    playMode = mode;
}

PauseUI::~PauseUI() {
    // listening_ is cleared by leaveRound, so a board that has already left the round is not
    // removed from the record a second time.
    if (!listening_) return;
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->removeDelegate(this);
}

bool PauseUI::init() {
    if (!CCLayer::init()) return false;
    // The listening_ guard keeps a repeated init from registering the same delegate twice.
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord(); record != nullptr && !listening_) {
        record->addDelegate(this);
        listening_ = true;
    }
    buildScreen();
    return true;
}

void PauseUI::buildScreen() {
    setTag(kNodeTag);
    // The board's parts are placed in a space of kBoardLayoutSize; the picture is stretched over
    // it and the whole is fitted to the design size.
    CCNode* board = CCNode::create();
    board->setContentSize(kBoardLayoutSize);
    board->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // The smaller of the two ratios keeps the board's aspect. For a design size of 1136 by 640,
    // the ratios are 1.6 and 1.0, so the board scales by 1.0 and fits the height.
    board->setScale(std::min(gDesignSize.width / kBoardLayoutSize.width, gDesignSize.height / kBoardLayoutSize.height));
    board->setPosition(CCPoint(gDesignSize.width / 2, gDesignSize.height / 2));
    addChild(board);
    CCSprite* picture = rewardFrameSprite("pauseLayerBoard.png");
    const CCSize size = picture->getContentSize();
    // A zero-sized picture is left unscaled rather than divided by zero.
    if (size.width > 0 && size.height > 0) {
        picture->setScaleX(kBoardLayoutSize.width / size.width);
        picture->setScaleY(kBoardLayoutSize.height / size.height);
    }
    picture->setPosition(CCPoint(kBoardLayoutSize.width / 2, kBoardLayoutSize.height / 2));
    board->addChild(picture);
    addMissionLines(board);

    uiLayer = UILayer::create();
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    struct Counter {
        UIAdjustLabelAltasHelper** label;
        CCPoint at;
        float maxWidth;
        int value;
    };
    // Each entry holds the address of a member, so the loop fills coinsLabel and the item labels
    // in place; coins get twice the width of an item count.
    const Counter counters[] = {{&coinsLabel, kPauseCoinsPos, 100, record->coins},
                                {&broomCountLabel, kPauseBroomCountPos, 50, record->broomItems},
                                {&eyeCountLabel, kPauseEyeCountPos, 50, record->eyeItems},
                                {&rebornCountLabel, kPauseRebornCountPos, 50, record->rebornItems},
                                {&clockCountLabel, kPauseClockCountPos, 50, record->clockItems}};
    for (const Counter& counter : counters) {
        *counter.label = createAtlasCounter(counter.at, counter.maxWidth, 0.3f, formatString("%d", counter.value));
        // A counter that fails to build leaves its member null and is not added.
        if (*counter.label == nullptr) continue;
        (*counter.label)->setWidgetZOrder(1);  // over the cards: the item counts sit on their badges
        uiLayer->addWidget(*counter.label);
    }
    addMenu(board);

    closeButton = MyUIButton::create(false);
    if (closeButton != nullptr) {
        closeButton->addReleaseEvent(this, menuSelector(&PauseUI::onContinueClicked));
        closeButton->loadNormalTexture("btnClose.png", kUITextureKindSpriteFrame);
        closeButton->setPosition(kPauseCloseButtonPos);
        closeButton->setTouchEnabled(true);
        uiLayer->addWidget(closeButton);
    }
    broomBuyButton = addBuyButton("fastBuy3.png", kPauseBroomBuyPos, kRecordBroomItemsChanged,
                                  menuSelector(&PauseUI::onBuyBroom));
    eyeBuyButton = addBuyButton("fastBuy1.png", kPauseEyeBuyPos, kRecordEyeItemsChanged,
                                menuSelector(&PauseUI::onBuyEye));
    rebornBuyButton = addBuyButton("fastBuy5.png", kPauseRebornBuyPos, kRecordRebornItemsChanged,
                                   menuSelector(&PauseUI::onBuyReborn));
    clockBuyButton = addBuyButton("fastBuy2.png", kPauseClockBuyPos, kRecordClockItemsChanged,
                                  menuSelector(&PauseUI::onBuyClock));
    // The offset shifts every widget of the layer, counters and buttons alike, relative to the
    // board.
    uiLayer->setPosition(CCPoint(-80, -6));
    board->addChild(uiLayer);
}

void PauseUI::addMissionLines(CCNode* board) {
    const MissionManager* missions = MissionManager::sharedManager();
    if (missions == nullptr) return;
    const auto active = missions->getActiveMissions();
    // More than four active missions shows no mission lines at all, not the first four.
    if (active.size() > kMaxMissionLines) return;
    // Lines run downward from the top by the pitch: 488, 445, 402 and 359 for four missions.
    float y = kMissionLineTop;
    for (const auto& [id, mission] : active) {
        CCLabelTTF* line = CCLabelTTF::create("", "Arial", 25);
        if (line == nullptr) continue;
        line->setColor(kPanelTextColor);
        // The description is shrunk to fit 320 units rather than cut.
        fitLabelFontToWidth(line, missions->formatDescription(mission).c_str(), 320);
        line->setPosition(CCPoint(500, y));
        board->addChild(line);
        y -= kMissionLinePitch;
    }
}

void PauseUI::addMenu(CCNode* board) {
    // The pictures carry their words ("Skills", "Restart", "Exit"): no caption over them.
    CCMenuItemSingleImage* skillRoom = menuButton("pause_btn_skillup.png", "", this,
                                                  menuSelector(&PauseUI::onSkillRoomClicked), kPauseSkillRoomButtonPos);
    CCMenuItemSingleImage* restart = menuButton("pause_btn_restart.png", "", this,
                                                menuSelector(&PauseUI::onRestartClicked), kPauseRestartButtonPos);
    CCMenuItemSingleImage* exit = menuButton("pause_btn_exit.png", "", this,
                                             menuSelector(&PauseUI::onSaveQuitClicked), kPauseExitButtonPos);
    // The menu is made only when all three items exist; otherwise menu stays null, and
    // setWidgetsEnabled skips it.
    if (skillRoom == nullptr || restart == nullptr || exit == nullptr) return;
    menu = BVMenu::create(skillRoom, restart, exit, nullptr);
    if (menu == nullptr) return;
    const ScreenDeviceClass device = screenDeviceClass();
    // Only these two device classes are nudged; every other class keeps the menu's own position.
    if (device == ScreenDeviceClass::kFourInchPhone) menu->setPosition(menu->getPosition() + CCPoint(-43, 0));
    if (device == ScreenDeviceClass::kTablet) menu->setPosition(menu->getPosition() + CCPoint(0, -20));
    board->addChild(menu);
}

// item is a record change kind, used here only to look up the price shown on the card. A null
// return is tolerated later, because setWidgetsEnabled skips null buttons.
MyUIButton* PauseUI::addBuyButton(const char* picture, const CCPoint& at, int item, CCMenuHandlerSelector handler) {
    MyUIButton* button = MyUIButton::create(false);
    if (button == nullptr) return nullptr;
    button->addReleaseEvent(this, handler);
    button->loadNormalTexture(picture, kUITextureKindSpriteFrame);
    button->setPosition(at);
    button->setTouchEnabled(true);
    button->setText(localizedText("Buy").c_str());
    button->setFontSize(20);  // fits the card's Buy face, under the price
    button->setTitlePosition(CCPoint(-5, -45));
    // The price label is optional: without it the button still works, it just shows no price.
    if (UILabelAtlas* cost = UILabelAtlas::create()) {
        cost->setProperty(formatString("%d", PlayerRecord::itemPrice(item)).c_str(), "UI/labelatlas_1.png",
                          static_cast<int>(kLabelAtlasCellSize.width), static_cast<int>(kLabelAtlasCellSize.height),
                          "0");
        cost->setScale(0.2f);
        cost->setAnchorPoint(CCPoint(0.5f, 0));  // stands on the line, clear of the caption below
        cost->setPosition(CCPoint(-15, -25));
        button->addChild(cost);
    }
    uiLayer->addWidget(button);
    return button;
}

// Claims every touch it is offered.
bool PauseUI::touchBegan(CCTouch*, CCEvent*) { return true; }

void PauseUI::setWidgetsEnabled(bool enabled) {
    if (menu != nullptr) menu->setEnabled(enabled);
    for (MyUIButton* button : {closeButton, broomBuyButton, eyeBuyButton, rebornBuyButton, clockBuyButton}) {
        if (button != nullptr) button->setTouchEnabled(enabled);
    }
}

// Any earlier light is removed first, so showing the pause again does not stack lights. Without a
// root widget the light is not rebuilt.
void PauseUI::onShown() {
    if (goldLightHolder_ != nullptr) goldLightHolder_->removeFromParentAndCleanup(true);
    goldLightHolder_ = nullptr;
    goldLight = nullptr;
    if (uiLayer == nullptr || uiLayer->getRootWidget() == nullptr) return;
    goldLight = loopingGoldLight();
    if (goldLight == nullptr) return;
    // The light is placed relative to the coins counter, 90 units left of it and 15 above.
    goldLight->setPosition(kPauseCoinsPos + CCPoint(-90, 15));
    goldLightHolder_ = addNodeWidget(uiLayer->getRootWidget(), goldLight);
}

// Each change kind maps to one counter, filled with the record's current value. Kinds with no
// counter on this board are ignored.
void PauseUI::onRecordChanged(int changeKind) {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    switch (changeKind) {
        case kRecordCoinsChanged:
            setCounterText(coinsLabel, formatString("%d", record->coins));
            break;
        case kRecordEyeItemsChanged:
            setCounterText(eyeCountLabel, formatString("%d", record->eyeItems));
            break;
        case kRecordClockItemsChanged:
            setCounterText(clockCountLabel, formatString("%d", record->clockItems));
            break;
        case kRecordBroomItemsChanged:
            setCounterText(broomCountLabel, formatString("%d", record->broomItems));
            break;
        case kRecordRebornItemsChanged:
            setCounterText(rebornCountLabel, formatString("%d", record->rebornItems));
            break;
        default:
            break;
    }
}

// The pause counts as on top only when it is the last entry of gModuleStack, so an open prompt or
// shop above it blocks every handler.
bool PauseUI::onTop() const { return !gModuleStack.empty() && gModuleStack.back() == this; }

void PauseUI::onContinueClicked(CCObject*) {
    if (!onTop()) return;
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    closeTopModule(true);
}

void PauseUI::onSkillRoomClicked(CCObject*) {
    if (onTop()) PlayerEditUI::showPlayerEditUI();
}

void PauseUI::onRestartClicked(CCObject*) {
    if (!onTop()) return;
    GameWorld* world = GameWorld::currentWorld();
    // Endless mode restarts at once and for free. Any other mode, or no current world, goes
    // through a prompt about the Reborn item.
    if (world != nullptr && world->playMode == kEndlessMode) {
        restartRound(world);
        return;
    }
    if (PlayerRecord::sharedPlayerRecord()->rebornItems != 0) {
        showPrompt(kPromptTagRebornRestart, "Cost a reborn item to restart,are you sure?");
    } else {
        showPrompt(kPromptTagNoRebornItem, "No Enough Reborn item,Do you want to get more?");
    }
}

// A round that has ended under the pause is not left: the pause makes way for its end.
void PauseUI::onSaveQuitClicked(CCObject*) {
    if (!onTop()) return;
    // The world stops and keeps its round as it stands, then one save holds it with what it paid.
    GameWorld* world = GameWorld::currentWorld();
    // With no current world the quit goes ahead straight to the save; only a world that refuses
    // sends the pause back to the round's end.
    if (world != nullptr && !world->quitKeepingRound()) {
        makeWayForTheRoundsEnd();
        return;
    }
    SoundManager* sound = SoundManager::sharedSoundManager();
    // Sound stops before the save and the scene change, so nothing plays over the main menu.
    sound->stopBackgroundMusic();
    sound->stopAllEffects();
    PlayerRecord::sharedPlayerRecord()->save();
    leaveRound();
    showMainMenu();
}

// The tag is the one given to showPrompt. Each branch matches one prompt, and unknown tags do
// nothing.
void PauseUI::alertConfirmed(void*, int tag) {
    if (tag == kPromptTagRebornRestart) {
        restartRound(GameWorld::currentWorld(), true);
    } else if (tag == kPromptTagNoRebornItem) {
        ShopUI* shop = ShopUI::sharedShopUI();
        shop->selectTab(ShopUI::kItemTab);
        // The shop opens on its item tab scrolled by 230 and replaces the pause instead of
        // stacking over it.
        shop->scrollItemList(230);
        showModule(shop, kModuleModeReplacing);
    } else if (tag == kPromptTagNotEnoughCoins) {
        ShopUI* shop = ShopUI::sharedShopUI();
        shop->showCoinTab();
        showModule(shop, kModuleModeReplacing);
    }
}

// No prompt needs any work on Cancel.
void PauseUI::alertCancelled(void*, int) {}

void PauseUI::onBuyBroom(CCObject*) { fastBuy(kRecordBroomItemsChanged); }

void PauseUI::onBuyEye(CCObject*) { fastBuy(kRecordEyeItemsChanged); }

void PauseUI::onBuyReborn(CCObject*) { fastBuy(kRecordRebornItemsChanged); }

void PauseUI::onBuyClock(CCObject*) { fastBuy(kRecordClockItemsChanged); }

void PauseUI::fastBuy(int item) {
    if (!onTop()) return;
    // Buys one unit of the item at its listed price, tagged "fast_store". A refusal gets the
    // refusal sound and a prompt offering more coins. The counters are never set here; they change
    // only through onRecordChanged.
    if (!buyOnScreen(this, {item, 1, PlayerRecord::itemPrice(item), "fast_store"})) {
        SoundManager::sharedSoundManager()->playEffect(kSoundRefused);
        showPrompt(kPromptTagNotEnoughCoins, "No Enough Coin, Do you want to get more coin?");
        return;
    }
    // Only a successful purchase is saved.
    PlayerRecord::sharedPlayerRecord()->save();
}

void PauseUI::showPrompt(int tag, const char* message) {
    const CCPoint centre(gDesignSize.width / 2, gDesignSize.height / 2);
    // The alert has this pause as its delegate and is stacked above it, so onTop stays false until
    // the alert leaves.
    showModule(new AlertViewUI(this, nullptr, tag, centre, 2, localizedText("Notice").c_str(),
                               localizedText(message).c_str(), 30, "Confirm", "Cancel"),
               kModuleModeStacking);
}

// The round left for a new one of its level: what it paid stays (with the bonuses of its last
// clears), its running round goes, in one save with the Reborn item the restart costs. A round
// that has ended under the pause (its last find vanishing as the pause came) is not left: the
// pause makes way for its end, and nothing is paid.
void PauseUI::restartRound(GameWorld* world, bool costsReborn) {
    if (world != nullptr && !world->quitForRestart()) {
        makeWayForTheRoundsEnd();
        return;
    }
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->stopBackgroundMusic();
    sound->stopAllEffects();
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Only the confirmed Reborn prompt asks for the item to be taken. The explicit notify lets
    // every listener see the reduced count before the single save below.
    if (costsReborn) {
        record->takeItem(kRecordRebornItemsChanged);
        record->notifyDelegates(kRecordRebornItemsChanged);
    }
    record->save();
    leaveRound();
    // playMode, set at construction, picks the kind of round that is shown next.
    showRound(roundTypeOfMode(playMode));
}

void PauseUI::makeWayForTheRoundsEnd() {
    // Closes the pause only if it is still the top module, so a prompt above it is not closed by
    // mistake.
    if (onTop()) closeTopModule(true);
}

// Restart and Save & Quit leave the scene: the module stops listening and drops its board.
void PauseUI::leaveRound() {
    if (listening_) PlayerRecord::sharedPlayerRecord()->removeDelegate(this);
    listening_ = false;
    // Every widget pointer is cleared after its node is released, so onShown and setWidgetsEnabled
    // see nulls instead of freed nodes if they run again.
    removeAllChildrenWithCleanup(true);
    uiLayer = nullptr;
    menu = nullptr;
    goldLight = nullptr;
    goldLightHolder_ = nullptr;
    coinsLabel = broomCountLabel = eyeCountLabel = clockCountLabel = rebornCountLabel = nullptr;
    closeButton = broomBuyButton = eyeBuyButton = rebornBuyButton = clockBuyButton = nullptr;
}

}  // namespace Brivel
