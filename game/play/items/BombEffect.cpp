/*
 * Plays the bomb item's animation at a point. create loads the theme's bomb armature, plays the
 * drop sound and schedules the fuse sound; createForBonusRound does the same with no world,
 * covered object or fuse sound. The armature runs its begin movement, then its cycle; when the
 * cycle completes the armature starts fading and the covered object and world go to
 * removeUncoveredObject, and a movement named "end" makes the effect ask the world, after
 * kEffectRemovalDelay, to remove its oldest bomb. pause and resume act only on the armature's
 * animation.
 */
#include "game/play/items/BombEffect.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCCallFunc.h"
#include "engine/core/CCDelayTime.h"
#include "engine/core/CCSequence.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/SoundManager.h"
#include "game/play/effects/EffectTiming.h"
#include "game/play/items/CoveredObject.h"
#include "game/play/items/ItemEffectWorld.h"
#include "game/play/items/MyArmature.h"
#include "game/play/items/ThemeArtVariant.h"

#include <cstring>

namespace Brivel {

namespace {

constexpr const char* kBombBegin = "Ani_Bombprops_Begin";
constexpr const char* kBombCycle = "Ani_Bombprops_Cycle";
// The fuse sound follows the drop sound after this many seconds.
constexpr float kFuseSoundDelay = 0.7f;  // seconds
constexpr SoundId kSoundBombDrop = 509;
constexpr SoundId kSoundFuse = 510;

}  // namespace

BombEffect* BombEffect::create(const engine2d::CCPoint& point, float fadeDuration, PlacedObject* coveredObject,
                               ItemEffectWorld* world, float rotation) {
    // Without a world the theme 0 variant is used.
    const int variant = themeArtVariant(world ? world->getTheme() : 0);
    BombEffect* effect = engine2d::ccCreateWith(new BombEffect(), [&](BombEffect* made) {
        return made->initWith(point, fadeDuration, coveredObject, world, rotation, variant);
    });
    // A failed creation plays no sound.
    if (!effect) return nullptr;
    SoundManager::sharedSoundManager()->playEffect(kSoundBombDrop);
    const auto fuse = static_cast<engine2d::CCCallFuncSelector>(&BombEffect::playFuseSound);
    // The sequence runs on the effect itself, so removing the effect with cleanup before the delay
    // ends drops the fuse sound.
    effect->runAction(engine2d::CCSequence::create(engine2d::CCDelayTime::create(kFuseSoundDelay),
                                                   engine2d::CCCallFunc::create(effect, fuse), nullptr));
    return effect;
}

BombEffect* BombEffect::createForBonusRound(const engine2d::CCPoint& point, float fadeDuration, float rotation,
                                            int variant) {
    BombEffect* effect = engine2d::ccCreateWith(new BombEffect(), [&](BombEffect* made) {
        return made->initWith(point, fadeDuration, nullptr, nullptr, rotation, variant);
    });
    // The bonus-round bomb plays only the drop sound.
    if (effect) SoundManager::sharedSoundManager()->playEffect(kSoundBombDrop);
    return effect;
}

bool BombEffect::initWith(const engine2d::CCPoint& point, float fadeDuration, PlacedObject* coveredObject,
                          ItemEffectWorld* world, float rotation, int variant) {
    if (!CCNode::init()) return false;
    position_ = point;
    world_ = world;
    coveredObject_ = coveredObject;
    const char* name = bombArmatureName(variant);
    // A variant with no bomb armature still succeeds, as an empty effect that never gets a
    // movement event and so never schedules its removal.
    if (!name) return true;
    // The frames are loaded before the armature is made from them.
    engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addSpriteFrameFromFile(
        "animation/Ani32_7.plist", "animation/Ani32_7.png");
    loadVariantArmature(bombSheetName(variant), name);
    armature_ = MyArmature::create(name);
    if (!armature_) {
        // A missing armature is logged and init still succeeds, the same empty effect as above.
        engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no bomb: armature '%s' is missing", name);
        return true;
    }
    // Connected before play, so the completion of the begin movement is seen.
    armature_->getAnimation()->MovementEventSignal.connect(this, &BombEffect::onMovementEvent);
    armature_->getAnimation()->play(kBombBegin, -1, -1, 1, 10000);
    armature_->setScale(gArtworkScale);
    armature_->setRotation(rotation);
    armature_->setPosition(point);
    // The armature keeps the fade length until onMovementEvent sets it fading.
    armature_->fadeDuration = fadeDuration;
    addChild(armature_);
    return true;
}

void BombEffect::onMovementEvent(engine2d::extension::CCArmature* /*armature*/,
                                 engine2d::extension::MovementEventType type, const char* movementName) {
    // Complete and loop-complete events are handled alike; all other events are ignored.
    if (type != engine2d::extension::MovementComplete && type != engine2d::extension::MovementLoopComplete) return;
    // After removeArmature no event acts.
    if (!armature_) return;
    if (std::strcmp(movementName, kBombBegin) == 0) {
        armature_->getAnimation()->play(kBombCycle, -1, -1, 1, 10000);
        // Each new cycle allows the guide talk again.
        guideTalkShown_ = false;
    } else if (std::strcmp(movementName, kBombCycle) == 0) {
        // The guide's next talk shows at most once per cycle start, and only with an active guide
        // and a world.
        if (GuideStepManager::sharedGuideStepManager()->isGuideActive() && world_ && !guideTalkShown_) {
            guideTalkShown_ = true;
            world_->showNextTalk();
        }
        armature_->fading = true;
        removeUncoveredObject(world_, coveredObject_);
    } else if (std::strcmp(movementName, "end") == 0) {
        // Removal waits kEffectRemovalDelay and goes through the world, not this node.
        scheduleOnce(static_cast<engine2d::CCScheduleSelector>(&BombEffect::askWorldToRemove), kEffectRemovalDelay);
    }
}

void BombEffect::playFuseSound() { SoundManager::sharedSoundManager()->playEffect(kSoundFuse); }

void BombEffect::askWorldToRemove(float /*dt*/) {
    // The world removes its oldest bomb, not necessarily this one; without a world nothing is
    // removed here.
    if (world_) world_->removeOldestBomb();
}

void BombEffect::pause() {
    // Pauses only the animation; the node's actions, such as a pending fuse sound, go on.
    if (armature_) armature_->getAnimation()->pause();
}

void BombEffect::resume() {
    if (armature_) armature_->getAnimation()->resume();
}

void BombEffect::removeArmature() {
    // Disconnected first, so no later movement event reaches this effect.
    if (armature_) armature_->getAnimation()->MovementEventSignal.disconnect(this);
    armature_ = nullptr;
    // Takes the armature out of the tree with cleanup.
    removeAllChildrenWithCleanup(true);
}

}  // namespace Brivel
