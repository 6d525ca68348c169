#pragma once

#include "game/foundation/GuideStepManager.h"

namespace Brivel {

// The tutorial's step manager, as the round's files ask it.
inline GuideStepManager& guide() { return *GuideStepManager::sharedGuideStepManager(); }

// Whether a tutorial round is being played.
inline bool guideActive() { return guide().isGuideActive(); }

}  // namespace Brivel
