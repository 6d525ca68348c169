// The moves between a round's states as one table, a row a move: the states it is taken from and
// the state it leaves the round in. take() is the one place the state is written.

#include "game/foundation/PlayModes.h"
#include "game/play/world/GameWorld.h"

#include <cstddef>
#include <iterator>

namespace Brivel {

namespace {

using StateSet = unsigned;

template <class... States>
constexpr StateSet anyOf(States... states) {
    return ((1u << states) | ...);
}

struct MoveRow {
    RoundMove move;
    StateSet from;
    RoundState to;
    bool whileTheClockRuns = false;  // taken only while the clock runs too (GameWorld::clockRuns)
};

constexpr StateSet kInPlay = anyOf(kRoundPlaying, kRoundPaused);

constexpr MoveRow kMoves[] = {
    {RoundMove::kSetUp, anyOf(kRoundCreated), kRoundSettingUp},
    {RoundMove::kReopenResult, anyOf(kRoundSettingUp), kRoundEnded},
    {RoundMove::kStartPlaying, anyOf(kRoundSettingUp), kRoundPlaying},
    {RoundMove::kPause, anyOf(kRoundPlaying), kRoundPaused},
    {RoundMove::kResume, anyOf(kRoundPaused), kRoundPlaying},
    {RoundMove::kRunOut, kInPlay, kRoundRunOut, true},
    // A run-out round is lost: nothing wins it, and a restart would not take that loss.
    {RoundMove::kWin, kInPlay, kRoundEnded},
    {RoundMove::kLose, kInPlay | anyOf(kRoundRunOut), kRoundEnded},
    {RoundMove::kQuitKeeping, anyOf(kRoundSettingUp, kRoundRunOut) | kInPlay, kRoundLeft},
    {RoundMove::kQuitForRestart, kInPlay, kRoundLeft},
    {RoundMove::kEndedByOpponent, kInPlay | anyOf(kRoundRunOut), kRoundEnded},
};

constexpr bool oneRowAMoveInItsOrder() {
    if (std::size(kMoves) != static_cast<std::size_t>(RoundMove::kCount)) return false;
    for (std::size_t row = 0; row < std::size(kMoves); ++row) {
        if (static_cast<std::size_t>(kMoves[row].move) != row) return false;
    }
    return true;
}
static_assert(oneRowAMoveInItsOrder(), "kMoves holds one row for each RoundMove, in its order");

// A move the table has no row for (one added past kCount) has no state it is taken from: the
// table is never read past its end.
const MoveRow* rowOf(RoundMove move) {
    const auto index = static_cast<std::size_t>(move);
    return index < std::size(kMoves) ? &kMoves[index] : nullptr;
}

}  // namespace

bool GameWorld::clockRuns() const {
    return roundState == kRoundPlaying || (roundState == kRoundPaused && splitScreen);
}

bool GameWorld::allows(RoundMove move) const {
    const MoveRow* row = rowOf(move);
    return row != nullptr && (row->from & anyOf(roundState.state_)) != 0 && (!row->whileTheClockRuns || clockRuns());
}

bool GameWorld::take(RoundMove move) {
    if (!allows(move)) return false;
    roundState.state_ = rowOf(move)->to;
    return true;
}

}  // namespace Brivel
