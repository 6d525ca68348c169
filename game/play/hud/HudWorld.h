#pragma once

#include "engine/base/CCGeometry.h"

namespace Brivel {

// What the round's HUD asks of its world: what the frame shows of the round and what its buttons
// do. The world implements it.
class HudWorld {
public:
    // The progress plate's numbers: targets found of the goal, or the objects found (endless).
    struct Progress {
        int targetsFound = 0;
        int targetGoal = 0;
        int objectsFound = 0;
    };

    // The most a round's clock holds, however much time it is given: an hour, which the clock
    // shows as "60:00". A kept round's clock is read back within it.
    static constexpr float kMostClockSeconds = 3600.0f;

    virtual ~HudWorld() = default;
    virtual int getPlayMode() const = 0;
    virtual int getTheme() const = 0;
    virtual bool isDoublePlay() const = 0;
    // The playfield strip, points, and the scale the round is shown at (below 1 on the
    // two-player round's split screen).
    virtual engine2d::CCSize getFieldSize() const = 0;
    virtual float getScreenScale() const = 0;
    virtual Progress getProgress() const = 0;

    // Whether the round takes the player's taps, items and pause now: what a button or a board
    // charges for is charged only then.
    virtual bool takesPlay() const = 0;
    // The item buttons: true when the world took the item (the clock's only while the clock has a
    // second or more left to fill; the world itself shows a full clock's cue).
    virtual bool useEyeItem() = 0;
    virtual bool useClockItem() = 0;
    virtual bool useBroomItem() = 0;
    virtual void addTime(float seconds) = 0;
    virtual void pauseRound() = 0;
    // The tutorial's next step: true when it has a talk, which shows.
    virtual bool showNextTalk() = 0;
};

}  // namespace Brivel
