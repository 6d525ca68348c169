/*
 * Keeps its own start and end values beside an interpolator and mirrors every change into it;
 * subclasses receive each computed value through setTargetProperty.
 */
#include "engine/audio/CDPropertyModifier.h"

namespace audio2d {

CDPropertyModifier::CDPropertyModifier(engine2d::CCObject* target, int interpolationType,
                                       float startVal, float endVal)
    : interpolator_(interpolationType, startVal, endVal),
      startValue_(startVal),
      endValue_(endVal),
      target_(target) {}

void CDPropertyModifier::modify(float t) {
    if (t < 1.0f) {
        setTargetProperty(interpolator_.interpolate(t));
        return;
    }
    // The last step writes the stored end value directly; a modifier called again with t of 1 or
    // more sets the value and stops the target again each time.
    setTargetProperty(endValue_);
    if (stopTargetWhenComplete_) stopTarget();
}

void CDPropertyModifier::setStartValue(float startValue) {
    startValue_ = startValue;
    interpolator_.start = startValue;
}

void CDPropertyModifier::setEndValue(float endValue) {
    endValue_ = endValue;
    interpolator_.end = endValue;
}

void CDPropertyModifier::setInterpolationType(int interpolationType) {
    interpolator_.interpolationType = interpolationType;
}

}  // namespace audio2d
