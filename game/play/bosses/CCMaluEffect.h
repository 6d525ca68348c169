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

// The heart (character 8): a figure steps in from the right edge and throws a heart whose burst
// reverses and slows the playfield's drag while red warning lights flash on the four edges; the
// sequence runs on engine actions. Takes no touches.
class CCMaluEffect : public CCBossEffect, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    static CCMaluEffect* create(CCBossDelegate* world);

    bool init() override;
    // Nothing: the sequence runs on actions.
    void update(float dt) override;
    bool handleTouchEnded(const engine2d::CCPoint& point) override;
    bool handleTouchBegan(const engine2d::CCPoint& point) override;
    void startAttack() override;
    void pauseEffect() override;
    void resumeEffect() override;
    // 20 s.
    int getAttackInterval(int round) override;
    // Warnings last 10 s.
    void setAttackDuration(int round) override;
    // Reversed drag factor: 0.1 as a skill, else 0.1, 0.08, 0.05 by round.
    void setAttackStrength(int round) override;

    void enter();
    void throwHeart();
    void burstHeart();
    void leave();
    void hideFigure();
    void warn();
    void finish();
    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);

    float reverseFactor = 0.5f;
    float warnLength = 10.0f;
    engine2d::CCSprite* figure = nullptr;  // children; null without their art
    engine2d::CCSprite* heart = nullptr;
    engine2d::CCSize figureSize;
    engine2d::CCSize heartSize;
    engine2d::extension::CCArmature* glow = nullptr;
    engine2d::extension::CCArmature* burst = nullptr;
    engine2d::extension::CCArmature* warnTop = nullptr;
    engine2d::extension::CCArmature* warnBottom = nullptr;
    engine2d::extension::CCArmature* warnLeft = nullptr;
    engine2d::extension::CCArmature* warnRight = nullptr;
    int phase = 0;
    float resolutionFactor = 1.0f;

private:
    engine2d::CCPoint figureStart() const;
    engine2d::CCPoint heartStart() const;
};

}  // namespace Brivel
