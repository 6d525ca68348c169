#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCActionInterval.h"

namespace engine2d {

// A cubic Bezier path; its start point is the node's position.
struct CCBezierConfig {
    CCPoint endPosition;
    CCPoint controlPoint_1;
    CCPoint controlPoint_2;
};

// Moves the node along a path relative to its start position. Stackable like the move-by.
class CCBezierBy : public CCActionInterval {
public:
    static CCBezierBy* create(float duration, const CCBezierConfig& config);
    bool initWithDuration(float duration, const CCBezierConfig& config);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void update(float progress) override;
    CCBezierBy* reverse() override;  // from the relative path; runs it backwards

protected:
    using CCActionInterval::initWithDuration;

    CCBezierConfig m_sConfig;  // relative to the start position
    CCPoint m_startPosition;
    CCPoint m_previousPosition;  // where this action last put the node
};

}  // namespace engine2d
