#pragma once

#include "engine/base/CCRetained.h"
#include "engine/core/CCNodeRGBA.h"
#include "engine/extension/armature/CCBaseData.h"

#include <string>
#include <string_view>

namespace engine2d {
class CCArray;
}  // namespace engine2d

namespace engine2d::extension {

class CCArmature;
class CCBoneData;
class CCDisplayManager;
class CCFrameData;
class CCTween;

// One bone of an armature: its bone record, its tween and the current pose the tween writes,
// its display list, its child bones, and its transform inside the armature, composed from its
// pose, its own node transform and its parent bone's transform. Every bone is a node child of
// its armature (which draws it); child bones are kept in a list of their own.
class CCBone : public CCNodeRGBA {
public:
    static CCBone* create(std::string_view name = {});  // autoreleased

    CCBone() = default;
    ~CCBone() override;

    bool init() override;  // without a name
    // Makes the pose record, the tween and the (empty) display list.
    virtual bool init(std::string_view name);

    // Composes the transform when the pose or the parent bone moved, refreshes the current
    // display, then updates the child bones.
    void update(float dt) override;
    void setZOrder(int zOrder) override;  // reorders only for a new value
    // The transform in the armature, then the armature's world transform.
    CCAffineTransform nodeToWorldTransform() override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void updateDisplayedColor(const CCColor3B& parentColor) override;

    // A child already present stays where it is.
    void addChildBone(CCBone* child);
    // Detaches the child (with its own child bones when recursive) and hides its display.
    void removeChildBone(CCBone* child, bool recursive);
    using CCNode::removeFromParent;
    // Detaches this bone from its parent bone.
    void removeFromParent(bool recursive);
    CCArray* getChildBones() const { return m_pChildBones; }  // null until the first child bone
    CCBone* getParentBone() const { return m_pParentBone; }
    void setParentBone(CCBone* parent) { m_pParentBone = parent; }

    virtual void setTransformDirty(bool dirty) { m_bBoneTransformDirty = dirty; }
    virtual bool isTransformDirty() const { return m_bBoneTransformDirty; }
    // The bone's transform in its armature's space, as of the last update.
    virtual CCAffineTransform nodeToArmatureTransform() const { return m_tWorldTransform; }

    virtual CCBoneData* getBoneData() const { return m_pBoneData; }
    // Takes the record's name and z order and rebuilds the display list from it. Retained.
    virtual void setBoneData(CCBoneData* boneData);
    virtual CCArmature* getArmature() const { return m_pArmature; }
    // The tween then reports its frame events to that armature's player.
    virtual void setArmature(CCArmature* armature);
    virtual CCArmature* getChildArmature() const { return m_pChildArmature; }
    virtual void setChildArmature(CCArmature* armature);  // retained
    virtual CCDisplayManager* getDisplayManager() const { return m_pDisplayManager; }
    virtual void setDisplayManager(CCDisplayManager* displayManager);  // retained
    // When set, a movement without a track for this bone leaves its display and tween alone.
    virtual bool getIgnoreMovementBoneData() const { return m_bIgnoreMovementBoneData; }
    virtual void setIgnoreMovementBoneData(bool ignore) { m_bIgnoreMovementBoneData = ignore; }
    virtual CCFrameData* getTweenData() const { return m_pTweenData; }  // the current pose
    virtual const std::string& getName() const { return m_strName; }
    virtual void setName(std::string_view name) { m_strName = name; }

    CCTween* getTween() const { return m_pTween; }
    // The render node's colour and opacity: the bone's displayed ones times the pose's.
    void updateColor();
    // The z order from the pose (plus the bone record's, for data of relative poses).
    void updateZOrder();
    void changeDisplayByIndex(int index, bool force);

private:
    bool usesRelativePose() const;

    CCRetained<CCBoneData> m_pBoneData;
    CCArmature* m_pArmature = nullptr;
    CCRetained<CCArmature> m_pChildArmature;  // the armature this bone shows
    CCRetained<CCDisplayManager> m_pDisplayManager;
    bool m_bIgnoreMovementBoneData = false;
    CCRetained<CCTween> m_pTween;
    CCRetained<CCFrameData> m_pTweenData;  // the pose, in the key frames' terms
    CCBaseData m_combinedPose;  // the pose with the bone record's values added, when they combine
    std::string m_strName;
    CCBone* m_pParentBone = nullptr;
    bool m_bBoneTransformDirty = true;
    CCAffineTransform m_tWorldTransform = CCAffineTransformIdentity;  // in the armature's space
    CCRetained<CCArray> m_pChildBones;
};

}  // namespace engine2d::extension
