#pragma once

#include "engine/base/CCRetained.h"
#include "engine/core/CCActionInterval.h"

namespace engine2d {

// Wraps an interval action and reshapes its progress; the base passes it unchanged.
// The inner action is driven through update() only.
class CCActionEase : public CCActionInterval {
public:
    ~CCActionEase() override;

    static CCActionEase* create(CCActionInterval* inner);
    // False for a null inner action.
    bool initWithAction(CCActionInterval* inner);
    virtual CCActionInterval* getInnerAction() { return m_pInner; }

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float progress) override;
    CCActionInterval* reverse() override;  // null when the inner has no reverse

protected:
    CCActionEase() = default;

    CCRetained<CCActionInterval> m_pInner;
};

}  // namespace engine2d
