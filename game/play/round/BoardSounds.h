#pragma once

#include "game/foundation/SoundManager.h"

namespace Brivel {

// Sound-table ids of the round's count-in and of the objects and bubbles tapped on the board.
inline constexpr SoundId kSoundBubbleBurst = 407;  // a bubble bursts
inline constexpr SoundId kSoundCount = 501;        // "GameStart321": each beat of the count-in
inline constexpr SoundId kSoundFind = 503;         // a target found
inline constexpr SoundId kSoundWrong = 504;        // a tap on something that is not a target
inline constexpr SoundId kSoundObstacle = 511;     // an obstacle lands
inline constexpr SoundId kSoundBox = 512;          // a box opens
inline constexpr SoundId kSoundTime = 513;         // a time bonus taken
inline constexpr SoundId kSoundCoin = 514;         // coins taken

inline constexpr float kCountSoundGap = 0.67f;  // seconds between the three count-in sounds

}  // namespace Brivel
