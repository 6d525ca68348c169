#pragma once

#include "engine/base/CCObject.h"

namespace engine2d {

// Stands for an ETC1 (".pkm") texture file; such files are never loaded.
class CCTextureETC : public CCObject {
public:
    CCTextureETC() = default;

    bool initWithFile(const char* path);  // always false; reads nothing

    unsigned int getName() const { return m_uName; }
    unsigned int getWidth() const { return m_uWidth; }
    unsigned int getHeight() const { return m_uHeight; }

private:
    unsigned int m_uName = 0;
    unsigned int m_uWidth = 0;
    unsigned int m_uHeight = 0;
};

}  // namespace engine2d
