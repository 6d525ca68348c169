// The moves between a round's states: which states each is taken from, and the one place the
// state is written. The operations that move the round (GameWorld.h) take their move first and
// do nothing more when it is refused.

#include "game/foundation/PlayModes.h"
#include "game/play/world/GameWorld.h"

namespace Brivel {

namespace {

RoundState stateAfter(RoundMove move) {
    switch (move) {
    case RoundMove::kSetUp: return kRoundSettingUp;
    case RoundMove::kStartPlaying:
    case RoundMove::kResume: return kRoundPlaying;
    case RoundMove::kPause: return kRoundPaused;
    case RoundMove::kRunOut: return kRoundRunOut;
    case RoundMove::kQuitKeeping:
    case RoundMove::kQuitForRestart: return kRoundLeft;
    case RoundMove::kReopenResult:
    case RoundMove::kWin:
    case RoundMove::kLose:
    case RoundMove::kEndedByOpponent: return kRoundEnded;
    }
    return kRoundEnded;
}

}  // namespace

bool GameWorld::allows(RoundMove move) const {
    const int state = roundState;
    const bool playing = state == kRoundPlaying || state == kRoundPaused;
    switch (move) {
    case RoundMove::kSetUp: return state == kRoundCreated;
    case RoundMove::kReopenResult:
    case RoundMove::kStartPlaying: return state == kRoundSettingUp;
    case RoundMove::kPause: return state == kRoundPlaying;
    case RoundMove::kResume: return playing;
    // Only a split screen's clock runs while it is paused (held by the other half).
    case RoundMove::kRunOut: return state == kRoundPlaying || (state == kRoundPaused && splitScreen);
    // A run-out round is lost: nothing wins it, and a restart would not take that loss.
    case RoundMove::kWin:
    case RoundMove::kQuitForRestart: return playing;
    case RoundMove::kLose:
    case RoundMove::kEndedByOpponent: return playing || state == kRoundRunOut;
    case RoundMove::kQuitKeeping: return roundIsKept(state);
    }
    return false;
}

bool GameWorld::take(RoundMove move) {
    if (!allows(move)) return false;
    roundState.state_ = stateAfter(move);
    return true;
}

}  // namespace Brivel
