#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

namespace engine2d {
class CCNode;
}  // namespace engine2d

namespace engine2d::extension {

class CCColliderDetector;
class CCDisplayData;

// One entry of a bone's display list: the display record of the export, the node built for it
// (none for a kind that builds no node) and the collider detector of an image with contours.
// Each setter retains the new value.
class CCDecorativeDisplay : public CCObject {
public:
    static CCDecorativeDisplay* create();  // autoreleased

    CCDecorativeDisplay() = default;
    ~CCDecorativeDisplay() override;
    virtual bool init() { return true; }

    virtual CCNode* getDisplay() const { return m_pDisplay; }
    virtual void setDisplay(CCNode* display);
    virtual CCDisplayData* getDisplayData() const { return m_pDisplayData; }
    virtual void setDisplayData(CCDisplayData* displayData);
    virtual CCColliderDetector* getColliderDetector() const { return m_pColliderDetector; }
    virtual void setColliderDetector(CCColliderDetector* detector);

private:
    CCRetained<CCNode> m_pDisplay;
    CCRetained<CCDisplayData> m_pDisplayData;
    CCRetained<CCColliderDetector> m_pColliderDetector;
};

}  // namespace engine2d::extension
