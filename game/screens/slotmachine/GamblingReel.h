#pragma once

#include <array>

class ClipLayer;

namespace engine2d {
class CCSprite;
}

namespace Brivel {

// One reel of the slot machine: the 24 pictures of its strip stacked upwards in the window,
// moved by a small state machine: 0 waiting, 1 speeding up, 2 full speed, 3 braking onto the
// planned stop, 4 creeping, 5 settling on the window line, 6 stopped.
struct GamblingReel {
    static constexpr int kWaiting = 0;
    static constexpr int kStopped = 6;

    // Creates the strip's pictures in the window; the first gives the cell size. A strip whose
    // lap is no higher than the window line can never bring an entry onto it: it is refused with
    // one log line, and its reel stands still.
    void build(int reelStrip, ClipLayer* reelWindow, float reelX, float scale, float bottom, float line);
    // Starts a spin that ends with the strip entry `stop` on the window line; a refused strip
    // shows the stop at once.
    void start(float delay, float accel, float spin, float brake, int stop);
    void update(float dt);
    // The prize on the window line once stopped.
    int shownSymbol() const;

    int state = kStopped;
    int strip = 0;
    float speed = 0.0f;  // points a second, negative: downwards
    float acceleration = 0.0f;
    float deceleration = 0.0f;
    float startDelay = 0.0f;
    float accelTime = 0.0f;
    float spinTime = 0.0f;
    float brakeTime = 0.0f;
    float timer = 0.0f;
    float x = 0.0f;
    std::array<engine2d::CCSprite*, 24> symbols{};  // children of the window, may be null
    ClipLayer* window = nullptr;
    bool hasTarget = false;
    int windowIndex = 1;  // index + 1 of the entry on the window line; -1 at a spin's start
    int stopIndex = 0;

private:
    void enterState(int next);
    void move(float dy);
    void planStop();
    float symbolY(int index) const;
    float cell_ = 1.0f;
    float lineY_ = 0.0f;  // the window line the stop entry settles on
    bool turns_ = true;   // false for a refused strip
};

}  // namespace Brivel
