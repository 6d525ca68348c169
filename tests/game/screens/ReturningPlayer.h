#pragma once

#include "game/foundation/PlayerRecord.h"

namespace screenstest {

// A profile past its first start: character 9 named "Ada", the opening guide done.
inline void makeReturningPlayer(Brivel::PlayerRecord* record) {
    record->firstRun = false;
    record->character = 9;
    record->name = "Ada";
    record->guideStep = 3;
}

}  // namespace screenstest
