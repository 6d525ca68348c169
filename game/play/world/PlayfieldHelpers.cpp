/*
 * Board geometry helpers: a name-to-kind lookup, a tap test against a rotated placed object, and a
 * random cell pick within the scrolled view.
 */
#include "game/play/world/PlayfieldHelpers.h"

#include "engine/graphics/CCSprite.h"
#include "game/foundation/RandomHelpers.h"
#include "game/play/world/PlacedObject.h"

#include <algorithm>
#include <cmath>

namespace Brivel {

int objectTypeIndex(const std::string& name) {
    for (std::size_t i = 0; i < kObjectTypeNames.size(); ++i) {
        if (name == kObjectTypeNames[i]) return static_cast<int>(i);
    }
    return -1;
}

bool hitTestPlacedObject(const PlacedObject* object, const engine2d::CCPoint& point) {
    if (object == nullptr || object->sprite == nullptr) return false;
    const engine2d::CCPoint centre = object->sprite->getPosition();
    const float width = object->fittedSize.width;
    const float height = object->fittedSize.height;
    const engine2d::CCRect box(centre.x - width / 2.0f, centre.y - height / 2.0f, width, height);
    // 3.1416 approximates pi. The point is turned about the centre by the negative of the
    // rotation, so a test against the unturned box matches the turned sprite.
    const float angle = -object->rotation * 3.1416f / 180.0f;
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    const engine2d::CCPoint turned(centre.x + dx * std::cos(angle) - dy * std::sin(angle),
                                   centre.y + dy * std::cos(angle) + dx * std::sin(angle));
    return box.containsPoint(turned);
}

int randomVisibleCell(float scrollX, int cellSize, float viewWidth, int columns, int rows) {
    if (columns <= 0 || rows <= 0 || cellSize <= 0) return -1;
    const float x = std::fabs(scrollX);
    const float cell = static_cast<float>(cellSize);
    // Columns under the view run from |scrollX| / cell to (viewWidth + |scrollX|) / cell, both
    // clamped to the last column: scrollX -250, cell 100 and view 480 give columns 2 to 7.
    const int first = std::min(static_cast<int>(x / cell), columns - 1);
    const int last = std::min(static_cast<int>((viewWidth + x) / cell), columns - 1);
    const int column = randomInt(first, last);
    const int row = randomInt(0, rows - 1);
    // Cells are numbered row by row: column 3 of row 2 in a 20-column grid is 43.
    return column + columns * row;
}

}  // namespace Brivel
