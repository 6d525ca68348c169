#pragma once

#include "engine/base/CCRetained.h"
#include "engine/core/CCActionInterval.h"

class RotationDelegate;

// Runs an inner action on the node and turns the node along its path each frame (the heading
// plus 45 degrees). When the inner action is done, the delegate is told and this ends too.
class RotateWithAction : public engine2d::CCActionInterval {
public:
    // Holds one reference of the inner action; the delegate is not owned and may be null.
    // Autoreleased.
    static RotateWithAction* create(engine2d::CCActionInterval* inner, RotationDelegate* delegate);

    engine2d::CCObject* copyWithZone(engine2d::CCZone* zone) override;
    void startWithTarget(engine2d::CCNode* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float progress) override;
    bool isDone() override;

private:
    RotationDelegate* m_delegate = nullptr;
    engine2d::CCNode* m_node = nullptr;  // the target, not owned
    engine2d::CCRetained<engine2d::CCActionInterval> m_inner;
};
