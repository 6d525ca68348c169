/*
 * Plays the reversing boss as a chain of engine actions. startAttack reverses the board's scroll
 * and calls enter. The figure steps in from the right, throws a heart that bursts and steps back
 * out, while four edge lights warn for warnLength seconds; finish then restores the scroll and
 * reports the end. Each step is started by the action or movement event that ends the step before
 * it, and a missing sprite or armature makes the chain go straight to its next step. phase is 0
 * during the chain and 4 once the burst has ended, which keeps the end steps from running twice.
 */
#include "game/play/bosses/CCMaluEffect.h"

#include "engine/core/CCDelayTime.h"
#include "engine/core/CCMoveBy.h"
#include "engine/core/CCScaleTo.h"
#include "engine/core/CCSequence.h"
#include "engine/core/CCSpawn.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/SoundManager.h"
#include "game/play/bosses/CCBossDelegate.h"
#include "game/play/bosses/StepCall.h"
#include "game/play/effects/EffectArt.h"

#include <algorithm>

namespace Brivel {

namespace {

using engine2d::extension::CCArmature;

constexpr SoundId kSoundHeart = 616;
constexpr int kFigureZOrder = 10;
constexpr int kFrontZOrder = 11;
constexpr float kStepSeconds = 0.5f;
constexpr float kThrowSeconds = 0.2f;
constexpr const char* kGlow = "Ani_Newrole_Gourdlight";
constexpr const char* kWarn = "RedwarnigLight";

}  // namespace

CCMaluEffect* CCMaluEffect::create(CCBossDelegate* owner) {
    auto* effect = new CCMaluEffect();
    if (!effect->initWithWorld(owner)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool CCMaluEffect::init() {
    if (!CCBossEffect::init()) return false;
    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    auto* manager = engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    manager->addSpriteFrameFromFile("animation/Ani8_2.plist", "animation/Ani8_2.png");

    struct Warning {
        CCArmature** slot;
        float scaleY;
        float rotation;
        engine2d::CCPoint at;
    };
    // One light per screen edge, all from the same export: top and bottom lie flat, 50 units in,
    // at 0.5 high; the sides are turned 270 and 90 degrees, 20 units in, at 0.3.
    const Warning warnings[] = {{&warnTop, 0.5f, 0.0f, {w / 2.0f, h - 50.0f}},
                                {&warnBottom, 0.5f, 180.0f, {w / 2.0f, 50.0f}},
                                {&warnLeft, 0.3f, 270.0f, {20.0f, h / 2.0f}},
                                {&warnRight, 0.3f, 90.0f, {w - 20.0f, h / 2.0f}}};
    for (const Warning& warning : warnings) {
        CCArmature* light = armatureFromFile("animation/Ani_NowRole_Redwarnig.ExportJson", "Ani_NowRole_Redwarnig");
        *warning.slot = light;
        if (!light) continue;
        light->setVisible(false);
        light->setScaleX(1.5f);
        light->setScaleY(warning.scaleY);
        light->setRotation(warning.rotation);
        light->setPosition(warning.at);
        addChild(light, kFrontZOrder);
    }

    figure = spriteOfFrame("big8.png");
    if (figure) {
        figureSize = figure->getContentSize();
        // The art is measured against a 1024 by 682 frame, and the smaller ratio wins: a 512 by
        // 341 frame gives 0.5, hence a figure scale of 1.0.
        resolutionFactor = std::min(figureSize.width / 1024.0f, figureSize.height / 682.0f);
        // Anchored at its bottom centre, so the y of 30 in figureStart places its bottom edge.
        figure->setAnchorPoint(engine2d::CCPoint(0.5f, 0.0f));
        figure->setScale(2.0f * resolutionFactor);
        figure->setVisible(false);
        addChild(figure, kFigureZOrder);
    }
    // figureSize is set again after setScale, because figureStart and the enter and leave steps
    // measure by it.
    figureSize = figure ? scaledSizeOf(figure) : engine2d::CCSize();
    // Half the width past the design width puts the figure just off the right edge.
    if (figure) figure->setPosition(figureStart());

    glow = armatureFromFile("animation/Ani_Newrole_Gourdlight.ExportJson", kGlow);
    if (glow && figure) {
        glow->setRotation(90.0f);
        glow->setScale(5.0f);
        // In the figure's own coordinates, 20 units right of its content centre, so the glow moves
        // with the figure.
        glow->setPosition(engine2d::CCPoint(figure->getContentSize().width / 2.0f + 20.0f,
                                            figure->getContentSize().height / 2.0f));
        glow->setVisible(false);
        figure->addChild(glow);
    }
    heart = spriteOfFrame("DuShiTaoXing1.png");
    if (heart) {
        heartSize = heart->getContentSize();
        heart->setScale(resolutionFactor * 0.5f);
        heart->setPosition(heartStart());
        heart->setVisible(false);
        addChild(heart, kFrontZOrder);
    }
    // The export file of the heart holds the armature "DuShiJiNeng".
    burst = armatureFromFile("animation/Ani_Newrole_Heart.ExportJson", "DuShiJiNeng");
    if (burst) {
        burst->setPosition(heartStart());
        burst->setScale(0.5f);
        burst->setVisible(false);
        // Only the burst reports movement events, and they end the heart step.
        burst->getAnimation()->MovementEventSignal.connect(this, &CCMaluEffect::onMovementEvent);
        addChild(burst, kFrontZOrder);
    }
    // Scroll reversal used until setAttackStrength sets it for the round.
    reverseFactor = 0.5f;
    return true;
}

engine2d::CCPoint CCMaluEffect::figureStart() const {
    return engine2d::CCPoint(gDesignSize.width + figureSize.width / 2.0f, 30.0f);
}

engine2d::CCPoint CCMaluEffect::heartStart() const {
    // The heart starts 120 units right of and 30 below the screen centre; the burst plays at the
    // same point.
    return engine2d::CCPoint(gDesignSize.width / 2.0f + 120.0f, gDesignSize.height / 2.0f - 30.0f);
}

void CCMaluEffect::update(float dt) { (void)dt; }

bool CCMaluEffect::handleTouchEnded(const engine2d::CCPoint& point) {
    (void)point;
    return false;
}

bool CCMaluEffect::handleTouchBegan(const engine2d::CCPoint& point) {
    (void)point;
    return false;
}

int CCMaluEffect::getAttackInterval(int round) {
    (void)round;
    return 20;
}

void CCMaluEffect::setAttackDuration(int round) {
    (void)round;
    warnLength = 10.0f;
}

void CCMaluEffect::setAttackStrength(int round) {
    // Example: a round giving 0.08 makes startAttack set the scroll factor to -0.08 until finish
    // restores it to 1.
    reverseFactor = thrownAsSkill != 0 ? 0.1f : byRound(round, 0.1f, 0.08f, 0.05f);
}

void CCMaluEffect::startAttack() {
    attackIdle = false;
    // Figure and heart are put back because the last attack moved both and scaled the heart up.
    if (figure) figure->setPosition(figureStart());
    if (heart) {
        heart->setPosition(heartStart());
        heart->setScale(resolutionFactor * 0.5f);
    }
    phase = 0;
    enter();
    // A negative factor runs the board backwards for the whole attack.
    if (world) world->setScrollSpeedFactor(-reverseFactor);
}

void CCMaluEffect::pauseEffect() {
    // Pausing the effect's own actions also holds the warning delay that leads to finish.
    pauseSchedulerAndActions();
    if (figure) figure->pauseSchedulerAndActions();
    if (heart) heart->pauseSchedulerAndActions();
    for (CCArmature* armature : {burst, glow, warnTop, warnBottom, warnLeft, warnRight}) {
        if (armature) armature->getAnimation()->pause();
    }
}

void CCMaluEffect::resumeEffect() {
    resumeSchedulerAndActions();
    if (figure) figure->resumeSchedulerAndActions();
    if (heart) heart->resumeSchedulerAndActions();
    for (CCArmature* armature : {burst, glow, warnTop, warnBottom, warnLeft, warnRight}) {
        if (armature) armature->getAnimation()->resume();
    }
}

void CCMaluEffect::enter() {
    SoundManager::sharedSoundManager()->playEffect(kSoundHeart);
    if (glow) {
        glow->setVisible(true);
        glow->getAnimation()->play(kGlow);
    }
    if (!figure) {
        // Without a figure the heart is thrown at once, with no step in.
        throwHeart();
        return;
    }
    figure->setVisible(true);
    // Moving left by the scaled width takes the figure from half a width past the edge to half a
    // width inside it, fully on screen, in 0.5 s.
    figure->runAction(engine2d::CCSequence::createWithTwoActions(
        engine2d::CCMoveBy::create(kStepSeconds, engine2d::CCPoint(-figureSize.width, 0.0f)),
        callStep(this, &CCMaluEffect::throwHeart)));
}

void CCMaluEffect::throwHeart() {
    if (glow) glow->setVisible(false);
    if (!heart) {
        burstHeart();
        return;
    }
    heart->setVisible(true);
    // Over 0.2 s the heart moves 100 units left while growing from 0.5 to 1.5 times
    // resolutionFactor, three times its start scale.
    heart->runAction(engine2d::CCSequence::createWithTwoActions(
        engine2d::CCSpawn::createWithTwoActions(
            engine2d::CCMoveBy::create(kThrowSeconds, engine2d::CCPoint(-100.0f, 0.0f)),
            engine2d::CCScaleTo::create(kThrowSeconds, resolutionFactor * 1.5f)),
        callStep(this, &CCMaluEffect::burstHeart)));
}

void CCMaluEffect::burstHeart() {
    if (heart) heart->setVisible(false);
    if (!burst) {
        // Without the burst armature the end steps run at once, as the burst's event would have
        // run them.
        phase = 4;
        leave();
        warn();
        return;
    }
    burst->setVisible(true);
    burst->getAnimation()->play("Ani_Newrole_Heart");
}

void CCMaluEffect::onMovementEvent(CCArmature* armature, engine2d::extension::MovementEventType type,
                                   const char* movementName) {
    (void)movementName;
    // The first event of the burst that is not a start ends the burst. phase 4 stops later events
    // from leaving and warning again, and an idle effect ignores them all.
    if (armature != burst || type == engine2d::extension::MovementStart || phase == 4 || attackIdle) return;
    burst->setVisible(false);
    burst->getAnimation()->stop();
    phase = 4;
    leave();
    warn();
}

void CCMaluEffect::leave() {
    if (!figure) return;
    if (glow) glow->setVisible(true);
    // The reverse of the step in, back to figureStart's x.
    figure->runAction(engine2d::CCSequence::createWithTwoActions(
        engine2d::CCMoveBy::create(kStepSeconds, engine2d::CCPoint(figureSize.width, 0.0f)),
        callStep(this, &CCMaluEffect::hideFigure)));
}

void CCMaluEffect::hideFigure() {
    if (glow) glow->setVisible(false);
    if (figure) figure->setVisible(false);
}

void CCMaluEffect::warn() {
    for (CCArmature* light : {warnTop, warnBottom, warnLeft, warnRight}) {
        if (!light) continue;
        light->setVisible(true);
        light->getAnimation()->play(kWarn);
    }
    // The delay runs on the effect itself, so pauseEffect holds it too; finish follows warnLength
    // seconds later, 10 as set.
    runAction(engine2d::CCSequence::createWithTwoActions(engine2d::CCDelayTime::create(warnLength),
                                                         callStep(this, &CCMaluEffect::finish)));
}

void CCMaluEffect::finish() {
    attackIdle = true;
    if (world) {
        world->onBossAttackFinished();
        // Forward scrolling at factor 1 replaces the reversal set in startAttack.
        world->setScrollSpeedFactor(1.0f);
    }
    for (CCArmature* light : {warnTop, warnBottom, warnLeft, warnRight}) {
        if (!light) continue;
        light->getAnimation()->stop();
        light->setVisible(false);
    }
}

}  // namespace Brivel
