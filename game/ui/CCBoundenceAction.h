#pragma once

#include "engine/core/CCActionInterval.h"

// A short press bounce: the node shrinks to 75 % of the base scale at once, is back at the base
// scale about 0.1 s later, and about 0.1 s after that every action of the node stops (this one
// too), whatever the duration given.
class CCBoundenceAction : public engine2d::CCActionInterval {
public:
    static constexpr float kPhaseSeconds = 0.1f;

    // Autoreleased.
    static CCBoundenceAction* create(float duration, float baseScale);

    void step(float dt) override;

private:
    int m_phase = 0;
    float m_phaseTime = 0.0f;  // seconds in the current phase
    float m_baseScale = 1.0f;
};
