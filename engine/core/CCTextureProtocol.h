#pragma once

#include "engine/core/CCBlendProtocol.h"

namespace engine2d {

class CCTexture2D;

// A drawing node that draws from one texture.
class CCTextureProtocol : public CCBlendProtocol {
public:
    virtual CCTexture2D* getTexture() = 0;
    virtual void setTexture(CCTexture2D* texture) = 0;

protected:
    ~CCTextureProtocol() = default;
};

}  // namespace engine2d
