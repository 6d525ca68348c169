#pragma once

#include "engine/base/CCGeometry.h"

namespace engine2d::extension {

class UIWidget;

// What a panel that moves content under the finger does with a touch: its own (press, move,
// release; world points) and those its descendants report (onChildTouch, handleState a
// UITouchHandleState).
class UIScrollDelegate {
public:
    virtual ~UIScrollDelegate() = default;

    virtual void onPress(const CCPoint& touchPoint) = 0;
    virtual void onMove(const CCPoint& touchPoint) = 0;
    virtual void onRelease(const CCPoint& touchPoint) = 0;
    virtual void onChildTouch(int handleState, UIWidget* sender, const CCPoint& touchPoint) = 0;
};

}  // namespace engine2d::extension
