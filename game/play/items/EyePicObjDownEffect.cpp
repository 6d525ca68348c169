#include "game/play/items/EyePicObjDownEffect.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCRepeatForever.h"
#include "engine/core/CCRotateBy.h"
#include "engine/core/CCSequence.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/play/world/PlacedObject.h"

namespace Brivel {

namespace {

constexpr const char* kLight = "Pic_Eyeskills_Lightswitch.png";
constexpr float kLightGrowth = 1.1f;
constexpr float kTurnSeconds = 0.8f;
constexpr float kWiggleSeconds = 0.05f;
constexpr float kWiggleDegrees = 5.0f;

}  // namespace

EyePicObjDownEffect* EyePicObjDownEffect::create(GameWorld* /*world*/, PlacedObject* target) {
    return engine2d::ccCreateWith(new EyePicObjDownEffect(), [&](EyePicObjDownEffect* effect) {
        return effect->initFor(target);
    });
}

bool EyePicObjDownEffect::initFor(PlacedObject* target) {
    if (!CCNode::init()) return false;
    if (!target || !target->sprite) return true;
    engine2d::CCSpriteFrame* frame = engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(kLight);
    engine2d::CCSprite* light = engine2d::CCSprite::createWithSpriteFrame(frame);
    if (light) {
        const engine2d::CCSize size = light->getContentSize();
        const engine2d::CCSize object = target->fittedSize;
        if (size.width > 0.0f && size.height > 0.0f) {
            const float scale = object.width >= object.height ? object.height / size.height : object.width / size.width;
            light->setScale(kLightGrowth * scale);
        }
        light->setPosition(target->sprite->getPosition());
        addChild(light);
        light->runAction(engine2d::CCRepeatForever::create(engine2d::CCRotateBy::create(kTurnSeconds, 360.0f)));
    } else {
        engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no eye light: frame '%s' is missing", kLight);
    }
    engine2d::CCAction* wiggle = engine2d::CCRepeatForever::create(engine2d::CCSequence::create(
        engine2d::CCRotateBy::create(kWiggleSeconds, kWiggleDegrees),
        engine2d::CCRotateBy::create(kWiggleSeconds, -kWiggleDegrees),
        engine2d::CCRotateBy::create(kWiggleSeconds, -kWiggleDegrees),
        engine2d::CCRotateBy::create(kWiggleSeconds, kWiggleDegrees), nullptr));
    targetSprite_.reset(target->sprite);
    wiggle_.reset(wiggle);
    restRotation_ = target->sprite->getRotation();
    target->sprite->runAction(wiggle);
    return true;
}

void EyePicObjDownEffect::onExit() {
    // A target still on the field stops wiggling with the light.
    if (targetSprite_) {
        targetSprite_->stopAction(wiggle_.get());
        targetSprite_->setRotation(restRotation_);
        targetSprite_.reset();
        wiggle_.reset();
    }
    CCNode::onExit();
}

}  // namespace Brivel
