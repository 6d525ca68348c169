#pragma once

#include "engine/extension/armature/CCDisplayData.h"

#include <string>

namespace engine2d::extension {

// A shader pair named by a bone's display.
class CCShaderDisplayData : public CCDisplayData {
public:
    CCShaderDisplayData() { displayType = kDisplayShader; }

    std::string vert;  // vertex shader name
    std::string frag;  // fragment shader name
};

}  // namespace engine2d::extension
