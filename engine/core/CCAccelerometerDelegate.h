#pragma once

namespace engine2d {

// One accelerometer sample: g units along the screen's axes, timestamp in seconds.
struct CCAcceleration {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

// Receiver of accelerometer samples. Nothing enables the accelerometer on this platform.
class CCAccelerometerDelegate {
public:
    virtual void didAccelerate(CCAcceleration* acceleration) = 0;

protected:
    ~CCAccelerometerDelegate() = default;
};

}  // namespace engine2d
