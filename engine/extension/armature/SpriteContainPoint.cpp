/*
 * Tests a world point against a sprite by moving it into the sprite's node space and checking the
 * content-size rectangle at the origin.
 */
#include "engine/extension/armature/SpriteContainPoint.h"

#include "engine/graphics/CCSprite.h"

namespace engine2d::extension {

bool isSpriteContainPoint(CCSprite* sprite, const CCPoint& worldPoint, CCPoint& nodePoint) {
    nodePoint = sprite->convertToNodeSpace(worldPoint);
    const CCSize& size = sprite->getContentSize();
    return CCRect(0.0f, 0.0f, size.width, size.height).containsPoint(nodePoint);
}

}  // namespace engine2d::extension
