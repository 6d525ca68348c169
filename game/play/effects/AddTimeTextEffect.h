#pragma once

#include "game/play/effects/BaseTextEffect.h"

namespace Brivel {

// The clock item's added time ("+20S") riding on bone "1".
class AddTimeTextEffect : public BaseTextEffect {
public:
    // Autoreleased.
    static AddTimeTextEffect* create(const engine2d::CCPoint& position, int seconds);

    void update(float dt) override;

private:
    bool initWith(const engine2d::CCPoint& position, int seconds);

    engine2d::CCLabelBMFont* time_ = nullptr;  // child of the armature, or null
};

}  // namespace Brivel
