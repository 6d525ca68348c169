#pragma once

#include "game/foundation/SoundManager.h"

namespace Brivel {

// What buying an item on a pause board or in the shop plays and moves on.
inline constexpr SoundId kSoundItemBought = 200;
inline constexpr int kMissionBuyItem = 6;  // the mission kind counting items bought

}  // namespace Brivel
