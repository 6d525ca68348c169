/*
 * Opens an eye over the eye item's target, then hands over to the turning light. initFor loads the
 * eye art, plays its movement and fits the armature over the target's sprite. When the movement
 * completes, onMovementEvent creates one EyePicObjDownEffect for the same target and adds it to
 * the world's board. The world and target are stored only for that hand-over.
 */
#include "game/play/items/EyePicObjUpEffect.h"

#include "engine/base/CCLog.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "game/play/items/EyePicObjDownEffect.h"
#include "game/play/items/ItemEffectWorld.h"
#include "game/ui/CCScrollLayer.h"

namespace Brivel {

namespace {

constexpr const char* kEyeName = "Ani_Eyeskills_Eye";
constexpr int kDownZOrder = 9;

}  // namespace

EyePicObjUpEffect* EyePicObjUpEffect::create(ItemEffectWorld* world, PlacedObject* target) {
    return engine2d::ccCreateWith(new EyePicObjUpEffect(), [&](EyePicObjUpEffect* effect) {
        return effect->initFor(world, target);
    });
}

bool EyePicObjUpEffect::initFor(ItemEffectWorld* world, PlacedObject* target) {
    if (!CCNode::init()) return false;
    world_ = world;
    target_ = target;
    auto* data = engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    data->addSpriteFrameFromFile("animation/Ani32_1.plist", "animation/Ani32_1.png");
    data->addArmatureFileInfo("animation/Ani_Eyeskills_Eye.ExportJson");
    auto* armature = engine2d::extension::CCArmature::create(kEyeName);
    if (!armature) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no eye: armature '%s' is missing", kEyeName);
        return true;
    }
    // The movement plays once; its completion triggers the hand-over.
    armature->getAnimation()->play(kEyeName, -1, -1, 0, 10000);
    armature->getAnimation()->MovementEventSignal.connect(this, &EyePicObjUpEffect::onMovementEvent);
    // Without a sprite the eye stays at the node's origin at its own scale.
    if (engine2d::CCSprite* picture = target && world ? world->objectSprite(target) : nullptr) {
        armature->setPosition(picture->getPosition());
        const engine2d::CCSize box = armature->getContentSize();
        const engine2d::CCSize object = world->objectFittedSize(target);
        if (box.width > 0.0f && box.height > 0.0f) {
            // The eye is fitted to the object's longer side: a 60x90 object under a 50x50 eye
            // gives 90/50 = 1.8.
            armature->setScale(object.height > object.width ? object.height / box.height : object.width / box.width);
        }
    }
    addChild(armature);
    return true;
}

void EyePicObjUpEffect::onMovementEvent(engine2d::extension::CCArmature* /*armature*/,
                                        engine2d::extension::MovementEventType type, const char* /*movementName*/) {
    // downEffect_ being set ensures that at most one light is ever created.
    if (type != engine2d::extension::MovementComplete || downEffect_) return;
    // Without a world or a board the eye finishes with no light after it.
    if (!world_ || !world_->getBoardScroll()) return;
    // The board, not this node, owns the light; the pointer is only kept for getDownEffect.
    downEffect_ = EyePicObjDownEffect::create(world_, target_);
    world_->getBoardScroll()->addChild(downEffect_, kDownZOrder);
}

}  // namespace Brivel
