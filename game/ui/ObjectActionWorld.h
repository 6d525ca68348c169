#pragma once

#include "engine/base/CCGeometry.h"

namespace engine2d {
class CCSprite;
}

namespace Brivel {

class PlacedObject;

// The playfield world as the object actions (CCDisapperAction, CCApperAction) reach it: a
// locked object takes no taps while it comes or goes, and a removed one leaves the board. The
// world implements it.
class ObjectActionWorld {
public:
    virtual ~ObjectActionWorld() = default;
    virtual void lockObject(PlacedObject* object) = 0;
    virtual void unlockObject(PlacedObject* object) = 0;
    virtual void removeObject(PlacedObject* object) = 0;
    // The object's picture on the board, or null.
    virtual engine2d::CCSprite* objectSprite(PlacedObject* object) = 0;
    // The size its picture is fitted to on the board, points.
    virtual engine2d::CCSize objectFittedSize(PlacedObject* object) = 0;
};

}  // namespace Brivel
