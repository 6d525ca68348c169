#pragma once

#include "game/foundation/PlayerRecord.h"

namespace Brivel {

// The player record the screens show and change.
inline PlayerRecord& currentProfile() { return *PlayerRecord::sharedPlayerRecord(); }

}  // namespace Brivel
