/*
 * Shows the pause board over a one- or two-player round or over the bonus round. It holds a dimmed
 * backdrop, a board that scales in, atlas counters for coins and four items, Continue and Quit
 * buttons, and four quick-buy buttons. Counts come from the shared PlayerRecord or, in a
 * two-player round, from the player's slot in DoublePlayData for eye, broom and bomb. They refresh
 * through onRecordChanged while the board is a record delegate between onEnter and onExit. The
 * board makes itself the current module state at init, and gives that state back to the world, or
 * clears it along with the open modules, when it continues, quits or leaves. Buttons answer
 * through the parent, found by dynamic_cast as a BonusPauseDelegate or a GameWorld.
 */
#include "game/screens/pause/MutiPauseUI.h"

#include "engine/core/CCScaleTo.h"
#include "engine/base/CCRetained.h"
#include "engine/extension/gui/UILabelAtlas.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/extension/gui/UITextureLoader.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/play/bubble/BonusPauseDelegate.h"
#include "game/play/versus/DoublePlayData.h"
#include "game/play/world/GameWorld.h"
#include "game/play/hud/HudSounds.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/common/ItemPurchase.h"
#include "game/screens/common/LocalizedText.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayerWidgets.h"
#include "game/screens/rewards/RewardModulePieces.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/ui/DimLayer.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "game/ui/UISounds.h"

#include <algorithm>
#include <array>

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// How long the board takes to grow from a tenth of its size to its fitted scale.
constexpr float kBoardScaleInSeconds = 0.1f;

// Returns null when the button cannot be made. Every caller skips a null button and keeps the null
// in its member.
MyUIButton* boardButton(const char* frame, const CCPoint& at, CCObject* target, CCMenuHandlerSelector handler) {
    MyUIButton* button = MyUIButton::create(false);
    if (button == nullptr) return nullptr;
    button->addReleaseEvent(target, handler);
    button->loadNormalTexture(frame, kUITextureKindSpriteFrame);
    button->setPosition(at);
    button->setTouchEnabled(true);
    return button;
}

// The two-player round's share of an item: the counts each player may still use; null for the
// clock, which stays the profile's.
std::array<int, 2>* playerShareOf(int item) {
    DoublePlayData* data = DoublePlayData::sharedDoublePlayData();
    switch (item) {
        case kRecordEyeItemsChanged: return &data->eyeItems;
        case kRecordBroomItemsChanged: return &data->broomItems;
        case kRecordBombItemsChanged: return &data->bombItems;
        // Coins and the clock fall through to null, so fastBuy changes no player share for them.
        default: return nullptr;
    }
}

}  // namespace

// Both CCLayer::init and initWith must succeed.
MutiPauseUI* MutiPauseUI::create(bool twoPlayer, bool bonusRound, int playerIndex) {
    return ccCreateWith(new MutiPauseUI(), [=](MutiPauseUI* screen) {
        return screen->CCLayer::init() && screen->initWith(twoPlayer, bonusRound, playerIndex);
    });
}

// Leaves the record's delegates here as well as in onExit.
MutiPauseUI::~MutiPauseUI() {
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->removeDelegate(this);
}

bool MutiPauseUI::initWith(bool forTwoPlayers, bool forBonusRound, int player) {
    twoPlayer = forTwoPlayers;
    bonusRound = forBonusRound;
    // The index picks a slot of the two-element share arrays. It is clamped to 0 or 1 in
    // two-player mode, so 3 becomes 1, and it is forced to 0 otherwise.
    playerIndex = twoPlayer ? std::clamp(player, 0, 1) : 0;
    buildBoard();
    // The current state is cleared and then set to this board. onExit, onContinue and onQuit later
    // compare gCurrentModuleState against this.
    setCurrentState(nullptr);
    setCurrentState(this);
    return true;
}

void MutiPauseUI::buildBoard() {
    dimLayer = createDimLayer();
    if (dimLayer != nullptr) {
        dimLayer->setPosition(CCPointZero);
        // The dim layer is made a quarter taller; the tablet branch shrinks it again.
        dimLayer->setScaleY(dimLayer->getScaleY() * 1.25f);
        addChild(dimLayer);
    }
    setTag(kNodeTag);

    // The board starts at a tenth of its size and scales up over kBoardScaleInSeconds.
    CCSprite* board = rewardFrameSprite("pauseBoard.png");
    board->setScale(0.1f);
    const CCSize boardSize = board->getContentSize();
    const float width = gDesignSize.width;
    const float height = gDesignSize.height;
    // fit measures the board turned a quarter: the smaller of the design height over the board's
    // width and the design width over its height. A 400×300 board on a 480×320 design gives
    // min(0.8, 1.6) = 0.8. A zero size falls back to 1 instead of dividing by zero.
    const float fit = boardSize.width > 0 && boardSize.height > 0
                          ? std::min(height / boardSize.width, width / boardSize.height)
                          : 1.0f;
    if (bonusRound) {
        // The bonus round is played in portrait.
        if (dimLayer != nullptr) dimLayer->setRotation(-90);
        board->runAction(CCScaleTo::create(kBoardScaleInSeconds, 0.9f * fit));
        // The board is centred with width and height swapped for the portrait layout.
        setPosition(CCPoint(height / 2, width / 2));
    } else {
        setPosition(CCPoint(width / 2, height / 2));
        // Tablets get the plain fit, a dim layer at 1.25 × 0.76 = 0.95 of its scale, and a
        // 30-point drop. Phones get 1.2 × fit, and the four-inch phone also moves 40 points left.
        const ScreenDeviceClass device = screenDeviceClass();
        if (device == ScreenDeviceClass::kTablet) {
            board->runAction(CCScaleTo::create(kBoardScaleInSeconds, fit));
            if (dimLayer != nullptr) dimLayer->setScaleY(dimLayer->getScaleY() * 0.76f);
            setPosition(getPosition() + CCPoint(0, -30));
        } else {
            board->runAction(CCScaleTo::create(kBoardScaleInSeconds, 1.2f * fit));
            if (device == ScreenDeviceClass::kFourInchPhone) setPosition(getPosition() + CCPoint(-40, 0));
        }
    }
    board->setPosition(CCPointZero);
    addChild(board);

    // Without the widget layer the board shows no counters or buttons, and every widget member
    // stays null.
    UILayer* uiLayer = UILayer::create();
    if (uiLayer == nullptr) return;
    addCounters(uiLayer);
    addButtons(uiLayer);
    uiLayer->setPosition(CCPoint(-15, -5));
    board->addChild(uiLayer);
}

// Each row gives the member to fill, its place, the width the number may take, its scale, and the
// record change that refreshes it. A label that fails stays null, and onRecordChanged then skips
// it.
void MutiPauseUI::addCounters(UILayer* uiLayer) {
    struct Counter {
        UIAdjustLabelAltasHelper** label;
        CCPoint at;
        float maxWidth;
        float scale;
        int changeKind;
    };
    const Counter counters[] = {{&coinsLabel, kMutiPauseCoinsPos, 100, 0.3f, kRecordCoinsChanged},
                                {&broomCountLabel, kMutiPauseBroomCountPos, 45, 0.2f, kRecordBroomItemsChanged},
                                {&eyeCountLabel, kMutiPauseEyeCountPos, 45, 0.2f, kRecordEyeItemsChanged},
                                {&bombCountLabel, kMutiPauseBombCountPos, 45, 0.2f, kRecordBombItemsChanged},
                                {&clockCountLabel, kMutiPauseClockCountPos, 45, 0.2f, kRecordClockItemsChanged}};
    // Each label's first text comes from countOf.
    for (const Counter& counter : counters) {
        *counter.label = createAtlasCounter(counter.at, counter.maxWidth, counter.scale,
                                            formatString("%d", countOf(counter.changeKind)));
        if (*counter.label == nullptr) continue;
        (*counter.label)->setWidgetZOrder(1);  // over the cards: the item counts sit on their badges
        uiLayer->addWidget(*counter.label);
    }
}

// Continue uses its own title. Quit is the same pill flipped, so its caption is a separate label
// in a node container, tilted -3 against Continue's +3. The caption reads "Save & Quit" in the
// bonus round and "give up" elsewhere.
void MutiPauseUI::addButtons(UILayer* uiLayer) {
    continueButton = boardButton("btn_levelup_ok.png", kMutiPauseContinuePos, this,
                                 menuSelector(&MutiPauseUI::onContinue));
    if (continueButton != nullptr) {
        continueButton->setText(localizedText("continue").c_str());
        continueButton->setFontSize(30);
        continueButton->setTitleRotation(3);
        uiLayer->addWidget(continueButton);
    }
    quitButton = boardButton("btn_levelup_ok.png", kMutiPauseQuitPos, this, menuSelector(&MutiPauseUI::onQuit));
    LabelTTF16Bit* quitCaption = nullptr;
    if (quitButton != nullptr) {
        quitButton->setFlipX(true);
        const std::string caption = localizedText(bonusRound ? "Save & Quit" : "give up");
        quitCaption = LabelTTF16Bit::createWithText(caption.c_str(), "Arial", 30);
        if (quitCaption != nullptr) {
            quitCaption->setRotation(-3);
            if (UINodeContainer* holder = UINodeContainer::create()) {
                holder->addNode(quitCaption);
                quitButton->addChild(holder);
            }
        }
        uiLayer->addWidget(quitButton);
    }
    // Both captions in one size, clear of the pills' rounded ends.
    if (continueButton != nullptr) {
        fitLabelsToOneSize({continueButton->getTitle(), quitCaption},
                           kPillCaptionRoom * continueButton->getContentSize().width);
    }

    // Each row gives the member to fill, the card frame, the card's place, the item whose price is
    // shown, and the handler that calls fastBuy for that item.
    struct BuyButton {
        MyUIButton** button;
        const char* frame;
        CCPoint at;
        int item;
        CCMenuHandlerSelector handler;
    };
    const BuyButton buttons[] = {
        {&broomBuyButton, "fastBuy3.png", kMutiPauseBroomBuyPos, kRecordBroomItemsChanged,
         menuSelector(&MutiPauseUI::buyBroom)},
        {&eyeBuyButton, "fastBuy1.png", kMutiPauseEyeBuyPos, kRecordEyeItemsChanged, menuSelector(&MutiPauseUI::buyEye)},
        {&bombBuyButton, "fastBuy4.png", kMutiPauseBombBuyPos, kRecordBombItemsChanged,
         menuSelector(&MutiPauseUI::buyBomb)},
        {&clockBuyButton, "fastBuy2.png", kMutiPauseClockBuyPos, kRecordClockItemsChanged,
         menuSelector(&MutiPauseUI::buyClock)},
    };
    for (const BuyButton& entry : buttons) {
        MyUIButton* button = boardButton(entry.frame, entry.at, this, entry.handler);
        *entry.button = button;
        // The pointer is stored before the null check, so a failed button leaves its member null.
        if (button == nullptr) continue;
        button->setText(localizedText("Buy").c_str());
        button->setFontSize(20);  // fits the card's Buy face, under the price
        button->setTitlePosition(CCPoint(-5, -45));
        // The price uses the label atlas whose first glyph is '0', scaled to a fifth and standing
        // above the Buy caption.
        if (UILabelAtlas* price = UILabelAtlas::create()) {
            price->setProperty(formatString("%d", PlayerRecord::itemPrice(entry.item)).c_str(),
                               "UI/labelatlas_1.png", static_cast<int>(kLabelAtlasCellSize.width),
                               static_cast<int>(kLabelAtlasCellSize.height), "0");
            price->setAnchorPoint(CCPoint(0.5f, 0));  // stands on the line, clear of the caption below
            price->setPosition(CCPoint(-15, -25));
            price->setScale(0.2f);
            button->addChild(price);
        }
        uiLayer->addWidget(button);
    }
}

// Coins always come from the profile. In a two-player round, eye, broom and bomb come from the
// player's DoublePlayData slot. Otherwise each item is the profile's count less what the bonus
// round holds, so 5 bombs with 2 held show 3. The clock never uses the two-player data. held is 0
// outside the bonus round, or while the parent is not a BonusPauseDelegate.
int MutiPauseUI::countOf(int changeKind) {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (record == nullptr) return 0;
    const DoublePlayData* data = DoublePlayData::sharedDoublePlayData();
    const auto player = static_cast<std::size_t>(playerIndex);
    // The bonus round takes the items it uses only at its end: what the player has left is less.
    const auto* round = bonusRound ? dynamic_cast<const BonusPauseDelegate*>(getParent()) : nullptr;
    const int held = round != nullptr ? round->itemsHeld(changeKind) : 0;
    switch (changeKind) {
        case kRecordCoinsChanged: return record->coins;
        case kRecordEyeItemsChanged: return twoPlayer ? data->eyeItems[player] : record->eyeItems - held;
        case kRecordBroomItemsChanged: return twoPlayer ? data->broomItems[player] : record->broomItems - held;
        case kRecordBombItemsChanged: return twoPlayer ? data->bombItems[player] : record->bombItems - held;
        case kRecordClockItemsChanged: return record->clockItems - held;
        default: return 0;
    }
}

void MutiPauseUI::onEnter() {
    StateEnableModuleUI::onEnter();
    // As a delegate the board hears every record change, including purchases made here, and
    // refreshes the matching counter.
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->addDelegate(this);
    // Built before the round was its parent: the items it holds count from here.
    if (bonusRound) {
        for (const int item : {kRecordEyeItemsChanged, kRecordClockItemsChanged, kRecordBroomItemsChanged,
                               kRecordBombItemsChanged}) {
            onRecordChanged(item);
        }
    }
}

void MutiPauseUI::onExit() {
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->removeDelegate(this);
    // The round can end, or the scene change, under the prompt: it answers this board, so it
    // closes now rather than stay open over nothing until the board is freed.
    if (gCurrentModuleState == this) {
        while (!gModuleStack.empty()) closeTopModule(false);
        setCurrentState(nullptr);
    }
    StateEnableModuleUI::onExit();
}

// Turns touch on for all six buttons. Null buttons, including those forgotten by onQuit, are
// skipped.
void MutiPauseUI::enableStateInput() {
    for (MyUIButton* button : {continueButton, quitButton, broomBuyButton, eyeBuyButton, clockBuyButton, bombBuyButton}) {
        if (button != nullptr) button->setTouchEnabled(true);
    }
}

void MutiPauseUI::disableStateInput() {
    for (MyUIButton* button : {continueButton, quitButton, broomBuyButton, eyeBuyButton, clockBuyButton, bombBuyButton}) {
        if (button != nullptr) button->setTouchEnabled(false);
    }
}

// Unknown kinds are ignored. The count is read again through countOf, so the two-player and bonus
// adjustments still apply.
void MutiPauseUI::onRecordChanged(int changeKind) {
    UIAdjustLabelAltasHelper* label = nullptr;
    switch (changeKind) {
        case kRecordCoinsChanged: label = coinsLabel; break;
        case kRecordEyeItemsChanged: label = eyeCountLabel; break;
        case kRecordBroomItemsChanged: label = broomCountLabel; break;
        case kRecordBombItemsChanged: label = bombCountLabel; break;
        case kRecordClockItemsChanged: label = clockCountLabel; break;
        default: return;
    }
    if (label != nullptr) setCounterText(label, formatString("%d", countOf(changeKind)));
}

void MutiPauseUI::onContinue(CCObject*) {
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    // The parent may drop this screen while it is answered.
    const CCScopedHold hold(this);
    CCNode* parent = getParent();
    // In the bonus round the round resumes and the board is not removed here.
    if (bonusRound) {
        if (auto* round = dynamic_cast<BonusPauseDelegate*>(parent)) round->resumeFromPause();
        return;
    }
    if (auto* world = dynamic_cast<GameWorld*>(parent)) {
        // The world hosts the modules again (unless the other player's board hosts them now),
        // and forgets this screen before it goes.
        if (gCurrentModuleState == this) setCurrentState(world);
        world->closePauseAndResume();
    }
    // closePauseAndResume may already have taken the board off its parent, so it removes itself
    // only if still attached. The hold keeps it alive until this returns.
    if (getParent() != nullptr) removeFromParentAndCleanup(true);
}

void MutiPauseUI::onQuit(CCObject*) {
    const CCScopedHold hold(this);
    // The pointers are cleared before the children are freed, so later enable, disable and counter
    // calls find nulls. The emptied board stays attached to its parent.
    forgetWidgets();
    removeAllChildrenWithCleanup(true);
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    CCNode* parent = getParent();
    if (bonusRound) {
        if (auto* round = dynamic_cast<BonusPauseDelegate*>(parent)) round->quitToLevelSelect();
        return;
    }
    // In a world, the module state returns to it and the round resumes. Only a two-player round is
    // then given up.
    if (auto* world = dynamic_cast<GameWorld*>(parent)) {
        if (gCurrentModuleState == this) setCurrentState(world);
        world->resumeRound();
        if (world->isDoublePlay()) world->giveUpRound();
    }
}

void MutiPauseUI::buyBroom(CCObject*) { fastBuy(kRecordBroomItemsChanged); }

void MutiPauseUI::buyEye(CCObject*) { fastBuy(kRecordEyeItemsChanged); }

void MutiPauseUI::buyClock(CCObject*) { fastBuy(kRecordClockItemsChanged); }

void MutiPauseUI::buyBomb(CCObject*) { fastBuy(kRecordBombItemsChanged); }

void MutiPauseUI::fastBuy(int item) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (record == nullptr) return;
    // For example, 80 coins against a price of 100 refuses the purchase.
    const int price = PlayerRecord::itemPrice(item);
    if (record->coins < price) {
        // The two-player round refuses only the bomb aloud.
        if (!twoPlayer || item == kRecordBombItemsChanged) showNoCoinAlert();
        return;
    }
    // The player's share grows first: the HUD reads it when the profile tells of the item.
    if (std::array<int, 2>* share = twoPlayer ? playerShareOf(item) : nullptr) {
        (*share)[static_cast<std::size_t>(playerIndex)] += 1;
    }
    // The screen may leave the scene while the delegates are told (a mission notice, a HUD).
    const CCScopedHold hold(this);
    // One unit of the item at its price goes through buyOnScreen, and then the profile is saved.
    buyOnScreen(this, {item, 1, price, nullptr});
    record->save();
}

// Plays the refusal sound and stacks a Notice prompt tagged kPromptTagNotEnoughCoins, with this
// board as its delegate.
void MutiPauseUI::showNoCoinAlert() {
    SoundManager::sharedSoundManager()->playEffect(kSoundRefused);
    showModule(new AlertViewUI(this, nullptr, kPromptTagNotEnoughCoins, CCPointZero, 1,
                               localizedText("Notice").c_str(), localizedText("No Enough Coin").c_str(), 30,
                               "Confirm", "Cancel"),
               kModuleModeStacking);
}

// Neither answer to the prompt makes the board do anything.
void MutiPauseUI::alertConfirmed(void*, int) {}

void MutiPauseUI::alertCancelled(void*, int) {}

// Nulls every widget member and the dim layer pointer without touching the nodes themselves.
void MutiPauseUI::forgetWidgets() {
    coinsLabel = broomCountLabel = eyeCountLabel = clockCountLabel = bombCountLabel = nullptr;
    continueButton = quitButton = broomBuyButton = eyeBuyButton = clockBuyButton = bombBuyButton = nullptr;
    dimLayer = nullptr;
}

}  // namespace Brivel
