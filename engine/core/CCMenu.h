#pragma once

#include "engine/base/CCRetained.h"
#include "engine/core/CCLayerRGBA.h"

#include <cstdarg>

namespace engine2d {

class CCArray;
class CCMenuItem;

// A window-sized layer that turns single touches on its item children into taps. The item
// under a beginning touch is selected, the selection follows the finger, and the item is
// activated when the touch ends on it. One touch at a time; a touch beginning outside every
// item goes on to other handlers.
class CCMenu : public CCLayerRGBA {
public:
    // Menus are served before layers at priority 0.
    static constexpr int kHandlerPriority = -128;

    enum State { kStateWaiting = 0, kStateTrackingTouch = 1 };

    CCMenu();
    ~CCMenu() override;

    static CCMenu* create();
    // The items up to the first null, at z-orders 0, 1, 2 ...
    static CCMenu* create(CCMenuItem* item, ...);
    // No items when first is null.
    static CCMenu* createWithItems(CCMenuItem* first, va_list args);
    // items may be null.
    static CCMenu* createWithArray(CCArray* items);
    bool init() override;
    // Placed by its lower-left corner at the window centre, so (0, 0) inside the menu is the
    // centre of the window; the items keep their tags.
    virtual bool initWithArray(CCArray* items);

    // A disabled menu claims no touch.
    virtual bool isEnabled();
    virtual void setEnabled(bool enabled);
    int getState() const { return m_eState; }  // State
    // The item under the tracked touch; null while waiting.
    CCMenuItem* getSelectedItem() const { return m_pSelectedItem; }

    // Clears the selection when the child is the selected item.
    void removeChild(CCNode* child, bool cleanup) override;
    using CCNode::removeChild;
    // Drops a tracked touch (the selected item is unselected) before leaving.
    void onExit() override;
    // Targeted and swallowing at the layer's priority, whatever the touch mode.
    void registerWithTouchDispatcher() override;

    bool touchBegan(CCTouch* touch, CCEvent* event) override;
    void touchMoved(CCTouch* touch, CCEvent* event) override;
    void touchEnded(CCTouch* touch, CCEvent* event) override;
    void touchCancelled(CCTouch* touch, CCEvent* event) override;

protected:
    // The first visible, enabled item child, in the children's order, whose content rectangle
    // contains the touch; null when none.
    CCMenuItem* itemForTouch(CCTouch* touch);
    // Tracking for subclasses: the item (retained, or null) and the state change together.
    void setTracking(CCMenuItem* item, State state);
    // Ends tracking and hands the caller the menu's reference on the item (empty when none):
    // an activation may remove the item or the menu, so the caller holds it through the call.
    CCRetained<CCMenuItem> takeSelectedItem();

    bool m_bEnabled = false;

private:
    // Visible itself and every ancestor.
    bool isShownOnScreen();
    void setSelectedItem(CCMenuItem* item);

    int m_eState = kStateWaiting;
    CCRetained<CCMenuItem> m_pSelectedItem;
};

}  // namespace engine2d
