/*
 * Each setTouchInfo moves the current point to previous and keeps the first point; getLocation
 * converts through the director.
 */
#include "engine/core/CCTouch.h"

#include "engine/core/CCDirector.h"

namespace engine2d {

void CCTouch::setTouchInfo(int id, float x, float y) {
    m_nId = id;
    m_prevPoint = m_point;
    m_point = CCPoint(x, y);
    if (!m_startPointCaptured) {
        m_startPoint = m_point;
        m_startPointCaptured = true;
    }
}

CCPoint CCTouch::getLocation() const { return CCDirector::sharedDirector()->convertToGL(m_point); }

}  // namespace engine2d
