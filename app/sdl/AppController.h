#pragma once

struct SDL_Window;

namespace app {

class RootViewController;

// The application delegate: builds the window with its GL view, starts the shared application
// and passes the application's life-cycle events on to the director and the application.
// Main thread only.
class AppController {
public:
    AppController() = default;
    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;
    virtual ~AppController() = default;

    // The launch sequence. False, with one log line, when there is no shared application or no
    // window can be opened; the application's own start-up failing is not a launch failure.
    bool didFinishLaunching();

    // The application's life-cycle events.
    virtual void applicationWillResignActive();     // the director pauses
    virtual void applicationDidBecomeActive();      // the director resumes
    virtual void applicationDidEnterBackground();   // the application's own handling
    virtual void applicationWillEnterForeground();  // the application's own handling
    virtual void applicationWillTerminate();  // nothing: shutdown runs at static destruction
    virtual void applicationDidReceiveMemoryWarning();  // the director drops its cached data

    SDL_Window* window() const;  // null before the launch
    RootViewController* viewController() const { return viewController_; }

private:
    RootViewController* viewController_ = nullptr;  // never deleted: the glue keeps using it
};

}  // namespace app
