#pragma once

#include "engine/core/CCActionInterval.h"

namespace engine2d {

// Hides the node for the first half of each of `times` slices and shows it for the second;
// the stop restores the visibility the node had at the start.
class CCBlink : public CCActionInterval {
public:
    static CCBlink* create(float duration, unsigned int times);
    bool initWithDuration(float duration, unsigned int times);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float progress) override;
    CCBlink* reverse() override;  // the same blink

private:
    using CCActionInterval::initWithDuration;

    unsigned int m_nTimes = 0;
    bool m_bOriginalState = true;  // visibility at the start
};

}  // namespace engine2d
