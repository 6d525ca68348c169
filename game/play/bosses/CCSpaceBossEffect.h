#pragma once

#include "engine/base/CCArray.h"
#include "game/play/bosses/RightEdgeBossEffect.h"

namespace engine2d::extension {
class CCArmature;
}

namespace Brivel {

// The space boss (character 6, theme 3): slides in from the right edge, sets up to five laser
// beams across the screen and slides out; the beams sweep and shock a finger held in their way.
// Touches are only watched: the world goes on with them as usual.
class CCSpaceBossEffect : public RightEdgeBossEffect {
public:
    static constexpr int kLaserSlots = 5;

    static CCSpaceBossEffect* create(CCBossDelegate* world);

    bool init() override;
    void update(float dt) override;
    bool handleTouchEnded(const engine2d::CCPoint& point) override;
    bool handleTouchBegan(const engine2d::CCPoint& point) override;
    bool setTargetPoint(const engine2d::CCPoint& point) override;
    void startAttack() override;
    void pauseEffect() override;
    void resumeEffect() override;
    // 15 s as a skill, else 10.
    int getAttackInterval(int round) override;
    // As a skill 2 lasers of 3 sweeps at 1.3; else 2, 3, 4 lasers and sweeps at 1.0, 1.2, 1.4.
    void setAttackStrength(int round) override;

    void slide(float dt);

    engine2d::CCArray lasers;  // of CCSpaceLooser, children
    engine2d::extension::CCArmature* figure = nullptr;  // child; null without its file
    float elapsed = 0.0f;
    bool sliding = false;
    bool started = false;
    int sweepsPerLaser = 2;
    float laserSpeedFactor = 1.0f;
    int laserCount = kLaserSlots;

private:
    void setFinger(const engine2d::CCPoint& point, bool down);
};

}  // namespace Brivel
