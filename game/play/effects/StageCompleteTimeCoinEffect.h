#pragma once

#include "game/play/effects/BaseTextEffect.h"

namespace Brivel {

// The stage bonus: time (bone "1") and coins (bone "2").
class StageCompleteTimeCoinEffect : public BaseTextEffect {
public:
    // Autoreleased.
    static StageCompleteTimeCoinEffect* create(const engine2d::CCPoint& position, int seconds, int coins);

    void update(float dt) override;

private:
    bool initWith(const engine2d::CCPoint& position, int seconds, int coins);

    engine2d::CCLabelBMFont* coins_ = nullptr;  // child of the armature, or null
    engine2d::CCLabelBMFont* time_ = nullptr;  // child of the armature, or null
};

}  // namespace Brivel
