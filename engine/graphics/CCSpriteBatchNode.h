#pragma once

#include "engine/core/CCNode.h"
#include "engine/core/CCTextureProtocol.h"
#include "engine/graphics/CCTextureAtlas.h"

namespace engine2d {

class CCArray;
class CCSprite;
class CCTexture2D;

// Draws every sprite under it (children and their sprite descendants), all of one texture,
// with a single draw call through a texture atlas. The children are not visited one by one.
//
// Invariant: the descendants array and the atlas's quads have the same length and order,
// and each descendant's atlas index is its place in both. After a visit that order is the
// drawing order of the sprite tree (negative z-order children, the sprite, the others).
class CCSpriteBatchNode : public CCNode, public CCTextureProtocol {
public:
    static constexpr unsigned int kDefaultCapacity = 29;  // quads

    CCSpriteBatchNode() = default;
    ~CCSpriteBatchNode() override;  // releases the atlas and the descendants

    // capacity: quads reserved at first; 0 takes kDefaultCapacity. Autoreleased.
    static CCSpriteBatchNode* createWithTexture(CCTexture2D* texture, unsigned int capacity = kDefaultCapacity);
    // Null when the image does not load.
    static CCSpriteBatchNode* create(const char* imageFile, unsigned int capacity = kDefaultCapacity);

    // The texture must not be null; false when the atlas cannot be made.
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);
    bool init() override;  // an empty texture and the default capacity

    CCTexture2D* getTexture() override;  // the atlas's texture
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(CCBlendFunc blendFunc) override;
    CCBlendFunc getBlendFunc() override;

    // The child must be a CCSprite of this node's texture.
    void addChild(CCNode* child, int zOrder, int tag) override;
    using CCNode::addChild;
    void removeChild(CCNode* child, bool cleanup) override;  // null does nothing
    using CCNode::removeChild;
    // Every descendant returns to drawing itself; the atlas is emptied.
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(CCNode* child, int zOrder) override;
    // Sorts the sprite tree and brings the atlas into drawing order.
    void sortAllChildren() override;
    // Refreshes dirty quads and draws the atlas in one call; an atlas of at most 128 quads is
    // queued instead with what is drawn around it (CCQuadBatcher).
    void draw() override;
    // Sorts, transforms and draws; the children are drawn through the atlas.
    void visit() override;

    // Adds the sprite and its subtree at the end of the atlas (they move into drawing order at
    // the next visit). Also called by a batched sprite for its own new children.
    void appendChild(CCSprite* sprite);
    // Removes the quads of the sprite and its subtree; they draw themselves again.
    void removeSpriteFromAtlas(CCSprite* sprite);
    // Gives the sprite's subtree consecutive atlas places from index, in drawing order;
    // index ends one past the last place given.
    void updateAtlasIndex(CCSprite* sprite, unsigned int& index);
    // Called by batched sprites when one of their children is reordered.
    void setReorderDirty(bool dirty) { m_bReorderChildDirty = dirty; }

    CCTextureAtlas* getTextureAtlas() const { return m_pobTextureAtlas; }
    // Every sprite drawn by this node, in atlas order.
    CCArray* getDescendants() const { return m_pobDescendants; }

protected:
    // A straight-alpha texture blends with (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); a
    // premultiplied one keeps the blend function as it is.
    void updateBlendFunc();

private:
    // Moves the placed sprite from place oldIndex to newIndex, exchanging it with the
    // descendant there, quads included.
    void swap(unsigned int oldIndex, unsigned int newIndex);
    void placeSprite(CCSprite* sprite, unsigned int& index);

    CCRetained<CCTextureAtlas> m_pobTextureAtlas;
    CCBlendFunc m_blendFunc{1, 771};          // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
    CCRetained<CCArray> m_pobDescendants;  // retains the sprites
};

}  // namespace engine2d
