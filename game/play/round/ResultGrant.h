#pragma once

#include "game/play/round/PendingResult.h"

namespace Brivel {

// A finished round's result granted whole in the step its round ends, before any talk, board or
// screen: its experience (and the level-up screens it owes), an endless round's new best, and the
// result kept in the profile for the next round of its mode, where its coins wait for the screen
// that counts them (SavedRounds). The profile is then saved; an endless result is counted after
// that save, since its count lives in a file of its own. So a close or a kill at any moment from
// here on finds the round's end with all it paid, or the round before it, never a half.
// Answers the result with what its screen counts from; main thread only.
PendingResult grantRoundResult(const PendingResult& result);

}  // namespace Brivel
