#pragma once

// A playfield world for the round's tests: made without its set-up (which comes with its own
// tests), with its layers, a board strip of 48 x 16 cells of 20 points, theme 1, a profile, the
// object library's built-in specials, and the hooks and round screens recorded (mission frames
// open). The archive holds the reward font and every armature of the round's effects, short:
// obstacles, bombs and chests of art variant 2 (theme 1), the broom, the eye, the lucky bean and
// the reward texts.

#include "engine/base/CCGeometry.h"
#include "game/foundation/PlayModes.h"
#include "tests/game/play/PlayStage.h"
#include "tests/support/CallRecorder.h"

#include <string>
#include <vector>

namespace Brivel {
class GameFrame;
class GameWorld;
class PlacedObject;
}  // namespace Brivel

namespace playtest {

class RoundWorldStage : public PlayStage {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh world of the mode on the stage (the earlier one goes), moved on to the state
    // (created, setting up or playing) as a round gets there; `world` points at it.
    Brivel::GameWorld* makeWorld(int mode, Brivel::RoundState state = Brivel::kRoundPlaying);
    // A HUD stand-in showing that many stars; the world's `hud`.
    Brivel::GameFrame* giveHud(int stars);
    // A built-in special (0 coin ... 5 lucky bean by library position) placed at the cell with
    // a 2 x 2 block and a sprite on the board; never null: the test fails when the block is taken.
    Brivel::PlacedObject* placeSpecial(int position, int cell);
    // Frames until the check holds or the seconds run out; whether it held.
    template <class Check>
    bool runUntil(Check check, double seconds) {
        for (double left = seconds; left > 0.0; left -= kFrameSeconds) {
            if (check()) return true;
            frame();
        }
        return check();
    }
    static int userDefaultInt(const char* key);
    // Children of the node that are of type T.
    template <class T>
    static std::vector<T*> childrenOf(engine2d::CCNode* node);

    Brivel::GameWorld* world = nullptr;  // retained by the stage
    testsupport::CallRecorder hooks{testsupport::CallRecorder::kNone};

private:
    Brivel::GameFrame* hud_ = nullptr;  // retained
};

}  // namespace playtest

#include "engine/base/CCArray.h"
#include "engine/core/CCNode.h"

template <class T>
std::vector<T*> playtest::RoundWorldStage::childrenOf(engine2d::CCNode* node) {
    std::vector<T*> found;
    if (!node || !node->getChildren()) return found;
    for (engine2d::CCObject* child : *node->getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    }
    return found;
}
