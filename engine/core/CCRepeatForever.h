#pragma once

#include "engine/base/CCRetained.h"
#include "engine/core/CCActionInterval.h"

namespace engine2d {

// Restarts its inner action whenever it finishes, carrying the overshoot into the next run.
// Never done; it ends only when removed. Its stored duration is 0.
class CCRepeatForever : public CCActionInterval {
public:
    ~CCRepeatForever() override;

    static CCRepeatForever* create(CCActionInterval* inner);
    bool initWithAction(CCActionInterval* inner);  // inner must not be null

    CCObject* copyWithZone(CCZone* zone) override;
    bool isDone() override { return false; }
    void startWithTarget(CCNode* target) override;
    void step(float dt) override;
    CCRepeatForever* reverse() override;  // null when the inner has no reverse

    CCActionInterval* getInnerAction() const { return m_pInnerAction; }

private:
    CCRetained<CCActionInterval> m_pInnerAction;
};

}  // namespace engine2d
