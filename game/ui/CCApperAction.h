#pragma once

#include "engine/core/CCActionInterval.h"

namespace Brivel {
class ObjectActionWorld;
class PlacedObject;
}  // namespace Brivel

// A placed object entering the board: its picture grows from nothing to its scale at creation,
// turns 60 degrees into its rotation at creation and fades in; then the world unlocks it. The
// object is locked from creation. Run on any node; it works on the object's picture.
class CCApperAction : public engine2d::CCActionInterval {
public:
    // Autoreleased.
    static CCApperAction* create(float duration, Brivel::PlacedObject* object, Brivel::ObjectActionWorld* world);

    void step(float dt) override;

private:
    float m_scaleRate = 0.0f;  // per second
    Brivel::PlacedObject* m_object = nullptr;      // not owned
    Brivel::ObjectActionWorld* m_world = nullptr;  // not owned
    float m_finalScale = 1.0f;
    float m_finalRotation = 0.0f;  // degrees
    float m_rotationRate = 0.0f;   // degrees per second
    float m_opacityRate = 0.0f;    // per second
};
