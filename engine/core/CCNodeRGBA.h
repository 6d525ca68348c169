#pragma once

#include "engine/core/CCNode.h"
#include "engine/core/CCProtocols.h"

namespace engine2d {

// A node with its own colour and opacity that can multiply them down the tree. Cascading
// happens only when a value is set or an update is passed down, never when a child is added.
class CCNodeRGBA : public CCNode, public CCRGBAProtocol {
public:
    CCNodeRGBA() = default;

    static CCNodeRGBA* create();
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

    // The plain node does not premultiply: the flag is ignored and reads false.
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
