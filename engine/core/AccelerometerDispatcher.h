#pragma once

#include "engine/core/CCAccelerometerDelegate.h"

namespace engine2d {

// The platform side of the accelerometer: holds the one delegate, tells the platform whether
// samples are wanted and how often, and turns each sample into the interface's orientation.
class AccelerometerDispatcher {
public:
    static AccelerometerDispatcher* sharedAccelerometerDispather();  // created on first use

    AccelerometerDispatcher(const AccelerometerDispatcher&) = delete;
    AccelerometerDispatcher& operator=(const AccelerometerDispatcher&) = delete;

    // Not retained. A null delegate stops the platform's updates.
    void addDelegate(CCAccelerometerDelegate* delegate);
    CCAccelerometerDelegate* getDelegate() const { return m_pDelegate; }
    void setAccelerometerInterval(float interval);  // seconds between samples

    // What the platform reads: whether to deliver samples, and how often (seconds).
    bool isReceivingUpdates() const { return m_bReceivingUpdates; }
    double getUpdateInterval() const { return m_dUpdateInterval; }

    // The platform's sample callback. The status-bar orientation uses the platform's numbers:
    // 2 portrait upside down, 3 landscape right, 4 landscape left; others leave x and y as read.
    void didAccelerate(const CCAcceleration& sample, int statusBarOrientation);
    const CCAcceleration& getAcceleration() const { return m_acceleration; }  // the last sample delivered

private:
    AccelerometerDispatcher() = default;

    CCAccelerometerDelegate* m_pDelegate = nullptr;
    CCAcceleration m_acceleration;
    bool m_bReceivingUpdates = false;
    double m_dUpdateInterval = 0.0;
};

}  // namespace engine2d
