#pragma once

#include <array>

namespace Brivel {

// The stars a story round's clock is worth: one rule for the stars the meter draws and the stars
// the round pays. The three stars drain one after another over shares of the round's start time
// that depend on the player's band of ten levels; time added beyond the start makes them whole.

// What a star's timer shows lost of it, in percent.
inline constexpr float kStarWhole = 0.001f;
inline constexpr float kStarLost = 100.0f;

struct StarReading {
    int stars = 3;                                                          // 3, 2 or 1
    std::array<float, 3> lostPercent{kStarWhole, kStarWhole, kStarWhole};  // stars 0 (left) to 2
};

// Percent of the start time each star lasts (k 0: star 2, 1: star 1, 2: star 0) for the level index.
int starShare(int levelIndex, int k);

// The stars of a clock showing `timeLeft` of a round that started with `startTime` (seconds).
StarReading readStars(float startTime, float timeLeft, int levelIndex);

}  // namespace Brivel
