#pragma once

#include "engine/base/CCGeometry.h"

#include <array>
#include <string>

namespace Brivel {

class PlacedObject;

// The special object type names; an object's kind is its index here.
inline constexpr std::array<const char*, 7> kObjectTypeNames = {"normal", "coin", "shit", "bomb",
                                                                "box",    "time", "bean"};

// The kind named, or -1 for a name that is none of them.
int objectTypeIndex(const std::string& name);

// Whether the board point lies on the object: its fitted size centred on the sprite's position
// and turned by its rotation, edges included. False for an object without a sprite.
bool hitTestPlacedObject(const PlacedObject* object, const engine2d::CCPoint& point);

// A random cell among the columns on screen, inside the grid: scrollX is the board's scroll
// position, viewWidth the screen's width. -1 for an empty grid.
int randomVisibleCell(float scrollX, int cellSize, float viewWidth, int columns, int rows);

}  // namespace Brivel
