#pragma once

namespace engine2d::platform {

class AlertView;

// Told which button closed an alert; index 0 is the first button given.
class AlertViewDelegate {
public:
    virtual void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) = 0;

protected:
    ~AlertViewDelegate() = default;
};

}  // namespace engine2d::platform
