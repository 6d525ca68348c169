#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCActionInterval.h"

// One turn around an ellipse over the duration: the node starts at centre + (-a, 0), passes
// centre + (0, sqrt(a^2 - b^2)) at a quarter and centre + (a, 0) at half. b is the focal
// distance; a b larger than a gives a flat path.
class LRTuoyuanBy : public engine2d::CCActionInterval {
public:
    // ellipse: origin = centre, width = a, height = b. Autoreleased.
    static LRTuoyuanBy* create(float duration, const engine2d::CCRect& ellipse);

    void update(float progress) override;

private:
    engine2d::CCPoint m_centre;
    float m_a = 0.0f;  // horizontal semi-axis, points
    float m_b = 0.0f;  // focal distance, points
};
