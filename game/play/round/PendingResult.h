#pragma once

#include "game/foundation/PlayModes.h"

namespace Brivel {

// A finished round's result as the result screen takes it: handed whole from the round to the
// screen, and kept in the profile (under "result curlv" or "result edlv", SavedRounds) while it
// waits for the next set-up of its kind. Each value travels under its name, so no caller depends
// on an order of coins and experience.
struct PendingResult {
    int state = kRoundEnded;  // the round state it is written with; never read back
    int kind = kStoryResult;  // a ResultKind
    bool won = false;
    int coins = 0;
    int exp = 0;
    int extra = 0;  // story: stars - 1; endless: objects found; coin level: coins collected

    // Not kept: what granting it at the round's end found, for its screen to show. A result
    // reopened from the profile shows no experience counting (levelBefore 0).
    int levelBefore = 0;  // the player's level and experience before its experience came
    int expBefore = 0;
    bool newEndlessBest = false;
};

}  // namespace Brivel
