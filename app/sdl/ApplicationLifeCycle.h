#pragma once

namespace app {

class AppController;

// Turns what happens to the window into the phone's life-cycle events, in the phone's order,
// each delivered once: an application is active, inactive, or in the background (inactive).
// It starts active, as a launched application is.
class ApplicationLifeCycle {
public:
    explicit ApplicationLifeCycle(AppController& controller) : controller_(controller) {}

    void focusLost();    // resign active
    void minimized();    // resign active, then enter background
    void restored();     // enter foreground, then become active
    void focusGained();  // as restored: an application in the background comes forward first
    void closed();       // resign active, enter background, then terminate

    bool isActive() const { return active_; }
    bool isInBackground() const { return background_; }

private:
    void resignActive();
    void enterBackground();
    void enterForeground();
    void becomeActive();

    AppController& controller_;
    bool active_ = true;
    bool background_ = false;
};

}  // namespace app
