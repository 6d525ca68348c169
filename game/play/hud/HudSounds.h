#pragma once

#include "game/foundation/SoundManager.h"
#include "game/ui/UISounds.h"

namespace Brivel {

// Sound-table ids the round's HUD and its buttons play.
inline constexpr SoundId kSoundHudEye = 505;          // an eye item used
inline constexpr SoundId kSoundGuideClock = 506;      // the tutorial's clock item
inline constexpr SoundId kSoundGuideBroom = 507;      // the tutorial's broom item
inline constexpr SoundId kSoundRefused = 508;         // a press that cannot be served now
inline constexpr SoundId kSoundTimeWarning = 515;     // loops through the last ten seconds
inline constexpr SoundId kSoundHudClock = 525;        // a clock item used
inline constexpr SoundId kSoundHudBroom = 526;        // a broom item used
inline constexpr SoundId kSoundCoolDownDone = 528;    // an item button ready again

// The HUD's answer to a purchase from a fast-buy board: kSoundItemBought, or kSoundRefused when
// the coins fell short. Passes the outcome on.
inline bool answerPurchase(bool bought) {
    SoundManager::sharedSoundManager()->playEffect(bought ? kSoundItemBought : kSoundRefused);
    return bought;
}

}  // namespace Brivel
