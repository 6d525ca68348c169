#include "game/play/hud/StarRule.h"

#include <algorithm>

namespace Brivel {

namespace {

// Three shares per band of ten levels; from band 5 on every share reads the last entry.
constexpr int kStarShares[15] = {50, 25, 25, 45, 35, 20, 40, 35, 25, 35, 35, 30, 30, 35, 35};

float percentOf(float part, float whole) { return whole > 0.0f ? part / whole * 100.0f : kStarLost; }

}  // namespace

int starShare(int levelIndex, int k) {
    const int band = std::max(0, (levelIndex - 1) / 10);
    return kStarShares[std::min(3 * band + k, 14)];
}

StarReading readStars(float startTime, float timeLeft, int levelIndex) {
    StarReading reading;
    const float elapsed = startTime - timeLeft;
    const float first = startTime * starShare(levelIndex, 0) / 100.0f;
    const float second = startTime * starShare(levelIndex, 1) / 100.0f;
    const float third = startTime * starShare(levelIndex, 2) / 100.0f;
    // Within the round's first whole second, and once time is added beyond the start, every
    // star is whole.
    if (elapsed < 1.0f && elapsed < first) return reading;
    auto& lost = reading.lostPercent;
    if (elapsed < first) {
        lost[2] = percentOf(elapsed, first);
    } else if (elapsed < first + second) {
        reading.stars = 2;
        lost[2] = kStarLost;
        lost[1] = percentOf(elapsed - first, second);
    } else {
        reading.stars = 1;
        lost[2] = kStarLost;
        lost[1] = kStarLost;
        lost[0] = percentOf(elapsed - first - second, third);
    }
    return reading;
}

}  // namespace Brivel
