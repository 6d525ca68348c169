#pragma once

namespace engine2d {

// Receiver of the back and menu keys. Implementations also derive from CCObject (their handler
// retains them). The platform delivers no key events: only CCKeypadDispatcher::dispatchKeypadMSG
// makes these calls.
class CCKeypadDelegate {
public:
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}

protected:
    ~CCKeypadDelegate() = default;
};

}  // namespace engine2d
