#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"

namespace engine2d {

// Touch events carry no data on this platform: every event argument is null.
class CCEvent;

// One finger, in view coordinates (design points, y growing downwards).
class CCTouch : public CCObject {
public:
    CCTouch() = default;

    // The first call also fixes the start point; later calls shift the current point to previous.
    void setTouchInfo(int id, float x, float y);

    int getID() const { return m_nId; }  // the GL view's slot, 0-4
    CCPoint getLocationInView() const { return m_point; }
    CCPoint getPreviousLocationInView() const { return m_prevPoint; }
    CCPoint getStartLocationInView() const { return m_startPoint; }
    // The current point in GL coordinates (origin bottom left), through the director.
    CCPoint getLocation() const;

private:
    int m_nId = 0;
    bool m_startPointCaptured = false;
    CCPoint m_startPoint;
    CCPoint m_point;
    CCPoint m_prevPoint;
};

}  // namespace engine2d
