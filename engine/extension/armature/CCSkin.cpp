/*
 * Places a bone's sprite in its armature. setSkinData turns the skin's offset, rotation and scale
 * into a fixed transform. updateArmatureTransform then combines that with the bone's
 * armature-space transform, and updateTransform writes the four quad corners from the result into
 * the shared texture atlas. nodeToWorldTransform reaches the world through the armature instead of
 * the sprite's parent.
 */
#include "engine/extension/armature/CCSkin.h"

#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/graphics/CCTextureAtlas.h"

namespace engine2d::extension {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;

// Applies the affine transform to one corner; z passes through unchanged.
CCVertex3F corner(const CCAffineTransform& t, float x, float y, float z) {
    return {x * t.a + y * t.c + t.tx, x * t.b + y * t.d + t.ty, z};
}

}  // namespace

CCSkin* CCSkin::create() {
    return ccCreateWith(new CCSkin(), [](CCSkin* skin) { return skin->init(); });
}

CCSkin* CCSkin::createWithSpriteFrameName(const char* name) {
    return ccCreateWith(new CCSkin(), [name](CCSkin* skin) { return skin->initWithSpriteFrameName(name); });
}

void CCSkin::setSkinData(const CCBaseData& skinData) {
    m_sSkinData.copy(&skinData);
    setScaleX(skinData.scaleX);
    setScaleY(skinData.scaleY);
    // The skin's rotation comes from skewX in radians, while setRotation takes degrees.
    setRotation(skinData.skewX * kRadiansToDegrees);
    setPosition(CCPoint(skinData.x, skinData.y));
    // Read back after the setters, so it holds just the skin's own scale, rotation and position.
    m_tSkinTransform = nodeToParentTransform();
}

void CCSkin::updateArmatureTransform() {
    // The skin transform comes first, then the bone's, so the offset is taken in the bone's space;
    // without a bone the skin stands in the armature by itself.
    m_sTransform = m_pBone ? CCAffineTransformConcat(m_tSkinTransform, m_pBone->nodeToArmatureTransform())
                           : m_tSkinTransform;
    m_bTransformDirty = false;
    m_bInverseDirty = true;
}

void CCSkin::updateTransform() {
    if (m_bVisible) {
        const CCAffineTransform& t = m_sTransform;
        const float x1 = m_obOffsetPosition.x;
        const float y1 = m_obOffsetPosition.y;
        const float x2 = x1 + m_obRect.size.width;
        const float y2 = y1 + m_obRect.size.height;
        m_sQuad.bl.vertices = corner(t, x1, y1, m_fVertexZ);
        m_sQuad.br.vertices = corner(t, x2, y1, m_fVertexZ);
        m_sQuad.tl.vertices = corner(t, x1, y2, m_fVertexZ);
        m_sQuad.tr.vertices = corner(t, x2, y2, m_fVertexZ);
    } else {
        // A hidden skin still takes an atlas slot, but with all four corners at the origin it
        // covers no pixels.
        m_sQuad.bl.vertices = m_sQuad.br.vertices = m_sQuad.tl.vertices = m_sQuad.tr.vertices = CCVertex3F{0, 0, 0};
    }
    // Using getTotalQuads as the index puts this quad after those already in the atlas.
    if (m_pobTextureAtlas) m_pobTextureAtlas->updateQuad(m_sQuad, m_pobTextureAtlas->getTotalQuads());
}

CCAffineTransform CCSkin::nodeToWorldTransform() {
    CCArmature* armature = m_pBone ? m_pBone->getArmature() : nullptr;
    if (!armature) return CCSprite::nodeToWorldTransform();
    return CCAffineTransformConcat(m_sTransform, armature->nodeToWorldTransform());
}

}  // namespace engine2d::extension
