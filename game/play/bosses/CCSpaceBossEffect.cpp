/*
 * Runs the space boss's attack. init builds the figure and a fixed pool of kLaserSlots laser
 * children, startAttack rearms the first laserCount of them with the current strength, and update
 * drives the figure's slide and those lasers on each frame. When the slide reports that the figure
 * has turned, slide lays every slot out across the screen and marks it due to start. The attack
 * ends on the first frame on which every slot reports finished. Touches only copy the finger's
 * point and state into all slots, where each laser's hit test reads them.
 */
#include "game/play/bosses/CCSpaceBossEffect.h"

#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/play/bosses/CCSpaceLooser.h"
#include "game/play/effects/EffectArt.h"

namespace Brivel {

namespace {

CCSpaceLooser* laserAt(const engine2d::CCArray& lasers, int index) {
    return static_cast<CCSpaceLooser*>(lasers.objectAtIndex(static_cast<unsigned int>(index)));
}

}  // namespace

CCSpaceBossEffect* CCSpaceBossEffect::create(CCBossDelegate* owner) {
    auto* effect = new CCSpaceBossEffect();
    if (!effect->initWithWorld(owner)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool CCSpaceBossEffect::init() {
    if (!RightEdgeBossEffect::init() || !lasers.initWithCapacity(kLaserSlots)) return false;
    speed = kSlideSpeed;
    elapsed = 0.0f;
    auto* manager = engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    manager->addSpriteFrameFromFile("UI/M_1.plist", "UI/M_1.png");
    manager->addSpriteFrameFromFile("animation/Ani32_1.plist", "animation/Ani32_1.png");
    figure = armatureFromFile("animation/Ani_space_laser.ExportJson", "Ani_space_laser");
    if (figure) figure->setScale(gArtworkScale * 0.7f);
    standOffRightEdge(figure);
    if (figure) addChild(figure);
    sliding = false;
    started = false;
    for (int i = 0; i < kLaserSlots; ++i) {
        CCSpaceLooser* laser = CCSpaceLooser::create(world);
        // If any laser fails to build, init fails.
        if (!laser) return false;
        addChild(laser);
        lasers.addObject(laser);
    }
    // laserCount covers all slots until setAttackStrength narrows it.
    laserCount = kLaserSlots;
    // Until startAttack, update returns at once.
    attackIdle = true;
    return true;
}

void CCSpaceBossEffect::setFinger(const engine2d::CCPoint& point, bool down) {
    // Every slot gets the finger, not only the active ones, so a slot rearmed later already holds
    // the current touch.
    for (int i = 0; i < kLaserSlots; ++i) {
        laserAt(lasers, i)->fingerDown = down;
        laserAt(lasers, i)->finger = point;
    }
}

bool CCSpaceBossEffect::handleTouchBegan(const engine2d::CCPoint& point) {
    setFinger(point, true);
    return false;
}

// A moving touch keeps the finger down and updates its point; returning false leaves the touch to
// the world.
bool CCSpaceBossEffect::setTargetPoint(const engine2d::CCPoint& point) {
    setFinger(point, true);
    return false;
}

bool CCSpaceBossEffect::handleTouchEnded(const engine2d::CCPoint& point) {
    setFinger(point, false);
    return false;
}

void CCSpaceBossEffect::startAttack() {
    attackIdle = false;
    sliding = true;
    elapsed = 0.0f;
    movingLeft = true;
    // Only the first laserCount slots are rearmed. The rest keep the finished flag from init or
    // from their last run, so the all-finished check in update passes over them. sweepsDone
    // restarts at 0, so a laser finishes after sweepsNeeded returns to home.
    for (int i = 0; i < laserCount; ++i) {
        CCSpaceLooser* laser = laserAt(lasers, i);
        laser->speedFactor = laserSpeedFactor;
        laser->sweepsNeeded = sweepsPerLaser;
        laser->position = laser->home;
        laser->finished = false;
        laser->sweepsDone = 0;
        laser->lastHit = engine2d::CCPoint();
    }
}

void CCSpaceBossEffect::pauseEffect() {
    if (figure) figure->getAnimation()->pause();
}

void CCSpaceBossEffect::resumeEffect() {
    if (figure) figure->getAnimation()->resume();
}

int CCSpaceBossEffect::getAttackInterval(int round) {
    (void)round;
    return thrownAsSkill == 1 ? 15 : 10;
}

void CCSpaceBossEffect::setAttackStrength(int round) {
    if (thrownAsSkill != 0) {
        sweepsPerLaser = 3;
        laserSpeedFactor = 1.3f;
        laserCount = 2;
        return;
    }
    sweepsPerLaser = byRound(round, 2, 3, 4);
    laserCount = byRound(round, 2, 3, 4);
    laserSpeedFactor = byRound(round, 1.0f, 1.2f, 1.4f);
}

void CCSpaceBossEffect::update(float dt) {
    if (attackIdle) return;
    elapsed += dt;
    // started is cleared only in init, so this plays the figure's animation on the first attacking
    // frame after init.
    if (!started) {
        started = true;
        if (figure) figure->getAnimation()->play("Ani_space_bossLaser");
    }
    if (sliding) slide(dt);
    bool allFinished = true;
    // Slots past laserCount are not updated but still join the check, which relies on their
    // finished flag being true.
    for (int i = 0; i < kLaserSlots; ++i) {
        CCSpaceLooser* laser = laserAt(lasers, i);
        if (i < laserCount) laser->update(dt);
        allFinished = allFinished && laser->finished;
    }
    if (allFinished) {
        attackIdle = true;
        reportAttackFinished();
    }
}

void CCSpaceBossEffect::slide(float dt) {
    const SlideStep step = slideFigure(dt, figure);
    if (step == SlideStep::kTurned) {
        for (int i = 0; i < kLaserSlots; ++i) {
            CCSpaceLooser* laser = laserAt(lasers, i);
            // Homes sit at fifths of the design width on the middle line. With a width of 480 they
            // are at x 96, 192, 288, 384 and 480.
            laser->home = engine2d::CCPoint(gDesignSize.width * static_cast<float>(i + 1) / kLaserSlots,
                                            gDesignSize.height / 2.0f);
            laser->position = laser->home;
            if (laser->beam) laser->beam->setPosition(laser->home);
            laser->startDue = true;
            // speed is restored here because a laser that finished set its own speed to 0.
            laser->speed = 120.0f;
            laser->lastHit = engine2d::CCPoint();
        }
    } else if (step == SlideStep::kBackOut) {
        // Once the figure is back out, slide is no longer called, and the lasers go on without it.
        sliding = false;
    }
}

}  // namespace Brivel
