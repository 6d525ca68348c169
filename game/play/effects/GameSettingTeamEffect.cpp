/*
 * Runs the credits panel as a five-phase state machine in update. phase_ picks the step, clock_
 * counts the seconds within it, and each phase change resets the clock. init builds the bars, the
 * title, the close item and a clipped credits label, all children of this node. layOut places the
 * bars around the title's current vertical scale at currentX_. The close item skips straight to
 * rolling up. finish tells the delegate kEndName before it clears the children and leaves the
 * parent.
 */
#include "game/play/effects/GameSettingTeamEffect.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCMenu.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/TalkLibrary.h"
#include "game/play/effects/EffectArt.h"
#include "game/play/effects/GameEffectDelegate.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "game/ui/ClipLayer.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"

namespace Brivel {

namespace {

using engine2d::CCPoint;
using engine2d::CCSize;

constexpr const char* kEndName = "MenuSettingTeam";
// Equal to the starting value of titleScaleY_ in the header.
constexpr float kMinTitleScaleY = 0.03f;  // rolled up
// Added as clock × 300 on each frame, so the slide speeds up: at 60 frames a second, the first
// step is about 5 points and the tenth about 50.
constexpr float kSlideAcceleration = 300.0f;
constexpr float kUnrollSpeed = 3.0f;       // title vertical scale per second of the phase
constexpr float kScrollSpeed = 30.0f;      // points a second
constexpr float kCaptionFontSize = 44.0f;
constexpr float kCreditsFontSize = 15.0f;
constexpr float kClipRaise = 50.0f;        // points above the centre
const CCPoint kPressOffset(2.0f, -2.0f);

engine2d::CCSpriteFrame* frameNamed(const char* name) {
    engine2d::CCSpriteFrame* frame = engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(name);
    if (!frame) engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no sprite frame '%s'", name);
    return frame;
}

// A missing sprite counts as 0 high, so layOut still works without it.
float contentHeight(engine2d::CCNode* node) { return node ? node->getContentSize().height : 0.0f; }

}  // namespace

GameSettingTeamEffect* GameSettingTeamEffect::create() {
    return engine2d::ccCreateWith(new GameSettingTeamEffect(), [](GameSettingTeamEffect* effect) {
        return effect->init();
    });
}

bool GameSettingTeamEffect::init() {
    if (!GameCommonEffect::init()) return false;
    const float scale = gArtworkScale;
    const CCSize& design = gDesignSize;

    topBar_ = spriteOfFrame("teamTop.png");
    // The same frame, flipped both ways, makes the bottom bar a mirror of the top one.
    bottomBar_ = spriteOfFrame("teamTop.png");
    if (bottomBar_) {
        bottomBar_->setFlipX(true);
        bottomBar_->setFlipY(true);
    }
    title_ = spriteOfFrame("teamLabel.png");
    // Four times the artwork scale, the same open scale that update unrolls to.
    if (title_) title_->setScale(scale * 4.0f);
    const std::string caption = LocaleTable::sharedLocaleTable()->localize("close");
    const auto onClose = static_cast<engine2d::CCMenuHandlerSelector>(&GameSettingTeamEffect::onClose);
    closeItem_ = CCMenuItemSingleImage::create(frameNamed("teamClose.png"), caption, this, onClose, false, true,
                                               "Arial", kCaptionFontSize, 0.0f, kPressOffset);

    if (topBar_) topBar_->setScale(scale);
    if (bottomBar_) bottomBar_->setScale(scale);
    if (closeItem_) closeItem_->setScale(scale);
    // Both positions start at minus half the bottom bar's scaled width, and the slide-out ends
    // once currentX_ falls below startX_ again.
    startX_ = currentX_ = bottomBar_ ? -(bottomBar_->getContentSize().width * bottomBar_->getScaleX()) * 0.5f : 0.0f;
    layOut();

    const TalkLibrary* talks = TalkLibrary::sharedLibrary();
    // Without the talk library the credits label gets empty text.
    credits_ = createCaptionLabel(talks ? talks->teamText.c_str() : "", "Arial", kCreditsFontSize);
    if (credits_) {
        creditsHeight_ = credits_->getContentSize().height;
        credits_->setPosition(CCPoint(design.width * 0.5f, design.height * 0.5f - creditsHeight_ * 0.5f));
        credits_->setVisible(false);
        credits_->setColor(engine2d::CCColor3B{0, 0, 0});
    }

    CCSize titleSize;
    if (title_) {
        addChild(title_);
        // The title's uniform scale is its horizontal one: the clip keeps the unrolled height.
        titleSize = CCSize(title_->getContentSize().width * title_->getScale(),
                           title_->getContentSize().height * title_->getScale());
    }
    // The clip is 80% of the unrolled title and sits 50 points above the centre; it has zero size
    // when the title is missing.
    clip_ = ClipLayer::create(CCPoint(design.width * 0.5f - titleSize.width * 0.5f,
                                      design.height * 0.5f - titleSize.height * 0.5f + kClipRaise),
                              CCSize(titleSize.width * 0.8f, titleSize.height * 0.8f));
    if (clip_) {
        clip_->setPosition(CCPoint(0.0f, 0.0f));
        addChild(clip_);
        if (credits_) clip_->addChild(credits_);
    }
    if (topBar_) addChild(topBar_);
    if (bottomBar_) addChild(bottomBar_);
    if (closeItem_) {
        // The menu sits at the origin, so the item's positions from layOut are in this node's
        // points.
        engine2d::CCMenu* menu = engine2d::CCMenu::create(closeItem_, nullptr);
        menu->setPosition(CCPoint(0.0f, 0.0f));
        addChild(menu);
        closeItem_->setVisible(false);
    }

    // update is scheduled last, once every piece that it moves exists.
    scheduleUpdate();
    phase_ = 0;
    clock_ = 0.0f;
    return true;
}

void GameSettingTeamEffect::layOut() {
    const CCSize& design = gDesignSize;
    // Uses titleScaleY_, not the sprite's own scale, so the bars follow the title's top and bottom
    // edges as it unrolls.
    const float halfHeight = contentHeight(title_) * titleScaleY_ * 0.5f;
    const float middle = design.height * 0.5f;
    if (topBar_) topBar_->setPosition(CCPoint(currentX_, middle + halfHeight));
    if (title_) {
        title_->setScaleY(titleScaleY_);
        title_->setPosition(CCPoint(currentX_, middle));
    }
    if (bottomBar_) bottomBar_->setPosition(CCPoint(currentX_, middle - halfHeight));
    if (closeItem_) {
        const float barHeight = bottomBar_ ? contentHeight(bottomBar_) * bottomBar_->getScaleY() : 0.0f;
        // The close item sits 1.2 scaled bar heights above the bottom bar.
        closeItem_->setPosition(CCPoint(currentX_, middle - halfHeight + barHeight * 1.2f));
    }
}

void GameSettingTeamEffect::update(float dt) {
    const CCSize& design = gDesignSize;
    const float openScale = gArtworkScale * 4.0f;
    switch (phase_) {
    case 0:  // slide in, faster and faster
        titleScaleY_ = kMinTitleScaleY;
        clock_ += dt;
        currentX_ += clock_ * kSlideAcceleration;
        // Clamped at the screen's middle, where the unroll begins.
        if (currentX_ > design.width * 0.5f) {
            currentX_ = design.width * 0.5f;
            phase_ = 1;
            clock_ = 0.0f;
        }
        layOut();
        break;
    case 1:  // unroll
        clock_ += dt;
        titleScaleY_ = clock_ * kUnrollSpeed;
        if (titleScaleY_ > openScale) {
            titleScaleY_ = openScale;
            phase_ = 2;
            clock_ = 0.0f;
        }
        layOut();
        break;
    case 2: {  // scroll the credits
        clock_ += dt;
        if (credits_) credits_->setVisible(true);
        if (closeItem_) closeItem_->setVisible(true);
        // The credits start 15% of their height below and rise 30 points a second. With a label
        // 400 high and a design height of 640, y runs from -60 to past 400, which takes about 15.3
        // s.
        const float y = clock_ * kScrollSpeed - creditsHeight_ * 0.15f;
        if (credits_) credits_->setPositionY(y);
        if (y > creditsHeight_ * 0.2f + design.height * 0.5f) {
            clock_ = 0.0f;
            if (credits_) credits_->setVisible(false);
            if (closeItem_) closeItem_->setVisible(false);
            phase_ = 3;
        }
        break;
    }
    case 3:  // roll up
        clock_ += dt;
        // Each frame subtracts clock × speed, so the roll-up speeds up, unlike the linear unroll.
        titleScaleY_ -= clock_ * kUnrollSpeed;
        if (titleScaleY_ < kMinTitleScaleY) {
            titleScaleY_ = kMinTitleScaleY;
            phase_ = 4;
            clock_ = 0.0f;
        }
        layOut();
        break;
    default:  // slide out
        titleScaleY_ = kMinTitleScaleY;
        clock_ += dt;
        currentX_ -= clock_ * kSlideAcceleration;
        if (currentX_ < startX_) {
            // finish removes the node and clears its pointers, so this returns before layOut would
            // touch them.
            finish();
            return;
        }
        layOut();
        break;
    }
}

void GameSettingTeamEffect::finish() {
    // The delegate is told first, while the node is still in its parent.
    if (delegate) delegate->onEffectFinished(kEndName);
    unscheduleUpdate();
    removeAllChildren();
    clip_ = nullptr;
    credits_ = nullptr;
    // These pointers are nulled because removeAllChildren has released the nodes.
    topBar_ = bottomBar_ = title_ = nullptr;
    closeItem_ = nullptr;
    removeFromParent();
}

void GameSettingTeamEffect::onClose(engine2d::CCObject* /*sender*/) {
    // Jumps to the roll-up from any phase and hides what the end of phase 2 hides.
    phase_ = 3;
    if (credits_) credits_->setVisible(false);
    if (closeItem_) closeItem_->setVisible(false);
}

}  // namespace Brivel
