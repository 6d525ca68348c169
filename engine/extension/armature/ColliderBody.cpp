#include "engine/extension/armature/ColliderBody.h"

#include "engine/extension/armature/CCContourData.h"

namespace engine2d::extension {

ColliderBody::ColliderBody(CCContourData* contourData) : m_pContourData(contourData) {
    if (m_pContourData) m_pContourData->retain();
}

ColliderBody::~ColliderBody() {
    if (m_pContourData) m_pContourData->release();
}

}  // namespace engine2d::extension
