/*
 * Plays the broom item's sweep. initWith loads the broom's sprite sheets and armature, plays the
 * looping broom movement and listens for loop ends. Each loop end advances loops_. After the
 * first, five stars scatter around the sweep point. After each of the next three, the world clears
 * its obstacles. After the last, the broom is removed and the world is told to forget it, and the
 * tutorial's next talk is shown while a guide is active. Each star removes itself after its own
 * first loop.
 */
#include "game/play/items/CleanEffect.h"

#include "engine/base/CCLog.h"
#include "engine/base/CCRetained.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/SoundManager.h"
#include "game/play/items/ItemEffectWorld.h"

namespace Brivel {

namespace {

using engine2d::extension::CCArmature;
using engine2d::extension::CCArmatureDataManager;

constexpr const char* kBroom = "SaoZou";
constexpr const char* kStar = "SaoZouXing";
constexpr int kStars = 5;
constexpr float kScale = 0.5f;
constexpr int kBroomZOrder = 1;
constexpr SoundId kSoundStars = 527;

}  // namespace

CleanEffect* CleanEffect::create(ItemEffectWorld* world, const engine2d::CCPoint& point) {
    return engine2d::ccCreateWith(new CleanEffect(), [&](CleanEffect* effect) { return effect->initWith(world, point); });
}

bool CleanEffect::initWith(ItemEffectWorld* world, const engine2d::CCPoint& point) {
    if (!CCNode::init()) return false;
    world_ = world;
    sweepPoint_ = point;
    loops_ = 0;
    CCArmatureDataManager* data = CCArmatureDataManager::sharedArmatureDataManager();
    data->addSpriteFrameFromFile("animation/Ani8_2.plist", "animation/Ani8_2.png");
    data->addSpriteFrameFromFile("animation/Ani32_3.plist", "animation/Ani32_3.png");
    data->addArmatureFileInfo("animation/SaoZou.ExportJson");
    CCArmature* broom = CCArmature::create(kBroom);
    if (!broom) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no broom: armature '%s' is missing", kBroom);
        return true;
    }
    broom->getAnimation()->play("Ani_Broomskills", -1, -1, -1, 10000);
    broom->setScale(kScale);
    broom->setPosition(point);
    addChild(broom, kBroomZOrder);
    broom->getAnimation()->MovementEventSignal.connect(this, &CleanEffect::onBroomMovement);
    return true;
}

void CleanEffect::onBroomMovement(CCArmature* armature, engine2d::extension::MovementEventType type,
                                  const char* /*movementName*/) {
    // Only loop ends count as passes; other movement events are ignored.
    if (type != engine2d::extension::MovementLoopComplete) return;
    // pass is the count before this loop: 0 for the first loop end, 3 for the fourth.
    const int pass = loops_++;
    if (pass == 0) {
        addStars();
        return;
    }
    if (world_) world_->clearObstacles();
    // Passes 1 and 2 only clear; pass 3 clears and then takes the broom away.
    if (pass <= 2) return;
    // Disconnecting before removal keeps the removed broom from reporting more passes.
    armature->getAnimation()->MovementEventSignal.disconnect(this);
    armature->removeFromParentAndCleanup(true);
    // Without a world the broom still goes, but nothing is reported.
    if (!world_) return;
    world_->forgetBroom(this);
    if (GuideStepManager::sharedGuideStepManager()->isGuideActive()) world_->showNextTalk();
}

void CleanEffect::addStars() {
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo("animation/SaoZouXing.ExportJson");
    // Each star's offset ranges over a tenth of the design size in each direction; the sign of
    // each axis is flipped when a separate draw is above 5.
    const int spanX = static_cast<int>(gDesignSize.width / 10.0f);
    const int spanY = static_cast<int>(gDesignSize.height / 10.0f);
    for (int star = 0; star < kStars; ++star) {
        CCArmature* armature = CCArmature::create(kStar);
        // A star whose armature fails to build is skipped; the others still come.
        if (!armature) continue;
        armature->setScale(kScale);
        int offsetX = randomInt(0, spanX);
        if (randomInt(0, 10) > 5) offsetX = -offsetX;
        int offsetY = randomInt(0, spanY);
        if (randomInt(0, 10) > 5) offsetY = -offsetY;
        // The extra 5 points shift every star a little to the right of the sweep point.
        armature->setPosition(sweepPoint_ +
                              engine2d::CCPoint(static_cast<float>(offsetX + 5), static_cast<float>(offsetY)));
        addChild(armature, 0);
        armature->getAnimation()->play("Action0", -1, -1, -1, 10000);
        armature->getAnimation()->MovementEventSignal.connect(this, &CleanEffect::onStarMovement);
        // The sound plays once for each star created, so up to five times together.
        SoundManager::sharedSoundManager()->playEffect(kSoundStars);
    }
}

void CleanEffect::onStarMovement(CCArmature* armature, engine2d::extension::MovementEventType type,
                                 const char* /*movementName*/) {
    if (type != engine2d::extension::MovementLoopComplete) return;
    // A star leaves after its first loop, and the connection goes with it.
    armature->getAnimation()->MovementEventSignal.disconnect(this);
    armature->removeFromParentAndCleanup(true);
}

}  // namespace Brivel
