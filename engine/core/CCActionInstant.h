#pragma once

#include "engine/core/CCFiniteTimeAction.h"

namespace engine2d {

// An action that finishes in one step: its first step calls update(1), ignoring dt.
// Starting it does not run it.
class CCActionInstant : public CCFiniteTimeAction {
public:
    CCObject* copyWithZone(CCZone* zone) override;
    bool isDone() override { return true; }
    void step(float dt) override;
    void update(float progress) override { (void)progress; }
    CCFiniteTimeAction* reverse() override;  // an autoreleased copy of itself

protected:
    CCActionInstant() = default;
};

}  // namespace engine2d
