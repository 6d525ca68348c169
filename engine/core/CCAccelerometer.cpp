/*
 * Both setters forward straight to the shared dispatcher, so every CCAccelerometer controls the
 * same delegate and interval.
 */
#include "engine/core/CCAccelerometer.h"

#include "engine/core/AccelerometerDispatcher.h"

namespace engine2d {

void CCAccelerometer::setDelegate(CCAccelerometerDelegate* delegate) {
    AccelerometerDispatcher::sharedAccelerometerDispather()->addDelegate(delegate);
}

void CCAccelerometer::setAccelerometerInterval(float interval) {
    AccelerometerDispatcher::sharedAccelerometerDispather()->setAccelerometerInterval(interval);
}

}  // namespace engine2d
