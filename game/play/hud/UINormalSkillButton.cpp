/*
 * Builds and runs one item button of the HUD. init makes the item picture, a cool-down overlay and
 * a count label, then the buy board, whose listener depends on the fast-buy config and double
 * play. A press goes through select, then on release unselect and activate, which calls onTapped.
 * The handler is called only when the button is on, cooled down and holds at least one item, and
 * the cool-down starts only when the handler called takeUse during that call; with no items left
 * the tap pops the buy board instead. update counts the cool-down down and refills the overlay.
 */
#include "game/play/hud/UINormalSkillButton.h"

#include "engine/base/CCRetained.h"
#include "engine/core/CCScaleTo.h"
#include "engine/graphics/CCLabelAtlas.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/OutsideServices.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/hud/HudArt.h"
#include "game/play/hud/HudSounds.h"
#include "game/play/hud/HudWorld.h"
#include "game/play/hud/UIBuyBoardItem.h"
#include "game/ui/CCCoolDownProgreesTimer.h"

#include <string>
#include <utility>

namespace Brivel {

using engine2d::CCPoint;

namespace {

// Indexed by the item kind; init reads it only for eye to bomb.
constexpr const char* kItemPictures[] = {"eye.png", "clock.png", "clean.png", "bomb.png"};  // eye to bomb
// Keeps the cool-down overlay above the picture and the count label, which go in at the default z.
constexpr int kOverlayZ = 3;
// Each showing grows the board from a tenth of its size to full over a quarter second.
constexpr float kBoardStartScale = 0.1f;
constexpr float kBoardPopSeconds = 0.25f;

}  // namespace

UINormalSkillButton* UINormalSkillButton::create(Item kind, engine2d::CCObject* target,
                                                 engine2d::CCMenuHandlerSelector selector, GameFrame* fastBuyOwner,
                                                 int count, float coolDownTime, HudWorld* world) {
    return engine2d::ccCreateWith(new UINormalSkillButton(), [&](UINormalSkillButton* button) {
        return button->init(kind, target, selector, fastBuyOwner, count, coolDownTime, world);
    });
}

UINormalSkillButton::~UINormalSkillButton() = default;

bool UINormalSkillButton::init(Item kind, engine2d::CCObject* target, engine2d::CCMenuHandlerSelector selector,
                               GameFrame* fastBuyOwner, int count, float coolDownTime, HudWorld* world) {
    kind_ = kind;
    // For a kind outside eye to bomb the picture is null, so no count label is made and the count
    // and cool-down length stay 0.
    engine2d::CCSprite* picture = kind >= kEyeItem && kind <= kBombItem ? hudFrameSprite(kItemPictures[kind]) : nullptr;

    if (engine2d::CCSprite* overlay = hudFrameSprite("cd.png")) {
        coolDownTimer_ = CCCoolDownProgreesTimer::create(overlay);
        // Opacity 100 of 255 leaves the overlay translucent over the picture.
        coolDownTimer_->setOpacity(100);
        coolDownTimer_->setType(engine2d::kCCProgressTimerTypeBar);
        // Midpoint (1, 1) with change rate (0, 1) makes a vertical bar held at the top; at rest it
        // is fully shown.
        coolDownTimer_->setMidpoint(CCPoint(1.0f, 1.0f));
        coolDownTimer_->setBarChangeRate(CCPoint(0.0f, 1.0f));
        coolDownTimer_->setPercentage(100.0f);
        const engine2d::CCSize size = coolDownTimer_->getContentSize();
        // Centred at half its scaled size, so it covers the area from the button's origin.
        coolDownTimer_->setPosition(CCPoint(size.width * coolDownTimer_->getScaleX() / 2,
                                            size.height * coolDownTimer_->getScaleY() / 2));
        addChild(coolDownTimer_, kOverlayZ);
    }

    if (picture) {
        count_ = count;
        coolDownTime_ = coolDownTime;
        countLabel_ = engine2d::CCLabelAtlas::create(std::to_string(count).c_str(), "UI/labelatlas_1.png", 75, 94, '0');
        if (countLabel_) {
            countLabel_->setAnchorPoint(CCPoint(0.0f, 0.5f));
            countLabel_->setScale(gArtworkScale);
            // Anchored left-middle at the picture's right edge and half its own scaled height up,
            // so the digits sit beside the picture's foot.
            countLabel_->setPosition(
                CCPoint(picture->getContentSize().width * picture->getScaleX(),
                        countLabel_->getContentSize().height * countLabel_->getScaleY() / 2));
            addChild(countLabel_);
        }
    }
    coolDownLeft_ = 0.0f;
    // A press shifts the picture 2 right and 2 down.
    pressOffset = CCPoint(2.0f, -2.0f);

    // The retained holder keeps the board alive while hideBoard has it out of the tree; reset
    // adopts the board from create, or null.
    buyBoard_.reset(UIBuyBoardItem::create(kind, this, world));
    // FastBuy 1 makes the board use the item through useItemByKind; otherwise only a double-play
    // world gets a buy listener; in every other case the board buys into the profile itself.
    if (buyBoard_ && world && fastBuyOwner) {
        if (OutsideServices::shared().getOnlineConfigInt("FastBuy", 0) == 1) {
            buyBoard_->setListener(fastBuyOwner, &GameFrame::useItemByKind);
        } else if (world->isDoublePlay()) {
            buyBoard_->setListener(fastBuyOwner, &GameFrame::buyItem);
        }
    }
    // Hidden until showBuyBoard.
    if (buyBoard_) buyBoard_->setVisible(false);
    return initWithNormalSprite(picture, nullptr, nullptr, target, selector);
}

void UINormalSkillButton::update(float dt) {
    // Nothing to do when ready; the last step may leave coolDownLeft_ below 0, which still counts
    // as ready.
    if (coolDownLeft_ <= 0.0f) return;
    coolDownLeft_ -= dt;
    // The overlay shows the elapsed share of the cool-down: e.g. 3 s left of 10 gives 70 %.
    if (coolDownTimer_) coolDownTimer_->setPercentage(100.0f - coolDownLeft_ / coolDownTime_ * 100.0f);
    // Plays once, on the frame that crosses zero, since the next call returns at the top.
    if (coolDownLeft_ <= 0.0f) SoundManager::sharedSoundManager()->playEffect(kSoundCoolDownDone);
}

// A press the button refused stays refused when the button comes on before the finger lifts, as
// a round's clock starting under a finger pressed on its count does.
void UINormalSkillButton::activate() {
    // Reads and clears the flag select set, so each press makes at most one tap; onTapped checks
    // enabled_ again at release.
    if (std::exchange(pressedWhileOn_, false)) onTapped();
}

void UINormalSkillButton::takeUse(float coolDownSeconds) {
    // Only records the length; onTapped starts it after the handler returns.
    coolDownTime_ = coolDownSeconds;
    useTaken_ = true;
}

void UINormalSkillButton::onTapped() {
    // While off a tap is ignored with no sound.
    if (!enabled_) return;
    // A tap during cool-down is refused with a sound even with items left.
    if (coolDownLeft_ > 0.0f) {
        SoundManager::sharedSoundManager()->playEffect(kSoundRefused);
        return;
    }
    if (count_ >= 1) {
        // The handler may take the button off the screen.
        const engine2d::CCScopedHold hold(this);
        engine2d::CCObject* listener = m_pListener;
        const engine2d::CCMenuHandlerSelector selector = m_pfnSelector;
        // Cleared first so only a takeUse made inside this handler counts, not one left from an
        // earlier tap.
        useTaken_ = false;
        if (listener && selector) (listener->*selector)(this);
        // Read after the call: a handler that sets a new length starts it now.
        if (useTaken_) coolDownLeft_ = coolDownTime_;
        return;
    }
    // No item left: the tap opens the buy board instead of calling the handler.
    showBuyBoard();
}

void UINormalSkillButton::showBuyBoard() {
    if (!buyBoard_) return;
    // hideBoard takes the board out of the tree, so each new showing adds it again.
    if (!buyBoard_->getParent()) addChild(buyBoard_);
    buyBoard_->setVisible(true);
    // Stops a pop-up still running, so a second tap restarts it from the small scale.
    buyBoard_->stopAllActions();
    buyBoard_->setScale(kBoardStartScale);
    buyBoard_->runAction(engine2d::CCScaleTo::create(kBoardPopSeconds, 1.0f));
}

void UINormalSkillButton::select() {
    // Recorded on every press, refused or not, so activate can tell whether this press began while
    // on.
    pressedWhileOn_ = enabled_;
    // The selected check keeps a second select from shifting the picture twice.
    if (!enabled_ || m_bSelected) return;
    CCMenuItem::select();
    if (m_pNormalImage) m_pNormalImage->setPosition(m_pNormalImage->getPosition() + pressOffset);
}

// A press that began before the HUD paused still puts the picture back.
void UINormalSkillButton::unselect() {
    // Only a selected button moves its picture back, so each shift is undone once.
    if (!m_bSelected) return;
    CCMenuItem::unselect();
    if (m_pNormalImage) m_pNormalImage->setPosition(m_pNormalImage->getPosition() - pressOffset);
}

void UINormalSkillButton::setCount(int n) {
    count_ = n;
    // count_ changes only in init and here; onTapped reads it and does not decrement it.
    refreshCountLabel();
}

void UINormalSkillButton::refreshCountLabel() {
    if (countLabel_) countLabel_->setString(std::to_string(count_).c_str());
}

}  // namespace Brivel
