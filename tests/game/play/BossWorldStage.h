#pragma once

// Bosses in a world set up on the content pack (WorldStage), the world's own frame tick
// driving them: waiting for an attack, for its report, and calling a hero's boss into a round.

#include "tests/game/play/WorldStage.h"

#include <functional>

namespace Brivel {
class CCBossEffect;
}

namespace playtest {

class BossWorldStage : public WorldStage {
protected:
    // Frames until the theme boss attacks; false when it does not within its interval and a second.
    bool runUntilAttack();
    // Frames until the world hears of the attack's end (its boss clock runs again); the
    // seconds it took, or -1. `each` runs after every frame.
    double runUntilReported(double limit, const std::function<void()>& each = [] {});
    // A character's boss called into a story round as the scheduler's choice would be: it
    // attacks at the next frame.
    Brivel::CCBossEffect* callBoss(int character);
};

}  // namespace playtest
