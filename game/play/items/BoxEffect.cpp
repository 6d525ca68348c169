/*
 * Opens a treasure chest over its object and hands its content to the world. initWith picks the
 * chest art from the world's theme, starts the opening movement at half speed, fits the armature
 * over the chest object and hides that object's sprite. When the opening movement completes,
 * onMovementEvent passes the armature's place, rotation and scale to spawnBoxContent. It then
 * frees and removes the chest object, unless the content is the bomb, and takes away both the
 * armature and the effect node.
 */
#include "game/play/items/BoxEffect.h"

#include "engine/base/CCLog.h"
#include "engine/base/CCRetained.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/graphics/CCSprite.h"
#include "game/play/items/ItemEffectWorld.h"
#include "game/play/items/ThemeArtVariant.h"

#include <algorithm>
#include <cstring>

namespace Brivel {

namespace {

constexpr const char* kOpen = "Ani_TreasureChest";
constexpr int kBombContent = 3;

}  // namespace

BoxEffect* BoxEffect::create(const engine2d::CCPoint& point, PlacedObject* chestObject, ItemEffectWorld* world,
                             int contentKind) {
    return engine2d::ccCreateWith(new BoxEffect(), [&](BoxEffect* effect) {
        return effect->initWith(point, chestObject, world, contentKind);
    });
}

bool BoxEffect::initWith(const engine2d::CCPoint& point, PlacedObject* chestObject, ItemEffectWorld* world,
                         int contentKind) {
    if (!CCNode::init()) return false;
    world_ = world;
    chestObject_ = chestObject;
    contentKind_ = contentKind;
    // Without a world the theme falls back to 0.
    const int variant = themeArtVariant(world ? world->getTheme() : 0);
    const char* name = chestArmatureName(variant);
    // With no chest art for this variant the node stays empty and never removes itself, but
    // creation still succeeds.
    if (!name) return true;
    loadVariantArmature(chestSheetName(variant), name);
    armature_ = engine2d::extension::CCArmature::create(name);
    if (!armature_) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no chest: armature '%s' is missing", name);
        return true;
    }
    armature_->getAnimation()->MovementEventSignal.connect(this, &BoxEffect::onMovementEvent);
    armature_->getAnimation()->setSpeedScale(0.5f);
    armature_->getAnimation()->play(kOpen, -1, -1, 0, 10000);
    armature_->setPosition(point);
    if (chestObject_ && world_) {
        const engine2d::CCSize box = armature_->getContentSize();
        const engine2d::CCSize object = world_->objectFittedSize(chestObject_);
        // The larger of the two ratios makes the chest cover the whole object: a 100x50 box over
        // an 80x60 object gives max(0.8, 1.2) = 1.2.
        if (box.width > 0.0f && box.height > 0.0f) {
            armature_->setScale(std::max(object.width / box.width, object.height / box.height));
        }
        armature_->setRotation(world_->objectRotation(chestObject_));
        if (engine2d::CCSprite* chest = world_->objectSprite(chestObject_)) chest->setVisible(false);
    }
    addChild(armature_);
    return true;
}

void BoxEffect::onMovementEvent(engine2d::extension::CCArmature* /*armature*/,
                                engine2d::extension::MovementEventType type, const char* movementName) {
    // Only the end of the opening movement counts; once armature_ is null, later events do
    // nothing.
    if (type != engine2d::extension::MovementComplete || std::strcmp(movementName, kOpen) != 0 || !armature_) return;
    // removeFromParent below may drop the last reference while this method is still running.
    const engine2d::CCScopedHold keepAlive(this);
    // Disconnecting first keeps the armature from calling back into a node that is about to go.
    armature_->getAnimation()->MovementEventSignal.disconnect(this);
    // The pointer is cleared before the world is called, so the chest object is handed over only
    // once.
    PlacedObject* object = chestObject_;
    chestObject_ = nullptr;
    if (world_) {
        engine2d::CCSprite* chest = object ? world_->objectSprite(object) : nullptr;
        // With no sprite, the content gets a height of 0.
        const float height = chest ? chest->getContentSize().height : 0.0f;
        world_->spawnBoxContent(armature_->getPosition(), armature_->getRotation(), armature_->getScaleX(),
                                armature_->getScaleY(), height, contentKind_, object);
        // A bomb takes the chest's object over; any other content leaves the field free.
        if (contentKind_ != kBombContent && object) {
            world_->unlockObject(object);
            world_->removeObject(object);
        }
    }
    armature_->removeFromParentAndCleanup(true);
    armature_ = nullptr;
    removeFromParent();
}

}  // namespace Brivel
