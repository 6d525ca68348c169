#pragma once

#include "engine/base/CCGeometry.h"

namespace engine2d {
class CCNode;
class CCSprite;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace Brivel {

// Pieces the boss and background effects build themselves from. A missing picture or armature
// gives null with one log line; the effect then goes without that piece.

// A sprite of the cached sprite frame.
engine2d::CCSprite* spriteOfFrame(const char* frameName);
// The armature of that name after its export file is registered.
engine2d::extension::CCArmature* armatureFromFile(const char* exportFile, const char* name);
// The node's content size times its scale.
engine2d::CCSize scaledSizeOf(engine2d::CCNode* node);

}  // namespace Brivel
