#pragma once

// The whole game of `brivel --headless` on the phone, booted in the benchmark process on the
// content pack the build made, with a clock that moves only when a frame is stepped.

#include "engine/base/CCGeometry.h"

#include <memory>

namespace Brivel {
class AppDelegate;
}

namespace benchgame {

// Steps the clock by `seconds` and runs one pass of the director's loop (drawn).
void frame(double seconds = 1.0 / 60);

// Started in the constructor, ended with the object; one window for the program.
class BootedGame {
public:
    BootedGame();
    ~BootedGame();
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    bool started() const { return started_; }

private:
    bool started_ = false;
    std::unique_ptr<Brivel::AppDelegate> application_;
};

}  // namespace benchgame
