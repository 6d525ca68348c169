/*
 * Makes a node that holds the one-shot puff armature at a position, scaled by the artwork scale
 * and watched for movement events. When the movement completes, onMovementEvent disconnects and
 * removes only the armature, so the emptied node stays in its parent.
 */
#include "game/play/effects/DispearEffect.h"

#include "engine/base/CCLog.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "game/foundation/DeviceProfiles.h"

namespace Brivel {

namespace {

constexpr const char* kThingFile = "animation/Ani_thing.ExportJson";
constexpr const char* kThingName = "Ani_thing";

}  // namespace

DispearEffect* DispearEffect::create(const engine2d::CCPoint& position) {
    return engine2d::ccCreateWith(new DispearEffect(), [&](DispearEffect* effect) { return effect->initAt(position); });
}

bool DispearEffect::initAt(const engine2d::CCPoint& position) {
    if (!CCNode::init()) return false;
    engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kThingFile);
    auto* armature = engine2d::extension::CCArmature::create(kThingName);
    // A missing armature still gives a successful init, so create returns an empty node and the
    // caller needs no null check for missing art.
    if (!armature) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no disappear puff: armature '%s' is missing",
                        kThingName);
        return true;
    }
    armature->getAnimation()->play(kThingName, -1, -1, 0, 10000);
    armature->setScale(gArtworkScale);
    armature->setPosition(position);
    addChild(armature);
    armature->getAnimation()->MovementEventSignal.connect(this, &DispearEffect::onMovementEvent);
    return true;
}

void DispearEffect::onMovementEvent(engine2d::extension::CCArmature* armature,
                                    engine2d::extension::MovementEventType type, const char* /*movementName*/) {
    if (type != engine2d::extension::MovementComplete) return;
    // Disconnected first, because the cleanup that follows releases the armature that sends the
    // signal.
    armature->getAnimation()->MovementEventSignal.disconnect(this);
    armature->removeFromParentAndCleanup(true);
}

}  // namespace Brivel
