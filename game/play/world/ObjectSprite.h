#pragma once

#include <string>

namespace engine2d {
class CCSprite;
}

namespace Brivel {

class ObjectInfo;

// The sheet an object's picture is drawn from for a variant (a theme 1 to 7, or 3 for the bubble
// round): an object of a theme pack keeps its own sheet "tex/<k>_<d>.png"; the others take the
// sheet number of the variant (themes 1 to 7: 2, 3, 1, 3, 1, 2, 3).
std::string objectTexturePath(const std::string& textureFile, int variant);

// A sprite of the record's picture from its image set, autoreleased, and the size of its texture
// rectangle in pixels; null (sizes 0) when the set, the picture or the sheet is missing.
engine2d::CCSprite* createObjectSprite(const ObjectInfo& record, float& width, float& height, int variant);

}  // namespace Brivel
