#pragma once

#include "engine/base/CCGeometry.h"

namespace Brivel {

// Random numbers from the C library generator (rand), seeded once at start-up. Main thread.

void seedRandom();                        // srand with the current time in seconds
int randomInt(int a, int b);              // from min(a, b) to max(a, b), both included
float randomFloat(float a, float b);      // from min(a, b), below max(a, b)
bool percentChance(int percent);          // 0 never, 100 or more always
// Degrees within [-range, range], turned by 90 or 270 (even odds) when turn90 is 1, else by
// 180 when turn180 is 1.
float randomAngle(int turn90, float range, int turn180);
engine2d::CCPoint directionFromAngle(float radians);  // (cos, sin)
int greatestCommonDivisor(int a, int b);

}  // namespace Brivel
