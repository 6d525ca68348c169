/*
 * Shows an armature figure that runs once per cycle at a slot along the design width. play starts
 * a run only while runCalls_ is zero and counts every call. The movement callback resets the
 * counter and advances the slot when a run completes or loops, so the next play starts a new run
 * one slot further on. The figure's armature files are registered with the shared data manager
 * before the armature is created.
 */
#include "game/play/backgrounds/EgyptBgEffect.h"

#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/RandomHelpers.h"

#include <algorithm>

namespace Brivel {

namespace {

constexpr const char* kWalker = "AiJi";
constexpr const char* kRun = "EgyptEffect";

}  // namespace

EgyptBgEffect* EgyptBgEffect::create(engine2d::CCNode* owner, int width, int height, int count) {
    (void)owner;  // the figure's place comes from the design size alone
    auto* effect = new EgyptBgEffect();
    if (!effect->initWithValues(width, height, count)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool EgyptBgEffect::initWithValues(int width, int height, int count) {
    if (!CCNode::init()) return false;
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    count_ = static_cast<float>(count);
    engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "animation/Ani32_3.png", "animation/Ani32_3.plist", "animation/AiJi.ExportJson");
    walker_ = engine2d::extension::CCArmature::create(kWalker);
    if (walker_) {
        walker_->setScale(2.0f * gArtworkScale);
        addChild(walker_);
        // This signal is what returns runCalls_ to zero; without it only the first play would ever
        // start a run.
        walker_->getAnimation()->MovementEventSignal.connect(this, &EgyptBgEffect::onWalkerMovement);
    }
    runCalls_ = 0;
    slotIndex_ = 0;
    return true;
}

void EgyptBgEffect::play() {
    if (runCalls_ == 0) {
        // slotIndex_ wraps to 0 once it reaches count, so runs step through the slots from left to
        // right and start over.
        if (static_cast<float>(slotIndex_) >= count_) slotIndex_ = 0;
        // A count of 0 (or less) makes the whole width one slot.
        const float slots = std::max(count_, 1.0f);
        const float designWidth = gDesignSize.width;
        const float slot = designWidth / slots;
        // The place is a random point inside the current slot: a design width of 640 and a count
        // of 4 give a slot of 160, so slot index 2 lands between 320 and 480.
        const float p = randomFloat(0.0f, slot) + slot * static_cast<float>(slotIndex_);
        float x = p;
        if (p < 0.0f) {
            x = slot + p;
        } else if (p > designWidth) {
            x = p - slot;
        }
        if (walker_) {
            // The figure stands at the stored height, and its x comes only from the design width
            // and the slot.
            walker_->setPosition(engine2d::CCPoint(x, height_));
            walker_->setScaleX(gArtworkScale);
            walker_->getAnimation()->play(kRun);
        }
    }
    ++runCalls_;
}

void EgyptBgEffect::onWalkerMovement(engine2d::extension::CCArmature* armature,
                                     engine2d::extension::MovementEventType type, const char* movementName) {
    (void)armature;
    (void)movementName;
    // Other movement events are ignored; only a finished run or a finished loop frees the figure
    // for the next play.
    if (type != engine2d::extension::MovementComplete && type != engine2d::extension::MovementLoopComplete) return;
    runCalls_ = 0;
    ++slotIndex_;
}

}  // namespace Brivel
