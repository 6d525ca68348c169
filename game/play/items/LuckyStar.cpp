/*
 * Shows the lucky bean. initAt loads the bean's art, adds the armature at the artwork scale and
 * plays its movement. At the same time the armature is moved 40 points up with elastic easing. On
 * the first completion or loop end, the armature is disconnected, stopped and removed; the effect
 * node itself remains.
 */
#include "game/play/items/LuckyStar.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCEaseElasticIn.h"
#include "engine/core/CCMoveTo.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "game/foundation/DeviceProfiles.h"

namespace Brivel {

namespace {

constexpr const char* kBeanName = "Ani_LuckyBean";
constexpr float kJumpHeight = 40.0f;   // points
constexpr float kJumpSeconds = 0.05f;

}  // namespace

LuckyStar* LuckyStar::create(const engine2d::CCPoint& point) {
    return engine2d::ccCreateWith(new LuckyStar(), [&](LuckyStar* effect) { return effect->initAt(point); });
}

bool LuckyStar::initAt(const engine2d::CCPoint& point) {
    if (!CCNode::init()) return false;
    engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "animation/Ani8_2.png", "animation/Ani8_2.plist", "animation/Ani_LuckyBean.ExportJson");
    auto* armature = engine2d::extension::CCArmature::create(kBeanName);
    if (!armature) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no lucky bean: armature '%s' is missing", kBeanName);
        // Creation succeeds even without the art, leaving an empty node.
        return true;
    }
    armature->getAnimation()->MovementEventSignal.connect(this, &LuckyStar::onMovementEvent);
    addChild(armature);
    armature->setScale(gArtworkScale);
    armature->setPosition(point);
    armature->getAnimation()->play(kBeanName, -1, -1, -1, 10000);
    // The whole jump takes 0.05 s, ending 40 points above the drop point.
    armature->runAction(engine2d::CCEaseElasticIn::create(
        engine2d::CCMoveTo::create(kJumpSeconds, point + engine2d::CCPoint(0.0f, kJumpHeight))));
    return true;
}

void LuckyStar::onMovementEvent(engine2d::extension::CCArmature* armature,
                                engine2d::extension::MovementEventType type, const char* /*movementName*/) {
    // Whichever kind of movement end arrives first finishes the bean.
    if (type != engine2d::extension::MovementComplete && type != engine2d::extension::MovementLoopComplete) return;
    // Disconnecting first keeps the armature being removed from calling back again.
    armature->getAnimation()->MovementEventSignal.disconnect(this);
    armature->getAnimation()->stop();
    // The armature is the node's only child, so this clears the bean away.
    removeAllChildrenWithCleanup(true);
}

}  // namespace Brivel
