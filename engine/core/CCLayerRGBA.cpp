#include "engine/core/CCLayerRGBA.h"

#include "engine/base/CCArray.h"

namespace engine2d {

namespace {

// value * factor / 255 in double precision, truncated toward zero.
std::uint8_t multiplied(std::uint8_t value, std::uint8_t factor) {
    return static_cast<std::uint8_t>(static_cast<double>(value) * factor / 255.0);
}

CCRGBAProtocol* rgbaOf(CCNode* node) { return dynamic_cast<CCRGBAProtocol*>(node); }

template <class Fn>
void forEachRGBAChild(CCArray* children, Fn&& fn) {
    if (!children) return;
    for (unsigned int i = 0; i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (CCRGBAProtocol* rgba = rgbaOf(child)) {
            child->retain();
            fn(rgba);
            child->release();
        }
    }
}

}  // namespace

CCLayerRGBA* CCLayerRGBA::create() {
    return ccCreateWith(new CCLayerRGBA(), [](CCLayerRGBA* layer) { return layer->init(); });
}

bool CCLayerRGBA::init() {
    if (!CCLayer::init()) return false;
    m_displayedOpacity = m_realOpacity = 255;
    m_displayedColor = m_realColor = ccWHITE;
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    return true;
}

std::uint8_t CCLayerRGBA::getOpacity() { return m_realOpacity; }
std::uint8_t CCLayerRGBA::getDisplayedOpacity() { return m_displayedOpacity; }

void CCLayerRGBA::setOpacity(std::uint8_t opacity) {
    m_displayedOpacity = m_realOpacity = opacity;
    if (!m_cascadeOpacityEnabled) return;
    std::uint8_t parentOpacity = 255;
    CCRGBAProtocol* parent = rgbaOf(m_pParent);
    if (parent && parent->isCascadeOpacityEnabled()) parentOpacity = parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void CCLayerRGBA::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    m_displayedOpacity = multiplied(m_realOpacity, parentOpacity);
    if (!m_cascadeOpacityEnabled) return;
    const std::uint8_t opacity = m_displayedOpacity;
    forEachRGBAChild(m_pChildren, [opacity](CCRGBAProtocol* child) { child->updateDisplayedOpacity(opacity); });
}

bool CCLayerRGBA::isCascadeOpacityEnabled() { return m_cascadeOpacityEnabled; }
void CCLayerRGBA::setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacityEnabled = enabled; }

const CCColor3B& CCLayerRGBA::getColor() { return m_realColor; }
const CCColor3B& CCLayerRGBA::getDisplayedColor() { return m_displayedColor; }

void CCLayerRGBA::setColor(const CCColor3B& color) {
    m_displayedColor = m_realColor = color;
    if (!m_cascadeColorEnabled) return;
    CCColor3B parentColor = ccWHITE;
    CCRGBAProtocol* parent = rgbaOf(m_pParent);
    if (parent && parent->isCascadeColorEnabled()) parentColor = parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void CCLayerRGBA::updateDisplayedColor(const CCColor3B& parentColor) {
    m_displayedColor.r = multiplied(m_realColor.r, parentColor.r);
    m_displayedColor.g = multiplied(m_realColor.g, parentColor.g);
    m_displayedColor.b = multiplied(m_realColor.b, parentColor.b);
    if (!m_cascadeColorEnabled) return;
    const CCColor3B color = m_displayedColor;
    forEachRGBAChild(m_pChildren, [&color](CCRGBAProtocol* child) { child->updateDisplayedColor(color); });
}

bool CCLayerRGBA::isCascadeColorEnabled() { return m_cascadeColorEnabled; }
void CCLayerRGBA::setCascadeColorEnabled(bool enabled) { m_cascadeColorEnabled = enabled; }

void CCLayerRGBA::setOpacityModifyRGB(bool) {}
bool CCLayerRGBA::isOpacityModifyRGB() { return false; }

}  // namespace engine2d
