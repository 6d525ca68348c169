#pragma once

#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"
#include "game/play/bosses/CCBossEffect.h"

#include <memory>

class SpriteWithTailHelper;

namespace engine2d::extension {
class CCArmature;
}

namespace Brivel {

// The chief (character 11): after his animation he hurls a shield with a trail of copies that
// bounces around the flight area (widened by 60 on each side) for the attack's length and
// leaves through the next margin it reaches after that. Takes no touches.
class BossChiefEffect : public CCBossEffect, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    static constexpr float kMargin = 60.0f;

    // Autoreleased; null when init fails.
    static BossChiefEffect* create(CCBossDelegate* world, const engine2d::CCPoint& launchPoint,
                                   const engine2d::CCPoint& direction, float speed, float length,
                                   const engine2d::CCSize& area);
    ~BossChiefEffect() override;

    bool init() override;
    // Nothing: the shield flies on the node's own per-frame step.
    void update(float dt) override;
    bool handleTouchEnded(const engine2d::CCPoint& point) override;
    bool handleTouchBegan(const engine2d::CCPoint& point) override;
    void startAttack() override;
    void pauseEffect() override;
    void resumeEffect() override;
    // 10 s as a skill, else 30.
    int getAttackInterval(int round) override;
    // Seconds of flight: 20 as a skill, else 15, 20, 25 by round.
    void setAttackDuration(int round) override;
    // Shield scale: 1.6 as a skill, else 1.0, 1.3, 1.6 by round.
    void setAttackStrength(int round) override;

    void launchShield();
    // The per-frame step of the flying shield.
    void stepShield(float dt);
    void finish();
    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);

    engine2d::extension::CCArmature* chief = nullptr;  // child; null without its file
    std::unique_ptr<SpriteWithTailHelper> shield;
    engine2d::CCPoint launchPoint;
    engine2d::CCPoint launchDirection;
    float resolutionFactor = 1.0f;
    float elapsed = 0.0f;
    float attackLength = 10.0f;
    float speed = 600.0f;
    bool ending = false;
    bool done = false;
    bool running = false;
    engine2d::CCSize area;
    engine2d::CCPoint direction;
    bool firstEntry = true;

private:
    // One axis of a step: the new coordinate inside [-60, limit + 60] or let through; false when
    // the shield leaves.
    bool bounce(float& value, float& heading, float limit);
};

}  // namespace Brivel
