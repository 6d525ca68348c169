#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCActionInterval.h"

// A bubble rising at a steady speed with a sideways sway that dies down, fading as it goes.
// It waits delayDistance / speed seconds first. It keeps its own clock and never ends by
// itself: it stops and hides its node once the node comes within 5 points of the end height.
class CCBubble : public engine2d::CCActionInterval {
public:
    // startAngle: radians; speed: points per second (not 0). The duration grows by the wait.
    // Autoreleased.
    static CCBubble* create(float duration, const engine2d::CCPoint& start, const engine2d::CCPoint& end,
                            float delayDistance, float startAngle, float speed);

    void step(float dt) override;

private:
    float m_time = 0.0f;           // seconds since the start, own clock
    float m_angle = 0.0f;          // radians of the sway
    float m_delayDistance = 0.0f;  // points
    engine2d::CCPoint m_end;       // its y is the height to reach
    engine2d::CCPoint m_start;     // its x is the middle of the sway
    float m_speed = 0.0f;          // points per second
    float m_amplitude = 0.0f;      // points
    float m_angularSpeed = 0.0f;   // radians per second
    float m_damping = 10.0f;       // seconds over which the sway halves first
};
