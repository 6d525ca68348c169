/*
 * Puts a turning light over the eye item's target and makes the target's own sprite wiggle.
 * initFor finds the target's sprite through the world. It adds a light sprite scaled to the object
 * and rotating forever, then runs a repeating wiggle on the target sprite. The sprite, the wiggle
 * action and the sprite's starting angle are kept, so onExit can stop the wiggle and put the angle
 * back. The light is a child and leaves with the node.
 */
#include "game/play/items/EyePicObjDownEffect.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCRepeatForever.h"
#include "engine/core/CCRotateBy.h"
#include "engine/core/CCSequence.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/play/items/ItemEffectWorld.h"

namespace Brivel {

namespace {

constexpr const char* kLight = "Pic_Eyeskills_Lightswitch.png";
constexpr float kLightGrowth = 1.1f;
constexpr float kTurnSeconds = 0.8f;
constexpr float kWiggleSeconds = 0.05f;
constexpr float kWiggleDegrees = 5.0f;

}  // namespace

EyePicObjDownEffect* EyePicObjDownEffect::create(ItemEffectWorld* world, PlacedObject* target) {
    return engine2d::ccCreateWith(new EyePicObjDownEffect(), [&](EyePicObjDownEffect* effect) {
        return effect->initFor(world, target);
    });
}

bool EyePicObjDownEffect::initFor(ItemEffectWorld* world, PlacedObject* target) {
    if (!CCNode::init()) return false;
    engine2d::CCSprite* picture = target && world ? world->objectSprite(target) : nullptr;
    // Without a world, a target or its sprite, the node stays empty and onExit finds nothing to
    // undo.
    if (!picture) return true;
    engine2d::CCSpriteFrame* frame = engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(kLight);
    engine2d::CCSprite* light = engine2d::CCSprite::createWithSpriteFrame(frame);
    if (light) {
        const engine2d::CCSize size = light->getContentSize();
        const engine2d::CCSize object = world->objectFittedSize(target);
        if (size.width > 0.0f && size.height > 0.0f) {
            // The light is fitted to the object's shorter side: a 100x100 light over a 120x80
            // object gives 80/100 = 0.8, times 1.1 = 0.88.
            const float scale = object.width >= object.height ? object.height / size.height : object.width / size.width;
            light->setScale(kLightGrowth * scale);
        }
        light->setPosition(picture->getPosition());
        addChild(light);
        light->runAction(engine2d::CCRepeatForever::create(engine2d::CCRotateBy::create(kTurnSeconds, 360.0f)));
    } else {
        // A missing light frame still leaves the wiggle running.
        engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no eye light: frame '%s' is missing", kLight);
    }
    // One cycle turns +5, -5, -5, +5 degrees over 0.2 s, so each cycle ends at the angle it
    // started from.
    engine2d::CCAction* wiggle = engine2d::CCRepeatForever::create(engine2d::CCSequence::create(
        engine2d::CCRotateBy::create(kWiggleSeconds, kWiggleDegrees),
        engine2d::CCRotateBy::create(kWiggleSeconds, -kWiggleDegrees),
        engine2d::CCRotateBy::create(kWiggleSeconds, -kWiggleDegrees),
        engine2d::CCRotateBy::create(kWiggleSeconds, kWiggleDegrees), nullptr));
    // Retaining the sprite and the action keeps both valid for onExit, even if the board lets go
    // of them first.
    targetSprite_.reset(picture);
    wiggle_.reset(wiggle);
    // The angle is read before the wiggle starts, so it is the sprite's resting angle.
    restRotation_ = picture->getRotation();
    picture->runAction(wiggle);
    return true;
}

void EyePicObjDownEffect::onExit() {
    // A target still on the field stops wiggling with the light.
    if (targetSprite_) {
        // Only this effect's own action is stopped; other actions on the sprite keep running.
        targetSprite_->stopAction(wiggle_.get());
        targetSprite_->setRotation(restRotation_);
        targetSprite_.reset();
        wiggle_.reset();
    }
    CCNode::onExit();
}

}  // namespace Brivel
