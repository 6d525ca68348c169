#pragma once

// The whole game booted on the content pack (phone), with the two-player round on screen as
// the versus button opens it: both worlds built by the two-player state for two characters the
// test chooses, the intro over, both players tapped through their loading layers. The versus
// pause and result panels are recorded (tests/support/CallRecorder.h), with the other hooks and
// round screens.

#include "engine/base/CCGeometry.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/GameStage.h"

#include <array>

namespace engine2d {
class CCNode;
}

namespace Brivel {
class DoubleGameState;
class DoublePlayWorld;
class PlacedObject;
}  // namespace Brivel

namespace playtest {

class VersusStage : public testsupport::GameStage {
protected:
    void SetUp() override;
    void TearDown() override;

    // The two-player state for players of the two characters (0 and 1), tallies 0 and two of
    // each item allowed to each player, replacing the running scene: its intro begins with the
    // next frame. False when it was not built.
    bool openVersus(int character0, int character1, unsigned int seed = 7);
    // As openVersus, then the intro over and both loading layers tapped through. False when the
    // round did not start.
    bool startVersus(int character0, int character1, unsigned int seed = 7);

    Brivel::DoublePlayWorld* world(int player) const { return worlds[static_cast<std::size_t>(player)]; }
    // The screen point of a board point of a player's world.
    engine2d::CCPoint screenPoint(int player, const engine2d::CCPoint& boardPoint) const;
    // An ordinary object of an open target slot of the player's world, scrolled to the middle of
    // that player's view and not covered; null when none is.
    Brivel::PlacedObject* openTarget(int player) const;
    // An ordinary object that no open slot asks for, on screen and not covered; null when none is.
    Brivel::PlacedObject* wrongObject(int player) const;
    // The middle of a player's half of the screen.
    engine2d::CCPoint halfCentre(int player) const;

    testsupport::CallRecorder hooks{testsupport::CallRecorder::kNone};
    Brivel::DoubleGameState* state = nullptr;  // held by its scene
    std::array<Brivel::DoublePlayWorld*, 2> worlds{};

private:
    bool isTappable(int player, Brivel::PlacedObject* object) const;
    void showOnScreen(int player, Brivel::PlacedObject* object) const;
    template <class Filter>
    Brivel::PlacedObject* findTappable(int player, Filter filter) const;
};

}  // namespace playtest
