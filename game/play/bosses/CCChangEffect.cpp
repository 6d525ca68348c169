/*
 * Runs an attack in which a figure slides in from the right and back out while butterflies fly
 * curved paths over the round. init loads the art, places the figure just past the right edge and
 * each butterfly near a corner, and leaves the effect finished until startAttack. update advances
 * the slide. Reaching the turn point, and later the end of the attack, sends every butterfly on a
 * new Bezier flight, and finished flights chain into new ones until the attack ends.
 */
#include "game/play/bosses/CCChangEffect.h"

#include "engine/core/CCBezierTo.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/RandomHelpers.h"
#include "game/play/effects/EffectArt.h"
#include "game/ui/RotateWithAction.h"

#include <cmath>
#include <string>

namespace Brivel {

namespace {

using engine2d::CCPoint;
using engine2d::extension::CCArmature;

constexpr int kWingsTag = 1;
constexpr float kControlReach = 100.0f;
constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;
constexpr const char* kButterflyFly = "Ani_Newrole_Butterfliesfly";
constexpr const char* kButterflyRest = "Ani_Newrole_Butterflyresting";

}  // namespace

CCChangEffect* CCChangEffect::create(CCBossDelegate* owner) {
    auto* effect = new CCChangEffect();
    if (!effect->initWithWorld(owner)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

CCPoint CCChangEffect::startPlace(int index) {
    // kUpper picks the edge: index 0 starts top left, 1 bottom right, 2 bottom left and 3 top
    // right, each shifted by a random 0 to 12 points. Indexes past 3 keep to the bottom and
    // alternate left and right.
    static constexpr int kUpper[] = {1, 0, 0, 1};
    const float k = index < 4 ? static_cast<float>(kUpper[index]) : 0.0f;
    return CCPoint(static_cast<float>(index % 2) * roundWidth() + randomFloat(0.0f, 12.0f),
                   k * roundHeight() + randomFloat(0.0f, 12.0f));
}

bool CCChangEffect::init() {
    if (!CCBossEffect::init() || !butterflies.initWithCapacity(kButterflyCount)) return false;
    auto* manager = engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    manager->addSpriteFrameFromFile("UI/M_1.plist", "UI/M_1.png");
    manager->addSpriteFrameFromFile("animation/Ani32_7.plist", "animation/Ani32_7.png");
    figure = spriteOfFrame("big10.png");
    if (figure) {
        figure->setScale(gArtworkScale);
        figureSize = scaledSizeOf(figure);
        addChild(figure);
    }
    const float band = hudBandHeight();
    // The figure turns with its right side on the round's right edge and starts fully past it, so
    // it slides its own width in and back, with its bottom on the HUD band.
    turn = CCPoint(roundWidth() - figureSize.width / 2.0f, band + figureSize.height / 2.0f);
    start = CCPoint(roundWidth() + figureSize.width / 2.0f, band + figureSize.height / 2.0f);
    position = start;
    if (figure) figure->setPosition(position);
    for (int i = 0; i < kButterflyCount; ++i) {
        auto* container = engine2d::CCNode::create();
        CCArmature* wings = armatureFromFile("animation/Ani_Newrole_Butterfliesfly.ExportJson", kButterflyFly);
        if (wings) {
            wings->setScale(gArtworkScale);
            wings->setVisible(false);
            wings->getAnimation()->MovementEventSignal.connect(this, &CCChangEffect::onMovementEvent);
            container->addChild(wings, 0, kWingsTag);
        }
        container->setPosition(startPlace(i));
        addChild(container);
        butterflies.addObject(container);
    }
    phase = 0;
    sliding = true;
    // finished stays true until startAttack, so update does nothing before the first attack.
    finished = true;
    elapsed = 0.0f;
    attackLength = 500;
    resetCount = kButterflyCount;
    return true;
}

CCArmature* CCChangEffect::wingsOf(engine2d::CCNode* butterfly) {
    return static_cast<CCArmature*>(butterfly->getChildByTag(kWingsTag));
}

bool CCChangEffect::handleTouchEnded(const CCPoint& point) {
    (void)point;
    return false;
}

bool CCChangEffect::handleTouchBegan(const CCPoint& point) {
    (void)point;
    return false;
}

int CCChangEffect::getAttackInterval(int round) {
    (void)round;
    return thrownAsSkill == 1 ? 10 : 20;
}

void CCChangEffect::setAttackDuration(int round) {
    (void)round;
    attackLength = 15;
}

// Example: as a skill, 10 butterflies reset at each start. Otherwise round 0 resets 8, round 1
// resets 10, and round 2 or later resets 12.
void CCChangEffect::setAttackStrength(int round) { resetCount = thrownAsSkill != 0 ? 10 : byRound(round, 8, 10, 12); }

void CCChangEffect::startAttack() {
    phase = 0;
    sliding = true;
    finished = false;
    attackIdle = false;
    elapsed = 0.0f;
    // Only the first resetCount butterflies, capped at the count made, are stopped and put back at
    // their corners; the rest start from where they are.
    for (int i = 0; i < resetCount && i < kButterflyCount; ++i) {
        auto* butterfly = static_cast<engine2d::CCNode*>(butterflies.objectAtIndex(static_cast<unsigned int>(i)));
        butterfly->stopAllActions();
        butterfly->setPosition(startPlace(i));
    }
}

void CCChangEffect::update(float dt) {
    if (finished) return;
    elapsed += dt;
    // The end sends every butterfly on one more flight after finished is set, and
    // onRotationFinished starts none after it.
    if (elapsed > static_cast<float>(attackLength)) {
        finished = true;
        attackIdle = true;
        releaseAll();
        reportAttackFinished();
    }
    if (sliding) slide(dt);
}

void CCChangEffect::releaseAll() {
    for (unsigned int i = 0; i < butterflies.count(); ++i) {
        auto* butterfly = static_cast<engine2d::CCNode*>(butterflies.objectAtIndex(i));
        if (CCArmature* wings = wingsOf(butterfly)) {
            wings->setVisible(true);
            wings->getAnimation()->play(kButterflyFly);
        }
        // A flight still under way gives way to the new one.
        butterfly->stopAllActions();
        flyOn(butterfly);
    }
}

void CCChangEffect::slide(float dt) {
    if (phase == 0) position.x -= speed * dt;
    if (phase == 2) position.x += speed * dt;
    // Phase 0 moves left until the figure passes turn, which also releases the butterflies. Phase
    // 2 moves right until it passes start, and phase 3 ends the slide.
    if (phase == 0 && position.x < turn.x) {
        phase = 2;
        releaseAll();
    } else if (phase == 2 && position.x > start.x) {
        phase = 3;
        sliding = false;
    }
    if (figure) figure->setPosition(position);
}

void CCChangEffect::flyOn(engine2d::CCNode* butterfly) {
    const CCPoint from = butterfly->getPosition();
    flyPath(butterfly, from, pickTarget(from, 0));
}

CCPoint CCChangEffect::pickTarget(const CCPoint& from, int flag) {
    const float hx = roundWidth() / 2.0f;
    const float hy = roundHeight() / 2.0f;
    float tx = hx * randomFloat(0.2f, 0.8f);
    float ty = hy * randomFloat(0.2f, 0.8f);
    const bool c1 = percentChance(50);
    const bool c2 = c1 ? percentChance(50) : true;
    // From the left half, the target always lies in the right half; from the right half, it
    // crosses back only when c1 holds. From the lower half, it always goes high; from the upper
    // half, it goes low unless c1 holds and c2 fails, three times in four.
    if (from.x < hx || !c1) tx += hx;
    if (from.y < hy || !c2) ty += hy;
    // flag 1 replaces the vertical draw, keeping the target 0.2 to 0.8 of the half height up, in
    // the lower half.
    if (flag == 1) ty = hy - hy * randomFloat(0.2f, 0.8f);
    return CCPoint(tx, ty);
}

void CCChangEffect::controlPoints(float rotation, const CCPoint& from, const CCPoint& to, CCPoint& first,
                                  CCPoint& second) {
    // The node's rotation is in degrees; the curve leaves along it.
    const float r = rotation * kRadiansPerDegree;
    first = CCPoint(from.x + kControlReach * std::cos(r), from.y + kControlReach * std::sin(r));
    // The curve arrives along the line from `from` to `to` (also when both lie at one height).
    const float q = std::atan2(to.x - from.x, to.y - from.y);
    // Example: from (0, 0) to (30, 40), sin q is 0.6 and cos q is 0.8, so the second control point
    // is (90, 120), 100 points beyond the end along the same line.
    second = CCPoint(to.x + kControlReach * std::sin(q), to.y + kControlReach * std::cos(q));
}

void CCChangEffect::flyPath(engine2d::CCNode* butterfly, const CCPoint& from, const CCPoint& to) {
    engine2d::CCBezierConfig curve;
    curve.endPosition = to;
    controlPoints(butterfly->getRotation(), from, to, curve.controlPoint_1, curve.controlPoint_2);
    butterfly->runAction(RotateWithAction::create(engine2d::CCBezierTo::create(kFlightSeconds, curve), this));
}

void CCChangEffect::onRotationFinished(engine2d::CCNode* target) {
    if (CCArmature* wings = wingsOf(target)) wings->getAnimation()->play(kButterflyRest);
    // Each finished flight rests the wings and, while the attack runs, starts the next flight from
    // where this one ended.
    if (!finished) flyOn(target);
}

void CCChangEffect::onMovementEvent(CCArmature* armature, engine2d::extension::MovementEventType type,
                                    const char* movementName) {
    // Only the fly movement's events other than its start switch the armature to its resting
    // movement. Events of other movements, or without a name, are ignored.
    if (type == engine2d::extension::MovementStart || !movementName || std::string(movementName) != kButterflyFly) {
        return;
    }
    armature->getAnimation()->play(kButterflyRest);
}

}  // namespace Brivel
