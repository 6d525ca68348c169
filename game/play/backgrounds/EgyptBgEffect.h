#pragma once

#include "engine/extension/armature/CCArmatureAnimation.h"
#include "game/play/backgrounds/IBgEffect.h"

namespace engine2d::extension {
class CCArmature;
}

namespace Brivel {

// The Egypt background: a figure that plays one run at a time, each run in the next of count
// equal slots across the design width, at a random place within the slot. Plays during a run
// only count.
class EgyptBgEffect : public IBgEffect {
public:
    // Autoreleased; null when init fails.
    static EgyptBgEffect* create(engine2d::CCNode* owner, int width, int height, int count);

    void play() override;
    void hide() override {}

    engine2d::extension::CCArmature* walker() const { return walker_; }
    int runCalls() const { return runCalls_; }
    int slotIndex() const { return slotIndex_; }

private:
    bool initWithValues(int width, int height, int count);
    void onWalkerMovement(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                          const char* movementName);

    engine2d::extension::CCArmature* walker_ = nullptr;  // child; null without its file
    int runCalls_ = 0;   // plays since the current run started; 0 while idle
    int slotIndex_ = 0;  // the slot of the next run
    float width_ = 0.0f;
    float height_ = 0.0f;
    float count_ = 0.0f;
};

}  // namespace Brivel
