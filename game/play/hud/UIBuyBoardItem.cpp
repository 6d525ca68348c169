/*
 * Builds and runs the pop-up buy board of one item button. init lays out the board picture with
 * the item's icon, a "+1" atlas label and a black price caption, and setListener picks the price
 * the board shows. While in the tree the board is a swallowing targeted touch delegate
 * (onEnter/onExit), so touchBegan sees taps before lower-priority handlers. A tap inside the
 * picture buys into the profile, asks the listener to use or buy, or uses then pays at the fast
 * price. Any tap that reaches a visible board with a picture schedules hideBoard, which takes the
 * board out of the tree.
 */
#include "game/play/hud/UIBuyBoardItem.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/graphics/CCLabelAtlas.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/OutsideServices.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/hud/HudSounds.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"

#include <string>

namespace Brivel {

using engine2d::CCPoint;

namespace {

// By item: eye, clock, broom, bomb.
constexpr const char* kBoardIcons[] = {"Pic_Casino_Icon17.png", "Pic_Casino_Icon15.png", "Pic_Casino_Icon13.png",
                                       "Pic_Casino_Icon19.png"};

// The versus HUD draws the board at under a third of its size (the button's scale times the
// world's): at this size the price reads there as large as the HUD's target names.
constexpr float kPriceFontSize = 36;
// The dispatcher serves lower priority numbers first, so the board sees a touch before delegates
// at priority 0 or higher.
constexpr int kTouchPriority = -1;
// hideSoon defers hideBoard by this delay, so the board leaves the tree after touchBegan has
// returned rather than while it runs.
constexpr float kHideDelay = 0.02f;  // seconds
// "+1": the atlas's ';' glyph is the plus sign.
constexpr const char* kAmountText = ";1";

// Read from the online config on every call, so a changed setting shows in the next price and the
// next tap; only 1 turns fast buy on, and 0 is used when the key is absent.
bool fastBuyOn() { return OutsideServices::shared().getOnlineConfigInt("FastBuy", 0) == 1; }

}  // namespace

// Null when init refuses the kind.
UIBuyBoardItem* UIBuyBoardItem::create(Item kind, UINormalSkillButton* owner, HudWorld* world) {
    return engine2d::ccCreateWith(new UIBuyBoardItem(),
                                  [&](UIBuyBoardItem* board) { return board->init(kind, owner, world); });
}

bool UIBuyBoardItem::init(Item kind, UINormalSkillButton* owner, HudWorld* world) {
    // The kind indexes kBoardIcons below, so anything outside eye to bomb is refused before the
    // table is read.
    if (kind < kEyeItem || kind > kBombItem) return false;
    boardPicture_ = engine2d::CCSprite::create("UI/buyBoard.png");
    engine2d::CCSize size;
    // Without the picture the size stays zero, the board sits at the origin and touchBegan takes
    // no tap.
    if (boardPicture_) {
        size = boardPicture_->getContentSize();
        size.width *= boardPicture_->getScaleX();
        size.height *= boardPicture_->getScaleY();
        addChild(boardPicture_);
    }
    // The board's origin goes half the picture's scaled width across and a full scaled height up
    // in the parent, e.g. a 200x100 picture at scale 1 puts it at (100, 100).
    setPosition(CCPoint(size.width / 2, size.height));

    owner_ = owner;
    world_ = world;
    kind_ = kind;
    priceCaption_ = createCaptionLabel("", "Arial", kPriceFontSize);

    engine2d::CCSpriteFrame* frame =
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(kBoardIcons[kind]);
    // A missing frame means no icon, and then the price caption is dropped as well.
    engine2d::CCSprite* icon = frame ? engine2d::CCSprite::createWithSpriteFrame(frame) : nullptr;
    if (icon && boardPicture_) {
        icon->setScale(gArtworkScale);
        icon->setPosition(CCPoint(size.width * 0.25f, size.height * 0.75f));
        boardPicture_->addChild(icon);
        if (auto* amount = engine2d::CCLabelAtlas::create(kAmountText, "UI/labelatlas_1.png", 75, 94, '0')) {
            amount->setScale(gArtworkScale * 0.7f);
            const engine2d::CCSize iconSize = icon->getContentSize();
            const engine2d::CCSize amountSize = amount->getContentSize();
            // Offset from the icon's position by half the icon's scaled width to the right and
            // half the label's scaled height down.
            amount->setPosition(icon->getPosition() +
                                CCPoint(iconSize.width * icon->getScaleX() / 2,
                                        -amountSize.height * amount->getScaleY() / 2));
            boardPicture_->addChild(amount);
        }
        if (priceCaption_) {
            priceCaption_->setColor(engine2d::CCColor3B{0, 0, 0});
            priceCaption_->setPosition(CCPoint(size.width * 0.5f, size.height * 0.3125f));
            boardPicture_->addChild(priceCaption_);
        }
    } else {
        priceCaption_ = nullptr;  // shown nowhere, so not kept
    }
    // Sets the profile price with no listener, so a board whose owner never sets a listener still
    // shows a price.
    setListener(nullptr, nullptr);
    return true;
}

void UIBuyBoardItem::setListener(GameFrame* listener, ListenerAction action) {
    listener_ = listener;
    // A null listener also clears the action, so touchBegan never has an action without an object.
    action_ = listener ? action : nullptr;
    // The board shows what a tap charges: the fast price only where it is paid.
    const int item = changeKindOf(kind_);
    // price_ is the same number useAndPay compares the coins with.
    price_ = listener_ && fastBuyOn() ? PlayerRecord::fastItemPrice(item) : PlayerRecord::itemPrice(item);
    if (priceCaption_) priceCaption_->setString(std::to_string(price_).c_str());
}

void UIBuyBoardItem::onEnter() {
    CCNode::onEnter();
    engine2d::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void UIBuyBoardItem::onExit() {
    // Removed before CCNode::onExit, so the dispatcher stops calling a board as soon as it leaves
    // the tree.
    engine2d::CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCNode::onExit();
}

bool UIBuyBoardItem::touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent*) {
    // A hidden board, or one with no picture, lets the tap pass without scheduling a hide.
    if (!isVisible() || !boardPicture_) return false;
    const CCPoint at = boardPicture_->convertToNodeSpace(touch->getLocation());
    const engine2d::CCSize size = boardPicture_->getContentSize();
    // convertToNodeSpace already undoes the picture's scale, so the unscaled content size is the
    // right hit area.
    if (!engine2d::CCRect(0, 0, size.width, size.height).containsPoint(at)) {
        hideSoon();
        return false;
    }
    const int itemId = changeKindOf(kind_);
    if (listener_ && fastBuyOn()) {
        useAndPay(itemId);
    } else if (listener_) {
        // Without a world this branch only closes the board.
        if (world_) (listener_->*action_)(kind_);
    } else if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) {
        // With no listener the board buys one item into the profile and hands the result to
        // answerPurchase.
        answerPurchase(record->buyItem(itemId, 1));
    }
    // Closes after any tap on the board, whether or not anything was bought.
    hideSoon();
    return true;
}

void UIBuyBoardItem::useAndPay(int itemId) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (!record) return;
    // Refused with a sound before the item is used: e.g. 40 coins against a price of 50 uses
    // nothing.
    if (record->coins < price_) {
        SoundManager::sharedSoundManager()->playEffect(kSoundRefused);
        return;
    }
    // Pays only when the listener reports the item used, so a refused use costs nothing.
    if ((listener_->*action_)(kind_)) answerPurchase(record->fastBuyItem(itemId, 1));
}

void UIBuyBoardItem::hideSoon() {
    scheduleOnce(engine2d::scheduleSelector(&UIBuyBoardItem::hideBoard), kHideDelay);
}

void UIBuyBoardItem::hideBoard(float) {
    // The owner holds the board, so leaving the tree does not free it.
    removeFromParentAndCleanup(true);
    // The cleanup also stops a pop-up scale action still running; the board stays hidden until
    // showBuyBoard sets it visible again.
    setVisible(false);
}

}  // namespace Brivel
