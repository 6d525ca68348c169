#pragma once

#include "game/foundation/SoundManager.h"

namespace Brivel {

// Sound-table ids the common widgets play.
inline constexpr SoundId kSoundButton = 0;

}  // namespace Brivel
