#pragma once

#include "engine/core/CCMoveTo.h"

// A move to a point that hides the node once an update starts within 10 points of the end;
// the move itself goes on to its end. Moves made by others meanwhile stay in effect.
class CCMoveToDisapper : public engine2d::CCMoveTo {
public:
    static constexpr float kHideDistance = 10.0f;  // points

    // Autoreleased.
    static CCMoveToDisapper* create(float duration, const engine2d::CCPoint& end);

    engine2d::CCObject* copyWithZone(engine2d::CCZone* zone) override;
    void update(float progress) override;

private:
    engine2d::CCPoint m_end;
};
