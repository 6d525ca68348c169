#pragma once

#include "game/play/hud/GameFrame.h"

#include <vector>

class CCCoolDownProgreesTimer;

namespace Brivel {

// The HUD of every single-player round, with the three-star meter of the story rounds: three
// stars beside the clock, lost one after another as the round's time runs (StarRule.h, the rule
// the round pays its stars by).
class SingleGameFrame : public GameFrame {
public:
    bool attachToWorld(HudWorld* world) override;
    // Nothing in the coin level.
    void onClockButton(engine2d::CCObject* sender) override;
    // The stars beside the clock follow it at once, not at the meter's next step: a round that
    // ends in the step its clock is set (a kept round resuming to its win) shows the stars it pays.
    void refreshTimeLabel() override;

    // Star 0 (left) to 2 (right): the timer at the percent lost, or whole (0.001) or lost
    // (100). Nothing without the meter.
    void setStarPercentage(int star, float percent);
    void setStarState(int star, bool whole);
    // The meter's step, every frame.
    void updateStars(float dt);

    int getElapsedSeconds() const { return elapsedSeconds; }
    const std::vector<CCCoolDownProgreesTimer*>& getStarTimers() const { return starTimers; }

protected:
    void createStarMeter();

    std::vector<CCCoolDownProgreesTimer*> starTimers;  // children; empty without the meter
    int elapsedSeconds = 0;  // whole seconds of the round at the last tick
};

}  // namespace Brivel
