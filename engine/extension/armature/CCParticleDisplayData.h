#pragma once

#include "engine/extension/armature/CCDisplayData.h"

#include <string>

namespace engine2d::extension {

// A particle system shown by a bone.
class CCParticleDisplayData : public CCDisplayData {
public:
    CCParticleDisplayData() { displayType = kDisplayParticle; }

    std::string plist;  // path of the particle property list
};

}  // namespace engine2d::extension
