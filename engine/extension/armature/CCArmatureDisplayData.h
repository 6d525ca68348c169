#pragma once

#include "engine/extension/armature/CCDisplayData.h"

#include <string>

namespace engine2d::extension {

// A child armature shown by a bone.
class CCArmatureDisplayData : public CCDisplayData {
public:
    CCArmatureDisplayData() { displayType = kDisplayArmature; }

    std::string displayName;  // the child armature's name
};

}  // namespace engine2d::extension
