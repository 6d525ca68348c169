#pragma once

namespace engine2d {

class CCAccelerometerDelegate;

// The director's handle on the platform accelerometer; forwards to the shared dispatcher.
class CCAccelerometer {
public:
    void setDelegate(CCAccelerometerDelegate* delegate);  // null stops the updates
    void setAccelerometerInterval(float interval);        // seconds between samples
};

}  // namespace engine2d
