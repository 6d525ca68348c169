#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCActionInterval.h"

namespace engine2d {

// Moves the node by a delta (points). Stackable: whatever else moves the node meanwhile is
// added to the path.
class CCMoveBy : public CCActionInterval {
public:
    static CCMoveBy* create(float duration, const CCPoint& delta);
    bool initWithDuration(float duration, const CCPoint& delta);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void update(float progress) override;
    CCMoveBy* reverse() override;  // the delta negated

protected:
    using CCActionInterval::initWithDuration;

    CCPoint m_positionDelta;
    CCPoint m_startPosition;
    CCPoint m_previousPosition;  // where this action last put the node
};

}  // namespace engine2d
