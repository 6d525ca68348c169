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

// The gourd (character 9, z-order 8): a figure steps in from the right edge and conjures a magic
// gourd out of a puff of smog; the gourd flies to the clock corner, glows and takes seconds from
// the clock (a boss, which acts once per round) or one point (a two-player skill). The sequence
// runs on engine actions; the per-frame step only watches the smog. Takes no touches.
class CCHuluwaEffect : public CCBossEffect, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    static CCHuluwaEffect* create(CCBossDelegate* world);

    bool init() override;
    // While watching: the gourd appears once the smog has passed its fifth frame.
    void update(float dt) override;
    bool handleTouchEnded(const engine2d::CCPoint& point) override;
    bool handleTouchBegan(const engine2d::CCPoint& point) override;
    void startAttack() override;
    void pauseEffect() override;
    void resumeEffect() override;
    // 20 s as a skill, else 30.
    int getAttackInterval(int round) override;
    // Taken: one point as a skill, else 8, 10, 12 seconds by round.
    void setAttackStrength(int round) override;

    void setPhase(int value);
    void enter();
    void shakeFigure();
    void shakeGourd();
    void squashGourd();
    void flyGourd();
    void glowGourd();
    void leaveGourd();
    void finish();
    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);

    engine2d::CCSprite* figure = nullptr;  // children; null without their art
    engine2d::CCSprite* gourd = nullptr;
    engine2d::CCSize figureSize;  // content sizes, unscaled
    engine2d::CCSize gourdSize;
    engine2d::extension::CCArmature* smog = nullptr;
    engine2d::extension::CCArmature* glow = nullptr;  // child of the gourd
    int phase = 0;
    float resolutionFactor = 1.0f;
    int stolen = 8;
    bool watching = false;

private:
    // Where the gourd flies: the clock's corner of the HUD.
    engine2d::CCPoint gourdTarget() const;
};

}  // namespace Brivel
