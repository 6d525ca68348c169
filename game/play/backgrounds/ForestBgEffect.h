#pragma once

#include "game/play/backgrounds/IBgEffect.h"

namespace engine2d {
class CCParticleSystemQuad;
}

namespace Brivel {

// The forest theme's background: a few falling leaves from an endless particle system.
class ForestBgEffect : public IBgEffect {
public:
    // Autoreleased; null when init fails.
    static ForestBgEffect* create(engine2d::CCNode* owner, int width, int height, int count);

    void play() override {}
    void hide() override {}

    engine2d::CCParticleSystemQuad* particles() const { return particles_; }

private:
    bool initWithValues(engine2d::CCNode* owner, int width, int height, int count);

    engine2d::CCNode* owner_ = nullptr;  // kept, not used
    engine2d::CCParticleSystemQuad* particles_ = nullptr;  // child; null without the file
    float width_ = 0.0f;
    float height_ = 0.0f;
    float count_ = 0.0f;
};

}  // namespace Brivel
