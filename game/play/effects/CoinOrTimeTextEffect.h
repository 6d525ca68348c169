#pragma once

#include "game/play/effects/BaseTextEffect.h"

namespace Brivel {

// One value: coins (kind 1) or time, a penalty included, riding on bone "1".
class CoinOrTimeTextEffect : public BaseTextEffect {
public:
    // Autoreleased.
    static CoinOrTimeTextEffect* create(const engine2d::CCPoint& position, int value, int kind);

    void update(float dt) override;

private:
    bool initWith(const engine2d::CCPoint& position, int value, int kind);

    engine2d::CCLabelBMFont* value_ = nullptr;  // child of the armature, or null
};

}  // namespace Brivel
