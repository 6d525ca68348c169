/*
 * Each transition is guarded by the active_ and background_ flags, so a repeated or overlapping
 * window event reaches the controller only once: minimized after focusLost sends only the
 * background event, and closed after minimized sends only applicationWillTerminate.
 */
#include "app/sdl/ApplicationLifeCycle.h"

#include "app/sdl/AppController.h"

namespace app {

void ApplicationLifeCycle::focusLost() { resignActive(); }

void ApplicationLifeCycle::minimized() {
    resignActive();
    enterBackground();
}

// Foreground comes before active, the reverse of the order minimized uses.
void ApplicationLifeCycle::restored() {
    enterForeground();
    becomeActive();
}

void ApplicationLifeCycle::focusGained() { restored(); }

void ApplicationLifeCycle::closed() {
    resignActive();
    enterBackground();
    controller_.applicationWillTerminate();
}

void ApplicationLifeCycle::resignActive() {
    if (!active_) return;
    active_ = false;
    controller_.applicationWillResignActive();
}

void ApplicationLifeCycle::enterBackground() {
    if (background_) return;
    background_ = true;
    controller_.applicationDidEnterBackground();
}

void ApplicationLifeCycle::enterForeground() {
    if (!background_) return;
    background_ = false;
    controller_.applicationWillEnterForeground();
}

void ApplicationLifeCycle::becomeActive() {
    if (active_) return;
    active_ = true;
    controller_.applicationDidBecomeActive();
}

}  // namespace app
