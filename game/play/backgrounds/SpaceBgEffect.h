#pragma once

#include "engine/extension/armature/CCArmatureAnimation.h"
#include "game/play/backgrounds/IBgEffect.h"

#include <vector>

namespace engine2d {
class CCSprite;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace Brivel {

// The space background: a twinkling star armature that each play puts at a random place in the
// middle half of the area and that hides itself when its loop ends; optionally meteors.
class SpaceBgEffect : public IBgEffect {
public:
    // Autoreleased; null when init fails.
    static SpaceBgEffect* create(engine2d::CCNode* owner, int width, int height, int count, bool noMeteors);

    void play() override;
    void hide() override;
    // Each meteor in turn flies from the top right corner across the area when a draw of 0 to
    // 10 beats the threshold, else is hidden. Nothing without meteors.
    void launchMeteors(int threshold);

    engine2d::extension::CCArmature* star() const { return stars_.empty() ? nullptr : stars_.front(); }
    const std::vector<engine2d::CCSprite*>& meteors() const { return meteors_; }

private:
    bool initWithValues(engine2d::CCNode* owner, int width, int height, int count, bool noMeteors);
    void onStarMovement(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                        const char* movementName);

    engine2d::CCNode* owner_ = nullptr;  // kept, not used
    std::vector<engine2d::extension::CCArmature*> stars_;  // children
    std::vector<engine2d::CCSprite*> meteors_;              // children
    float meteorSpeed_ = 500.0f;                           // points per second
    float width_ = 0.0f;
    float height_ = 0.0f;
    float count_ = 0.0f;
    bool noMeteors_ = true;
};

}  // namespace Brivel
