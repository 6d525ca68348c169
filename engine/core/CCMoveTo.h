#pragma once

#include "engine/core/CCMoveBy.h"

namespace engine2d {

// Moves the node to a position; the delta is taken at the start. Moves running alongside
// it add to its path, so it then ends past the position.
class CCMoveTo : public CCMoveBy {
public:
    static CCMoveTo* create(float duration, const CCPoint& position);
    bool initWithDuration(float duration, const CCPoint& position);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    // Inherited reverse: a move-by of the delta of the last start, (0, 0) before any start.

private:
    CCPoint m_endPosition;
};

}  // namespace engine2d
