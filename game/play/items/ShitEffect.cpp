/*
 * Plays the obstacle that lands over an object. create chooses the art variant from the world's
 * theme. initWith counts the obstacle in the world, builds a MyArmature at a random scale and
 * plays the drop movement. Each finished movement starts the next: drop, then settle, then rest.
 * After rest, the fade begins and the covered object is removed. When MyArmature reports "end",
 * the world is asked, after kEffectRemovalDelay, to remove its oldest obstacle. pause and resume
 * hold and restart both the animation and the fade.
 */
#include "game/play/items/ShitEffect.h"

#include "engine/base/CCLog.h"
#include "game/foundation/RandomHelpers.h"
#include "game/play/effects/EffectTiming.h"
#include "game/play/items/CoveredObject.h"
#include "game/play/items/ItemEffectWorld.h"
#include "game/play/items/MyArmature.h"
#include "game/play/items/ThemeArtVariant.h"

#include <cstring>

namespace Brivel {

namespace {

constexpr const char* kDrop = "Animation1";
constexpr const char* kSettle = "Animation1_Copy1";
constexpr const char* kRest = "Animation1_Copy1_Copy1";

}  // namespace

ShitEffect* ShitEffect::create(const engine2d::CCPoint& point, float fadeDuration, PlacedObject* coveredObject,
                               ItemEffectWorld* world) {
    const int variant = themeArtVariant(world ? world->getTheme() : 0);
    return engine2d::ccCreateWith(new ShitEffect(), [&](ShitEffect* effect) {
        return effect->initWith(point, fadeDuration, coveredObject, world, variant);
    });
}

ShitEffect* ShitEffect::createForBonusRound(const engine2d::CCPoint& point, float fadeDuration, int variant) {
    return engine2d::ccCreateWith(new ShitEffect(), [&](ShitEffect* effect) {
        return effect->initWith(point, fadeDuration, nullptr, nullptr, variant);
    });
}

bool ShitEffect::initWith(const engine2d::CCPoint& point, float fadeDuration, PlacedObject* coveredObject,
                          ItemEffectWorld* world, int variant) {
    if (!CCNode::init()) return false;
    position_ = point;
    world_ = world;
    fadeDuration_ = fadeDuration;
    coveredObject_ = coveredObject;
    // The obstacle is counted before the art loads, so it counts even when the art is missing.
    if (world_) world_->countObstacle();
    const char* name = obstacleArmatureName(variant);
    if (!name) return true;
    loadVariantArmature(obstacleSheetName(variant), name);
    armature_ = MyArmature::create(name);
    if (!armature_) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no obstacle: armature '%s' is missing", name);
        return true;
    }
    armature_->getAnimation()->MovementEventSignal.connect(this, &ShitEffect::onMovementEvent);
    armature_->getAnimation()->play(kDrop, -1, -1, -1, 10000);
    // The scale is a random integer from randomInt(5, 8) divided by 10, so a draw of 6 gives 0.6.
    armature_->setScale(static_cast<float>(randomInt(5, 8)) / 10.0f);
    armature_->setPosition(point);
    // The armature only stores the duration here; the fade starts after the rest movement.
    armature_->fadeDuration = fadeDuration;
    addChild(armature_);
    return true;
}

void ShitEffect::onMovementEvent(engine2d::extension::CCArmature* /*armature*/,
                                 engine2d::extension::MovementEventType type, const char* movementName) {
    // After removeArmature, armature_ is null and late events are ignored.
    if (type != engine2d::extension::MovementComplete || !armature_) return;
    if (std::strcmp(movementName, kDrop) == 0) {
        armature_->getAnimation()->play(kSettle, -1, -1, -1, 10000);
    } else if (std::strcmp(movementName, kSettle) == 0) {
        armature_->getAnimation()->play(kRest, -1, -1, -1, 10000);
    } else if (std::strcmp(movementName, kRest) == 0) {
        armature_->fading = true;
        // The covered object leaves as the fade begins; removeUncoveredObject clears
        // coveredObject_, so it goes only once.
        removeUncoveredObject(world_, coveredObject_);
    } else if (std::strcmp(movementName, "end") == 0) {
        // "end" is the movement name MyArmature emits once its fade has run out.
        scheduleOnce(static_cast<engine2d::CCScheduleSelector>(&ShitEffect::askWorldToRemove), kEffectRemovalDelay);
    }
}

void ShitEffect::askWorldToRemove(float /*dt*/) {
    // The world removes its oldest obstacle, which need not be this one.
    if (world_) world_->removeOldestObstacle();
}

void ShitEffect::pause() {
    if (!armature_) return;
    armature_->getAnimation()->pause();
    // Clearing fading holds the fade where it is; fadeElapsed is kept, so resume continues from
    // the same point.
    armature_->fading = false;
}

void ShitEffect::resume() {
    if (!armature_) return;
    armature_->getAnimation()->resume();
    armature_->fading = true;
}

void ShitEffect::removeArmature() {
    if (!armature_) return;
    // Disconnecting before removal keeps the removed armature from calling this node again.
    armature_->getAnimation()->MovementEventSignal.disconnect(this);
    armature_->removeFromParentAndCleanup(true);
    armature_ = nullptr;
}

}  // namespace Brivel
