/*
 * Turns the colour layer into a two-colour linear ramp over its four corners. initWithColor stores
 * the end colour, both opacities and the vector, then hands an opaque start colour to
 * CCLayerColor::initWithColor, whose call to the overridden updateColor reads those fields. Each
 * setter stores its value and calls updateColor. updateColor starts from the base plain fill and
 * then overwrites each corner with a mix of the start and end colours, weighted by where that
 * corner lies along the vector.
 */
#include "engine/core/CCLayerGradient.h"

#include "engine/core/CCDirector.h"

#include <cmath>

namespace engine2d {

namespace {

// Square root of two and twice that, used to map the stretched vector's corner projections onto
// 0-1.
constexpr float kSqrt2 = 1.4142135f;
constexpr float kTwoSqrt2 = 2.828427f;

}  // namespace

CCLayerGradient* CCLayerGradient::create() {
    return ccCreateWith(new CCLayerGradient(), [](CCLayerGradient* layer) { return layer->init(); });
}

CCLayerGradient* CCLayerGradient::create(const CCColor4B& start, const CCColor4B& end) {
    return ccCreateWith(new CCLayerGradient(),
                        [&](CCLayerGradient* layer) { return layer->initWithColor(start, end); });
}

CCLayerGradient* CCLayerGradient::create(const CCColor4B& start, const CCColor4B& end, const CCPoint& vector) {
    return ccCreateWith(new CCLayerGradient(),
                        [&](CCLayerGradient* layer) { return layer->initWithColor(start, end, vector); });
}

// Opaque black to opaque black.
bool CCLayerGradient::init() { return initWithColor(CCColor4B{0, 0, 0, 255}, CCColor4B{0, 0, 0, 255}); }

bool CCLayerGradient::initWithColor(const CCColor4B& start, const CCColor4B& end) {
    return initWithColor(start, end, CCPoint(0.0f, -1.0f));
}

// These fields are set before the base init because that call runs updateColor.
bool CCLayerGradient::initWithColor(const CCColor4B& start, const CCColor4B& end, const CCPoint& vector) {
    m_endColor = CCColor3B{end.r, end.g, end.b};
    m_endOpacity = end.a;
    m_startOpacity = start.a;
    m_alongVector = vector;
    m_compressedInterpolation = true;
    const CCSize& size = CCDirector::sharedDirector()->getWinSize();
    // Alpha 255 makes the displayed opacity an overall multiplier; the start's own alpha lives in
    // m_startOpacity.
    return CCLayerColor::initWithColor(CCColor4B{start.r, start.g, start.b, 255}, size.width, size.height);
}

// The start colour is the layer's own colour, so setStartColor goes through setColor and its
// updateColor.
const CCColor3B& CCLayerGradient::getStartColor() { return m_realColor; }
void CCLayerGradient::setStartColor(const CCColor3B& color) { setColor(color); }

const CCColor3B& CCLayerGradient::getEndColor() { return m_endColor; }

void CCLayerGradient::setEndColor(const CCColor3B& color) {
    m_endColor = color;
    updateColor();
}

std::uint8_t CCLayerGradient::getStartOpacity() { return m_startOpacity; }

void CCLayerGradient::setStartOpacity(std::uint8_t opacity) {
    m_startOpacity = opacity;
    updateColor();
}

std::uint8_t CCLayerGradient::getEndOpacity() { return m_endOpacity; }

void CCLayerGradient::setEndOpacity(std::uint8_t opacity) {
    m_endOpacity = opacity;
    updateColor();
}

const CCPoint& CCLayerGradient::getVector() { return m_alongVector; }

void CCLayerGradient::setVector(const CCPoint& vector) {
    m_alongVector = vector;
    updateColor();
}

bool CCLayerGradient::isCompressedInterpolation() { return m_compressedInterpolation; }

void CCLayerGradient::setCompressedInterpolation(bool compressed) {
    m_compressedInterpolation = compressed;
    updateColor();
}

void CCLayerGradient::updateColor() {
    CCLayerColor::updateColor();

    const float h = std::sqrt(m_alongVector.x * m_alongVector.x + m_alongVector.y * m_alongVector.y);
    // A zero vector leaves the base fill, which is the displayed colour at the displayed opacity;
    // the start and end opacities go unused.
    if (h == 0.0f) return;

    float ux = m_alongVector.x / h;
    float uy = m_alongVector.y / h;
    if (m_compressedInterpolation) {
        // Stretch the unit vector so that a diagonal one reaches the far corners.
        const float stretch = kSqrt2 / (std::fabs(ux) + std::fabs(uy));
        ux *= stretch;
        uy *= stretch;
    }

    // The layer's opacity scales both ends: with displayed opacity 128 and start opacity 255, the
    // start alpha is about 0.502.
    const float opacityFactor = m_displayedOpacity / 255.0f;
    const CCColor4F start{m_displayedColor.r / 255.0f, m_displayedColor.g / 255.0f, m_displayedColor.b / 255.0f,
                          m_startOpacity * opacityFactor / 255.0f};
    const CCColor4F end{m_endColor.r / 255.0f, m_endColor.g / 255.0f, m_endColor.b / 255.0f,
                        m_endOpacity * opacityFactor / 255.0f};

    // Share of the start colour at each corner, in the vertex order of the square.
    const float shares[4] = {
        (kSqrt2 + ux + uy) / kTwoSqrt2,
        (kSqrt2 - ux + uy) / kTwoSqrt2,
        (kSqrt2 + ux - uy) / kTwoSqrt2,
        (kSqrt2 - ux - uy) / kTwoSqrt2,
    };
    // Since |ux|+|uy| never exceeds √2, each share t stays within 0-1. t = 1 gives the start
    // colour and t = 0 the end colour. With vector (0,-1) compressed, the upper corners get t = 1
    // and the lower ones t = 0.
    for (int corner = 0; corner < 4; ++corner) {
        const float t = shares[corner];
        m_squareColors[corner] = CCColor4F{end.r + (start.r - end.r) * t, end.g + (start.g - end.g) * t,
                                            end.b + (start.b - end.b) * t, end.a + (start.a - end.a) * t};
    }
}

}  // namespace engine2d
