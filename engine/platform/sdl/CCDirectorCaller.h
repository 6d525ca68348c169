#pragma once

#include <atomic>
#include <chrono>
#include <optional>

namespace engine2d::platform {

// The display link's stand-in. The display refreshes 60 times a second whatever the monitor
// does; one link on it calls the director's main loop on every interval-th refresh. The main
// loop refreshes the display when due (refreshIfDue) and tests refresh it by hand
// (refreshDisplay). Main thread only, apart from the interval.
class CCDirectorCaller {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kRefreshSeconds = 1.0 / 60;

    // Made on first use with an interval of 0 and no link.
    static CCDirectorCaller* sharedDirectorCaller();
    // Deletes the shared caller; the next use makes a fresh one. Safe from inside the link's own
    // call of the main loop.
    static void destroy();

    // Replaces the link with a new one at the stored interval.
    void startMainLoop();
    // The interval becomes seconds times 60, truncated (1/60 s gives 1, 0.25 s gives 15); then
    // the link is replaced as by startMainLoop.
    void setAnimationInterval(double seconds);
    int interval() const { return interval_; }
    void setInterval(int interval) { interval_ = interval; }  // taken by the next link

    // The link's action: one turn of the director's main loop.
    void doCaller();

    bool hasDisplayLink() const { return link_.has_value(); }
    // Display refreshes between two calls of the link; an interval below 1 counts as 1.
    int linkFrameInterval() const { return link_ ? link_->frameInterval : 0; }

    // One display refresh: fires the link when this is the interval-th refresh since it was
    // installed or last fired. True when it fired.
    bool refreshDisplay();
    // When the next refresh is due, in real time.
    Clock::time_point nextRefreshTime() const { return nextRefresh_; }
    // Refreshes the display once when now has reached the due time; true when it did. Refreshes
    // missed by a long stall are dropped, never caught up.
    bool refreshIfDue(Clock::time_point now);
    // After a platform call that blocked: the display's schedule starts again from now and a
    // running director measures its next frame from now, so no frame swallows the wait.
    void restartFrameClock();

private:
    struct DisplayLink {
        int frameInterval;      // refreshes per call, at least 1
        int refreshesSinceFire;
    };

    CCDirectorCaller() = default;
    void replaceLink();

    std::atomic<int> interval_{0};
    std::optional<DisplayLink> link_;
    Clock::time_point nextRefresh_ = Clock::now();
};

}  // namespace engine2d::platform
