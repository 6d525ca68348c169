#pragma once

#include "engine/base/CCGeometry.h"

class CCScrollLayer;

namespace engine2d {
class CCSprite;
}

namespace Brivel {

class PlacedObject;

// What a boss or skill effect asks of the world it attacks. The world implements it.
class CCBossDelegate {
public:
    virtual ~CCBossDelegate() = default;
    // The placed object of a random cell on the screen, or null.
    virtual PlacedObject* pickRandomVisibleObject() = 0;
    // The attack has ended: the boss clock may run again.
    virtual void onBossAttackFinished() = 0;

    // The board the objects lie on (null before the level is set up) and its size, points.
    virtual CCScrollLayer* getBoardScroll() = 0;
    virtual engine2d::CCSize getFieldSize() const = 0;
    // A board point as a screen point: adds the board's scroll x (in place, and returned).
    virtual engine2d::CCPoint& boardToScreen(engine2d::CCPoint& point) const = 0;
    // An object's picture on the board, or null, and the size it is fitted to, points.
    virtual engine2d::CCSprite* objectSprite(PlacedObject* object) = 0;
    virtual engine2d::CCSize objectFittedSize(PlacedObject* object) = 0;
    // Drags move the board this many times as far (negative: the other way); 1 is normal.
    virtual void setScrollSpeedFactor(float factor) = 0;

    // What a hit costs: time in a single-player round, points in the two-player round; the mark
    // shows the change at a point (a screen point when the flag is set, else a board point).
    virtual bool isDoublePlay() const = 0;
    virtual void addTime(float seconds) = 0;
    virtual void stealTime(int seconds) = 0;
    virtual void losePoints(int points) = 0;
    virtual void showTimeMark(float seconds, const engine2d::CCPoint& point, bool screenPoint) = 0;
};

}  // namespace Brivel
