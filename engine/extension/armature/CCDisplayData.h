#pragma once

#include "engine/base/CCObject.h"

namespace engine2d::extension {

// What a bone shows. Files may name other values; consumers go by the number.
enum DisplayType {
    kDisplaySprite = 0,
    kDisplayArmature = 1,
    kDisplayParticle = 2,
    kDisplayShader = 3,
};

// Base of the display records of a bone; each kind sets its own type.
class CCDisplayData : public CCObject {
public:
    CCDisplayData() = default;

    int displayType = kDisplaySprite;  // a DisplayType
};

}  // namespace engine2d::extension
