#pragma once

#include "engine/core/CCFiniteTimeAction.h"

namespace engine2d {

// An action that runs over a duration and drives its work through update() with a progress
// from 0 to 1. The first step after a start only records the start (its dt is dropped).
class CCActionInterval : public CCFiniteTimeAction {
public:
    // A duration of 0 is stored as FLT_EPSILON, so progress never divides by zero.
    bool initWithDuration(float duration);

    CCObject* copyWithZone(CCZone* zone) override;
    bool isDone() override;  // elapsed >= duration
    void startWithTarget(CCNode* target) override;
    void step(float dt) override;
    CCActionInterval* reverse() override { return nullptr; }

    float getElapsed() const { return m_elapsed; }  // seconds since the first step

protected:
    CCActionInterval() = default;

    float m_elapsed = 0.0f;
    bool m_bFirstTick = true;
};

}  // namespace engine2d
