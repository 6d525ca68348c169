#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCActionInterval.h"

namespace Brivel {
class ObjectActionWorld;
class PlacedObject;
}  // namespace Brivel

// A placed object leaving the board: its picture spins (130 degrees a second), shrinks to a
// third of its fitted size and fades out; then the world unlocks and removes the object. The
// object is locked from creation. Run on any node; it works on the object's picture.
class CCDisapperAction : public engine2d::CCActionInterval {
public:
    // Autoreleased.
    static CCDisapperAction* create(float duration, Brivel::PlacedObject* object, Brivel::ObjectActionWorld* world);

    void step(float dt) override;

private:
    engine2d::CCSize m_shrinkRate;  // points per second
    Brivel::PlacedObject* m_object = nullptr;      // not owned
    Brivel::ObjectActionWorld* m_world = nullptr;  // not owned
};
