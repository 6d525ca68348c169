/*
 * Inspects sprites without reading pixels: quad positions, texture coordinates and vertex colours,
 * plus blend functions, shader programs, batch membership and dirty flags. The helpers flatten a
 * CCQuad into vectors in corner order bottom-left, bottom-right, top-left, top-right, so expected
 * values can be written out literally and compared with a 1e-5 tolerance. Batched sprites are
 * checked by reading their quads straight from the batch node's texture atlas. Those quads change
 * on a transform only at the next visit, but change at once on a colour change.
 * DirtyCountingSprite counts dirty marks to show when a batched sprite asks for a refresh.
 */
#include "engine/base/CCArray.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteBatchNode.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTextureAtlas.h"
#include "tests/engine/graphics/SheetTestFiles.h"
#include "tests/engine/graphics/SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using namespace spritetest;

namespace {

// Texture coordinates of the corners in the order bottom-left, bottom-right, top-left, top-right.
std::vector<float> texCoords(const CCQuad& quad) {
    return {quad.bl.texCoords.u, quad.bl.texCoords.v, quad.br.texCoords.u, quad.br.texCoords.v,
            quad.tl.texCoords.u, quad.tl.texCoords.v, quad.tr.texCoords.u, quad.tr.texCoords.v};
}

// x, y of the corners in the order bottom-left, bottom-right, top-left, top-right.
std::vector<float> positions(const CCQuad& quad) {
    return {quad.bl.vertices.x, quad.bl.vertices.y, quad.br.vertices.x, quad.br.vertices.y,
            quad.tl.vertices.x, quad.tl.vertices.y, quad.tr.vertices.x, quad.tr.vertices.y};
}

// Each corner contributes red, green, blue and alpha, 16 integers in all.
std::vector<int> colours(const CCQuad& quad) {
    std::vector<int> out;
    for (const CCQuadVertex* vertex : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        out.insert(out.end(), {vertex->colors.r, vertex->colors.g, vertex->colors.b, vertex->colors.a});
    }
    return out;
}

void expectFloats(const std::vector<float>& actual, const std::vector<float>& expected, const std::string& what) {
    // An ASSERT inside this helper returns only from the helper, so the calling test goes on to
    // its later checks.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " [" << i << "]";
}

CCGLProgram* program(const char* key) { return CCShaderCache::sharedShaderCache()->getProgramForKey(key); }

// Counts how often the sprite is marked dirty.
class DirtyCountingSprite : public CCSprite {
public:
    // The lambda runs initWithTexture on the new sprite, so the counting subclass is set up like a
    // sprite made by createWithTexture.
    static DirtyCountingSprite* create(CCTexture2D* texture) {
        return ccCreateWith(new DirtyCountingSprite(),
                            [texture](DirtyCountingSprite* sprite) { return sprite->initWithTexture(texture); });
    }
    // Only marks to dirty are counted. The call is then passed to CCSprite, so the sprite still
    // behaves as an ordinary sprite.
    void setDirty(bool dirty) override {
        if (dirty) ++markedDirty;
        CCSprite::setDirty(dirty);
    }
    int markedDirty = 0;
};

using SpriteTest = SpriteGLTest;

}  // namespace

TEST_F(SpriteTest, CreateWithoutTextureUsesThePositionColourProgramAndAZeroRect) {
    CCSprite* sprite = CCSprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    // Without a texture the sprite uses the position-colour program. Its quad is all zero
    // positions with opaque white colours (16 values of 255), and it belongs to no batch.
    EXPECT_EQ(sprite->getShaderProgram(), program(kShaderPositionColor));
    EXPECT_TRUE(sprite->getTextureRect().equals(CCRectZero));
    EXPECT_TRUE(sprite->getContentSize().equals(CCSizeZero));
    EXPECT_TRUE(sprite->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    expectFloats(positions(sprite->getQuad()), std::vector<float>(8, 0.0f), "positions");
    EXPECT_EQ(colours(sprite->getQuad()), std::vector<int>(16, 255));
    EXPECT_EQ(sprite->getBatchNode(), nullptr);
    EXPECT_EQ(sprite->getAtlasIndex(), CCSprite::kIndexNotInitialized);
    EXPECT_FALSE(sprite->isDirty());

    CCSpriteFrame* empty = CCSpriteFrame::createWithTexture(nullptr, CCRectZero, false, CCPointZero, CCSizeZero);
    EXPECT_TRUE(sprite->isFrameDisplayed(empty)) << "no texture on either side compares as GL name 0";
}

TEST_F(SpriteTest, TextureKindChoosesBlendFunctionAndPremultipliedColours) {
    struct Case {
        const char* name;
        CCTexture2D* texture;
        CCBlendFunc blend;
        bool opacityModifiesRGB;
    };
    // Premultiplied textures blend with ONE and let opacity scale the colour; straight textures
    // blend with SRC_ALPHA and keep the colour as set.
    const Case cases[] = {
        {"premultiplied", premultipliedTexture(2, 2, kWhite), {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, true},
        {"straight", straightTexture(2, 2, kWhite), {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, false},
    };
    for (const Case& c : cases) {
        CCSprite* sprite = CCSprite::createWithTexture(c.texture);
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_EQ(sprite->getTexture(), c.texture) << c.name;
        EXPECT_EQ(c.texture->retainCount(), 2u) << c.name << ": the sprite holds the texture";
        EXPECT_EQ(sprite->getShaderProgram(), program(kShaderPositionTextureColor)) << c.name;
        EXPECT_EQ(sprite->getBlendFunc().src, c.blend.src) << c.name;
        EXPECT_EQ(sprite->getBlendFunc().dst, c.blend.dst) << c.name;
        EXPECT_EQ(sprite->isOpacityModifyRGB(), c.opacityModifiesRGB) << c.name;
        EXPECT_TRUE(sprite->getTextureRect().equals(CCRect(0, 0, 2, 2))) << c.name;
        EXPECT_TRUE(sprite->getContentSize().equals(CCSize(2, 2))) << c.name;
    }
}

TEST_F(SpriteTest, OpacityIsMultipliedIntoTheColourOnlyForPremultipliedTextures) {
    struct Case {
        const char* name;
        CCTexture2D* texture;
        CCColor3B colour;
        std::vector<int> vertexColour;
    };
    // At opacity 128, a premultiplied texture scales each channel by 128/255: 255 becomes 128, 128
    // becomes 64 and 0 stays 0. A straight texture keeps the colour and changes only alpha.
    const Case cases[] = {
        {"premultiplied white", premultipliedTexture(1, 1, kWhite), {255, 255, 255}, {128, 128, 128, 128}},
        {"straight white", straightTexture(1, 1, kWhite), {255, 255, 255}, {255, 255, 255, 128}},
        {"premultiplied orange", premultipliedTexture(1, 1, kWhite), {255, 128, 0}, {128, 64, 0, 128}},
        {"straight orange", straightTexture(1, 1, kWhite), {255, 128, 0}, {255, 128, 0, 128}},
    };
    for (const Case& c : cases) {
        CCSprite* sprite = CCSprite::createWithTexture(c.texture);
        sprite->setColor(c.colour);
        sprite->setOpacity(128);
        std::vector<int> expected;
        // Every corner of the quad gets the same colour, so the expected vector is the case's four
        // values repeated four times.
        for (int corner = 0; corner < 4; ++corner) expected.insert(expected.end(), c.vertexColour.begin(), c.vertexColour.end());
        EXPECT_EQ(colours(sprite->getQuad()), expected) << c.name;
    }

    CCSprite* sprite = CCSprite::createWithTexture(premultipliedTexture(1, 1, kWhite));
    sprite->setOpacity(128);
    sprite->setOpacityModifyRGB(false);
    // Index 0 is the bottom-left red channel, which goes back from 128 to 255.
    EXPECT_EQ(colours(sprite->getQuad())[0], 255) << "turning premultiplication off restores the colour";
}

TEST_F(SpriteTest, TrimmedFrameSitsAtItsOffsetInsideTheUntrimmedSize) {
    CCTexture2D* texture = straightTexture(64, 64, kWhite);
    // A 10 x 20 rect cut from a 40 x 40 picture whose centre it misses by (3, -2).
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, CCRect(4, 8, 10, 20), false, CCPoint(3, -2),
                                                            CCSize(40, 40));
    CCSprite* sprite = CCSprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    // The content size is the untrimmed 40 x 40, not the 10 x 20 rect.
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(40, 40)));
    // The quad starts at the centring gap plus the offset: (40 - 10) / 2 + 3 = 18 and (40 - 20) /
    // 2 - 2 = 8, so it spans 18-28 by 8-28.
    EXPECT_TRUE(sprite->getOffsetPosition().equals(CCPoint(18, 8)));
    expectFloats(positions(sprite->getQuad()), {18, 8, 28, 8, 18, 28, 28, 28}, "trimmed quad");
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));

    sprite->setFlipX(true);
    // Flipping x negates the offset's x, giving 15 - 3 = 12. Flipping y at 522 gives 10 + 2 = 12
    // in the same way.
    EXPECT_TRUE(sprite->getOffsetPosition().equals(CCPoint(12, 8)));
    expectFloats(positions(sprite->getQuad()), {12, 8, 22, 8, 12, 28, 22, 28}, "mirrored quad");
    EXPECT_TRUE(sprite->isFrameDisplayed(frame)) << "mirroring keeps the frame";

    sprite->setFlipY(true);
    EXPECT_TRUE(sprite->getOffsetPosition().equals(CCPoint(12, 12)));
}

TEST_F(SpriteTest, TextureCoordinatesFollowRotationAndFlips) {
    CCTexture2D* texture = straightTexture(100, 200, kWhite);
    // Order: bottom-left, bottom-right, top-left, top-right, each (u, v).
    struct Case {
        const char* name;
        bool rotated;
        bool flipX;
        bool flipY;
        std::vector<float> uv;
    };
    // Upright: left 0.1, right 0.4, top 0.1, bottom 0.3. Rotated: left 0.1, right 0.5, top
    // 0.1, bottom 0.25.
    const Case cases[] = {
        {"upright", false, false, false, {0.1f, 0.3f, 0.4f, 0.3f, 0.1f, 0.1f, 0.4f, 0.1f}},
        {"upright, flip x", false, true, false, {0.4f, 0.3f, 0.1f, 0.3f, 0.4f, 0.1f, 0.1f, 0.1f}},
        {"upright, flip y", false, false, true, {0.1f, 0.1f, 0.4f, 0.1f, 0.1f, 0.3f, 0.4f, 0.3f}},
        {"rotated", true, false, false, {0.1f, 0.1f, 0.1f, 0.25f, 0.5f, 0.1f, 0.5f, 0.25f}},
        {"rotated, flip x", true, true, false, {0.1f, 0.25f, 0.1f, 0.1f, 0.5f, 0.25f, 0.5f, 0.1f}},
        {"rotated, flip y", true, false, true, {0.5f, 0.1f, 0.5f, 0.25f, 0.1f, 0.1f, 0.1f, 0.25f}},
        {"rotated, both", true, true, true, {0.5f, 0.25f, 0.5f, 0.1f, 0.1f, 0.25f, 0.1f, 0.1f}},
    };
    for (const Case& c : cases) {
        CCSprite* sprite = CCSprite::create();
        // The same rect is used for every case; only the rotation flag and the flips change.
        ASSERT_TRUE(sprite->initWithTexture(texture, CCRect(10, 20, 30, 40), c.rotated));
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        expectFloats(texCoords(sprite->getQuad()), c.uv, c.name);
        EXPECT_TRUE(sprite->getContentSize().equals(CCSize(30, 40))) << c.name;
        // Rotation and flips change only texture coordinates; the quad stays 30 x 40 from the
        // origin.
        expectFloats(positions(sprite->getQuad()), {0, 0, 30, 0, 0, 40, 30, 40}, c.name);
    }
}

TEST_F(SpriteTest, DisplayFrameSwitchesTextureAndReportsWhatIsShown) {
    CCTexture2D* first = premultipliedTexture(8, 8, kWhite);
    CCTexture2D* second = straightTexture(16, 16, kWhite);
    CCSprite* sprite = CCSprite::createWithTexture(first);

    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(second, CCRect(2, 4, 6, 8), true, CCPoint(1, 1),
                                                            CCSize(10, 12));
    // The sprite still shows its first texture, so the new frame does not count as displayed.
    EXPECT_FALSE(sprite->isFrameDisplayed(frame));
    sprite->setDisplayFrame(frame);
    EXPECT_EQ(sprite->getTexture(), second);
    EXPECT_EQ(first->retainCount(), 1u) << "the old texture is released";
    EXPECT_TRUE(sprite->isTextureRectRotated());
    // The blend function follows the new frame's straight texture, not the premultiplied one it
    // replaced.
    EXPECT_EQ(sprite->getBlendFunc().src, static_cast<GLenum>(GL_SRC_ALPHA));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));

    // The frame returned here carries the same texture and pixel values as the one set, and it too
    // counts as displayed.
    CCSpriteFrame* shown = sprite->getDisplayFrame();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getTexture(), second);
    EXPECT_TRUE(shown->getRectInPixels().equals(CCRect(2, 4, 6, 8)));
    EXPECT_TRUE(shown->isRotated());
    EXPECT_TRUE(shown->getOffsetInPixels().equals(CCPoint(1, 1)));
    EXPECT_TRUE(shown->getOriginalSizeInPixels().equals(CCSize(10, 12)));
    EXPECT_TRUE(sprite->isFrameDisplayed(shown));
}

TEST_F(SpriteTest, CreationFromNothingGivesNull) {
    EXPECT_EQ(CCSprite::createWithSpriteFrame(nullptr), nullptr);

    CCSprite* sprite = CCSprite::createWithTexture(straightTexture(4, 4, kWhite), CCRect(1, 1, 2, 2));
    // The frame cache holds no frame by this name, so the init fails and the sprite keeps the rect
    // it was created with.
    EXPECT_FALSE(sprite->initWithSpriteFrameName("no-such-frame.png"));
    EXPECT_TRUE(sprite->getTextureRect().equals(CCRect(1, 1, 2, 2))) << "an unknown name leaves the sprite as it was";
}

TEST_F(SpriteTest, ABatchedSpriteKeepsItsTextureButChangesProgram) {
    CCTexture2D* texture = straightTexture(4, 4, kWhite);
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, 0);
    CCSprite* sprite = CCSprite::createWithTexture(texture);
    batch->addChild(sprite);

    // Inside a batch, clearing the texture keeps the batch's texture but switches the sprite to
    // the position-colour program.
    sprite->setTexture(nullptr);
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(sprite->getShaderProgram(), program(kShaderPositionColor));
}

TEST_F(SpriteTest, BatchedTransformChangesMarkDirtyOnceAndRefreshAtTheNextDraw) {
    CCTexture2D* texture = straightTexture(4, 4, kWhite);
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, 0);
    DirtyCountingSprite* sprite = DirtyCountingSprite::create(texture);
    DirtyCountingSprite* child = DirtyCountingSprite::create(texture);
    sprite->addChild(child);
    batch->addChild(sprite);
    batch->visit();
    // The first visit clears the marks left by setting up; the counters are reset so that only the
    // moves below are counted.
    sprite->markedDirty = child->markedDirty = 0;
    // The quad is copied by value, so later atlas writes cannot change this snapshot.
    const CCQuad before = batch->getTextureAtlas()->getQuads()[sprite->getAtlasIndex()];

    sprite->setPosition(CCPoint(10, 10));
    const int spriteMarks = sprite->markedDirty;
    EXPECT_GT(spriteMarks, 0);
    EXPECT_EQ(child->markedDirty, 1) << "the child is marked with its parent";
    // The sprite is already dirty, so the second move marks neither it nor its child again.
    sprite->setPosition(CCPoint(20, 30));
    EXPECT_EQ(sprite->markedDirty, spriteMarks) << "a second change before the draw marks nothing";
    EXPECT_EQ(child->markedDirty, 1);
    EXPECT_TRUE(sprite->isDirty());
    expectFloats(positions(batch->getTextureAtlas()->getQuads()[sprite->getAtlasIndex()]), positions(before),
                 "the atlas waits for the draw");

    batch->visit();
    EXPECT_FALSE(sprite->isDirty());
    EXPECT_FALSE(child->isDirty());
    // 4 x 4 around the anchor at (20, 30).
    expectFloats(positions(batch->getTextureAtlas()->getQuads()[sprite->getAtlasIndex()]),
                 {18, 28, 22, 28, 18, 32, 22, 32}, "refreshed at the draw");
    // The child's anchor sits at its parent's origin (18, 28).
    expectFloats(positions(batch->getTextureAtlas()->getQuads()[child->getAtlasIndex()]),
                 {16, 26, 20, 26, 16, 30, 20, 30}, "the child follows its parent");
}

TEST_F(SpriteTest, BatchedQuadFollowsRotationScaleAndVertexZ) {
    CCTexture2D* texture = straightTexture(4, 2, kWhite);
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, 0);
    CCSprite* sprite = CCSprite::createWithTexture(texture);
    batch->addChild(sprite);
    sprite->setAnchorPoint(CCPointZero);
    sprite->setPosition(CCPoint(10, 10));
    sprite->setRotation(90);  // clockwise: x runs down
    sprite->setScale(2);
    sprite->setVertexZ(3);
    batch->visit();

    // Index 0, because this sprite is the only one in the atlas.
    const CCQuad& quad = batch->getTextureAtlas()->getQuads()[0];
    // Local corner (x, y) of the 4 x 2 sprite maps to (10 + 2y, 10 - 2x). Bottom-right (4, 0)
    // lands at (10, 2) and top-left (0, 2) at (14, 10).
    expectFloats(positions(quad), {10, 10, 10, 2, 14, 10, 14, 2}, "rotated quad");
    // The vertex z is copied into the batched quad's corners.
    EXPECT_FLOAT_EQ(quad.tr.vertices.z, 3);
}

TEST_F(SpriteTest, ABatchedSpriteUnderAHiddenParentGetsAZeroAreaQuad) {
    CCTexture2D* texture = straightTexture(4, 4, kWhite);
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, 0);
    CCSprite* parent = CCSprite::createWithTexture(texture);
    CCSprite* child = CCSprite::createWithTexture(texture);
    CCSprite* grandChild = CCSprite::createWithTexture(texture);
    child->addChild(grandChild);
    parent->addChild(child);
    batch->addChild(parent);
    parent->setPosition(CCPoint(20, 20));
    parent->setVisible(false);
    batch->visit();

    const CCQuad* quads = batch->getTextureAtlas()->getQuads();
    // Hiding the parent collapses its own quad and those of all sprites below it to zero area
    // while they stay in the atlas.
    expectFloats(positions(quads[child->getAtlasIndex()]), std::vector<float>(8, 0.0f), "child of a hidden parent");
    expectFloats(positions(quads[grandChild->getAtlasIndex()]), std::vector<float>(8, 0.0f),
                 "grandchild of a hidden sprite");
    expectFloats(positions(quads[parent->getAtlasIndex()]), std::vector<float>(8, 0.0f), "hidden parent");

    parent->setVisible(true);
    batch->visit();
    // Shown again, each 4 x 4 sprite is centred at its parent's origin: the parent at (20, 20)
    // spans 18-22, the child spans 16-20 and the grandchild 14-18.
    expectFloats(positions(quads[child->getAtlasIndex()]), {16, 16, 20, 16, 16, 20, 20, 20}, "shown again");
    expectFloats(positions(quads[grandChild->getAtlasIndex()]), {14, 14, 18, 14, 14, 18, 18, 18},
                 "grandchild shown again");
}

TEST_F(SpriteTest, BatchedChildAppliesItsOwnTransformBeforeItsParents) {
    CCTexture2D* texture = straightTexture(4, 2, kWhite);
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, 0);
    CCSprite* parent = CCSprite::createWithTexture(texture);
    CCSprite* child = CCSprite::createWithTexture(texture);
    for (CCSprite* sprite : {parent, child}) sprite->setAnchorPoint(CCPointZero);
    parent->setPosition(CCPoint(20, 20));
    parent->setRotation(90);  // clockwise: the parent's x runs down
    parent->setScale(2);
    child->setPosition(CCPoint(1, 0));
    parent->addChild(child);
    batch->addChild(parent);
    batch->visit();

    // Child corner (x, y) -> parent (x + 1, y) -> batch (20 + 2y, 20 - 2(x + 1)).
    expectFloats(positions(batch->getTextureAtlas()->getQuads()[child->getAtlasIndex()]),
                 {20, 18, 20, 10, 24, 18, 24, 10}, "child under a rotated, scaled parent");

    parent->setPosition(CCPoint(30, 20));
    batch->visit();
    // Moving only the parent by 10 in x shifts every x of the child's quad by 10, so parent
    // transforms are applied again on each visit.
    expectFloats(positions(batch->getTextureAtlas()->getQuads()[child->getAtlasIndex()]),
                 {30, 18, 30, 10, 34, 18, 34, 10}, "the child follows when only its parent moves");
}

TEST_F(SpriteTest, BatchedColourChangesWriteTheAtlasAtOnce) {
    CCTexture2D* texture = straightTexture(4, 4, kWhite);
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, 0);
    CCSprite* sprite = CCSprite::createWithTexture(texture);
    batch->addChild(sprite);
    // No visit follows: the colour reaches the atlas quad at once, with red at index 0 and blue at
    // index 2 of the first corner.
    sprite->setColor(CCColor3B{10, 20, 30});
    EXPECT_EQ(colours(batch->getTextureAtlas()->getQuads()[0])[0], 10);
    EXPECT_EQ(colours(batch->getTextureAtlas()->getQuads()[0])[2], 30);
}

TEST_F(SpriteTest, ABatchedSpriteAcceptsChildrenIntoItsBatchNode) {
    CCTexture2D* texture = straightTexture(4, 4, kWhite);
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, 0);
    CCSprite* parent = CCSprite::createWithTexture(texture);
    batch->addChild(parent);
    CCSprite* child = CCSprite::createWithTexture(texture);
    // A child added to a batched sprite joins the same batch node, which adds a second quad to the
    // atlas.
    parent->addChild(child, -1);
    EXPECT_EQ(child->getBatchNode(), batch);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 2u);

    batch->visit();
    // After the visit, atlas order follows drawing order, so the z -1 child comes before its
    // parent.
    EXPECT_EQ(child->getAtlasIndex(), 0u) << "a negative z-order child is drawn before its parent";
    EXPECT_EQ(parent->getAtlasIndex(), 1u);

    CCSprite* sibling = CCSprite::createWithTexture(texture);
    batch->addChild(sibling);
    // The sibling is the batch's child, not the parent's, so this removal changes nothing.
    parent->removeChild(sibling, true);
    EXPECT_EQ(sibling->getBatchNode(), batch) << "a sprite that is not its child stays";
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 3u);
    batch->removeChild(sibling, true);

    // Removing the child takes it out of the batch and shrinks the atlas back to one quad, moving
    // the parent to index 0.
    parent->removeChild(child, true);
    EXPECT_EQ(child->getBatchNode(), nullptr);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 1u);
    EXPECT_EQ(parent->getAtlasIndex(), 0u);
}

class SpriteFileTest : public sheettest::ResourceTest {};

TEST_F(SpriteFileTest, FilesAndFrameNamesLoadThroughTheCaches) {
    // The archive holds an 8 x 4 PNG and a format-2 sheet with one unrotated frame at rect (1, 1,
    // 2, 3) whose texture is that PNG.
    writeArchive({{"hero.png", testsupport::solidPng(8, 4)},
                  {"sheet.plist", sheettest::plist(sheettest::dict(
                                      "frames", sheettest::dict("hero-frame.png",
                                                                sheettest::text("frame", "{{1,1},{2,3}}") +
                                                                    sheettest::text("offset", "{0,0}") +
                                                                    sheettest::text("sourceSize", "{2,3}") +
                                                                    sheettest::boolean("rotated", false))) +
                                  sheettest::dict("metadata", sheettest::integer("format", 2) +
                                                                  sheettest::text("textureFileName", "hero.png")))}});

    CCSprite* whole = CCSprite::create("hero.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(whole->getTextureRect().equals(CCRect(0, 0, 8, 4)));
    // Textures loaded from the PNG are premultiplied.
    EXPECT_TRUE(whole->getTexture()->hasPremultipliedAlpha());

    CCSprite* part = CCSprite::create("hero.png", CCRect(2, 0, 4, 4));
    ASSERT_NE(part, nullptr);
    // Both sprites get the same texture object from the texture cache; the rect form takes only
    // that part of it.
    EXPECT_EQ(part->getTexture(), whole->getTexture());
    EXPECT_TRUE(part->getContentSize().equals(CCSize(4, 4)));

    // A missing file gives null from both create forms.
    EXPECT_EQ(CCSprite::create("missing.png"), nullptr);
    EXPECT_EQ(CCSprite::create("missing.png", CCRect(0, 0, 1, 1)), nullptr);

    // Loading the sheet registers the frame by name, so the named sprite uses the same cached
    // texture with the frame's rect.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesFromPlist("sheet.plist");
    CCSprite* named = CCSprite::create();
    ASSERT_TRUE(named->initWithSpriteFrameName("hero-frame.png"));
    EXPECT_EQ(named->getTexture(), whole->getTexture());
    EXPECT_TRUE(named->getTextureRect().equals(CCRect(1, 1, 2, 3)));
}
