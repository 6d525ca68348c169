#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCNodeRGBA.h"

namespace engine2d {

// A tappable child of a CCMenu. Activation calls the listener's member function with the item;
// the base shows nothing and changes nothing when selected, subclasses swap their looks.
class CCMenuItem : public CCNodeRGBA {
public:
    CCMenuItem() = default;

    // listener and selector may be null: activation then does nothing.
    static CCMenuItem* create(CCObject* listener, CCMenuHandlerSelector selector);
    // Anchor point (0.5, 0.5), enabled and not selected. The listener is not retained.
    virtual bool initWithTarget(CCObject* listener, CCMenuHandlerSelector selector);

    // Calls the selector on the listener when enabled and both are set.
    virtual void activate();
    virtual void select();
    virtual void unselect();
    // Stored only: there is no script engine.
    virtual void registerScriptTapHandler(int handler);
    virtual void unregisterScriptTapHandler();
    virtual bool isEnabled();
    virtual void setEnabled(bool enabled);
    virtual bool isSelected();

    // Replaces the listener and selector (either may be null).
    void setTarget(CCObject* listener, CCMenuHandlerSelector selector);
    int getScriptTapHandler() const { return m_nScriptTapHandler; }
    // The content rectangle in the parent's space, ignoring scale, rotation and skew.
    CCRect rect();

protected:
    bool m_bSelected = false;
    bool m_bEnabled = true;
    CCObject* m_pListener = nullptr;  // not retained
    CCMenuHandlerSelector m_pfnSelector = nullptr;
    int m_nScriptTapHandler = 0;
};

}  // namespace engine2d
