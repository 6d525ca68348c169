/*
 * A function-local singleton keeps one unretained delegate and the sample interval the platform
 * polls. Each incoming sample has its axes remapped for the status-bar orientation, is stored as
 * the last sample, and is then passed to the delegate.
 */
#include "engine/core/AccelerometerDispatcher.h"

namespace engine2d {

AccelerometerDispatcher* AccelerometerDispatcher::sharedAccelerometerDispather() {
    // Built once, on the first call; C++11 makes that first initialization thread-safe.
    static AccelerometerDispatcher shared;
    return &shared;
}

void AccelerometerDispatcher::addDelegate(CCAccelerometerDelegate* delegate) {
    m_pDelegate = delegate;
    m_bReceivingUpdates = delegate != nullptr;
}

void AccelerometerDispatcher::setAccelerometerInterval(float interval) { m_dUpdateInterval = interval; }

void AccelerometerDispatcher::didAccelerate(const CCAcceleration& sample, int statusBarOrientation) {
    // With no delegate the sample is dropped, and m_acceleration keeps the last delivered value.
    if (!m_pDelegate) return;
    m_acceleration = sample;
    const double x = sample.x;
    const double y = sample.y;
    switch (statusBarOrientation) {
        // Example: a reading of x=0.2, y=0.5 under orientation 3 is delivered as x=-0.5, y=0.2.
        case 2:  // portrait upside down
            m_acceleration.x = -y;
            m_acceleration.y = -x;
            break;
        case 3:  // landscape right
            m_acceleration.x = -y;
            m_acceleration.y = x;
            break;
        case 4:  // landscape left
            m_acceleration.x = y;
            m_acceleration.y = -x;
            break;
        default:
            break;
    }
    m_pDelegate->didAccelerate(&m_acceleration);
}

}  // namespace engine2d
