#pragma once

namespace engine2d::extension {

// Easing curves by the number stored in export files and key frames. Sine runs in, in-out,
// out; every other family in, out, in-out. Any int a file holds is a value of the type (the
// curves treat unknown ones as sine in-out).
enum TweenEasingType : int {
    kLinear = 0,
    kSineEaseIn = 1,
    kSineEaseInOut = 2,
    kSineEaseOut = 3,
    kQuadEaseIn = 4,
    kQuadEaseOut = 5,
    kQuadEaseInOut = 6,
    kCubicEaseIn = 7,
    kCubicEaseOut = 8,
    kCubicEaseInOut = 9,
    kQuartEaseIn = 10,
    kQuartEaseOut = 11,
    kQuartEaseInOut = 12,
    kQuintEaseIn = 13,
    kQuintEaseOut = 14,
    kQuintEaseInOut = 15,
    kExpoEaseIn = 16,
    kExpoEaseOut = 17,
    kExpoEaseInOut = 18,
    kCircEaseIn = 19,
    kCircEaseOut = 20,
    kCircEaseInOut = 21,
    kElasticEaseIn = 22,
    kElasticEaseOut = 23,
    kElasticEaseInOut = 24,
    kBackEaseIn = 25,
    kBackEaseOut = 26,
    kBackEaseInOut = 27,
    kBounceEaseIn = 28,
    kBounceEaseOut = 29,
    kBounceEaseInOut = 30,
    kTweenEasingNone = 10000,  // none given; never eased
};

class CCTweenFunction {
public:
    // begin + change * curve(time / duration): every curve runs from 0 at time 0 to 1 at time =
    // duration (back and elastic overshoot on the way). A type outside 0-30 eases as
    // kSineEaseInOut. Duration must not be 0.
    static float tweenTo(float begin, float change, float time, float duration, TweenEasingType type);
};

}  // namespace engine2d::extension
