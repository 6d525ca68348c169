/*
 * Random helpers over the C library's rand(). Every draw shares rand()'s one hidden state.
 * seedRandom seeds that state from the clock in whole seconds, so two starts within the same
 * second draw the same sequence.
 */
#include "game/foundation/RandomHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace Brivel {
namespace {

constexpr float kInverseRandRange = 1.0f / 2147483648.0f;  // 2^-31: rand() runs to 2^31 - 1

float randomBetween(float a, float b) {
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    return lo + (hi - lo) * static_cast<float>(std::rand()) * kInverseRandRange;
}

}  // namespace

void seedRandom() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

int randomInt(int a, int b) {
    // Widened so hi - lo + 1 cannot overflow. randomInt(3, 1) gives 1 + rand() % 3, from 1 to 3.
    const long long lo = std::min(a, b);
    const long long hi = std::max(a, b);
    return static_cast<int>(lo + std::rand() % (hi - lo + 1));
}

float randomFloat(float a, float b) { return randomBetween(a, b); }

// The draw runs from 1 to 100, so a percent of 30 passes on 30 of the 100 values.
bool percentChance(int percent) { return std::rand() % 100 + 1 <= percent; }

float randomAngle(int turn90, float range, int turn180) {
    float angle = randomBetween(-range, range);
    if (turn90 == 1) {
        angle += 90.0f;
        // Draws of 51 to 100 are half of the 100 values, so 90 and 270 come up equally often.
        if (std::rand() % 100 + 1 >= 51) angle += 180.0f;
    } else if (turn180 == 1) {
        angle += 180.0f;
    }
    return angle;
}

engine2d::CCPoint directionFromAngle(float radians) {
    return engine2d::CCPoint(std::cos(radians), std::sin(radians));
}

int greatestCommonDivisor(int a, int b) {
    while (b != 0) {
        const int rest = b == -1 ? 0 : a % b;  // INT_MIN % -1 overflows
        a = b;
        b = rest;
    }
    return a;
}

}  // namespace Brivel
