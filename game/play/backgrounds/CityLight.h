#pragma once

#include "engine/core/CCNode.h"

namespace engine2d {
class CCSprite;
}

namespace Brivel {

// One swinging search light of the city background: its beam turns between about -15 and +15
// degrees at 20 degrees per second, on its own per-frame update.
class CityLight : public engine2d::CCNode {
public:
    // Autoreleased; null when init fails.
    static CityLight* create();

    bool init() override;
    void update(float dt) override;

    engine2d::CCSprite* beam = nullptr;  // child; null without its picture
    float angle = 0.0f;                  // degrees
    bool rising = true;
};

}  // namespace Brivel
