// The player panel's character page: eleven cards to buy, unlock by big level and choose.

#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UILabel.h"
#include "engine/extension/gui/UILabelAtlas.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/extension/gui/UIScrollView.h"
#include "engine/extension/gui/UITextureLoader.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/CharacterInfo.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StoreItem.h"
#include "game/foundation/StoreTables.h"
#include "game/foundation/StringFormat.h"
#include "game/platform/AnalyticsBridge.h"
#include "game/screens/common/LocalizedText.h"
#include "game/screens/player/PlayerEditTints.h"
#include "game/screens/player/PlayerEditUI.h"
#include "game/screens/result/ResultLayerWidgets.h"
#include "game/screens/rewards/RewardModulePieces.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UISounds.h"

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Each card's children are found again by these tags with getChildByTag.
constexpr int kPriceTag = 2000;
constexpr int kCardCoinTag = 2001;
constexpr int kPictureTag = 2002;
constexpr int kCardTextTag = 2003;
constexpr int kUnlockMarkTag = 2004;
constexpr int kSelectMarkTag = 2005;
constexpr int kSelectedMarkTag = 2006;
constexpr int kOwnedMarkTag = 2007;
// Tags of the character prompts, returned to characterPromptConfirmed; a confirmed locked prompt
// matches neither buy nor use-now and does nothing.
constexpr int kPromptBuy = 1;
constexpr int kPromptLocked = 2;
constexpr int kPromptUseNow = 6;
constexpr SoundId kSoundCharacterBought = 301;
constexpr int kLockingCards = 7;  // cards 0-6 wait for big levels 7 down to 1
// Card c shows character kCharacterIds[c]; card 0 shows character 7 and card 10 shows character 8.
constexpr int kCharacterIds[PlayerEditUI::kCardCount] = {7, 5, 2, 1, 6, 3, 4, 11, 10, 9, 8};
// Half the 215-point card step, matching the cards' 0.5 scale: card c sits at y 107.5 × c, so card
// 10 is at 1075.
constexpr float kCardPitch = 215 * 0.5f;

const StoreItem* storeRowOf(int card) {
    // Cards map to store rows in reverse: card 0 uses row 10 and card 10 row 0. A card above 10
    // wraps to a huge size_t and fails the bound check, as does a row that is not a character
    // item, giving null.
    const std::size_t row = static_cast<std::size_t>(10 - card);
    return row < gStoreItems.size() && gStoreItems[row].goodsType == StoreItem::kCharacter ? &gStoreItems[row] : nullptr;
}

// -1 for a null widget; otherwise the tag less the card base, e.g. tag 203 is card 3.
int cardOf(UIWidget* card) { return card != nullptr ? card->getWidgetTag() - PlayerEditUI::kCardTagBase : -1; }

// The lock text of a card waiting for big level `bigLevel`.
std::string lockText(int bigLevel) {
    // Card c waits for big level 7 - c, so card 0 names big level 7 and card 6 big level 1.
    return formatString(localizedText("Need pass %s to unlock").c_str(), localizedText(bigLevelNameKey(bigLevel)).c_str());
}

std::string characterName(int id) {
    const auto found = characterInfoTable.find(id);
    // An id missing from the character table gives an empty name.
    return found != characterInfoTable.end() ? found->second.displayName() : std::string();
}

CCLabelTTF* cardText(UIWidget* card) {
    // The text label sits inside a node container; both casts must succeed, else null. card must
    // not be null.
    auto* container = dynamic_cast<UINodeContainer*>(card->getChildByTag(kCardTextTag));
    return container != nullptr ? dynamic_cast<CCLabelTTF*>(container->getNode()) : nullptr;
}

void show(UIWidget* card, int tag, bool visible) {
    // A card without the tagged child is left as it is.
    if (UIWidget* child = card->getChildByTag(tag)) child->setVisible(visible);
}

}  // namespace

// Out-of-range cards give 0, the id of no character.
int PlayerEditUI::cardCharacter(int card) { return card >= 0 && card < kCardCount ? kCharacterIds[card] : 0; }

void PlayerEditUI::buildCharacterPage() {
    // Dereferences uiLayer, so buildPanel must make the layer before this runs.
    characterList = dynamic_cast<UIScrollView*>(uiLayer->getWidgetByName("scrollView_Player"));
    if (characterList == nullptr) return;
    characterList->setClippingEnabled(true);
    characterList->setTouchEnabled(true);
    characterList->setUpdateEnabled(true);
    characterList->setInnerContainerSize(CCSize(220, kCharacterCardSize.height * kCardCount * 0.5f));
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    for (int c = 0; c < kCardCount; ++c) {
        const int id = kCharacterIds[c];
        const StoreItem* storeRow = storeRowOf(c);
        const bool owned = record->isCharacterUnlocked(id);
        // A card waits for its big level to open (the index is 0-based).
        cardLocked[static_cast<std::size_t>(c)] = c < kLockingCards && !record->isBigLevelOpen(7 - c - 1);
        MyUIButton* card = MyUIButton::create(true);
        if (card == nullptr) continue;
        card->addReleaseEvent(this, menuSelector(&PlayerEditUI::onCharacterCardClicked));
        card->loadNormalTexture("roleBuyItem.png", kUITextureKindSpriteFrame);
        card->setAnchorPoint(CCPoint(0, 0));
        card->setScale(0.5f);
        // Card 0 is at the bottom of the list and card 10 at the top.
        card->setPosition(CCPoint(10, kCardPitch * static_cast<float>(c)));
        card->setWidgetTag(kCardTagBase + c);
        card->setTouchEnabled(true);
        const CCSize size = card->getContentSize();
        if (UIImageView* picture = frameImage("lockCharPic.png", kCharacterCardPicturePos)) {
            picture->setScale(0.9f);
            picture->setWidgetTag(kPictureTag);
            card->addChild(picture);
        }
        if (LabelTTF16Bit* name = createLabelFittedToBox(characterName(id).c_str(), "Arial",
                                                         30, CCSize(size.width - 300, 220), kCCTextAlignmentCenter)) {
            name->setColor(kPanelTextColor);
            name->setPosition(CCPoint(size.width / 2 + 10, size.height / 2 - 30));
            addNodeWidget(card, name);
        }
        if (LabelTTF16Bit* text = LabelTTF16Bit::createWithText("", "Arial", 30)) {
            text->setColor(kPanelTextColor);
            if (UIWidget* holder = addNodeWidget(card, text)) {
                holder->setWidgetTag(kCardTextTag);
                holder->setPosition(CCPoint(size.width / 2, size.height / 2 - 65));
            }
        }
        if (UILabelAtlas* price = UILabelAtlas::create()) {
            // A card whose store row is missing shows price 0.
            const std::string value = formatString("%d", storeRow != nullptr ? storeRow->price : 0);
            price->setProperty(value.c_str(), "UI/labelatlas_1.png", static_cast<int>(kLabelAtlasCellSize.width),
                               static_cast<int>(kLabelAtlasCellSize.height), "0");
            price->setScale(0.2f);
            price->setAnchorPoint(CCPoint(0, 0.5f));  // the digits run to the right of the coin
            price->setWidgetTag(kPriceTag);
            price->setPosition(kCharacterCardPricePos);
            card->addChild(price);
        }
        CCSprite* selectMark = rewardFrameSprite("chooseUnlock.png");
        if (LabelTTF16Bit* select = LabelTTF16Bit::createWithText(localizedText("Select").c_str(), "Arial", 23)) {
            select->setPosition(CCPoint(50, 25));
            selectMark->addChild(select);
        }
        if (UIWidget* holder = addNodeWidget(card, selectMark)) {
            holder->setWidgetTag(kSelectMarkTag);
            holder->setPosition(kCharacterCardSelectPos);
        }
        if (UIImageView* unlockMark = frameImage("chooseUnlock.png", kCharacterCardUnlockPos)) {
            unlockMark->setWidgetTag(kUnlockMarkTag);
            if (UILabel* unlock = UILabel::create()) {
                unlock->setText(localizedText("Unlock").c_str());
                unlock->setFontSize(23);
                unlockMark->addChild(unlock);
            }
            card->addChild(unlockMark);
        }
        if (UIImageView* coin = UIImageView::create()) {
            coin->loadTexture("ParEffect/pic_GoldPoints_Gold.png", kUITextureKindFile);
            coin->setPosition(kCharacterCardPricePos + CCPoint(-20, 10));
            coin->setWidgetTag(kCardCoinTag);
            card->addChild(coin);
        }
        // The selected and owned marks share one position and tilt, and differ only in frame and
        // tag.
        for (const auto& [tag, frame] : {std::pair{kSelectedMarkTag, "charSelected.png"}, std::pair{kOwnedMarkTag, "charUnlock.png"}}) {
            if (UIImageView* mark = frameImage(frame, kCharacterCardMarkPos)) {
                mark->setRotation(-30);
                mark->setWidgetTag(tag);
                card->addChild(mark);
            }
        }
        // Initial marks: the current character's card shows both select marks; updateCharacterCard
        // below corrects open cards, but a locked card keeps these.
        const bool current = id == record->character;
        show(card, kSelectedMarkTag, current);
        show(card, kSelectMarkTag, current);
        show(card, kOwnedMarkTag, false);
        CCLabelTTF* text = cardText(card);
        const float textRoom = size.width - 300;  // right of the picture, inside the card
        // Locked cards keep the lock picture, show the lock text and hide the buy parts under the
        // grey tint.
        if (cardLocked[static_cast<std::size_t>(c)]) {
            if (text != nullptr) fitLabelFontToWidth(text, lockText(7 - c).c_str(), textRoom);
            show(card, kUnlockMarkTag, false);
            show(card, kPriceTag, false);
            show(card, kCardCoinTag, false);
            card->setColor(kLockedTint);
        } else {
            if (auto* picture = dynamic_cast<UIImageView*>(card->getChildByTag(kPictureTag))) {
                picture->loadTexture(storeRow != nullptr ? storeRow->icon.c_str() : "", kUITextureKindSpriteFrame);
            }
            // Open cards show the store row's two texts as "text1:text2".
            if (text != nullptr && storeRow != nullptr) {
                fitLabelFontToWidth(text, formatString("%s:%s", storeRow->text1.c_str(), storeRow->text2.c_str()).c_str(),
                                    textRoom);
            }
            show(card, kUnlockMarkTag, true);
            show(card, kPriceTag, true);
            show(card, kCardCoinTag, true);
            card->setColor(kOpenTint);
        }
        characterList->addChild(card);
        // Runs after the card joins the list; for an owned, open card it swaps the buy parts for
        // the owned marks.
        updateCharacterCard(owned, card);
    }
}

void PlayerEditUI::updateCharacterCard(bool owned, UIWidget* card) {
    const int c = cardOf(card);
    // Locked or out-of-range cards are left alone, so a locked card keeps its lock look until
    // unlockBigLevelBadge opens it.
    if (c < 0 || c >= kCardCount || cardLocked[static_cast<std::size_t>(c)]) return;
    show(card, kPriceTag, !owned);
    show(card, kCardCoinTag, !owned);
    show(card, kUnlockMarkTag, !owned);
    show(card, kSelectMarkTag, owned);
    show(card, kOwnedMarkTag, owned);
    // On the current character's card the selected mark replaces the owned mark.
    if (kCharacterIds[c] == PlayerRecord::sharedPlayerRecord()->character) {
        show(card, kOwnedMarkTag, false);
        show(card, kSelectedMarkTag, true);
    }
}

void PlayerEditUI::selectCharacterCard(UIWidget* card) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Clears the selected mark on every card and puts the owned mark back on owned ones, so only
    // the chosen card ends up marked selected.
    for (int c = 0; c < kCardCount && characterList != nullptr; ++c) {
        if (UIWidget* other = characterList->getChildByTag(kCardTagBase + c)) {
            show(other, kSelectedMarkTag, false);
            show(other, kOwnedMarkTag, record->isCharacterUnlocked(kCharacterIds[c]));
        }
    }
    show(card, kSelectedMarkTag, true);
    show(card, kOwnedMarkTag, false);
    record->setCharacter(kCharacterIds[cardOf(card)]);
    // The notice reaches this panel as a delegate too, whose onRecordChanged updates the character
    // picture.
    record->notifyDelegates(kRecordCharacterChanged);
}

// A locked card gets a one-button notice with its lock text; an owned card is chosen at once; an
// unaffordable one gets the no-coin alert; otherwise a two-button buy prompt carries the card as
// its context.
void PlayerEditUI::onCharacterCardClicked(CCObject* sender) {
    auto* card = dynamic_cast<UIWidget*>(sender);
    const int c = cardOf(card);
    if (c < 0 || c >= kCardCount) return;
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    if (cardLocked[static_cast<std::size_t>(c)]) {
        showPrompt(card, kPromptLocked, 1, lockText(7 - c));
        return;
    }
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (record->isCharacterUnlocked(kCharacterIds[c])) {
        selectCharacterCard(card);
        return;
    }
    const StoreItem* storeRow = storeRowOf(c);
    if (storeRow == nullptr) return;
    if (record->coins < storeRow->price) {
        showNoCoinAlert();
        return;
    }
    showPrompt(card, kPromptBuy, 2, localizedText("Are you sure"));
}

void PlayerEditUI::characterPromptConfirmed(void* context, int tag) {
    // The context is the card passed to showPrompt by onCharacterCardClicked or by this method.
    auto* card = static_cast<UIWidget*>(context);
    const int c = cardOf(card);
    if (c < 0 || c >= kCardCount) return;
    if (tag == kPromptUseNow) {
        selectCharacterCard(card);
        return;
    }
    if (tag != kPromptBuy) return;
    const StoreItem* storeRow = storeRowOf(c);
    if (storeRow == nullptr) return;
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Coins are checked again on confirmation, since they may have changed while the prompt was
    // open; a failed spend shows the no-coin alert and unlocks nothing.
    if (!record->spendCoins(storeRow->price)) {
        showNoCoinAlert();
        return;
    }
    SoundManager::sharedSoundManager()->playEffect(kSoundCharacterBought);
    record->unlockCharacter(kCharacterIds[c]);
    // Three cards also report an achievement when bought.
    if (c == 5) PlayerRecordManager::reportAchievement("grp.unlockMoChou");
    if (c == 1) PlayerRecordManager::reportAchievement("grp.unlockYaoQianShu");
    if (c == 0) PlayerRecordManager::reportAchievement("grp.unlockOba");
    // The mission notice, when one is returned, is drawn above the panel at z 50.
    if (CCNode* notice = progressMissionWithNotice(kPlayerPanelMission, 0)) addChild(notice, 50);
    record->save();
    // The analytics label is the store row index, 10 - c.
    logEventWithLabel("unlock_player", formatString("%d", 10 - c).c_str(), 1);
    updateCharacterCard(true, card);
    // After buying, a second prompt offers to choose the character now; confirming it comes back
    // here as use-now.
    showPrompt(card, kPromptUseNow, 2, localizedText("Unlocked successfully! Do you want to use this guy now?"));
}

void PlayerEditUI::unlockBigLevelBadge(int i) {
    // Index i is big level i + 1, so i = 0 opens card 6 and i = 6 opens card 0.
    const int c = 6 - i;
    // Acts only on a card that is still locked, so calling it again for the same level does
    // nothing.
    if (c < 0 || c >= kLockingCards || characterList == nullptr || !cardLocked[static_cast<std::size_t>(c)]) return;
    UIWidget* card = characterList->getChildByTag(kCardTagBase + c);
    const StoreItem* storeRow = storeRowOf(c);
    if (card == nullptr || storeRow == nullptr) return;
    if (auto* picture = dynamic_cast<UIImageView*>(card->getChildByTag(kPictureTag))) {
        picture->loadTexture(storeRow->icon.c_str(), kUITextureKindSpriteFrame);
    }
    // The opened card's text takes only the store row's second text.
    if (CCLabelTTF* text = cardText(card)) text->setString(storeRow->text2.c_str());
    show(card, kUnlockMarkTag, true);
    show(card, kPriceTag, true);
    show(card, kCardCoinTag, true);
    card->setColor(kOpenTint);
    cardLocked[static_cast<std::size_t>(c)] = false;
    // Marks are then set as for any open card, owned or not.
    updateCharacterCard(PlayerRecord::sharedPlayerRecord()->isCharacterUnlocked(kCharacterIds[c]), card);
}

}  // namespace Brivel
