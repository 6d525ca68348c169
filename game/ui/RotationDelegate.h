#pragma once

namespace engine2d {
class CCNode;
}

// Told when a RotateWithAction's inner action has ended.
class RotationDelegate {
public:
    virtual ~RotationDelegate() = default;
    virtual void onRotationFinished(engine2d::CCNode* target) = 0;
};
