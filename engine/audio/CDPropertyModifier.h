#pragma once

#include "engine/audio/CDFloatInterpolator.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

namespace audio2d {

// Drives one float property of a target from a start to an end value over a progress 0 to 1
// (a fade, pan or pitch bend). The base changes nothing; subclasses name the property.
class CDPropertyModifier : public engine2d::CCObject {
public:
    CDPropertyModifier(engine2d::CCObject* target, int interpolationType, float startVal,
                       float endVal);  // target retained

    // Below 1 sets the interpolated value; at 1 or more the end value, then stops the target
    // when stopTargetWhenComplete.
    void modify(float t);

    float startValue() const { return startValue_; }
    void setStartValue(float startValue);
    float endValue() const { return endValue_; }
    void setEndValue(float endValue);
    int interpolationType() const { return interpolator_.interpolationType; }
    void setInterpolationType(int interpolationType);
    bool stopTargetWhenComplete() const { return stopTargetWhenComplete_; }
    void setStopTargetWhenComplete(bool stop) { stopTargetWhenComplete_ = stop; }
    engine2d::CCObject* target() const { return target_; }

protected:
    virtual void setTargetProperty(float value) { (void)value; }
    virtual float getTargetProperty() { return 0.0f; }
    virtual void stopTarget() {}

private:
    CDFloatInterpolator interpolator_;
    float startValue_;
    float endValue_;
    engine2d::CCRetained<engine2d::CCObject> target_;
    bool stopTargetWhenComplete_ = false;
};

}  // namespace audio2d
