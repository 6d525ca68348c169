#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCNode.h"

namespace Brivel {

class CCBossDelegate;

// Base of the boss and skill effects that attack a playfield world. Reference counted; the
// world's play layer owns the effect once added, the world keeps a plain pointer.
//
// The world drives it: when its boss clock reaches getAttackInterval(round) it calls
// setAttackDuration(round), setAttackStrength(round) and startAttack; it calls update every
// frame, attack or not; the effect reports the end of each attack once through
// CCBossDelegate::onBossAttackFinished. The round is the world's count of finished attacks;
// tables by round take entry min(round, 2). thrownAsSkill is set by the world before it asks for
// the interval.
class CCBossEffect : public engine2d::CCNode {
public:
    // The speed of a figure that slides in from the right edge and out again, points per second.
    static constexpr float kSlideSpeed = 240.0f;

    // True.
    bool init() override;

    // The per-frame step of the attack.
    void update(float dt) override = 0;
    // Points in playfield coordinates; true when the effect consumed the touch.
    virtual bool handleTouchEnded(const engine2d::CCPoint& point) = 0;
    virtual bool handleTouchBegan(const engine2d::CCPoint& point) = 0;
    // False: only an effect that follows a finger records the point.
    virtual bool setTargetPoint(const engine2d::CCPoint& point);
    // Shows the effect, resets its attack timers and counters, plays its sound.
    virtual void startAttack() = 0;
    // Stores the world, then runs the effect's own init.
    virtual bool initWithWorld(CCBossDelegate* world);
    virtual void pauseEffect();
    virtual void resumeEffect();
    virtual void setAttackDuration(int round);
    // Whole seconds between attacks (a boss) or the skill's charge time (a skill); 0 here.
    virtual int getAttackInterval(int round);
    virtual void setAttackStrength(int round);

    int thrownAsSkill = 0;  // 1: the opponent's skill in the two-player round
    bool attackIdle = true;
    CCBossDelegate* world = nullptr;  // not owned

protected:
    // Entry min(round, 2) of a table of three values by round.
    template <typename T>
    static T byRound(int round, T first, T second, T third) {
        if (round <= 0) return first;
        return round == 1 ? second : third;
    }
    // The width of the round's screen (the playfield profile's design width).
    static float roundWidth();
    static float roundHeight();
    // The height of the HUD's band.
    static float hudBandHeight();
    // Tells the world the attack has ended (nothing without a world).
    void reportAttackFinished();
};

}  // namespace Brivel
