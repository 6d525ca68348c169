#pragma once

#include "game/play/effects/BaseTextEffect.h"

namespace Brivel {

// The stage bonus: time (bone "1") and coins (bone "2").
class StageCompleteTimeCoinEffect : public BaseTextEffect {
public:
    // Autoreleased.
    static StageCompleteTimeCoinEffect* create(const engine2d::CCPoint& position, int seconds, int coins);
    // Where the panel stands in a playfield view of that size: below the middle, clear of the
    // target board that waits there with the new stage's targets as the bonus comes.
    static engine2d::CCPoint pointBelowTheBoard(const engine2d::CCSize& view);

    void update(float dt) override;

private:
    bool initWith(const engine2d::CCPoint& position, int seconds, int coins);

    engine2d::CCLabelBMFont* coins_ = nullptr;  // child of the armature, or null
    engine2d::CCLabelBMFont* time_ = nullptr;  // child of the armature, or null
};

}  // namespace Brivel
