#pragma once

#include "engine/core/CCDirector.h"

namespace engine2d {

// The director driven by the display link: mainLoop runs once per display-link callback.
class CCDisplayLinkDirector : public CCDirector {
public:
    CCDisplayLinkDirector() = default;

    // Stored; a running animation is stopped and started again so the new interval applies.
    void setAnimationInterval(double seconds) override;
    // The display link keeps firing; mainLoop then does nothing at all.
    void stopAnimation() override;
    // The frame clock restarts, so the first delta is the time since the start.
    void startAnimation() override;
    // One frame, then the autorelease pool is drained.
    void mainLoop() override;
    // One frame's timers, actions and scene switch, then the pool drain; nothing is drawn.
    void mainLoopWithoutDrawing() override;

    bool isAnimationStopped() const { return m_bInvalid; }

private:
    bool m_bInvalid = false;  // true while the animation is stopped
};

}  // namespace engine2d
