#pragma once

namespace audio2d {

enum CDInterpolationType : int {
    kCDInterpolationLinear = 0,
    kCDInterpolationSCurve = 1,
    kCDInterpolationExponential = 2,
};

// A value between start and end for a progress t from 0 to 1.
class CDFloatInterpolator {
public:
    CDFloatInterpolator(int type, float startVal, float endVal);

    float interpolate(float t);  // t >= 1 gives end; an unknown type gives 0

    float start;
    float end;
    float lastValue = 0.0f;  // the last interpolated value
    int interpolationType;   // a CDInterpolationType
};

}  // namespace audio2d
