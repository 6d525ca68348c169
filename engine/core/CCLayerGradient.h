#pragma once

#include "engine/core/CCLayerColor.h"

namespace engine2d {

// A layer filled with a linear two-colour gradient. The start colour is the layer's colour and
// lies at the side the vector points away from: with the default vector (0, -1) the top edge
// has the start colour and the bottom edge the end colour.
class CCLayerGradient : public CCLayerColor {
public:
    CCLayerGradient() = default;

    // Opaque black to opaque black.
    static CCLayerGradient* create();
    static CCLayerGradient* create(const CCColor4B& start, const CCColor4B& end);
    static CCLayerGradient* create(const CCColor4B& start, const CCColor4B& end, const CCPoint& vector);

    bool init() override;
    // Along the vector (0, -1): from the top down.
    virtual bool initWithColor(const CCColor4B& start, const CCColor4B& end);
    // Window-sized, with compressed interpolation.
    virtual bool initWithColor(const CCColor4B& start, const CCColor4B& end, const CCPoint& vector);

    virtual const CCColor3B& getStartColor();
    virtual void setStartColor(const CCColor3B& color);
    virtual const CCColor3B& getEndColor();
    virtual void setEndColor(const CCColor3B& color);
    virtual std::uint8_t getStartOpacity();
    virtual void setStartOpacity(std::uint8_t opacity);
    virtual std::uint8_t getEndOpacity();
    virtual void setEndOpacity(std::uint8_t opacity);
    virtual const CCPoint& getVector();
    // Direction only; its length does not matter. (0, 0) shows the plain start colour.
    virtual void setVector(const CCPoint& vector);
    virtual bool isCompressedInterpolation();
    // When set, a diagonal vector still reaches the pure colours at the corners.
    virtual void setCompressedInterpolation(bool compressed);

    // Keep the colour-layer overloads visible beside the two-colour ones.
    using CCLayerColor::initWithColor;

protected:
    void updateColor() override;

    CCColor3B m_endColor{0, 0, 0};
    std::uint8_t m_startOpacity = 0;
    std::uint8_t m_endOpacity = 0;
    CCPoint m_alongVector;  // (0, 0) until initialised
    bool m_compressedInterpolation = false;
};

}  // namespace engine2d
