#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCActionInterval.h"

// A straight flight from start to end with a trail: every child of the node (in child order)
// trails the node's origin by its index times the spacing, against the direction of flight.
// At the end the node leaves its parent (with clean-up).
class CCFlyTailAction : public engine2d::CCActionInterval {
public:
    // tailCount is kept but the trail is made of all the node's children. Autoreleased.
    static CCFlyTailAction* create(float duration, const engine2d::CCPoint& start, const engine2d::CCPoint& end,
                                   int tailCount, float spacing);

    void step(float dt) override;
    void update(float progress) override;
    // At the end, with a target, also takes the node off its parent. Never done without a target.
    bool isDone() override;

private:
    void place(float elapsed);

    float m_spacing = 0.0f;  // points
    engine2d::CCPoint m_start;
    engine2d::CCPoint m_end;
    engine2d::CCPoint m_direction;  // unit vector; (1, 0) when start and end coincide
    engine2d::CCPoint m_velocity;   // points per second
    int m_tailCount = 0;
};
