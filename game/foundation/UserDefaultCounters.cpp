/*
 * Keeps integer counters in the user defaults; each call reads or writes one key through the
 * platform services.
 */
#include "game/foundation/UserDefaultCounters.h"

#include "engine/platform/sdl/PlatformServices.h"

#include <limits>

namespace Brivel {

int incrementUserDefaultInt(const char* key) {
    const int value = engine2d::getUserDefaultInteger(key);
    // A counter already at INT_MAX stays there, so the returned value never wraps to a negative
    // number.
    const int next = value == std::numeric_limits<int>::max() ? value : value + 1;
    engine2d::setUserDefaultInteger(key, next);
    return next;
}

void resetUserDefaultInt(const char* key) { engine2d::setUserDefaultInteger(key, 0); }

}  // namespace Brivel
