#pragma once

#include "engine/core/CCBezierBy.h"

namespace engine2d {

// A Bezier path given in absolute positions; made relative at each start.
class CCBezierTo : public CCBezierBy {
public:
    static CCBezierTo* create(float duration, const CCBezierConfig& config);
    bool initWithDuration(float duration, const CCBezierConfig& config);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    // Inherited reverse: from the relative path of the last start (empty before any start).

private:
    CCBezierConfig m_sToConfig;
};

}  // namespace engine2d
