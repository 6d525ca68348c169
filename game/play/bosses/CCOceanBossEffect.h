#pragma once

#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"
#include "game/play/bosses/CCBossEffect.h"

namespace engine2d {
class CCSprite;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace Brivel {

// The ocean boss (character 3, theme 2): a figure slides in from the right edge and sends a
// sonic wave that pushes the playfield to the left while it lasts, until the playfield's right
// end reaches the screen's right edge; after its cycles the wave ends, which ends the attack, and
// the figure slides out. Takes no touches.
class CCOceanBossEffect : public CCBossEffect, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    enum State { kSlidingIn = 0, kAtTurn = 1, kSlidingOut = 2, kOut = 3 };

    // Autoreleased; null when init fails.
    static CCOceanBossEffect* create(CCBossDelegate* world);

    bool init() override;
    void update(float dt) override;
    bool handleTouchEnded(const engine2d::CCPoint& point) override;
    bool handleTouchBegan(const engine2d::CCPoint& point) override;
    void startAttack() override;
    void pauseEffect() override;
    void resumeEffect() override;
    // 20 s.
    int getAttackInterval(int round) override;
    // Wave cycles: 3 as a skill, else 3, 5, 6 by round.
    void setAttackDuration(int round) override;
    // Push factor: 1.0 as a skill, else 1.0, 1.2, 1.5 by round.
    void setAttackStrength(int round) override;

    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);

    int state = kOut;
    int pushing = 0;  // 1 while the wave pushes the playfield
    engine2d::extension::CCArmature* sonic = nullptr;  // child; null without its file
    engine2d::CCPoint turn;
    engine2d::CCPoint start;
    engine2d::CCPoint position;
    float pushTime = 0.0f;
    float speed = kSlideSpeed;
    int cycles = 0;  // wave cycles played
    engine2d::CCSprite* figure = nullptr;  // child; null without its picture
    engine2d::CCSize figureSize;           // scaled
    int cycleCount = 3;
    float pushFactor = 1.0f;

private:
    void slide(float dt);
    void push(float dt);
};

}  // namespace Brivel
