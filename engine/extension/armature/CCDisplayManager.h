#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

namespace engine2d {
class CCArray;
class CCNode;
}  // namespace engine2d

namespace engine2d::extension {

class CCBone;
class CCBoneData;
class CCDecorativeDisplay;

// A bone's display list and the entry it shows. The node of the current entry is the bone's
// render node: the armature's draw reaches it through here, it is never added to the node tree.
class CCDisplayManager : public CCObject {
public:
    static CCDisplayManager* create(CCBone* bone);  // autoreleased

    CCDisplayManager() = default;
    ~CCDisplayManager() override;

    // Binds the manager to its bone and builds the list from the bone's current record.
    bool init(CCBone* bone);
    // A new list with one entry per display record of the bone record (none for null), each
    // with the node the display factory builds for it.
    virtual void initDisplayList(CCBoneData* boneData);

    // Shows entry [index]; a negative index shows nothing. Force keeps key frames from
    // changing the display from now on. The current index changes nothing but the force flag;
    // an index past the list is refused and changes nothing at all.
    void changeDisplayByIndex(int index, bool force);
    // Null: none. The entry's collider detector becomes active, the previous one inactive.
    virtual void setCurrentDecorativeDisplay(CCDecorativeDisplay* decoDisplay);
    virtual CCDecorativeDisplay* getCurrentDecorativeDisplay() const { return m_pCurrentDecoDisplay; }
    virtual CCDecorativeDisplay* getDecorativeDisplayByIndex(int index) const;  // null out of range
    CCArray* getDecorativeDisplayList() const { return m_pDecoDisplayList; }
    CCNode* getDisplayRenderNode() const { return m_pDisplayRenderNode; }  // null: shows nothing
    int getCurrentDisplayIndex() const { return m_iDisplayIndex; }  // -1: none

    // Only with a render node: without one the flag is not stored.
    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return m_bVisible; }
    // Whether the world point falls on the current image; false for other displays, for
    // none, and while hidden.
    virtual bool containPoint(const CCPoint& point);
    virtual bool containPoint(float x, float y);
    virtual bool isForceChangeDisplay() const { return m_bForceChangeDisplay; }
    virtual void setForceChangeDisplay(bool force) { m_bForceChangeDisplay = force; }

    // The render node's bounding box in its parent's space (the armature's), or a zero rect.
    CCRect getBoundingBox();

private:
    CCRetained<CCArray> m_pDecoDisplayList;  // CCDecorativeDisplay
    CCRetained<CCNode> m_pDisplayRenderNode;
    CCDecorativeDisplay* m_pCurrentDecoDisplay = nullptr;  // held by the list
    int m_iDisplayIndex = -1;
    bool m_bForceChangeDisplay = false;
    bool m_bVisible = true;
    CCBone* m_pBone = nullptr;  // owns this manager
};

}  // namespace engine2d::extension
