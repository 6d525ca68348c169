#include "engine/extension/armature/CCDecorativeDisplay.h"

#include "engine/core/CCNode.h"
#include "engine/extension/armature/CCColliderDetector.h"
#include "engine/extension/armature/CCDisplayData.h"

namespace engine2d::extension {

namespace {

template <class T>
void replaceRetained(T*& field, T* value) {
    if (value == field) return;
    if (value) value->retain();
    if (field) field->release();
    field = value;
}

}  // namespace

CCDecorativeDisplay* CCDecorativeDisplay::create() {
    return ccCreateWith(new CCDecorativeDisplay(), [](CCDecorativeDisplay* display) { return display->init(); });
}

CCDecorativeDisplay::~CCDecorativeDisplay() {
    if (m_pDisplay) m_pDisplay->release();
    if (m_pDisplayData) m_pDisplayData->release();
    if (m_pColliderDetector) m_pColliderDetector->release();
}

void CCDecorativeDisplay::setDisplay(CCNode* display) { replaceRetained(m_pDisplay, display); }

void CCDecorativeDisplay::setDisplayData(CCDisplayData* displayData) { replaceRetained(m_pDisplayData, displayData); }

void CCDecorativeDisplay::setColliderDetector(CCColliderDetector* detector) {
    replaceRetained(m_pColliderDetector, detector);
}

}  // namespace engine2d::extension
