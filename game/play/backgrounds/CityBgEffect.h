#pragma once

#include "game/play/backgrounds/IBgEffect.h"

#include <vector>

namespace Brivel {

class CityLight;
class SpaceBgEffect;

// The city background: four search lights swinging from the bottom, and the twinkling star of
// the space background, which each play moves.
class CityBgEffect : public IBgEffect {
public:
    // Autoreleased; null when init fails.
    static CityBgEffect* create(engine2d::CCNode* owner, int width, int height, int count);

    void play() override;
    void hide() override {}

    SpaceBgEffect* stars() const { return stars_; }
    const std::vector<CityLight*>& lights() const { return lights_; }

private:
    bool initWithValues(engine2d::CCNode* owner, int width, int height, int count);

    engine2d::CCNode* owner_ = nullptr;  // kept, not used
    SpaceBgEffect* stars_ = nullptr;     // child
    std::vector<CityLight*> lights_;     // children
    float width_ = 0.0f;
    float height_ = 0.0f;
    float count_ = 0.0f;
};

}  // namespace Brivel
