#pragma once

#include "engine/core/CCLayer.h"
#include "engine/core/CCProtocols.h"

namespace engine2d {

// A layer with its own colour and opacity that can multiply them down the tree, as CCNodeRGBA
// does for plain nodes.
class CCLayerRGBA : public CCLayer, public CCRGBAProtocol {
public:
    CCLayerRGBA() = default;

    static CCLayerRGBA* create();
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

    // A layer does not premultiply: the flag is ignored and reads false.
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override;

protected:
    std::uint8_t m_displayedOpacity = 255;
    std::uint8_t m_realOpacity = 255;
    CCColor3B m_displayedColor = ccWHITE;
    CCColor3B m_realColor = ccWHITE;
    bool m_cascadeOpacityEnabled = false;
    bool m_cascadeColorEnabled = false;
};

}  // namespace engine2d
