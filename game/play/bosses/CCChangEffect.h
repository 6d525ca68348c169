#pragma once

#include "engine/base/CCArray.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"
#include "game/play/bosses/CCBossEffect.h"
#include "game/ui/RotationDelegate.h"

namespace engine2d {
class CCSprite;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace Brivel {

// The butterflies (character 10): a figure slides in from the right edge and releases twenty
// butterflies that cross the screen on curved 10-second flights, covering what lies beneath;
// when the attack's length has passed each makes one more flight and settles there. Takes no
// touches.
class CCChangEffect : public CCBossEffect,
                      public sigslot::has_slots<sigslot::multi_threaded_local>,
                      public RotationDelegate {
public:
    static constexpr int kButterflyCount = 20;
    static constexpr float kFlightSeconds = 10.0f;

    static CCChangEffect* create(CCBossDelegate* world);

    bool init() override;
    void update(float dt) override;
    bool handleTouchEnded(const engine2d::CCPoint& point) override;
    bool handleTouchBegan(const engine2d::CCPoint& point) override;
    void startAttack() override;
    // 10 s as a skill, else 20.
    int getAttackInterval(int round) override;
    // 15 s of flights.
    void setAttackDuration(int round) override;
    // Butterflies put back at the start: 10 as a skill, else 8, 10, 12 by round.
    void setAttackStrength(int round) override;
    void onRotationFinished(engine2d::CCNode* target) override;

    void slide(float dt);
    void flyOn(engine2d::CCNode* butterfly);
    static engine2d::CCPoint pickTarget(const engine2d::CCPoint& from, int flag);
    // The curve from `from` to `to`: its two control points, finite for any two points.
    static void controlPoints(float rotation, const engine2d::CCPoint& from, const engine2d::CCPoint& to,
                              engine2d::CCPoint& first, engine2d::CCPoint& second);
    void flyPath(engine2d::CCNode* butterfly, const engine2d::CCPoint& from, const engine2d::CCPoint& to);
    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);
    // The butterfly armature inside a container, or null.
    static engine2d::extension::CCArmature* wingsOf(engine2d::CCNode* butterfly);

    engine2d::CCSprite* figure = nullptr;  // child; null without its picture
    engine2d::CCSize figureSize;
    engine2d::CCPoint turn;
    engine2d::CCPoint start;
    engine2d::CCArray butterflies;  // of container nodes, children
    int resetCount = kButterflyCount;
    int attackLength = 500;
    float elapsed = 0.0f;
    float speed = kSlideSpeed;
    int phase = 0;
    bool sliding = true;
    engine2d::CCPoint position;
    bool finished = true;

private:
    static engine2d::CCPoint startPlace(int index);
    void releaseAll();
};

}  // namespace Brivel
