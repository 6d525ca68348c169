/*
 * Runs the chief boss's shield attack. create stores the launch point, heading, speed, attack
 * length and flight area, then calls initWithWorld; init builds a five-copy shield trail and the
 * hidden chief armature near the right edge. startAttack shows the chief and plays its animation
 * once. When that movement completes, the chief hides and launchShield schedules stepShield, which
 * moves the trail each frame and bounces it off the area edges until the attack length has passed.
 * After that the shield may leave, and finish unschedules the step and reports the attack
 * finished. running gates the step, so pause and resume freeze it without unscheduling.
 */
#include "game/play/bosses/BossChiefEffect.h"

#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/SoundManager.h"
#include "game/play/effects/EffectArt.h"
#include "game/ui/SpriteWithTailHelper.h"

#include <algorithm>

namespace Brivel {

namespace {

using engine2d::CCPoint;

constexpr SoundId kSoundShield = 617;
constexpr unsigned int kCopies = 5;
constexpr float kSpacing = 8.0f;
constexpr const char* kChief = "Ani_Cacique";

}  // namespace

BossChiefEffect* BossChiefEffect::create(CCBossDelegate* owner, const CCPoint& launchAt, const CCPoint& heading,
                                         float flightSpeed, float length, const engine2d::CCSize& flightArea) {
    auto* effect = new BossChiefEffect();
    // These are set before initWithWorld, because the shield built in init starts from launchPoint
    // and launchDirection.
    effect->launchPoint = launchAt;
    effect->launchDirection = heading;
    effect->direction = heading;
    effect->speed = flightSpeed;
    effect->attackLength = length;
    effect->area = flightArea;
    if (!effect->initWithWorld(owner)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

BossChiefEffect::~BossChiefEffect() = default;

bool BossChiefEffect::init() {
    if (!CCBossEffect::init()) return false;
    auto* manager = engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    manager->addSpriteFrameFromFile("UI/M_1.plist", "UI/M_1.png");
    shield = std::make_unique<SpriteWithTailHelper>(
        this, engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("Pic_Shield.png"), kCopies,
        launchPoint, launchDirection, kSpacing);
    shield->setVisible(false);
    chief = armatureFromFile("animation/Ani_Cacique.ExportJson", kChief);
    if (chief) {
        chief->getAnimation()->MovementEventSignal.connect(this, &BossChiefEffect::onMovementEvent);
        const float height = chief->getContentSize().height;
        // The factor compares the armature height with 682 points: a 1364-point armature gives 2
        // and is drawn at scale 1, and an armature with no height falls back to 1.
        resolutionFactor = height > 0.0f ? height / 682.0f : 1.0f;
        chief->setScale(resolutionFactor * 0.5f);
        chief->setVisible(false);
        chief->getAnimation()->setSpeedScale(1.5f);
        // On four-inch phones the chief stands 20 points inside the right edge; on other devices
        // it stands 20 points beyond it.
        const float d = engine2d::isFourInchPhone() ? -20.0f : 20.0f;
        chief->setPosition(CCPoint(gDesignSize.width + d, gDesignSize.height / 2.0f));
        addChild(chief);
    }
    firstEntry = true;
    running = ending = done = false;
    elapsed = 0.0f;
    return true;
}

// Per-frame motion happens in stepShield, so this update does nothing.
void BossChiefEffect::update(float dt) { (void)dt; }

// This effect never takes a touch.
bool BossChiefEffect::handleTouchEnded(const CCPoint& point) {
    (void)point;
    return false;
}

bool BossChiefEffect::handleTouchBegan(const CCPoint& point) {
    (void)point;
    return false;
}

int BossChiefEffect::getAttackInterval(int round) {
    (void)round;
    // Only thrownAsSkill equal to 1 gives 10; any other value gives 30.
    return thrownAsSkill == 1 ? 10 : 30;
}

void BossChiefEffect::setAttackDuration(int round) {
    // Any nonzero thrownAsSkill gives 20; otherwise byRound picks 15, 20 or 25 by round.
    attackLength = thrownAsSkill != 0 ? 20.0f : byRound(round, 15.0f, 20.0f, 25.0f);
}

void BossChiefEffect::setAttackStrength(int round) {
    shield->setScale(thrownAsSkill != 0 ? 1.6f : byRound(round, 1.0f, 1.3f, 1.6f));
}

void BossChiefEffect::startAttack() {
    attackIdle = false;
    // Without the chief armature no movement event would arrive, so the shield launches at once.
    if (!chief) {
        launchShield();
        return;
    }
    chief->setVisible(true);
    chief->getAnimation()->play(kChief, -1, -1, 0);
}

void BossChiefEffect::pauseEffect() {
    running = false;
    if (chief) chief->getAnimation()->pause();
    shield->pause();
}

void BossChiefEffect::resumeEffect() {
    // The step is scheduled only while the shield flies.
    running = true;
    if (chief) chief->getAnimation()->resume();
    shield->resume();
}

void BossChiefEffect::onMovementEvent(engine2d::extension::CCArmature* armature,
                                      engine2d::extension::MovementEventType type, const char* movementName) {
    (void)movementName;
    // Events from other armatures, and every event type other than a completed movement, are
    // ignored.
    if (armature != chief || type != engine2d::extension::MovementComplete) return;
    chief->setVisible(false);
    launchShield();
}

void BossChiefEffect::launchShield() {
    // The shield sound is stopped in stepShield when the flight is done.
    SoundManager::sharedSoundManager()->playEffect(kSoundShield, true);
    // Every flag and the elapsed time are reset here, so each attack starts the same way as the
    // first.
    elapsed = 0.0f;
    shield->setPosition(launchPoint);
    direction = launchDirection;
    shield->direction = direction;
    shield->updateTail();
    shield->setVisible(true);
    ending = false;
    done = false;
    firstEntry = true;
    running = true;
    // This schedule pairs with the unschedule in finish.
    schedule(static_cast<engine2d::CCScheduleSelector>(&BossChiefEffect::stepShield));
    shield->start();
}

// heading is a reference to one component of direction. The function returns false only when the
// value is outside the margin band after ending is set, which lets the shield leave. While
// firstEntry holds, a value beyond the far side passes unchanged so the shield can fly in; the
// first time it passes the near side it is pinned there and firstEntry clears. Every other
// out-of-band value is clamped into the band, and the heading is reversed.
bool BossChiefEffect::bounce(float& value, float& heading, float limit) {
    const float low = -kMargin;
    const float high = limit + kMargin;
    if (value >= low && value <= high) return true;
    if (ending) return false;
    if (firstEntry && value > high) return true;  // still coming in from beyond the far side
    if (firstEntry && value < low) {
        value = low;
        firstEntry = false;
    } else {
        value = std::clamp(value, low, high);
    }
    heading = -heading;
    // The trail's direction is copied from direction, which the reversed heading has just changed.
    shield->direction = direction;
    return true;
}

void BossChiefEffect::stepShield(float dt) {
    if (!running) return;
    elapsed += dt;
    // Once the attack length has passed, ending stops further bounces so the shield can fly out of
    // the area.
    if (elapsed > attackLength) ending = true;
    // Each step starts from the head copy's position, or from the launch point when there are no
    // copies.
    const CCPoint head = shield->copies.empty() ? launchPoint : shield->copies.front()->getPosition();
    CCPoint p(head.x + dt * speed * direction.x, head.y + dt * speed * direction.y);
    // xInside is taken before bounce can clamp p.x, so y is checked only on frames where x was
    // already inside the band.
    const bool xInside = p.x >= -kMargin && p.x <= area.width + kMargin;
    if (!bounce(p.x, direction.x, area.width)) {
        done = true;
    } else if (xInside && !bounce(p.y, direction.y, area.height)) {
        done = true;
    }
    shield->setPosition(p);
    shield->update(dt);
    if (done) {
        SoundManager::sharedSoundManager()->stopEffect(kSoundShield);
        // finish unschedules this step, so it does not run again after done is set.
        finish();
    }
}

void BossChiefEffect::finish() {
    running = false;
    // attackIdle is set back before the report, marking the effect ready for another attack.
    attackIdle = true;
    shield->setVisible(false);
    unschedule(static_cast<engine2d::CCScheduleSelector>(&BossChiefEffect::stepShield));
    reportAttackFinished();
}

}  // namespace Brivel
