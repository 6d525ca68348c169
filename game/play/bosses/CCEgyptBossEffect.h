#pragma once

#include "game/play/bosses/CCBossEffect.h"

namespace engine2d {
class CCSprite;
}

namespace Brivel {

// The Egypt boss (character 1, theme 4): a large rocking figure that flies back and forth along
// the bottom of the screen, covering what it passes, for the attack's length. The attack ends at
// the first turn after that length; the next attack goes on from there. Takes no touches.
class CCEgyptBossEffect : public CCBossEffect {
public:
    // Autoreleased; null when init fails.
    static CCEgyptBossEffect* create(CCBossDelegate* world);

    bool init() override;
    void update(float dt) override;
    bool handleTouchEnded(const engine2d::CCPoint& point) override;
    bool handleTouchBegan(const engine2d::CCPoint& point) override;
    void startAttack() override;
    // 10 s as a skill, else 8.
    int getAttackInterval(int round) override;
    // 12 s as a skill, else 10, 15, 20 by round.
    void setAttackDuration(int round) override;

    engine2d::CCPoint leftTurn;
    engine2d::CCPoint rightTurn;  // only x is used
    float speed = kSlideSpeed;    // points per second
    float elapsed = 0.0f;         // seconds since the attack started
    int attackLength = 15;        // seconds
    float wobbleAngle = 0.0f;     // degrees
    bool wobbleUp = true;
    float wobbleTimer = 0.0f;     // seconds since the last wobble step
    bool movingLeft = false;
    engine2d::CCPoint position;
    engine2d::CCSprite* figure = nullptr;  // child; null without its picture

private:
    void setFacingRight(bool right);
};

}  // namespace Brivel
