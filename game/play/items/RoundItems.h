#pragma once

namespace Brivel {

// Values the story and bubble rounds' item effects share.
inline constexpr float kObstacleSeconds = 30.0f;  // an obstacle's life before the player's factor
inline constexpr int kTrailSprites = 7;           // fading copies in a flying trail
inline constexpr int kTrailOpacityStep = 36;      // opacity between two copies of a trail

}  // namespace Brivel
