#pragma once

#include "game/foundation/SoundManager.h"

namespace Brivel {

// Sound-table ids the common widgets play.
inline constexpr SoundId kSoundButton = 0;
inline constexpr SoundId kSoundItemBought = 200;  // an item bought, in the shop, a pause or the HUD

}  // namespace Brivel
