#pragma once

#include "engine/base/ccTypes.h"

namespace Brivel {

// The tints of the player panel's skill rows and character cards: open, and locked.
inline constexpr engine2d::CCColor3B kOpenTint{255, 255, 255};
inline constexpr engine2d::CCColor3B kLockedTint{120, 120, 120};

}  // namespace Brivel
