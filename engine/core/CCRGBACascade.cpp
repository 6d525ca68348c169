/*
 * Implements colour and opacity for the two node bases. Each node keeps a real value set by its
 * owner and a displayed value, which is the real one scaled by the parent's displayed value.
 * Setting a value first looks for a cascading parent to supply the factor. updateDisplayed then
 * recomputes the node and, only when its own cascade is on, walks its colour-capable children,
 * which repeat the step. A change therefore spreads down the tree until it reaches a node that
 * does not cascade.
 */
#include "engine/core/CCRGBACascade.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCNode.h"

namespace engine2d {

namespace {

// value * factor / 255 in double precision, truncated toward zero.
std::uint8_t multiplied(std::uint8_t value, std::uint8_t factor) {
    // A factor of 255 leaves the value unchanged; 128 times 128 gives 64.25, stored as 64.
    return static_cast<std::uint8_t>(static_cast<double>(value) * factor / 255.0);
}

// The node as a colour-capable node, or null (also for a null node).
CCRGBAProtocol* rgbaOf(CCNode* node) { return dynamic_cast<CCRGBAProtocol*>(node); }

template <class Fn>
void forEachHeldRGBAChild(CCArray* children, Fn&& fn) {
    if (!children) return;
    // Children that are not colour-capable are skipped, and the update goes no further below them.
    for (unsigned int i = 0; i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (CCRGBAProtocol* rgba = rgbaOf(child)) {
            const CCScopedHold hold(child);
            fn(rgba);
        }
    }
}

}  // namespace

template <class Base>
bool CCRGBACascade<Base>::init() {
    // If the base init fails, the colour state is left untouched.
    if (!Base::init()) return false;
    m_displayedOpacity = m_realOpacity = 255;
    m_displayedColor = m_realColor = ccWHITE;
    m_cascadeOpacityEnabled = m_cascadeColorEnabled = false;
    return true;
}

template <class Base>
std::uint8_t CCRGBACascade<Base>::getOpacity() {
    return m_realOpacity;
}

template <class Base>
std::uint8_t CCRGBACascade<Base>::getDisplayedOpacity() {
    return m_displayedOpacity;
}

template <class Base>
void CCRGBACascade<Base>::setOpacity(std::uint8_t opacity) {
    m_displayedOpacity = m_realOpacity = opacity;
    // Without cascading, the displayed opacity simply equals the real one, whatever the parent
    // shows.
    if (!m_cascadeOpacityEnabled) return;
    std::uint8_t parentOpacity = 255;
    CCRGBAProtocol* parent = rgbaOf(this->m_pParent);
    // A parent that does not cascade contributes nothing, so the factor stays 255.
    if (parent && parent->isCascadeOpacityEnabled()) parentOpacity = parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

template <class Base>
void CCRGBACascade<Base>::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // Recomputed even when this node does not cascade, so a cascading parent still dims it: real
    // 200 under parent 128 gives 100.
    m_displayedOpacity = multiplied(m_realOpacity, parentOpacity);
    if (!m_cascadeOpacityEnabled) return;
    const std::uint8_t opacity = m_displayedOpacity;
    forEachHeldRGBAChild(this->m_pChildren,
                         [opacity](CCRGBAProtocol* child) { child->updateDisplayedOpacity(opacity); });
}

template <class Base>
bool CCRGBACascade<Base>::isCascadeOpacityEnabled() {
    return m_cascadeOpacityEnabled;
}

template <class Base>
void CCRGBACascade<Base>::setCascadeOpacityEnabled(bool enabled) {
    m_cascadeOpacityEnabled = enabled;
}

template <class Base>
const CCColor3B& CCRGBACascade<Base>::getColor() {
    return m_realColor;
}

template <class Base>
const CCColor3B& CCRGBACascade<Base>::getDisplayedColor() {
    return m_displayedColor;
}

template <class Base>
void CCRGBACascade<Base>::setColor(const CCColor3B& color) {
    m_displayedColor = m_realColor = color;
    if (!m_cascadeColorEnabled) return;
    CCColor3B parentColor = ccWHITE;
    CCRGBAProtocol* parent = rgbaOf(this->m_pParent);
    if (parent && parent->isCascadeColorEnabled()) parentColor = parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

template <class Base>
void CCRGBACascade<Base>::updateDisplayedColor(const CCColor3B& parentColor) {
    m_displayedColor.r = multiplied(m_realColor.r, parentColor.r);
    m_displayedColor.g = multiplied(m_realColor.g, parentColor.g);
    m_displayedColor.b = multiplied(m_realColor.b, parentColor.b);
    if (!m_cascadeColorEnabled) return;
    const CCColor3B color = m_displayedColor;
    // The displayed colour is copied first, so every child receives the same snapshot.
    forEachHeldRGBAChild(this->m_pChildren, [&color](CCRGBAProtocol* child) { child->updateDisplayedColor(color); });
}

template <class Base>
bool CCRGBACascade<Base>::isCascadeColorEnabled() {
    return m_cascadeColorEnabled;
}

template <class Base>
void CCRGBACascade<Base>::setCascadeColorEnabled(bool enabled) {
    m_cascadeColorEnabled = enabled;
}

template <class Base>
void CCRGBACascade<Base>::setOpacityModifyRGB(bool) {}

template <class Base>
bool CCRGBACascade<Base>::isOpacityModifyRGB() {
    return false;
}

// The member definitions exist only in this file, so these two are the only bases the template can
// be used with.
template class CCRGBACascade<CCNode>;
template class CCRGBACascade<CCLayer>;

}  // namespace engine2d
