#pragma once

#include "game/play/backgrounds/IBgEffect.h"

namespace engine2d::extension {
class CCArmature;
}

namespace Brivel {

// The west theme's background: a sand storm armature in the middle of the playfield that each
// play starts again.
class WestCityBgEffect : public IBgEffect {
public:
    // Autoreleased; null when init fails.
    static WestCityBgEffect* create(engine2d::CCNode* owner, int width, int height, int count);

    void play() override;
    void hide() override {}

    engine2d::extension::CCArmature* storm() const { return storm_; }

private:
    bool initWithValues(engine2d::CCNode* owner, int width, int height, int count);

    engine2d::CCNode* owner_ = nullptr;  // kept, not used
    engine2d::extension::CCArmature* storm_ = nullptr;  // child; null without its file
    float width_ = 0.0f;
    float height_ = 0.0f;
    float count_ = 0.0f;
};

}  // namespace Brivel
