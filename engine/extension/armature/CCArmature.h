#pragma once

#include "engine/base/CCRetained.h"
#include "engine/core/CCBlendProtocol.h"
#include "engine/core/CCNodeRGBA.h"

#include <string>
#include <string_view>
#include <vector>

struct cpBody;

namespace engine2d {
class CCArray;
class CCDictionary;
class CCSpriteBatchNode;
class CCTextureAtlas;
}  // namespace engine2d

namespace engine2d::extension {

class CCArmatureAnimation;
class CCArmatureData;
class CCBone;

// The node that shows one skeletal animation: a tree of bones built from the armature record
// of that name in the data manager, the movement player that moves them, and a draw that puts
// the bones' images through as few draw calls as it can. It updates itself every frame while
// it is in the running scene. An armature can also be the display of a bone of another
// armature (a child armature): its top bones then hang under that bone, and the bone's
// display refresh advances it.
class CCArmature : public CCNodeRGBA, public CCBlendProtocol {
public:
    // Built from the loaded data of that name; an empty name gives an empty armature named
    // "new_armature". Null (with one log line) when no armature data has the name. Autoreleased.
    static CCArmature* create(std::string_view name = {});
    static CCArmature* create(std::string_view name, CCBone* parentBone);

    CCArmature() = default;
    ~CCArmature() override;

    bool init() override;  // an empty armature
    // Builds (or rebuilds) the bones and the player from the data of that name.
    virtual bool init(std::string_view name);
    virtual bool init(std::string_view name, CCBone* parentBone);

    // Advances the player, then every top bone (each updates its child bones).
    void update(float dt) override;
    // Draws the bones' displays in child order, batching quads that share a texture atlas.
    void draw() override;
    // Transform and draw only: the draw reaches every bone; children are not visited one by one.
    void visit() override;
    // The node transform, moved so that the skeleton's origin stays at the node's origin.
    CCAffineTransform nodeToParentTransform() override;

    // The bone of that name, made first (with its parents) when it does not exist yet; null
    // when the armature record has no such bone.
    CCBone* createBone(std::string_view boneName);
    // Under the named parent bone when it exists, else under the parent bone of a child
    // armature, else among the top bones.
    virtual void addBone(CCBone* bone, std::string_view parentName);
    virtual CCBone* getBone(std::string_view name) const;  // null when none
    virtual void changeBoneParent(CCBone* bone, std::string_view parentName);
    virtual void removeBone(CCBone* bone, bool recursive);

    // The union of the bones' display boxes, in the armature's space.
    virtual CCRect boundingBox();
    // Content size and anchor from the bones' box, so the armature's origin is the skeleton's.
    virtual void updateOffsetPoint();

    void setBlendFunc(CCBlendFunc blendFunc) override { m_sBlendFunc = blendFunc; }
    CCBlendFunc getBlendFunc() override { return m_sBlendFunc; }

    virtual CCArmatureAnimation* getAnimation() const { return m_pAnimation; }
    virtual void setAnimation(CCArmatureAnimation* animation);  // retained
    virtual CCArmatureData* getArmatureData() const { return m_pArmatureData; }
    virtual void setArmatureData(CCArmatureData* armatureData);  // retained
    virtual CCSpriteBatchNode* getBatchNode() const { return m_pBatchNode; }
    virtual void setBatchNode(CCSpriteBatchNode* batchNode) { m_pBatchNode = batchNode; }
    virtual const std::string& getName() const { return m_strName; }
    virtual void setName(std::string_view name) { m_strName = name; }
    // The atlas being filled by the current draw; not retained.
    virtual CCTextureAtlas* getTextureAtlas() const { return m_pTextureAtlas; }
    virtual void setTextureAtlas(CCTextureAtlas* atlas) { m_pTextureAtlas = atlas; }
    virtual CCBone* getParentBone() const { return m_pParentBone; }
    virtual void setParentBone(CCBone* parentBone) { m_pParentBone = parentBone; }
    // Whether the node transform was recomputed since the last update.
    virtual bool isTransformDirty() const { return m_bArmatureTransformDirty; }
    virtual cpBody* getBody() const { return m_pBody; }
    // Gives the collider detectors of every bone's displays the physics body (its user data
    // becomes this armature): their contours become sensor shapes on it. Null takes the shapes
    // away. The body and its space must outlive the armature, or be taken away first.
    virtual void setBody(cpBody* body);

    CCDictionary* getBoneDic() const { return m_pBoneDic; }  // every bone by name, parents first
    CCArray* getTopBoneList() const { return m_pTopBoneList; }
    const CCPoint& getOffsetPoint() const { return m_obOffsetPoint; }

protected:
    // The GL state of batched quads: server state, program with its built-in uniforms, blending.
    void setUpDrawState();
    // Draws the quads gathered in the current atlas and empties it.
    void flushTextureAtlas();

    CCRetained<CCArmatureData> m_pArmatureData;
    CCSpriteBatchNode* m_pBatchNode = nullptr;
    std::string m_strName;
    CCTextureAtlas* m_pTextureAtlas = nullptr;
    CCBone* m_pParentBone = nullptr;  // the bone showing this armature
    bool m_bArmatureTransformDirty = true;
    CCRetained<CCDictionary> m_pBoneDic;
    CCRetained<CCArray> m_pTopBoneList;
    CCBlendFunc m_sBlendFunc{1, 771};    // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
    CCPoint m_obOffsetPoint;             // minus the origin of the bones' box
    CCRetained<CCArmatureAnimation> m_pAnimation;  // the player, made by init
    cpBody* m_pBody = nullptr;  // not owned

private:
    CCBone* createBone(std::string_view boneName, std::vector<std::string_view>& pending);
    // Draws what the bone shows; false when the draw has to stop (no memory for more quads).
    bool drawBoneDisplay(CCNode* renderNode);
    // Lets go of every bone, leaving none that still points here.
    void releaseBones();
};

}  // namespace engine2d::extension
