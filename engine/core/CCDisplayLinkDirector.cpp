/*
 * Runs the director's frames off the display link, which keeps calling mainLoop whether or not the
 * animation is running; m_bInvalid decides whether a call does anything. Stopping only sets the
 * flag, while starting resets the frame clock and passes the interval to the installed host.
 */
#include "engine/core/CCDisplayLinkDirector.h"

#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/DisplayLinkHost.h"

namespace engine2d {

void CCDisplayLinkDirector::setAnimationInterval(double seconds) {
    m_dAnimationInterval = seconds;
    // While stopped, the interval is only stored, and the next startAnimation applies it.
    if (!m_bInvalid) {
        stopAnimation();
        startAnimation();
    }
}

void CCDisplayLinkDirector::stopAnimation() { m_bInvalid = true; }

void CCDisplayLinkDirector::startAnimation() {
    CCTime::getTimeOfDay(&m_sLastUpdate, nullptr);
    m_bInvalid = false;
    // Re-creates the display link at the current interval.
    if (DisplayLinkHost* host = DisplayLinkHost::installed()) {
        host->setAnimationInterval(m_dAnimationInterval);
    }
}

void CCDisplayLinkDirector::mainLoop() {
    if (m_bInvalid) return;  // not even the pool drain while stopped
    drawScene();
    CCPoolManager::sharedPoolManager()->pop();
}

void CCDisplayLinkDirector::mainLoopWithoutDrawing() {
    if (m_bInvalid) return;
    updateScene();
    CCPoolManager::sharedPoolManager()->pop();
}

}  // namespace engine2d
