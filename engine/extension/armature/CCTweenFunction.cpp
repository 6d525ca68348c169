/*
 * Computes eased progress for armature tweens: curve maps a time and duration to a fraction, and
 * tweenTo scales that fraction by change and adds begin. p is time / duration. The in-out cases
 * use q = 2 * time / duration, so q < 1 is the first half, which runs its curve at double speed
 * and halves it, while the second half is mirrored about 0.5.
 */
#include "engine/extension/armature/CCTweenFunction.h"

#include "engine/extension/armature/AngleConstants.h"

#include <algorithm>
#include <cmath>

namespace engine2d::extension {

// Penner's easing equations with begin 0 and change 1. Trigonometric, power and root terms are
// taken in double precision.

namespace {

// Overshoot factor of the back curves; the in-out form scales it by 1.525.
constexpr float kBack = 1.70158f;

double power2(double exponent) { return std::pow(2.0, exponent); }

// A time just past the duration would take the root of a negative number.
double root(double value) { return std::sqrt(std::max(0.0, value)); }

// Piecewise parabolas of equal curvature, picked by u = time / duration. At u = 1 the last branch
// gives 1, so bounce-out ends at 1, and bounce-in, which passes duration - time, starts at 0.
float bounce(float time, float duration) {
    float u = time / duration;
    if (u < 0.36363637f) return 7.5625f * u * u;
    if (u < 0.72727275f) {
        u -= 0.54545456f;
        return 7.5625f * u * u + 0.75f;
    }
    if (u < 0.90909094f) {
        u -= 0.8181818f;
        return 7.5625f * u * u + 0.9375f;
    }
    u -= 0.95454544f;
    return 7.5625f * u * u + 0.984375f;
}

// The elastic curves' sine term for the callers' amplitude, which is the change itself: the
// phase is then a quarter period.
double elasticWave(double t, float duration, double period) {
    // Every caller's period is a multiple of duration, so duration cancels: with period 0.3 *
    // duration the sine's argument is (t - 0.075) * 2π / 0.3.
    const double phase = period / 4.0;
    return std::sin((t * duration - phase) * (2.0 * kPi) / period);
}

float sineEaseInOut(float p) { return static_cast<float>(-(std::cos(kPi * p) - 1.0) / 2.0); }

// Example: time 5 and duration 10 give p = 0.5 and q = 1.0, so kQuadEaseInOut takes its second
// branch: -((0)(-2) - 1) / 2 = 0.5.
float curve(TweenEasingType type, float time, float duration) {
    const float p = time / duration;
    const float q = 2.0f * time / duration;
    switch (type) {
        case kLinear:
            return p;
        case kSineEaseIn:
            return static_cast<float>(1.0 - std::cos(p * (kPi / 2.0)));
        case kSineEaseInOut:
            return sineEaseInOut(p);
        case kSineEaseOut:
            return static_cast<float>(std::sin(p * (kPi / 2.0)));
        case kQuadEaseIn:
            return p * p;
        case kQuadEaseOut:
            return -p * (p - 2.0f);
        case kQuadEaseInOut:
            return q < 1.0f ? q * q / 2.0f : -((q - 1.0f) * (q - 3.0f) - 1.0f) / 2.0f;
        case kCubicEaseIn:
            return p * p * p;
        case kCubicEaseOut: {
            const float s = p - 1.0f;
            return s * s * s + 1.0f;
        }
        case kCubicEaseInOut: {
            if (q < 1.0f) return q * q * q / 2.0f;
            const float s = q - 2.0f;
            return (s * s * s + 2.0f) / 2.0f;
        }
        case kQuartEaseIn:
            return p * p * p * p;
        case kQuartEaseOut: {
            const float s = p - 1.0f;
            return -(s * s * s * s - 1.0f);
        }
        case kQuartEaseInOut: {
            if (q < 1.0f) return q * q * q * q / 2.0f;
            const float s = q - 2.0f;
            return -(s * s * s * s - 2.0f) / 2.0f;
        }
        case kQuintEaseIn:
            return p * p * p * p * p;
        case kQuintEaseOut: {
            const float s = p - 1.0f;
            return s * s * s * s * s + 1.0f;
        }
        case kQuintEaseInOut: {
            if (q < 1.0f) return q * q * q * q * q / 2.0f;
            const float s = q - 2.0f;
            return (s * s * s * s * s + 2.0f) / 2.0f;
        }
        case kExpoEaseIn:
            // Without this check, 2^(10(p - 1)) at time 0 is 2^-10 rather than 0; expo-out guards
            // its end the same way against 1 - 2^-10.
            return time == 0.0f ? 0.0f : static_cast<float>(power2(10.0 * (p - 1.0)));
        case kExpoEaseOut:
            return time == duration ? 1.0f : static_cast<float>(1.0 - power2(-10.0 * p));
        case kExpoEaseInOut:
            if (time == 0.0f) return 0.0f;
            if (time == duration) return 1.0f;
            if (q < 1.0f) return static_cast<float>(power2(10.0 * (q - 1.0)) / 2.0);
            return static_cast<float>((2.0 - power2(-10.0 * (q - 1.0))) / 2.0);
        case kCircEaseIn:
            return static_cast<float>(-(root(1.0 - p * p) - 1.0));
        case kCircEaseOut:
            return static_cast<float>(root(1.0 - (p - 1.0) * (p - 1.0)));
        case kCircEaseInOut:
            if (q < 1.0f) return static_cast<float>(-(root(1.0 - q * q) - 1.0) / 2.0);
            return static_cast<float>((root(1.0 - (q - 2.0) * (q - 2.0)) + 1.0) / 2.0);
        case kElasticEaseIn: {
            if (time == 0.0f) return 0.0f;
            if (p == 1.0f) return 1.0f;
            // The out curve's wave runs here over t = p - 1, from -1 to 0, so the factor 2^(10t)
            // grows toward the end.
            const double t = p - 1.0;
            return static_cast<float>(-(power2(10.0 * t) * elasticWave(t, duration, 0.3 * duration)));
        }
        case kElasticEaseOut:
            if (time == 0.0f) return 0.0f;
            if (p == 1.0f) return 1.0f;
            return static_cast<float>(power2(-10.0 * p) * elasticWave(p, duration, 0.3 * duration) + 1.0);
        case kElasticEaseInOut: {
            if (time == 0.0f) return 0.0f;
            // q == 2 only when time == duration.
            if (q == 2.0f) return 1.0f;
            const double t = q - 1.0;
            // Both halves share t = q - 1: below 0 in the first, where 2^(10t) damps the wave, and
            // above 0 in the second, which mirrors it about 1 with 2^(-10t).
            const double wave = elasticWave(t, duration, 0.45 * duration);
            if (q < 1.0f) return static_cast<float>(-0.5 * power2(10.0 * t) * wave);
            return static_cast<float>(0.5 * power2(-10.0 * t) * wave + 1.0);
        }
        case kBackEaseIn:
            return p * p * ((kBack + 1.0f) * p - kBack);
        case kBackEaseOut: {
            const float s = p - 1.0f;
            return s * s * ((kBack + 1.0f) * s + kBack) + 1.0f;
        }
        case kBackEaseInOut: {
            const float back = kBack * 1.525f;
            if (q < 1.0f) return q * q * ((back + 1.0f) * q - back) / 2.0f;
            const float s = q - 2.0f;
            return (s * s * ((back + 1.0f) * s + back) + 2.0f) / 2.0f;
        }
        case kBounceEaseIn:
            // Bounce-out played backwards and flipped, so time 0 gives 1 - bounce(duration) = 0.
            return 1.0f - bounce(duration - time, duration);
        case kBounceEaseOut:
            return bounce(time, duration);
        case kBounceEaseInOut:
            // First half: bounce-in at double speed, squeezed into [0, 0.5]. Second half:
            // bounce-out at double speed, squeezed into [0.5, 1].
            if (time < duration / 2.0f) return (1.0f - bounce(duration - 2.0f * time, duration)) / 2.0f;
            return bounce(2.0f * time - duration, duration) / 2.0f + 0.5f;
        // Any other value, kTweenEasingNone included, lands here.
        default:
            return sineEaseInOut(p);
    }
}

}  // namespace

// Example: begin 10, change 20, time 5, duration 10, kQuadEaseIn: p = 0.5, the curve gives 0.25,
// and the result is 10 + 20 * 0.25 = 15.
float CCTweenFunction::tweenTo(float begin, float change, float time, float duration, TweenEasingType type) {
    return begin + change * curve(type, time, duration);
}

}  // namespace engine2d::extension
