#pragma once

#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"
#include "game/play/bosses/CCBossEffect.h"

#include <array>

namespace engine2d::extension {
class CCArmature;
}

namespace Brivel {

// The west-city cowboy (character 7, theme 7): fires a volley whose bullet holes, in two rows,
// cover the screen until they fade; while the attack lasts the playfield's drag is held at 0.05
// of its speed. Takes no touches.
class CCWestCityBossEffect : public CCBossEffect, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    static constexpr int kHoleCount = 10;
    static constexpr float kDragFactor = 0.05f;

    static CCWestCityBossEffect* create(CCBossDelegate* world);

    bool init() override;
    void update(float dt) override;
    bool handleTouchEnded(const engine2d::CCPoint& point) override;
    bool handleTouchBegan(const engine2d::CCPoint& point) override;
    void startAttack() override;
    void pauseEffect() override;
    void resumeEffect() override;
    // 25 s as a skill, else 5.
    int getAttackInterval(int round) override;
    // Fade seconds: 6 as a skill, else 10.
    void setAttackDuration(int round) override;
    // Shots: 6 as a skill, else 4, 5, 6, 7 by round.
    void setAttackStrength(int round) override;

    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);
    void stepVolley();
    void fireShot();
    void fadeHoles(float dt);
    void finishAttack(float dt);

    int bulletCount = 10;
    engine2d::extension::CCArmature* cowboy = nullptr;  // children; null without their files
    std::array<engine2d::extension::CCArmature*, kHoleCount> holes{};
    int nextShot = -1;
    int fadeTime = 1;
    bool started = false;
    bool finished = true;
    bool firstContinuedSeen = false;
    int volleysFired = 0;  // volleys completed in this attack
};

}  // namespace Brivel
