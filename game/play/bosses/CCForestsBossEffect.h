#pragma once

#include "game/play/bosses/CCBossEffect.h"

#include <vector>

namespace Brivel {

class CCForestsEffect;

// The forest boss (character 5, theme 6): walking money trees that cross the bottom of the
// screen, covering what they pass. As a boss its one walker starts at the first attack and walks
// for the rest of the round (the attack never reports an end). As a skill each throw launches
// the next walker, which rests at an end after 40 s; the attack ends once 10 s have passed and
// every launched walker rests. Takes no touches.
class CCForestsBossEffect : public CCBossEffect {
public:
    static constexpr int kWalkers = 5;

    // Autoreleased; null when init fails.
    static CCForestsBossEffect* create(CCBossDelegate* world);

    bool init() override;
    void update(float dt) override;
    bool handleTouchEnded(const engine2d::CCPoint& point) override;
    bool handleTouchBegan(const engine2d::CCPoint& point) override;
    void startAttack() override;
    // 40 s as a skill, else 10.
    int getAttackInterval(int round) override;

    float elapsed = 0.0f;
    int launched = 0;  // walkers started so far
    bool allResting = true;
    std::vector<CCForestsEffect*> walkers;  // children
    engine2d::CCPoint leftEnd;
    engine2d::CCPoint rightEnd;
};

}  // namespace Brivel
