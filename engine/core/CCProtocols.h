#pragma once

#include "engine/base/ccTypes.h"

#include <cstdint>

namespace engine2d {

// A node with its own colour and opacity. The displayed values are the real ones multiplied
// by what the parent passed down; drawing uses the displayed values.
class CCRGBAProtocol {
public:
    virtual void setColor(const CCColor3B& color) = 0;
    virtual const CCColor3B& getColor() = 0;
    virtual const CCColor3B& getDisplayedColor() = 0;
    virtual std::uint8_t getDisplayedOpacity() = 0;  // 0-255, 255 opaque
    virtual std::uint8_t getOpacity() = 0;
    virtual void setOpacity(std::uint8_t opacity) = 0;
    // Whether the colour is premultiplied by the opacity (sprites and atlas nodes).
    virtual void setOpacityModifyRGB(bool value) = 0;
    virtual bool isOpacityModifyRGB() = 0;
    virtual bool isCascadeColorEnabled() = 0;
    virtual void setCascadeColorEnabled(bool enabled) = 0;
    virtual void updateDisplayedColor(const CCColor3B& parentColor) = 0;
    virtual bool isCascadeOpacityEnabled() = 0;
    virtual void setCascadeOpacityEnabled(bool enabled) = 0;
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity) = 0;

protected:
    ~CCRGBAProtocol() = default;
};

// Recomputes the projection when the director's projection is the custom kind.
class CCDirectorDelegate {
public:
    virtual void updateProjection() = 0;

protected:
    ~CCDirectorDelegate() = default;
};

}  // namespace engine2d
