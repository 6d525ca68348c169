/*
 * Small helpers for effect pieces: a sprite of a cached frame, an armature after its export file
 * is registered, and a node's size after scaling.
 */
#include "game/play/effects/EffectArt.h"

#include "engine/base/CCLog.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"

namespace Brivel {

engine2d::CCSprite* spriteOfFrame(const char* frameName) {
    engine2d::CCSprite* sprite = engine2d::CCSprite::createWithSpriteFrame(
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(frameName));
    // Only logs; the null sprite still goes back to the caller.
    if (!sprite) engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no sprite frame '%s'", frameName);
    return sprite;
}

engine2d::extension::CCArmature* armatureFromFile(const char* exportFile, const char* name) {
    engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(exportFile);
    return engine2d::extension::CCArmature::create(name);
}

engine2d::CCSize scaledSizeOf(engine2d::CCNode* node) {
    const engine2d::CCSize size = node->getContentSize();
    // The X and Y scales are applied separately: a 100 × 40 node at scales 0.5 and 2 gives 50 ×
    // 80.
    return engine2d::CCSize(size.width * node->getScaleX(), size.height * node->getScaleY());
}

}  // namespace Brivel
