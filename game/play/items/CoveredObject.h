#pragma once

namespace Brivel {

class ObjectActionWorld;
class PlacedObject;

// Takes the object a bomb or an obstacle covered off the board as the cover fades: unlocked,
// then removed. The cover forgets it first, so this happens once; nothing without a world.
void removeUncoveredObject(ObjectActionWorld* world, PlacedObject*& covered);

}  // namespace Brivel
