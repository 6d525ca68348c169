/*
 * Builds an image's collision outline: each added point becomes a new vertex record appended to
 * vertexList, whose order later sets the polygon's winding.
 */
#include "engine/extension/armature/CCContourData.h"

#include "engine/extension/armature/CCContourVertex2.h"

namespace engine2d::extension {

CCContourData::~CCContourData() = default;

bool CCContourData::init() {
    vertexList.removeAllObjects();
    return true;
}

void CCContourData::addVertex(const CCPoint& vertex) {
    auto* record = new CCContourVertex2(vertex.x, vertex.y);
    vertexList.addObject(record);
    record->release();
}

}  // namespace engine2d::extension
