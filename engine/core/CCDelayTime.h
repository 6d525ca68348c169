/*
 * Delay action: update ignores the progress, so only the interval's timing has any effect.
 */
#pragma once

#include "engine/core/CCActionInterval.h"

namespace engine2d {

// Only takes time.
class CCDelayTime : public CCActionInterval {
public:
    static CCDelayTime* create(float duration);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float progress) override { (void)progress; }
    CCDelayTime* reverse() override;
};

}  // namespace engine2d
