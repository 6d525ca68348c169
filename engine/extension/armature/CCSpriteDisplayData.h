#pragma once

#include "engine/extension/armature/CCBaseData.h"
#include "engine/extension/armature/CCDisplayData.h"

#include <string>

namespace engine2d::extension {

// A sprite frame shown by a bone, placed relative to the bone by its skin values.
class CCSpriteDisplayData : public CCDisplayData {
public:
    CCSpriteDisplayData() { displayType = kDisplaySprite; }

    std::string displayName;  // sprite frame name
    CCBaseData skinData;      // offset, skew and scale relative to the bone
};

}  // namespace engine2d::extension
