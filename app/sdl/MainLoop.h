#pragma once

#include "app/sdl/ApplicationLifeCycle.h"
#include "app/sdl/FrameCapture.h"

#include <cstdint>
#include <memory>
#include <string>

union SDL_Event;

namespace app {

class AppController;

// The program's run loop after the launch: hands SDL's events to the GL view (touches) and to
// the life cycle (window events), raises the memory warning and ends the run (as closing the
// window does) when SignalHandling saw the signals for them, and refreshes the 60 Hz display,
// whose link drives the director. Events keep flowing while the director's animation is
// stopped. Main thread only; one at a time.
class MainLoop {
public:
    struct Options {
        int frameLimit = 0;          // display refreshes before the loop ends; 0: no limit
        std::string screenshotPath;  // empty: none
    };

    MainLoop(AppController& controller, Options options);
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;
    ~MainLoop();

    // Runs in real time until the window closes or the frame limit is reached, then writes the
    // screenshot. 0, or 1 when the screenshot cannot be written.
    int run();
    // One turn without waiting: the pending events, then one display refresh. False, doing
    // nothing, once the loop has ended.
    bool step();
    // Writes the screenshot, if one was asked for; false when that fails.
    bool finish();

    bool isFinished() const { return finished_; }
    int framesShown() const { return frames_; }  // display refreshes so far
    const ApplicationLifeCycle& lifeCycle() const { return lifeCycle_; }

private:
    void handlePendingEvents();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(std::uint8_t windowEvent);
    void countFrame();

    AppController& controller_;
    Options options_;
    ApplicationLifeCycle lifeCycle_;
    std::unique_ptr<FrameCapture> capture_;  // while a screenshot is asked for
    std::uint32_t windowId_ = 0;
    bool finished_ = false;
    int frames_ = 0;
};

}  // namespace app
