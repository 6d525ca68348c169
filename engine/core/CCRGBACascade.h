#pragma once

#include "engine/core/CCProtocols.h"

#include <cstdint>

namespace engine2d {

// Colour and opacity for a node class `Base` (CCNode or CCLayer), multiplied down the tree to
// colour-capable children when cascading is on. Cascading happens only when a value is set or
// an update is passed down, never when a child is added. CCNodeRGBA and CCLayerRGBA derive from
// it; the definitions are instantiated for those two bases only.
template <class Base>
class CCRGBACascade : public Base, public CCRGBAProtocol {
public:
    // Resets to opaque white with both cascades off, after the base's own init.
    bool init() override;

    std::uint8_t getOpacity() override;
    std::uint8_t getDisplayedOpacity() override;
    void setOpacity(std::uint8_t opacity) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    bool isCascadeOpacityEnabled() override;
    void setCascadeOpacityEnabled(bool enabled) override;  // recomputes nothing by itself

    const CCColor3B& getColor() override;
    const CCColor3B& getDisplayedColor() override;
    void setColor(const CCColor3B& color) override;
    void updateDisplayedColor(const CCColor3B& parentColor) override;
    bool isCascadeColorEnabled() override;
    void setCascadeColorEnabled(bool enabled) override;  // recomputes nothing by itself

    // Nodes and layers do not premultiply: the flag is ignored and reads false.
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override;

protected:
    std::uint8_t m_displayedOpacity = 255;
    std::uint8_t m_realOpacity = 255;
    CCColor3B m_displayedColor = ccWHITE;
    CCColor3B m_realColor = ccWHITE;
    bool m_cascadeColorEnabled = false;
    bool m_cascadeOpacityEnabled = false;
};

}  // namespace engine2d
