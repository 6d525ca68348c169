#pragma once

#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"
#include "game/play/bosses/RightEdgeBossEffect.h"

namespace engine2d {
class CCSprite;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace Brivel {

// The city boss (character 2, theme 5, z-order 8): a figure that swings in from the right edge
// and out again, blowing a kiss at each arrival, after which lip marks are stamped one after
// another at random places in the middle of the screen, hiding what lies under them. A visit
// stamps one mark more than the count; the attack ends with the first mark that finishes after
// 10 s. Takes no touches.
class CCCityBossEffect : public RightEdgeBossEffect, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    // Autoreleased; null when init fails.
    static CCCityBossEffect* create(CCBossDelegate* world);

    bool init() override;
    void update(float dt) override;
    bool handleTouchEnded(const engine2d::CCPoint& point) override;
    bool handleTouchBegan(const engine2d::CCPoint& point) override;
    void startAttack() override;
    void pauseEffect() override;
    void resumeEffect() override;
    // 15 s as a skill, else 12.
    int getAttackInterval(int round) override;
    // Lip marks per visit: 10, 15, 20 by round as a skill, else 20.
    void setAttackStrength(int round) override;

    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);

    int lipCount = 20;
    engine2d::extension::CCArmature* kiss = nullptr;  // children; null without their files
    engine2d::extension::CCArmature* lipA = nullptr;
    engine2d::extension::CCArmature* lipB = nullptr;
    engine2d::extension::CCArmature* currentMark = nullptr;  // the one whose movement is watched
    engine2d::CCPoint lastLipPoint;
    float elapsed = 0.0f;
    bool sliding = true;
    bool kissDue = false;
    bool waitKissOrB = false;
    bool waitA = false;
    engine2d::CCSprite* figure = nullptr;  // child; null without its picture
    int lipsPlaced = 0;

private:
    void slide(float dt);
    void stepMarks();
    void stopMarks();
    void hideMarks();
    void placeLip(engine2d::extension::CCArmature* mark);
    // Whether the mark's movement is more than 90 % done.
    static bool nearlyDone(engine2d::extension::CCArmature* mark);
};

}  // namespace Brivel
