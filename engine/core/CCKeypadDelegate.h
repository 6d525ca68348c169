#pragma once

namespace engine2d {

// Receiver of the back and menu keys. Implementations also derive from CCObject (their handler
// retains them). Only CCKeypadDispatcher::dispatchKeypadMSG makes these calls (the platform's
// view does for Escape and the back and menu keys).
class CCKeypadDelegate {
public:
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}

protected:
    ~CCKeypadDelegate() = default;
};

}  // namespace engine2d
