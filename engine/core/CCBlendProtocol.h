#pragma once

#include "engine/base/ccTypes.h"

namespace engine2d {

// A drawing node whose GL blend factors can be chosen.
class CCBlendProtocol {
public:
    virtual void setBlendFunc(CCBlendFunc blendFunc) = 0;
    virtual CCBlendFunc getBlendFunc() = 0;

protected:
    ~CCBlendProtocol() = default;
};

}  // namespace engine2d
