#pragma once

#include "engine/base/CCRetained.h"
#include "engine/core/CCActionInterval.h"

#include <cstdarg>

namespace engine2d {

// Runs two actions one after the other; longer chains nest: ((a, b), c) ...
// The children are driven through update() only, never stepped or registered.
class CCSequence : public CCActionInterval {
public:
    static CCSequence* createWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second);
    // Null-terminated list; null when the first action is null. A single action is paired
    // with an empty action.
    static CCSequence* create(CCFiniteTimeAction* first, ...);
    static CCSequence* createWithVariableList(CCFiniteTimeAction* first, va_list args);

    // Both actions must not be null; they are retained.
    bool initWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float progress) override;
    // Null when either action has no reverse.
    CCSequence* reverse() override;

    CCFiniteTimeAction* getAction(int index) const { return m_pActions[index]; }  // 0 or 1

private:
    CCRetained<CCFiniteTimeAction> m_pActions[2];
    float m_split = 0.0f;  // share of the duration taken by the first action, 0-1
    int m_last = -1;       // the action updated last: -1 none yet, 0 first, 1 second
};

}  // namespace engine2d
