#pragma once

#include "game/play/backgrounds/IBgEffect.h"

namespace Brivel {

// The magic theme's background: a particle system of drifting petals that runs by itself.
class FlowerBgEffect : public IBgEffect {
public:
    // Autoreleased; null when init fails.
    static FlowerBgEffect* create(engine2d::CCNode* owner, int width, int height, int count);

    void play() override {}
    void hide() override {}

private:
    bool initWithValues(engine2d::CCNode* owner, int width, int height, int count);

    engine2d::CCNode* owner_ = nullptr;  // kept, not used
    float width_ = 0.0f;
    float height_ = 0.0f;
    float count_ = 0.0f;
};

}  // namespace Brivel
