#pragma once

#include "engine/core/CCBlendProtocol.h"
#include "engine/core/CCLayerRGBA.h"

#include <array>

namespace engine2d {

// A layer filled with one colour over its content rectangle, drawn as one quad: in the draw call
// of the sprites and layers next to it when they share its state (CCQuadBatcher), else alone.
class CCLayerColor : public CCLayerRGBA, public CCBlendProtocol {
public:
    CCLayerColor() = default;

    // Transparent black, window-sized.
    static CCLayerColor* create();
    static CCLayerColor* create(const CCColor4B& color, float width, float height);
    static CCLayerColor* create(const CCColor4B& color);  // window-sized

    bool init() override;
    // Blends with (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); width and height in points.
    virtual bool initWithColor(const CCColor4B& color, float width, float height);
    virtual bool initWithColor(const CCColor4B& color);  // window-sized

    void setBlendFunc(CCBlendFunc blendFunc) override;
    CCBlendFunc getBlendFunc() override;

    // Colours cascaded from the parent change the displayed values only; the fill follows
    // the layer's own setColor and setOpacity.
    void setColor(const CCColor3B& color) override;
    void setOpacity(std::uint8_t opacity) override;
    void setContentSize(const CCSize& size) override;
    void draw() override;

protected:
    struct Vertex2F {
        float x;
        float y;
    };

    // Refills the corner colours from the displayed colour and opacity.
    virtual void updateColor();

    // Lower left, lower right, upper left, upper right.
    std::array<Vertex2F, 4> m_squareVertices{};
    std::array<CCColor4F, 4> m_squareColors{};  // one per vertex, 0-1
    CCBlendFunc m_blendFunc{1, 771};            // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
};

}  // namespace engine2d
