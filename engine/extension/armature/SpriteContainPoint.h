#pragma once

#include "engine/base/CCGeometry.h"

namespace engine2d {
class CCSprite;
}

namespace engine2d::extension {

// Whether the world point falls on the sprite's untransformed rectangle, edges included; the
// point in the sprite's node space is written to nodePoint.
bool isSpriteContainPoint(CCSprite* sprite, const CCPoint& worldPoint, CCPoint& nodePoint);

}  // namespace engine2d::extension
