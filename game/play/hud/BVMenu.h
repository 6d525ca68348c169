#pragma once

#include "engine/core/CCMenu.h"

#include <cstdarg>

namespace Brivel {

// An item whose release does more than restore its looks (the boss-skill button fires when
// released) takes a cancelled press here instead of in unselect.
class BVCancellablePress {
public:
    virtual ~BVCancellablePress() = default;
    virtual void cancelPress() = 0;
};

// The menu of the HUD's buttons. Unlike the stock menu it activates the tracked item whenever
// the finger leaves it: when the finger lifts and when it slides off. A cancelled touch only
// unselects the item (BVCancellablePress::cancelPress for those that fire on release).
class BVMenu : public engine2d::CCMenu {
public:
    // The items up to the first null; autoreleased, null when init fails.
    static BVMenu* create(engine2d::CCMenuItem* item, ...);
    static BVMenu* createWithItems(engine2d::CCMenuItem* first, va_list args);
    static BVMenu* createWithArray(engine2d::CCArray* items);

    void touchMoved(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchEnded(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchCancelled(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
};

}  // namespace Brivel
