#pragma once

#include "engine/base/CCArray.h"
#include "engine/extension/signals/sigslot.h"
#include "game/play/bosses/RightEdgeBossEffect.h"

#include <set>

namespace engine2d::extension {
class CCArmature;
}

namespace Brivel {

class PlacedObject;

// The magic boss (character 4, theme 1): slides in from the right edge, throws lollipops onto
// random visible objects and slides out; passes follow each other after 3 s off screen. A
// lollipop covers its object until tapped away; taps on a lollipop never reach the object.
class CCMagicBossEffect : public RightEdgeBossEffect {
public:
    static constexpr int kLollipopCount = 80;

    static CCMagicBossEffect* create(CCBossDelegate* world);

    bool init() override;
    void update(float dt) override;
    bool handleTouchEnded(const engine2d::CCPoint& point) override;
    bool handleTouchBegan(const engine2d::CCPoint& point) override;
    void startAttack() override;
    void pauseEffect() override;
    void resumeEffect() override;
    // 30 s as a skill, else 18 on a tablet and 20 elsewhere.
    int getAttackInterval(int round) override;
    // Passes: 3 as a skill, else 1, 2, 3 by round.
    void setAttackDuration(int round) override;
    // Lollipops a pass: 3 as a skill, else 3, 4, 5 by round; one more on a tablet.
    void setAttackStrength(int round) override;

    void slide(float dt);
    void throwLollipops(int count);

    engine2d::CCArray lollipops;  // of CCLollipop, children of the world's board
    std::set<PlacedObject*> coveredObjects;
    float waitTime = 0.0f;
    float elapsed = 0.0f;
    bool started = false;
    engine2d::extension::CCArmature* figure = nullptr;  // child; null without its file
    bool sliding = false;
    int passesDone = 0;
    int passCount = 1;
    int perPass = 3;
};

}  // namespace Brivel
