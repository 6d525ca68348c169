#pragma once

#include "engine/base/CCRetained.h"
#include "engine/core/CCActionInterval.h"

namespace engine2d {

// Runs an action a number of times. An instant inner action runs one time fewer than asked:
// its first run is taken to happen at the start, which does not run it.
class CCRepeat : public CCActionInterval {
public:
    ~CCRepeat() override;

    static CCRepeat* create(CCFiniteTimeAction* inner, unsigned int times);
    bool initWithAction(CCFiniteTimeAction* inner, unsigned int times);  // inner must not be null

    CCObject* copyWithZone(CCZone* zone) override;
    bool isDone() override;  // every repetition counted
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float progress) override;
    // Same stored count (already reduced for an instant inner); null when the inner has no reverse.
    CCRepeat* reverse() override;

    CCFiniteTimeAction* getInnerAction() const { return m_pInnerAction; }
    unsigned int getTimes() const { return m_uTimes; }

private:
    unsigned int m_uTimes = 0;
    unsigned int m_uTotal = 0;       // repetitions finished
    float m_fNextDt = 0.0f;          // progress at which the current repetition ends
    bool m_bActionInstant = false;
    CCRetained<CCFiniteTimeAction> m_pInnerAction;
};

}  // namespace engine2d
