/*
 * Stores a listener with a member-function selector and calls them on activate. The enabled and
 * selected flags are what CCMenu checks and flips while tracking a touch. rect derives a box in
 * the parent's space from position, anchor point and content size.
 */
#include "engine/core/CCMenuItem.h"
#include "engine/base/CCRetained.h"

namespace engine2d {

CCMenuItem* CCMenuItem::create(CCObject* listener, CCMenuHandlerSelector selector) {
    return ccCreateWith(new CCMenuItem(), [&](CCMenuItem* item) { return item->initWithTarget(listener, selector); });
}

bool CCMenuItem::initWithTarget(CCObject* listener, CCMenuHandlerSelector selector) {
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pListener = listener;
    m_pfnSelector = selector;
    m_bEnabled = true;
    m_bSelected = false;
    return true;
}

void CCMenuItem::activate() {
    // A disabled item, or a missing listener or selector, makes activation do nothing.
    if (!m_bEnabled || !m_pListener || !m_pfnSelector) return;
    // The handler often tears down the menu holding this item, or its own layer.
    CCObject* listener = m_pListener;
    // Both holds last through the call, so the handler may remove the item or release the
    // listener.
    const CCScopedHold holdItem(this);
    const CCScopedHold holdListener(listener);
    (listener->*m_pfnSelector)(this);
}

void CCMenuItem::select() { m_bSelected = true; }

void CCMenuItem::unselect() { m_bSelected = false; }

void CCMenuItem::registerScriptTapHandler(int handler) { m_nScriptTapHandler = handler; }

void CCMenuItem::unregisterScriptTapHandler() { m_nScriptTapHandler = 0; }

bool CCMenuItem::isEnabled() { return m_bEnabled; }

void CCMenuItem::setEnabled(bool enabled) { m_bEnabled = enabled; }

bool CCMenuItem::isSelected() { return m_bSelected; }

void CCMenuItem::setTarget(CCObject* listener, CCMenuHandlerSelector selector) {
    m_pListener = listener;
    m_pfnSelector = selector;
}

// Position (100,50), size 40x20 and anchor (0.5,0.5) give origin (80,40) and size 40x20.
CCRect CCMenuItem::rect() {
    return CCRect(m_obPosition.x - m_obContentSize.width * m_obAnchorPoint.x,
                  m_obPosition.y - m_obContentSize.height * m_obAnchorPoint.y, m_obContentSize.width,
                  m_obContentSize.height);
}

}  // namespace engine2d
