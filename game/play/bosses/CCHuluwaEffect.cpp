/*
 * Plays the gourd attack as a chain of actions, each ending in a callStep to the next method.
 * enter slides the figure in, shakeFigure starts the smog, and update polls the smog until its
 * frame passes 4. Then shakeGourd, squashGourd, flyGourd, glowGourd and leaveGourd follow one
 * another up to finish, which charges the world. pauseEffect clears watching and resumeEffect
 * restores it from phase, so polling stops along with the paused animations. A missing figure or
 * gourd skips its part of the chain.
 */
#include "game/play/bosses/CCHuluwaEffect.h"

#include "engine/core/CCDelayTime.h"
#include "engine/core/CCMoveBy.h"
#include "engine/core/CCMoveTo.h"
#include "engine/core/CCRepeat.h"
#include "engine/core/CCRotateBy.h"
#include "engine/core/CCScaleTo.h"
#include "engine/core/CCSequence.h"
#include "engine/core/CCSkewBy.h"
#include "engine/core/CCSpawn.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/graphics/CCSprite.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/SoundManager.h"
#include "game/play/bosses/CCBossDelegate.h"
#include "game/play/bosses/StepCall.h"
#include "game/play/effects/EffectArt.h"

#include <algorithm>

namespace Brivel {

namespace {

using engine2d::CCPoint;
using engine2d::extension::CCArmature;

constexpr SoundId kSoundSquash = 614;
constexpr SoundId kSoundGlow = 615;
constexpr int kGourdZOrder = 1000;
constexpr int kHuluwaFigureZOrder = 1001;
constexpr int kSmogFrame = 4;  // the gourd appears after this frame of the smog
constexpr const char* kSmogMovement = "Ani_magic_smog";
constexpr const char* kGlowMovement = "Ani_Newrole_Gourdlight";

// A node skewed on x by +angle and back, three times, in 0.05 s steps.
engine2d::CCFiniteTimeAction* shake(float angle) {
    return engine2d::CCRepeat::create(
        engine2d::CCSequence::createWithTwoActions(engine2d::CCSkewBy::create(0.05f, angle, 0.0f),
                                                   engine2d::CCSkewBy::create(0.05f, -angle, 0.0f)),
        3);
}

}  // namespace

CCHuluwaEffect* CCHuluwaEffect::create(CCBossDelegate* owner) {
    auto* effect = new CCHuluwaEffect();
    if (!effect->initWithWorld(owner)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool CCHuluwaEffect::init() {
    if (!CCBossEffect::init()) return false;
    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    figure = spriteOfFrame("big9.png");
    if (figure) {
        figureSize = figure->getContentSize();
        // The smaller of the content's two ratios is used. For example, content of 512 by 400
        // gives min(0.5, 0.59) = 0.5, and so a figure scale of 0.75; the gourd uses the same
        // scale.
        resolutionFactor = std::min(figureSize.width / 1024.0f, figureSize.height / 682.0f);
        figure->setAnchorPoint(CCPoint(0.5f, 0.0f));
        figure->setScale(resolutionFactor * 1.5f);
        figure->setVisible(false);
        // Anchored at its bottom centre, half its unscaled width past the right edge and 30 up.
        // startAttack puts it back here.
        figure->setPosition(CCPoint(w + figureSize.width / 2.0f, 30.0f));
        addChild(figure, kHuluwaFigureZOrder);
    }
    gourd = spriteOfFrame("Pic_Newrole_Gourd.png");
    if (gourd) {
        gourdSize = gourd->getContentSize();
        gourd->setScale(resolutionFactor * 1.5f);
        gourd->setPosition(CCPoint(w / 2.0f, h / 2.0f));
        gourd->setVisible(false);
        addChild(gourd, kGourdZOrder);
    }
    smog = armatureFromFile("animation/Ani_magic_smog.ExportJson", kSmogMovement);
    if (smog) {
        smog->setPosition(CCPoint(w / 2.0f, h / 2.0f));
        smog->getAnimation()->MovementEventSignal.connect(this, &CCHuluwaEffect::onMovementEvent);
        smog->setVisible(false);
        addChild(smog, kHuluwaFigureZOrder);
    }
    glow = armatureFromFile("animation/Ani_Newrole_Gourdlight.ExportJson", kGlowMovement);
    if (glow && gourd) {
        glow->setRotation(90.0f);
        // The glow is a child of the gourd, so the gourd's scale multiplies in: 1/f times f*1.5
        // leaves the glow at 1.5. Its position is in the gourd's own coordinates, 80 above its
        // top.
        glow->setScale(resolutionFactor > 0.0f ? 1.0f / resolutionFactor : 1.0f);
        glow->setPosition(CCPoint(gourdSize.width / 2.0f, gourdSize.height + 80.0f));
        glow->setVisible(false);
        gourd->addChild(glow);
    }
    return true;
}

void CCHuluwaEffect::update(float dt) {
    (void)dt;
    // Polls only in phase 2 while watching, which also keeps a paused effect from advancing.
    if (!watching || phase != 2) return;
    // The gourd appears once the frame index passes 4. Without smog, it appears on the first
    // update in phase 2.
    if (smog && smog->getAnimation()->getCurrentFrameIndex() <= kSmogFrame) return;
    watching = false;
    setPhase(3);
    if (gourd) gourd->setVisible(true);
    setPhase(4);
    shakeGourd();
}

bool CCHuluwaEffect::handleTouchEnded(const CCPoint& point) {
    (void)point;
    return false;
}

bool CCHuluwaEffect::handleTouchBegan(const CCPoint& point) {
    (void)point;
    return false;
}

int CCHuluwaEffect::getAttackInterval(int round) {
    (void)round;
    return thrownAsSkill == 1 ? 20 : 30;
}

// As a skill one unit is taken; otherwise 8, 10 or 12 by round through byRound.
void CCHuluwaEffect::setAttackStrength(int round) { stolen = thrownAsSkill != 0 ? 1 : byRound(round, 8, 10, 12); }

void CCHuluwaEffect::startAttack() {
    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    attackIdle = false;
    if (smog) smog->setPosition(CCPoint(w / 2.0f, h / 2.0f));
    if (figure) figure->setPosition(CCPoint(w + figureSize.width / 2.0f, 30.0f));
    if (gourd) {
        // Undoes what the last attack's squash, spin and shrink left on the gourd.
        gourd->setAnchorPoint(CCPoint(0.5f, 0.5f));
        gourd->setPosition(CCPoint(w / 2.0f, h / 2.0f));
        gourd->setRotation(0.0f);
        gourd->setScale(resolutionFactor * 1.5f);
    }
    setPhase(0);
    watching = true;
    enter();
}

void CCHuluwaEffect::pauseEffect() {
    watching = false;
    for (CCArmature* armature : {glow, smog}) {
        if (armature) armature->getAnimation()->pause();
    }
    if (figure) figure->pauseSchedulerAndActions();
    if (gourd) gourd->pauseSchedulerAndActions();
}

void CCHuluwaEffect::resumeEffect() {
    for (CCArmature* armature : {glow, smog}) {
        if (armature) armature->getAnimation()->resume();
    }
    if (figure) figure->resumeSchedulerAndActions();
    if (gourd) gourd->resumeSchedulerAndActions();
    // Polling resumes only for an attack not yet past phase 2. From the gourd's appearance on, the
    // actions carry the chain.
    watching = !attackIdle && phase < 3;
}

void CCHuluwaEffect::setPhase(int value) { phase = value; }

void CCHuluwaEffect::enter() {
    if (!figure) {
        shakeFigure();
        return;
    }
    figure->setVisible(true);
    figure->runAction(engine2d::CCSequence::createWithTwoActions(
        engine2d::CCMoveBy::create(0.5f, CCPoint(-figureSize.width, 0.0f)),
        callStep(this, &CCHuluwaEffect::shakeFigure)));
}

void CCHuluwaEffect::shakeFigure() {
    setPhase(2);
    if (smog) {
        smog->setVisible(true);
        smog->getAnimation()->play(kSmogMovement);
    }
    if (figure) {
        // The figure shakes three times and then leaves by the same distance it came. The chain
        // does not wait for this; update picks it up through the smog.
        figure->runAction(engine2d::CCSequence::createWithTwoActions(
            shake(5.0f), engine2d::CCMoveBy::create(1.0f, CCPoint(figureSize.width, 0.0f))));
    }
}

void CCHuluwaEffect::shakeGourd() {
    // Without a gourd, the attack is charged at once.
    if (!gourd) {
        finish();
        return;
    }
    gourd->runAction(
        engine2d::CCSequence::createWithTwoActions(shake(10.0f), callStep(this, &CCHuluwaEffect::squashGourd)));
}

void CCHuluwaEffect::squashGourd() {
    SoundManager::sharedSoundManager()->playEffect(kSoundSquash);
    // Switching to a bottom anchor alone would shift the picture up by half its scaled height.
    // Lowering it by that much keeps it in place, so the squash to 30 % height flattens it onto
    // its base.
    const float half = gourdSize.height * gourd->getScaleY() / 2.0f;
    gourd->setAnchorPoint(CCPoint(0.5f, 0.0f));
    gourd->setPositionY(gourd->getPositionY() - half);
    gourd->runAction(engine2d::CCSequence::createWithTwoActions(
        engine2d::CCScaleTo::create(0.1f, gourd->getScaleX(), 0.3f * gourd->getScaleY()),
        callStep(this, &CCHuluwaEffect::flyGourd)));
}

CCPoint CCHuluwaEffect::gourdTarget() const {
    const float w = gDesignSize.width;
    // As a skill it heads 90 in from the right edge (170 on four-inch phones) and 20 up. As a boss
    // it heads 120 in (110 on four-inch phones) and 25 below the top (20 on non-phones). For
    // example, with width 960, as a skill on another device: (870, 20).
    if (thrownAsSkill != 0) return CCPoint(w - 90.0f + (engine2d::isFourInchPhone() ? -80.0f : 0.0f), 20.0f);
    const float d = engine2d::isFourInchPhone() ? 10.0f : 0.0f;
    const float e = engine2d::isPhoneDevice() ? 0.0f : 5.0f;
    return CCPoint(w - 120.0f + d, gDesignSize.height - 25.0f + e);
}

void CCHuluwaEffect::flyGourd() {
    // Back to a centre anchor and raised by half the squashed height. The x scale then shrinks to
    // 30 % as well, and the gourd spins 450 degrees while flying to gourdTarget in 0.5 s.
    const float half = gourdSize.height * gourd->getScaleY() / 2.0f;
    gourd->setAnchorPoint(CCPoint(0.5f, 0.5f));
    gourd->setPositionY(gourd->getPositionY() + half);
    gourd->runAction(engine2d::CCSequence::create(
        engine2d::CCScaleTo::create(0.1f, 0.3f * gourd->getScaleX(), gourd->getScaleY()),
        engine2d::CCSpawn::createWithTwoActions(engine2d::CCRotateBy::create(0.5f, 450.0f),
                                                engine2d::CCMoveTo::create(0.5f, gourdTarget())),
        callStep(this, &CCHuluwaEffect::glowGourd), nullptr));
}

void CCHuluwaEffect::glowGourd() {
    // Played with the flag set and stopped by id in leaveGourd, 3 s later.
    SoundManager::sharedSoundManager()->playEffect(kSoundGlow, true);
    if (glow) {
        glow->setVisible(true);
        glow->getAnimation()->play(kGlowMovement);
    }
    gourd->runAction(engine2d::CCSequence::createWithTwoActions(engine2d::CCDelayTime::create(3.0f),
                                                                callStep(this, &CCHuluwaEffect::leaveGourd)));
}

void CCHuluwaEffect::leaveGourd() {
    SoundManager::sharedSoundManager()->stopEffect(kSoundGlow);
    if (glow) glow->setVisible(false);
    gourd->runAction(engine2d::CCSequence::createWithTwoActions(engine2d::CCMoveBy::create(0.5f, CCPoint(160.0f, 0.0f)),
                                                                callStep(this, &CCHuluwaEffect::finish)));
}

void CCHuluwaEffect::finish() {
    // Without a world nothing is charged, and attackIdle stays false.
    if (world) {
        if (thrownAsSkill == 1) {
            attackIdle = true;
            world->onBossAttackFinished();
            world->losePoints(stolen);
        } else {
            // A boss does not report: the world's boss clock stays stopped for the round.
            world->stealTime(stolen);
        }
    }
    if (gourd) gourd->setVisible(false);
    watching = false;
}

void CCHuluwaEffect::onMovementEvent(CCArmature* armature, engine2d::extension::MovementEventType type,
                                     const char* movementName) {
    (void)movementName;
    // Every smog event other than its start hides and stops it; no callStep waits on the smog.
    if (armature != smog || type == engine2d::extension::MovementStart) return;
    smog->setVisible(false);
    smog->getAnimation()->stop();
}

}  // namespace Brivel
