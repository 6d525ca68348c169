#pragma once

#include "engine/extension/armature/CCBaseData.h"
#include "engine/graphics/CCSprite.h"

namespace engine2d::extension {

class CCBone;

// The sprite that shows a bone's image. It is never drawn by itself: its node transform is
// kept in the armature's space (its own offset from the bone, then the bone), and the
// armature's draw has it append its quad to the shared atlas of its texture, which the
// armature fills afresh every draw.
class CCSkin : public CCSprite {
public:
    static CCSkin* create();  // no image; autoreleased
    // Null when the sprite-frame cache has no such frame.
    static CCSkin* createWithSpriteFrameName(const char* name);

    CCSkin() = default;

    // Appends the quad, in the armature's space, to the texture atlas (when there is one).
    void updateTransform() override;
    // The transform in the armature, then the armature's world transform.
    CCAffineTransform nodeToWorldTransform() override;

    virtual const CCBaseData& getSkinData() const { return m_sSkinData; }
    // The image's offset, rotation (skew X) and scale relative to the bone.
    virtual void setSkinData(const CCBaseData& skinData);
    virtual CCBone* getBone() const { return m_pBone; }
    virtual void setBone(CCBone* bone) { m_pBone = bone; }

    // Node transform = the skin transform, then the bone's transform in the armature.
    void updateArmatureTransform();
    const CCAffineTransform& getSkinTransform() const { return m_tSkinTransform; }

private:
    CCBaseData m_sSkinData;
    CCBone* m_pBone = nullptr;
    CCAffineTransform m_tSkinTransform = CCAffineTransformIdentity;
};

}  // namespace engine2d::extension
