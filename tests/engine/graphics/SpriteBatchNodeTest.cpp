/*
 * Tests for the sprite batch node, which keeps one shared texture atlas for every sprite placed
 * under it, whether added directly or nested below another sprite. Sprites added by addChild go to
 * the end of the descendant list, and a visit re-sorts the list into z-order. Removing a sprite
 * closes the gap in the indices, and a sprite that leaves the batch goes back to drawing itself.
 * Each test gets a fresh 4 x 4 straight-alpha texture and a batch node built on it. Sprites are
 * named by their x position, so descendantNames reads the atlas order as a list of numbers.
 * expectConsistent checks the atlas after each change.
 */
#include "engine/base/CCArray.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteBatchNode.h"
#include "engine/graphics/CCTextureAtlas.h"
#include "tests/engine/graphics/SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace engine2d;
using namespace spritetest;

namespace {

class SpriteBatchNodeTest : public SpriteGLTest {
protected:
    void SetUp() override {
        SpriteGLTest::SetUp();
        // Capacity 0 is requested here, yet the first test sees 29, so zero selects the default
        // capacity.
        texture = straightTexture(4, 4, kWhite);
        batch = CCSpriteBatchNode::createWithTexture(texture, 0);
        ASSERT_NE(batch, nullptr);
    }

    // A 4 x 4 sprite whose x position names it in the atlas after a draw.
    CCSprite* sprite(float x) {
        CCSprite* created = CCSprite::createWithTexture(texture);
        created->setPosition(CCPoint(x, 0));
        return created;
    }

    // The sprites in atlas order, named by their x position.
    std::vector<float> descendantNames() const {
        std::vector<float> names;
        // The static_cast assumes every descendant is a CCSprite, which holds because only sprites
        // are ever added in these tests.
        for (CCObject* object : *batch->getDescendants()) names.push_back(static_cast<CCSprite*>(object)->getPositionX());
        return names;
    }

    // Each descendant's atlas index is its place, and after a draw each atlas quad is its
    // descendant's quad.
    void expectConsistent(const std::string& when) const {
        CCArray* descendants = batch->getDescendants();
        CCTextureAtlas* atlas = batch->getTextureAtlas();
        // This is an ASSERT so that a count mismatch stops the check before the loop reads atlas
        // quads past the end.
        ASSERT_EQ(atlas->getTotalQuads(), descendants->count()) << when;
        for (unsigned int i = 0; i < descendants->count(); ++i) {
            auto* descendant = static_cast<CCSprite*>(descendants->objectAtIndex(i));
            EXPECT_EQ(descendant->getAtlasIndex(), i) << when;
            EXPECT_EQ(descendant->getBatchNode(), batch) << when;
            // memcmp compares raw bytes, padding included. The quads only match once the sprite
            // has written its quad into the atlas, which is why callers check after a visit.
            EXPECT_EQ(std::memcmp(&atlas->getQuads()[i], &descendant->getQuad(), sizeof(CCQuad)), 0)
                << when << ": quad " << i;
        }
    }

    CCTexture2D* texture = nullptr;
    CCSpriteBatchNode* batch = nullptr;
};

}  // namespace

TEST_F(SpriteBatchNodeTest, CreationSetsUpAnEmptyAtlasOfTheDefaultCapacity) {
    EXPECT_EQ(batch->getTexture(), texture);
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29u);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0u);
    EXPECT_EQ(batch->getDescendants()->count(), 0u);
    EXPECT_EQ(batch->getShaderProgram(),
              CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionTextureColor));

    // A batch node built by the bare init, with no texture given, still ends up with a texture and
    // the default capacity.
    CCSpriteBatchNode* bare = new CCSpriteBatchNode();
    ASSERT_TRUE(bare->init());
    EXPECT_EQ(bare->getTextureAtlas()->getCapacity(), 29u);
    EXPECT_NE(bare->getTexture(), nullptr);
    bare->release();
}

TEST_F(SpriteBatchNodeTest, AtlasGrowsByAThirdWhenFull) {
    unsigned int expected = 29;
    // The loop runs to 74 so that the fourth growth, from 73 to 98, happens on the last sprite.
    for (unsigned int count = 1; count <= 74; ++count) {
        batch->addChild(sprite(static_cast<float>(count)));
        // When the count passes the capacity, the new capacity is (old + 1) * 4 / 3 in integer
        // arithmetic. Sprite 30 gives 30 * 4 / 3 = 40, sprite 41 gives 164 / 3 = 54, sprite 55
        // gives 220 / 3 = 73, and sprite 74 gives 296 / 3 = 98.
        if (count > expected) expected = (expected + 1) * 4 / 3;  // 29, 40, 54, 73, 98
        EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), expected) << "after " << count << " sprites";
    }
    EXPECT_EQ(expected, 98u);
    batch->visit();
    expectConsistent("after growing");
}

TEST_F(SpriteBatchNodeTest, ChildrenTakeAtlasPlacesInZOrderAtTheNextVisit) {
    batch->addChild(sprite(2), 2);
    batch->addChild(sprite(-1), -1);
    batch->addChild(sprite(0), 0);
    // addChild appends without sorting, so z-order only takes effect at the visit.
    EXPECT_EQ(descendantNames(), (std::vector<float>{2, -1, 0})) << "appended in order of arrival";

    batch->visit();
    EXPECT_EQ(descendantNames(), (std::vector<float>{-1, 0, 2}));
    expectConsistent("after the visit");
}

TEST_F(SpriteBatchNodeTest, SpriteIsPlacedBetweenItsNegativeAndPositiveChildren) {
    // A parent lands after its children with negative z and before those with z of zero or more.
    // For example, {4, 0} gives the parent, then the z 0 child (11), then the z 4 child (10).
    struct Case {
        const char* name;
        std::vector<int> childZOrders;  // child i is named 10 + i
        std::vector<float> expected;    // the parent is named 1
    };
    const Case cases[] = {
        {"both sides", {3, -2}, {11, 1, 10}},
        {"only negative", {-1, -5}, {11, 10, 1}},
        {"only positive", {4, 0}, {1, 11, 10}},
    };
    for (const Case& c : cases) {
        // Clearing the batch before each case means every case starts from an empty atlas.
        batch->removeAllChildrenWithCleanup(true);
        CCSprite* parent = sprite(1);
        for (std::size_t i = 0; i < c.childZOrders.size(); ++i) {
            parent->addChild(sprite(10.0f + static_cast<float>(i)), c.childZOrders[i]);
        }
        batch->addChild(parent);
        batch->visit();
        EXPECT_EQ(descendantNames(), c.expected) << c.name;
        expectConsistent(c.name);
    }
}

TEST_F(SpriteBatchNodeTest, RemovingASpriteClosesTheGapAndTakesItsSubtree) {
    std::vector<CCSprite*> sprites;
    for (int i = 0; i < 4; ++i) {
        sprites.push_back(sprite(static_cast<float>(i)));
        batch->addChild(sprites.back());
    }
    batch->visit();

    batch->removeChild(sprites[1], true);
    // The removal shifts every later sprite's atlas index down by one.
    EXPECT_EQ(descendantNames(), (std::vector<float>{0, 2, 3}));
    EXPECT_EQ(sprites[2]->getAtlasIndex(), 1u);
    EXPECT_EQ(sprites[3]->getAtlasIndex(), 2u);
    expectConsistent("after removing a childless sprite");

    CCSprite* child = sprite(20);
    CCSprite* grandChild = sprite(21);
    child->addChild(grandChild);
    sprites[2]->addChild(child);
    batch->visit();
    // The batch now holds five quads: three sprites, plus the child and grandchild nested under
    // sprites[2].
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 5u);
    // The extra reference keeps the child alive after its ancestor is removed with cleanup, so the
    // test can still inspect it.
    child->retain();
    batch->removeChild(sprites[2], true);
    // Removing sprites[2] takes its whole subtree out with it, leaving 2 of the 5 quads.
    EXPECT_EQ(descendantNames(), (std::vector<float>{0, 3}));
    expectConsistent("after removing a sprite with children");
    EXPECT_EQ(child->getBatchNode(), nullptr);
    // A sprite detached from the batch has its atlas index reset to the uninitialised marker.
    EXPECT_EQ(grandChild->getAtlasIndex(), CCSprite::kIndexNotInitialized);
    child->release();
}

TEST_F(SpriteBatchNodeTest, RemovingEverythingReturnsSpritesToSelfRender) {
    CCSprite* kept = sprite(5);
    // The extra reference keeps this sprite alive through removeAllChildrenWithCleanup.
    kept->retain();
    batch->addChild(kept);
    batch->addChild(sprite(6));
    batch->visit();

    batch->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0u);
    EXPECT_EQ(batch->getDescendants()->count(), 0u);
    EXPECT_EQ(kept->getBatchNode(), nullptr);
    EXPECT_EQ(kept->getTextureAtlas(), nullptr);
    EXPECT_EQ(kept->getAtlasIndex(), CCSprite::kIndexNotInitialized);

    // Back in local coordinates: 4 x 4 from its lower-left corner.
    EXPECT_FLOAT_EQ(kept->getQuad().tr.vertices.x, 4);
    // The sprite is moved under a plain node, outside any batch, so the visit must issue its own
    // draw call.
    CCNode* elsewhere = CCNode::create();
    elsewhere->addChild(kept);
    // The draw counter is reset so only this visit's draws are counted.
    ccResetGLDraws();
    elsewhere->visit();
    EXPECT_EQ(drawCallsAtFrameEnd(), 1u) << "it draws itself";
    kept->release();
}

TEST_F(SpriteBatchNodeTest, RemovingSomeoneElsesSpriteChangesNothing) {
    batch->addChild(sprite(0));
    batch->addChild(sprite(1));
    // A second batch node shares the same texture, so the stranger sprite is batched, just not by
    // this batch node.
    CCSpriteBatchNode* other = CCSpriteBatchNode::createWithTexture(texture, 0);
    CCSprite* stranger = sprite(9);
    other->addChild(sprite(8));
    other->addChild(stranger);
    batch->visit();

    // Removing a sprite that belongs to another batch, or removing null, leaves both batches as
    // they were.
    batch->removeChild(stranger, true);
    batch->removeChild(nullptr, true);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 2u);
    EXPECT_EQ(stranger->getBatchNode(), other);
    expectConsistent("after removing a stranger");
}

TEST_F(SpriteBatchNodeTest, ASpriteOutlivingItsBatchNodeDrawsItself) {
    CCSprite* survivor = sprite(3);
    survivor->retain();
    // Building with new and initWithTexture leaves the batch node with a single reference, so the
    // release below destroys it while the retained sprite survives.
    auto* doomed = new CCSpriteBatchNode();
    ASSERT_TRUE(doomed->initWithTexture(texture, 0));
    doomed->addChild(survivor);
    doomed->release();

    // Destroying the batch node detached its child: the sprite holds neither the batch node nor
    // its atlas.
    EXPECT_EQ(survivor->getBatchNode(), nullptr);
    EXPECT_EQ(survivor->getTextureAtlas(), nullptr);
    survivor->setOpacity(100);  // would write into the destroyed atlas
    ccResetGLDraws();
    survivor->visit();
    EXPECT_EQ(drawCallsAtFrameEnd(), 1u);
    survivor->release();
}

TEST_F(SpriteBatchNodeTest, ReorderingASpritesChildMovesItInTheAtlas) {
    CCSprite* parent = sprite(1);
    CCSprite* first = sprite(10);
    CCSprite* second = sprite(11);
    parent->addChild(first, 1);
    parent->addChild(second, 2);
    batch->addChild(parent);
    batch->visit();
    EXPECT_EQ(descendantNames(), (std::vector<float>{1, 10, 11}));

    // z -1 sorts this child ahead of its parent, whose other child stays behind it.
    parent->reorderChild(second, -1);
    batch->visit();
    EXPECT_EQ(descendantNames(), (std::vector<float>{11, 1, 10}));
    expectConsistent("after reordering a child");

    parent->reorderChild(first, 1);  // same z-order: nothing to do
    // The parent already sits at z 0 under the batch, so reordering it to 0 leaves the order
    // unchanged.
    batch->reorderChild(parent, 0);
    batch->visit();
    EXPECT_EQ(descendantNames(), (std::vector<float>{11, 1, 10}));
}

TEST_F(SpriteBatchNodeTest, ReorderingDeepInTheTreeReachesTheAtlas) {
    CCSprite* top = sprite(1);
    CCSprite* middle = sprite(2);
    CCSprite* first = sprite(10);
    CCSprite* second = sprite(11);
    middle->addChild(first, 1);
    middle->addChild(second, 2);
    top->addChild(middle);
    batch->addChild(top);
    batch->visit();
    EXPECT_EQ(descendantNames(), (std::vector<float>{1, 2, 10, 11}));

    // The grandchild's parent marks its ancestors up to the batch node for the next sort.
    middle->reorderChild(second, -1);
    batch->visit();
    // Under the middle sprite, the z -1 child now comes before it and the z 1 child after. The top
    // sprite still leads, because middle is a z 0 child of top.
    EXPECT_EQ(descendantNames(), (std::vector<float>{1, 11, 2, 10}));
    expectConsistent("after reordering a grandchild");

    // A grandchild added later joins at the end and moves into place at the next visit.
    middle->addChild(sprite(12), -5);
    EXPECT_EQ(descendantNames(), (std::vector<float>{1, 11, 2, 10, 12}));
    batch->visit();
    // At z -5 the new grandchild sorts ahead of the z -1 sibling, so it lands right after the top
    // sprite.
    EXPECT_EQ(descendantNames(), (std::vector<float>{1, 12, 11, 2, 10}));
    expectConsistent("after adding a grandchild");
}

TEST_F(SpriteBatchNodeTest, BlendFunctionFollowsStraightTexturesOnly) {
    // A straight-alpha texture gives the SRC_ALPHA, ONE_MINUS_SRC_ALPHA blend.
    EXPECT_EQ(batch->getBlendFunc().src, static_cast<GLenum>(GL_SRC_ALPHA));
    EXPECT_EQ(batch->getBlendFunc().dst, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
    batch->setTexture(premultipliedTexture(4, 4, kWhite));
    // setTexture only changes the blend when switching to a straight texture, as the second batch
    // shows below.
    EXPECT_EQ(batch->getBlendFunc().src, static_cast<GLenum>(GL_SRC_ALPHA)) << "a premultiplied texture keeps it";

    CCSpriteBatchNode* premultiplied = CCSpriteBatchNode::createWithTexture(premultipliedTexture(4, 4, kWhite), 0);
    // A batch node created on a premultiplied texture starts with GL_ONE as its source factor.
    EXPECT_EQ(premultiplied->getBlendFunc().src, static_cast<GLenum>(GL_ONE));
    premultiplied->setTexture(texture);
    EXPECT_EQ(premultiplied->getBlendFunc().src, static_cast<GLenum>(GL_SRC_ALPHA));
}

TEST_F(SpriteBatchNodeTest, SpritesPast16BitIndicesAllGetQuads) {
    // The count goes two past the quad limit that 16-bit indices can address, so the growth,
    // reorder and removal below all run beyond that limit.
    const unsigned int count = kMaxQuadsFor16BitIndices + 2;
    std::vector<CCSprite*> sprites;
    for (unsigned int i = 0; i < count; ++i) {
        sprites.push_back(sprite(static_cast<float>(i)));
        batch->addChild(sprites.back());
    }
    EXPECT_GE(batch->getTextureAtlas()->getCapacity(), count);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), count);

    // Move the last sprite to the front.
    batch->reorderChild(sprites.back(), -1);
    batch->visit();
    EXPECT_EQ(sprites.back()->getAtlasIndex(), 0u);
    EXPECT_EQ(sprites.front()->getAtlasIndex(), 1u);
    expectConsistent("after the reorder");
    batch->removeChild(sprites.front(), true);
    EXPECT_EQ(batch->getDescendants()->count(), count - 1);
    expectConsistent("after a removal");
}
