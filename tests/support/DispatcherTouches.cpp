/*
 * Drives the director's touch dispatcher as the GL view would, keeping one touch object per finger
 * index so that every phase of a finger reaches the handlers as the same touch. touch() flips the
 * point into view coordinates, records the finger's last point and whether it is held, and
 * dispatches that touch alone in a set; the other methods are phases or sequences built on it.
 */
#include "tests/support/DispatcherTouches.h"

#include "engine/base/CCSet.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"

namespace testsupport {

using namespace engine2d;

DispatcherTouches::DispatcherTouches(float windowHeight)
    : dispatcher_(CCDirector::sharedDirector()->getTouchDispatcher()),
      dispatchedEvents_(dispatcher_->isDispatchEvents()),
      windowHeight_(windowHeight) {
    // The earlier setting is put back by the destructor.
    dispatcher_->setDispatchEvents(true);
}

DispatcherTouches::~DispatcherTouches() {
    dispatcher_->setDispatchEvents(dispatchedEvents_);
    for (const Finger& finger : fingers_) finger.touch->release();
}

void DispatcherTouches::touch(int finger, unsigned int phase, const CCPoint& at) {
    while (fingers_.size() <= static_cast<std::size_t>(finger)) fingers_.push_back({new CCTouch(), {}, false});
    Finger& state = fingers_[static_cast<std::size_t>(finger)];
    // With the default height of 320, a point at y 20 reaches the dispatcher as y 300.
    state.touch->setTouchInfo(finger, at.x, windowHeight_ - at.y);  // the view's y grows downwards
    state.last = at;
    // Only began and moved leave the finger held; ended and cancelled clear it, so cancelHeld
    // skips that finger.
    state.held = phase == kCCTouchBegan || phase == kCCTouchMoved;
    CCSet set;
    set.addObject(state.touch);
    dispatcher_->touches(&set, nullptr, phase);
}

void DispatcherTouches::down(const CCPoint& at, int finger) { touch(finger, kCCTouchBegan, at); }
void DispatcherTouches::move(const CCPoint& at, int finger) { touch(finger, kCCTouchMoved, at); }
void DispatcherTouches::up(const CCPoint& at, int finger) { touch(finger, kCCTouchEnded, at); }
void DispatcherTouches::cancel(const CCPoint& at, int finger) { touch(finger, kCCTouchCancelled, at); }

void DispatcherTouches::tap(const CCPoint& at, int finger) {
    down(at, finger);
    up(at, finger);
}

void DispatcherTouches::press(const CCPoint& at, int finger) {
    const auto index = static_cast<std::size_t>(finger);
    if (index < fingers_.size()) {
        // Releases the finger's old touch and makes a new one; a finger never used before gets its
        // touch from touch() instead.
        fingers_[index].touch->release();
        fingers_[index].touch = new CCTouch();
    }
    down(at, finger);
}

void DispatcherTouches::cancelHeld() {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i].held) cancel(fingers_[i].last, static_cast<int>(i));
    }
}

}  // namespace testsupport
