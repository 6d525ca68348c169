/*
 * Maps a progress t to a value between start and end along one of three curves, and keeps the
 * result in lastValue.
 */
#include "engine/audio/CDFloatInterpolator.h"

#include <cmath>

namespace audio2d {

CDFloatInterpolator::CDFloatInterpolator(int type, float startVal, float endVal)
    : start(startVal), end(endVal), interpolationType(type) {}

float CDFloatInterpolator::interpolate(float t) {
    // Returns end exactly at completion instead of the curve's own value, so every curve finishes
    // on end.
    if (t >= 1.0f) {
        lastValue = end;
        return lastValue;
    }
    const float delta = end - start;
    switch (interpolationType) {
        case kCDInterpolationLinear:
            lastValue = start + delta * t;
            break;
        case kCDInterpolationSCurve:
            // Smoothstep: with start 0, end 10 and t 0.25, the factor is 0.0625 * 2.5 = 0.15625,
            // giving 1.5625 against 2.5 for linear.
            lastValue = start + delta * (t * t * (3.0f - 2.0f * t));
            break;
        case kCDInterpolationExponential:
            // Rising values ease in, falling values ease out.
            if (end > start) {
                // t of 0 is handled on its own so a rising value starts exactly at start.
                lastValue = start + delta * (t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f);
            } else {
                lastValue = start + delta * (1.0f - std::pow(2.0f, -10.0f * t));
            }
            break;
        default:
            lastValue = 0.0f;
            break;
    }
    return lastValue;
}

}  // namespace audio2d
