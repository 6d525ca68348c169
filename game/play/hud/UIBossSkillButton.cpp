/*
 * A menu item that shows a boss skill charging and fires it after a press. init layers the
 * sprites: the base picture holds the clipped bar with its charge animation, a frame and the
 * portrait, while the full and chick pictures sit on the item itself. Each update runs
 * stepCharge's state machine and then stepSpin. The states run charging for 10 s, ready, then pop
 * on a release while ready, fire, drain and spent. activate does nothing, so the target's handler
 * is reached only from the fire step, and undoFire returns the button to ready.
 */
#include "game/play/hud/UIBossSkillButton.h"

#include "engine/base/CCRetained.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/play/hud/HudArt.h"
#include "game/play/hud/HudSounds.h"
#include "game/ui/ClipLayer.h"
#include "game/ui/UISounds.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Brivel {

using engine2d::CCPoint;

namespace {

constexpr float kFullScale = 0.7f;
constexpr float kChickScale = 0.6f;
constexpr float kArmatureScale = 0.45f;
constexpr float kGlowFraction = 0.9f;    // of the charge: the full picture shows and spins
constexpr float kPopSeconds = 0.1f;
constexpr float kSpinDegreesPerSecond = 20.0f;

}  // namespace

UIBossSkillButton* UIBossSkillButton::create(int character, engine2d::CCObject* target,
                                             engine2d::CCMenuHandlerSelector selector) {
    return engine2d::ccCreateWith(new UIBossSkillButton(), [&](UIBossSkillButton* button) {
        return button->init(character, target, selector);
    });
}

bool UIBossSkillButton::init(int character, engine2d::CCObject* target, engine2d::CCMenuHandlerSelector selector) {
    engine2d::CCSprite* picture = hudFrameSprite("btn_bossskill_2.png");
    fullPicture_ = hudFrameSprite("Pic_Bossskill_full.png");
    chickPicture_ = hudFrameSprite("Pic_Bossskill_chick.png");
    barPicture_ = hudFrameSprite("btn_bossskill_1.png");

    auto* armatures = engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    // The frames and armature data are registered before the armature named "bossSkillBtn" is
    // created from them.
    armatures->addSpriteFrameFromFile("animation/Ani32_1.plist", "animation/Ani32_1.png");
    armatures->addArmatureFileInfo("animation/bossSkillBtn.ExportJson");
    chargeArmature_ = engine2d::extension::CCArmature::create("bossSkillBtn");
    if (chargeArmature_) chargeArmature_->getAnimation()->play("Ani_skill_states", -1, -1, -1, 10000);

    portrait_ = hudFrameSprite("bossSkill" + std::to_string(character) + ".png");
    engine2d::CCSprite* frame = hudFrameSprite("btn_bossskill_3.png");

    // With no bar picture the size is zero, so the middle point and the clip both sit at the
    // origin.
    const engine2d::CCSize bar = barPicture_ ? barPicture_->getContentSize() : engine2d::CCSize();
    const CCPoint middle(bar.width / 2, bar.height / 2);
    if (fullPicture_) {
        fullPicture_->setPosition(middle);
        fullPicture_->setScale(kFullScale);
        addChild(fullPicture_);
    }
    if (chickPicture_) {
        chickPicture_->setPosition(middle);
        chickPicture_->setScale(kChickScale);
        addChild(chickPicture_);
    }
    // The portrait is positioned here but added only under the base picture further down.
    if (portrait_) portrait_->setPosition(middle);

    // The clip spans the bar's full size from the origin; setChargeProgress narrows its height as
    // the charge changes.
    barClip_ = ClipLayer::create(CCPoint(0.0f, 0.0f), bar);
    if (barClip_) {
        if (barPicture_) {
            barPicture_->setPosition(middle);
            barClip_->addChild(barPicture_);
        }
        if (chargeArmature_) {
            chargeArmature_->setPosition(CCPoint(bar.width / 2 - 1, bar.height / 2));
            chargeArmature_->setScale(kArmatureScale);
            barClip_->addChild(chargeArmature_);
        }
    }
    if (picture) {
        if (barClip_) picture->addChild(barClip_);
        if (frame) {
            frame->setPosition(middle);
            picture->addChild(frame);
        }
        if (portrait_) picture->addChild(portrait_);
    }

    // The charge always lasts 10 s, and the button starts charging with the full picture hidden.
    chargeTime_ = 10.0f;
    stateTime_ = 0.0f;
    spinTime_ = 0.0f;
    state_ = kCharging;
    spinning_ = false;
    if (fullPicture_) fullPicture_->setVisible(false);
    return initWithNormalSprite(picture, nullptr, nullptr, target, selector);
}

// Restarts the state and spin clocks along with the new state.
void UIBossSkillButton::setState(int state) {
    state_ = state;
    stateTime_ = 0.0f;
    spinTime_ = 0.0f;
}

void UIBossSkillButton::setChargeProgress(float fraction) {
    if (!barClip_) return;
    // Below 0.99 the clip keeps the bar's width and takes that fraction of its height: 0.5 of an
    // 80-point bar clips to 40. From 0.99 up, clipping is off and the whole bar shows.
    if (fraction < 0.99f) {
        const engine2d::CCSize bar = barPicture_ ? barPicture_->getContentSize() : engine2d::CCSize();
        barClip_->clipSize = engine2d::CCSize(bar.width, fraction * bar.height);
        barClip_->clippingEnabled = true;
    } else {
        barClip_->clippingEnabled = false;
    }
}

void UIBossSkillButton::update(float dt) {
    stepCharge(dt);
    stepSpin(dt);
}

void UIBossSkillButton::stepCharge(float dt) {
    switch (state_) {
    case kCharging: {
        if (portrait_) portrait_->setOpacity(255);
        stateTime_ += dt;
        // Past the charge time the button turns ready and the full picture shows.
        if (stateTime_ > chargeTime_) {
            state_ = kReady;
            stateTime_ = 0.0f;
            if (fullPicture_) fullPicture_->setVisible(true);
        }
        const float progress = stateTime_ / chargeTime_;
        setChargeProgress(progress);
        // At 90% of the charge, 9 s, the full picture appears and starts spinning ahead of ready.
        if (progress >= kGlowFraction && fullPicture_ && !fullPicture_->isVisible()) {
            fullPicture_->setVisible(true);
            spinning_ = true;
        }
        break;
    }
    case kReady:
        stateTime_ += dt;
        setChargeProgress(1.0f);
        break;
    // The chick grows by 20 in scale and fades by 400 opacity each second: at 0.1 s it is scale
    // 2.6 and opacity 215, and just past that the state moves to fire.
    case kPop:
        stateTime_ += dt;
        if (chickPicture_) {
            chickPicture_->setScale(kChickScale + 20.0f * stateTime_);
            chickPicture_->setOpacity(static_cast<std::uint8_t>(std::max(0.0f, 255.0f - 400.0f * stateTime_)));
        }
        spinning_ = false;
        if (stateTime_ > kPopSeconds) {
            state_ = kFire;
            if (chickPicture_) chickPicture_->setVisible(false);
        }
        break;
    case kFire: {
        // Held while off: the HUD is off under the pause, where the round takes no throw.
        if (!enabled_) break;
        if (portrait_) {
            portrait_->setOpacity(0);
            portrait_->setRotation(0.0f);
        }
        if (fullPicture_) fullPicture_->setVisible(false);
        // The state moves to drain before the handler runs, so the handler can put the button back
        // to ready through undoFire.
        state_ = kDrain;
        stateTime_ = 0.0f;
        // The target may take the button off the screen.
        const engine2d::CCScopedHold hold(this);
        CCMenuItem::activate();
        break;
    }
    case kDrain: {
        // The drain takes a twentieth of the charge time, 0.5 s: the bar empties while the
        // portrait fades from 0 to 255.
        const float drainSeconds = chargeTime_ / 20.0f;
        stateTime_ += dt;
        const float drained = stateTime_ / drainSeconds;
        if (stateTime_ > drainSeconds) {
            // Spent falls to the default case, so the button stays still until setState or
            // undoFire.
            state_ = kSpent;
            stateTime_ = 0.0f;
            if (fullPicture_) fullPicture_->setRotation(0.0f);
            if (barPicture_) barPicture_->setRotation(0.0f);
        }
        setChargeProgress(1.0f - drained);
        if (portrait_) portrait_->setOpacity(static_cast<std::uint8_t>(std::min(255.0f, std::max(0.0f, drained * 255.0f))));
        break;
    }
    default:
        break;
    }
}

// Back to ready with a full bar, the full picture showing and spinning, and the portrait opaque.
void UIBossSkillButton::undoFire() {
    state_ = kReady;
    stateTime_ = 0.0f;
    spinning_ = true;
    if (portrait_) portrait_->setOpacity(255);
    if (fullPicture_) fullPicture_->setVisible(true);
    setChargeProgress(1.0f);
}

void UIBossSkillButton::stepSpin(float dt) {
    // Not spinning resets the spin clock, so the next spin starts from 0 degrees.
    if (!spinning_) {
        spinTime_ = 0.0f;
        return;
    }
    spinTime_ += dt;
    const float rotation = spinTime_ * kSpinDegreesPerSecond;
    if (fullPicture_) fullPicture_->setRotation(rotation);
    if (barPicture_) barPicture_->setRotation(rotation);
    if (portrait_) portrait_->setRotation(rotation);
}

// Empty, so the menu's tap-end activation does nothing; firing comes only from the fire step after
// the pop.
void UIBossSkillButton::activate() {}

void UIBossSkillButton::select() {
    // A disabled button takes no press and plays no sound.
    if (!enabled_) return;
    CCMenuItem::select();
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
}

void UIBossSkillButton::unselect() {
    if (!enabled_) return;
    CCMenuItem::unselect();
    // A release before the button is ready plays the refused sound; a release while ready starts
    // the pop.
    if (state_ != kReady) {
        SoundManager::sharedSoundManager()->playEffect(kSoundRefused);
        return;
    }
    state_ = kPop;
    stateTime_ = 0.0f;
    if (chickPicture_) {
        chickPicture_->setScale(kChickScale);
        chickPicture_->setVisible(true);
    }
}

void UIBossSkillButton::cancelPress() {
    // Unselects without the pop or sound that this class's unselect adds.
    if (isSelected()) CCMenuItem::unselect();
}

float UIBossSkillButton::getWorldRotation() {
    if (!portrait_) return 0.0f;
    float rotation = 0.0f;
    // Adds up the rotations of the portrait and every ancestor up the node tree.
    for (engine2d::CCNode* node = portrait_; node; node = node->getParent()) rotation += node->getRotation();
    return rotation;
}

float UIBossSkillButton::getWorldScale() {
    // Multiplies the portrait's scale by every ancestor's; without a portrait it returns 0.
    if (!portrait_) return 0.0f;
    float scale = 1.0f;
    for (engine2d::CCNode* node = portrait_; node; node = node->getParent()) scale *= node->getScale();
    return scale;
}

CCPoint UIBossSkillButton::getWorldPosition() {
    // The portrait's origin in world space, or (0, 0) without a portrait.
    return portrait_ ? portrait_->convertToWorldSpace(CCPoint(0.0f, 0.0f)) : CCPoint(0.0f, 0.0f);
}

}  // namespace Brivel
