#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCNode.h"

namespace Brivel {

class GameWorld;

// Base of the boss and skill effects that attack a playfield world. Reference counted; the
// world's play layer owns the effect once added, the world keeps a plain pointer.
class CCBossEffect : public engine2d::CCNode {
public:
    // The per-frame step of the attack.
    void update(float dt) override = 0;
    // Points in playfield coordinates; true when the effect consumed the touch.
    virtual bool handleTouchEnded(const engine2d::CCPoint& point) = 0;
    virtual bool handleTouchBegan(const engine2d::CCPoint& point) = 0;
    virtual bool setTargetPoint(const engine2d::CCPoint& point);
    // Shows the effect, resets its attack timers and counters, plays its sound.
    virtual void startAttack() = 0;
    virtual bool initWithWorld(GameWorld* world);
    virtual void pauseEffect();
    virtual void resumeEffect();
    virtual void setAttackDuration(int round);
    // Whole seconds between attacks (a boss) or the skill's charge time (a skill).
    virtual int getAttackInterval(int round);
    virtual void setAttackStrength(int round);

    int thrownAsSkill = 0;  // 1: the opponent's skill in the two-player round
    bool attackIdle = true;
    GameWorld* world = nullptr;  // not owned
};

}  // namespace Brivel
