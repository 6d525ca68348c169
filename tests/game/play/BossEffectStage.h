#pragma once

// Boss effects alone on the effect stage: a world that only hears of attack ends and hands out
// the objects a test gives it, the HUD band of the phone, and one frame of the round as the
// world's boss step followed by the stage's frame. A test file's fixture writes the armatures and
// frames its bosses need in its SetUp.

#include "engine/base/CCGeometry.h"
#include "engine/core/CCScene.h"
#include "game/foundation/ObjectInfo.h"
#include "game/play/world/GameWorld.h"
#include "tests/game/play/PlayStage.h"
#include "tests/support/Required.h"

#include <deque>
#include <vector>

class CCScrollLayer;

namespace Brivel {
class CCBossEffect;
class PlacedObject;
}  // namespace Brivel

namespace playtest {

// A world that counts the attacks reported to it and hands out the objects it is given.
class BossEffectWorld : public Brivel::GameWorld {
public:
    void onBossAttackFinished() override { ++finishedAttacks; }
    Brivel::PlacedObject* pickRandomVisibleObject() override;

    int finishedAttacks = 0;
    std::deque<Brivel::PlacedObject*> picks;
};

class BossEffectStage : public PlayStage {
protected:
    void SetUp() override;
    void TearDown() override;

    // The effect on the stage, as the world adds it; the test fails when there is none.
    template <typename Effect>
    Effect* show(Effect* effect) {
        scene->addChild(testsupport::required(effect, "show: no effect was made"));
        return effect;
    }
    // One frame of the round: the world's boss step, then the stage (armatures move).
    void step(Brivel::CCBossEffect* effect);
    static void attack(Brivel::CCBossEffect* effect, int round);
    // Steps until the world hears of the attack's end; the seconds it took, or -1 after `limit`.
    double runAttack(Brivel::CCBossEffect* effect, double limit);

    // A playfield board in the world (its boardScroll) and a clock of 60 s, the round playing.
    void addBoard();
    // A 40 x 40 object on the board at the point.
    Brivel::PlacedObject* placeObject(const engine2d::CCPoint& at);

    BossEffectWorld* world = nullptr;
    ::CCScrollLayer* board = nullptr;  // after addBoard
    std::vector<Brivel::PlacedObject*> objects;
    const Brivel::ObjectInfo record{"P3_cup cup", Brivel::ObjectInfo::kOrdinary};

private:
    engine2d::CCSize savedBand_;
};

}  // namespace playtest
