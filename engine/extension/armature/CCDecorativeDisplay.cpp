/*
 * Keeps one display entry's node, display record and collider detector in retaining holders, so
 * each setter swaps the held object for the new one.
 */
#include "engine/extension/armature/CCDecorativeDisplay.h"

#include "engine/core/CCNode.h"
#include "engine/extension/armature/CCColliderDetector.h"
#include "engine/extension/armature/CCDisplayData.h"

namespace engine2d::extension {

// Autoreleased, and init does nothing, so a new entry holds no node, record or detector until its
// setters are called.
CCDecorativeDisplay* CCDecorativeDisplay::create() {
    return ccCreateWith(new CCDecorativeDisplay(), [](CCDecorativeDisplay* display) { return display->init(); });
}

CCDecorativeDisplay::~CCDecorativeDisplay() = default;

void CCDecorativeDisplay::setDisplay(CCNode* display) { m_pDisplay.reset(display); }

void CCDecorativeDisplay::setDisplayData(CCDisplayData* displayData) { m_pDisplayData.reset(displayData); }

void CCDecorativeDisplay::setColliderDetector(CCColliderDetector* detector) {
    m_pColliderDetector.reset(detector);
}

}  // namespace engine2d::extension
