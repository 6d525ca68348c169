/*
 * Takes a covered object off the board. It clears the caller's pointer with exchange before
 * unlocking and removing the object, so repeat calls with the same reference do nothing.
 */
#include "game/play/items/CoveredObject.h"

#include "game/ui/ObjectActionWorld.h"

#include <utility>

namespace Brivel {

void removeUncoveredObject(ObjectActionWorld* world, PlacedObject*& covered) {
    if (covered == nullptr || world == nullptr) return;
    PlacedObject* object = std::exchange(covered, nullptr);
    world->unlockObject(object);
    world->removeObject(object);
}

}  // namespace Brivel
