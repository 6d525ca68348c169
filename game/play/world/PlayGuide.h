#pragma once

#include "game/foundation/GuideStepManager.h"
#include "game/foundation/PlayerRecord.h"

namespace Brivel {

// The tutorial's step manager, as the round's files ask it.
inline GuideStepManager& guide() { return *GuideStepManager::sharedGuideStepManager(); }

// Whether a tutorial round is being played.
inline bool guideActive() { return guide().isGuideActive(); }

// The profile that counts the round's tallies and achievement counters; none in the tutorial,
// which pays nothing and would count them again when started again.
inline PlayerRecord* tallyingProfile() { return guideActive() ? nullptr : PlayerRecord::sharedPlayerRecord(); }

}  // namespace Brivel
