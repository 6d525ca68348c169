#pragma once

#include <climits>
#include <cmath>

namespace engine2d::extension {

// Frame counts summed from file values: converted and added without overflow, whatever the
// file says, so a hostile duration gives a clamped count rather than undefined behaviour.
class FrameCount {
public:
    // Truncated toward zero and clamped to the int range; NaN gives 0.
    static int toInt(double frames) {
        if (std::isnan(frames)) return 0;
        if (frames >= static_cast<double>(INT_MAX)) return INT_MAX;
        if (frames <= static_cast<double>(INT_MIN)) return INT_MIN;
        return static_cast<int>(frames);
    }

    static int add(int a, int b) {
        return toInt(static_cast<double>(a) + static_cast<double>(b));
    }
};

}  // namespace engine2d::extension
