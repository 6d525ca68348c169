#pragma once

#include "engine/base/CCGeometry.h"

#include <vector>

namespace engine2d {
class CCTouch;
class CCTouchDispatcher;
}  // namespace engine2d

namespace testsupport {

// Fingers on the director's touch dispatcher, as the GL view hands them over: each finger keeps
// one touch object through all its phases, and points are given in the window (origin bottom
// left) of the given height in points. The dispatch is switched on while it lives.
class DispatcherTouches {
public:
    explicit DispatcherTouches(float windowHeight = 320.0f);
    ~DispatcherTouches();
    DispatcherTouches(const DispatcherTouches&) = delete;
    DispatcherTouches& operator=(const DispatcherTouches&) = delete;

    engine2d::CCTouchDispatcher* dispatcher() const { return dispatcher_; }

    void touch(int finger, unsigned int phase, const engine2d::CCPoint& at);  // phase: CCTouchPhase
    void down(const engine2d::CCPoint& at, int finger = 0);
    void move(const engine2d::CCPoint& at, int finger = 0);
    void up(const engine2d::CCPoint& at, int finger = 0);
    void cancel(const engine2d::CCPoint& at, int finger = 0);
    void tap(const engine2d::CCPoint& at, int finger = 0);  // down and up at one point
    void press(const engine2d::CCPoint& at, int finger = 0);  // down on a fresh touch, as the view makes one
    void cancelHeld();  // cancels every finger still down, at its last point

private:
    engine2d::CCTouchDispatcher* dispatcher_;
    bool dispatchedEvents_;
    float windowHeight_;
    struct Finger {
        engine2d::CCTouch* touch;  // owned
        engine2d::CCPoint last;
        bool held;
    };
    std::vector<Finger> fingers_;
};

}  // namespace testsupport
