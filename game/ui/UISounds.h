#pragma once

namespace Brivel {

// Sound-table ids the common widgets play.
inline constexpr int kSoundButton = 0;

}  // namespace Brivel
