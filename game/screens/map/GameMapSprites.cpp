/*
 * Builds level-map pieces from two process-wide caches. One is a sprite looked up by frame name in
 * the shared sprite-frame cache. The other is an armature: its export file is registered with the
 * shared armature data manager, then the armature is created by name, started, sized, placed and
 * added to a parent.
 */
#include "game/screens/map/GameMapSprites.h"

#include "engine/base/CCLog.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"

namespace Brivel {

using namespace engine2d;

CCSprite* mapFrameSprite(const std::string& frameName) {
    if (CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(frameName.c_str())) {
        return CCSprite::createWithSpriteFrame(frame);
    }
    // Callers such as the waypoint builder guard their scaling on a width above zero, because this
    // fallback sprite has no content size.
    ccLog(LogLevel::Warning, "level map", "no sprite frame '%s'", frameName.c_str());
    return CCSprite::create();
}

extension::CCArmature* addMapArmature(CCNode* parent, const char* file, const char* name, const char* movement,
                                      float scaleX, float scaleY, const CCPoint& at, int z) {
    // Registration has to come first, since create finds the armature by name among the data the
    // manager has loaded.
    extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    extension::CCArmature* armature = extension::CCArmature::create(name);
    // The file stays registered even when creation fails; only the parent is left untouched.
    if (!armature) return nullptr;
    // The three -1 arguments leave duration, tween length and looping to the export file, and
    // kTweenEasingNone plays it without easing.
    armature->getAnimation()->play(movement, -1, -1, -1, extension::kTweenEasingNone);
    armature->setScaleX(scaleX);
    armature->setScaleY(scaleY);
    armature->setPosition(at);
    parent->addChild(armature, z);
    return armature;
}

}  // namespace Brivel
