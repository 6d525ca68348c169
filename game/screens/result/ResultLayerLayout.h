#pragma once

// Where the result screen and its panels place their pieces, in design points. Points given
// with a device class differ between the 3.5-inch phone, the 4-inch phone and the tablet;
// they are functions that ask the device class on each call. Offsets such as the win panel's
// texts are in the panel picture's space, from its centre.

#include "engine/base/CCGeometry.h"

namespace Brivel {

engine2d::CCPoint kResultStar1Pos();
engine2d::CCPoint kResultStar2Pos();
engine2d::CCPoint kResultStar3Pos();
inline constexpr engine2d::CCPoint kResultWinCoinsPos{100, -118};
inline constexpr engine2d::CCPoint kResultFailCoinsPos{100, -70};
inline constexpr engine2d::CCPoint kResultFailTipPos{95, -70};
inline constexpr engine2d::CCPoint kResultWinTipPos{95, -120};
inline constexpr engine2d::CCPoint kResultWinTitlePos{-117, 28};
inline constexpr engine2d::CCPoint kResultWinNamePos{-120, -125};
inline constexpr engine2d::CCPoint kResultFailTitlePos{-120, 75};
inline constexpr engine2d::CCPoint kResultFailNamePos{-125, -80};
inline constexpr engine2d::CCPoint kResultFailExpPos{90, -100};
inline constexpr engine2d::CCPoint kResultWinExpPos{90, -150};
inline constexpr engine2d::CCPoint kResultWinGamblingPos{250, -150};
inline constexpr engine2d::CCPoint kResultFailGamblingPos{250, -130};
inline constexpr engine2d::CCPoint kResultRecordBadgePos{260, -120};
engine2d::CCPoint kResultEndlessCountPos();
engine2d::CCPoint kResultEndlessTipPos();
engine2d::CCPoint kResultEndlessExpPos();
engine2d::CCPoint kResultEndlessCoinsPos();
engine2d::CCPoint kResultEndlessRecordPos();
engine2d::CCPoint kResultCharacterPos();
inline constexpr engine2d::CCPoint kResultCoinTitlePos{280, 290};
inline constexpr engine2d::CCPoint kResultCoinRingPos{250, 150};
engine2d::CCPoint kResultCoinCountPos();
engine2d::CCPoint kResultCoinFramePos();
inline constexpr engine2d::CCPoint kResultPaperPos{400, 150};
// The rabbit's ear the loss panel's girl carries, in her space (the panel layer's half scale):
// out of the window beyond its left edge. The 4-inch phone's panel stands 45 points further right,
// so the ear stands 45 points further left, where it is on the other devices.
engine2d::CCPoint kResultLossEarPos();
// Where the new-skill notice's banner rests (its centre's height), at the notice's size times
// kResultSkillNoticeScale: on the win between the star plate and the tip paper, on the loss
// between the experience bar and the retry button, on the endless and coin-level boards above
// their titles (and the endless board's character peeking over it).
inline constexpr float kResultSkillNoticeScale = 0.65f;
float kResultWinSkillNoticeY();
float kResultFailSkillNoticeY();
float kResultEndlessSkillNoticeY();
float kResultCoinSkillNoticeY();

}  // namespace Brivel
