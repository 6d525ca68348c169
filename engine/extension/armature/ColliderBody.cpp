/*
 * Creates and destroys a collider body; the contour is held through its retaining member, and the
 * shape is left to whoever set it.
 */
#include "engine/extension/armature/ColliderBody.h"

#include "engine/extension/armature/CCContourData.h"

namespace engine2d::extension {

ColliderBody::ColliderBody(CCContourData* contourData) : m_pContourData(contourData) {}

ColliderBody::~ColliderBody() = default;

}  // namespace engine2d::extension
