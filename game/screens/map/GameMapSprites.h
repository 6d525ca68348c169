#pragma once

#include "engine/base/CCGeometry.h"

#include <string>

namespace engine2d {
class CCNode;
class CCSprite;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace Brivel {

// The level map's pieces. A sprite of the cached frame; without the frame an empty sprite, with
// one log line, so the map keeps its shape. Autoreleased.
engine2d::CCSprite* mapFrameSprite(const std::string& frameName);

// Registers the export file, makes the armature, plays the movement (looping as the file says),
// scales, places and adds it to the parent; null, with nothing added, when the file has no such
// armature.
engine2d::extension::CCArmature* addMapArmature(engine2d::CCNode* parent, const char* file, const char* name,
                                                const char* movement, float scaleX, float scaleY,
                                                const engine2d::CCPoint& at, int z);

}  // namespace Brivel
