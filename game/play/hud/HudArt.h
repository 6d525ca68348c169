#pragma once

#include "engine/base/ccTypes.h"

#include <string>

namespace engine2d {
class CCSprite;
}

namespace Brivel {

// Looks and pieces shared by the round's HUD frames and their buttons.

inline constexpr engine2d::CCColor3B kPlayerNameColour{0, 0, 255};
inline constexpr float kProgressWidth = 100.0f;  // points the progress label may take

// A sprite of the cached sprite frame; null, without a log line, when the cache has no such frame.
engine2d::CCSprite* hudFrameSprite(const std::string& frameName);

}  // namespace Brivel
