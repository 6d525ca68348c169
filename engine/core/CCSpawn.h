#pragma once

#include "engine/base/CCRetained.h"
#include "engine/core/CCActionInterval.h"

#include <cstdarg>

namespace engine2d {

// Runs two actions side by side; the shorter one is padded with a delay so both end together.
class CCSpawn : public CCActionInterval {
public:
    static CCSpawn* createWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second);
    // Null-terminated list; null when the first action is null. A single action is paired
    // with an empty action.
    static CCSpawn* create(CCFiniteTimeAction* first, ...);
    static CCSpawn* createWithVariableList(CCFiniteTimeAction* first, va_list args);

    // Both actions must not be null; they are retained (the shorter one inside its padding).
    bool initWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float progress) override;
    // Reverses the padded actions; null when either has no reverse.
    CCSpawn* reverse() override;

    CCFiniteTimeAction* getAction(int index) const { return m_pActions[index]; }  // 0 or 1

private:
    CCRetained<CCFiniteTimeAction> m_pActions[2];
};

}  // namespace engine2d
