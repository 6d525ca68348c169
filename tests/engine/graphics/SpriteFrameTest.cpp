/*
 * Tests sprite frames, their hold on textures, their copies, the shared animation cache and
 * animations built from frames. Each frame is built from pixel values, and its point values are
 * those pixel values divided by the content scale factor. Every SpriteFrameTest pushes an
 * autorelease pool before the test and pops it afterwards, so objects returned by create functions
 * stay alive until the test ends. Textures made with new start with a count of one that the test
 * gives back itself. The retain counts checked here therefore count only the test's own reference
 * and those held by frames.
 */
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/CCDirector.h"
#include "engine/graphics/CCAnimation.h"
#include "engine/graphics/CCAnimationCache.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureCache.h"
#include "tests/engine/graphics/SheetTestFiles.h"
#include "tests/support/ScopedContentScale.h"

#include <gtest/gtest.h>

using namespace engine2d;

namespace {

using testsupport::ScopedContentScale;

class SpriteFrameTest : public ::testing::Test {
protected:
    // The pool pushed here collects the autoreleased frames, arrays and animations made during the
    // test, and the pop in TearDown releases them.
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
};

}  // namespace

TEST_F(SpriteFrameTest, PointValuesArePixelValuesDividedByTheContentScaleFactor) {
    // Each case gives the point values expected for one factor, while the frame is always built
    // from the same pixels: at factor 2, rect (10, 20, 30, 40) becomes (5, 10, 15, 20), offset (2,
    // -4) becomes (1, -2) and size (50, 60) becomes (25, 30).
    const struct {
        float factor;
        CCRect rect;
        CCPoint offset;
        CCSize originalSize;
    } cases[] = {
        {1.0f, {10, 20, 30, 40}, {2, -4}, {50, 60}},
        {2.0f, {5, 10, 15, 20}, {1, -2}, {25, 30}},
    };
    for (const auto& c : cases) {
        // The scale is held only for this iteration's scope, so each case builds its frame under
        // its own factor.
        ScopedContentScale scale(c.factor);
        CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(nullptr, CCRect(10, 20, 30, 40), true,
                                                                CCPoint(2, -4), CCSize(50, 60));
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->getRect().equals(c.rect)) << "factor " << c.factor;
        EXPECT_TRUE(frame->getOffset().equals(c.offset)) << "factor " << c.factor;
        EXPECT_TRUE(frame->getOriginalSize().equals(c.originalSize)) << "factor " << c.factor;
        // Whatever the factor, the pixel rect comes back exactly as it was passed in.
        EXPECT_TRUE(frame->getRectInPixels().equals(CCRect(10, 20, 30, 40)));
        EXPECT_TRUE(frame->isRotated());
    }
}

TEST_F(SpriteFrameTest, AFrameRetainsItsTextureAndSetTextureSwapsReferences) {
    auto* first = new CCTexture2D();
    auto* second = new CCTexture2D();
    CCSpriteFrame* frame =
        CCSpriteFrame::createWithTexture(first, CCRect(0, 0, 1, 1), false, CCPointZero, CCSize(1, 1));
    // new gives the texture a count of one, and the frame's retain makes it two.
    EXPECT_EQ(first->retainCount(), 2u);
    // Setting the texture the frame already holds leaves the count unchanged, so the retain is not
    // taken twice.
    frame->setTexture(first);
    EXPECT_EQ(first->retainCount(), 2u);
    frame->setTexture(second);
    // The swap releases the old texture and retains the new one.
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(second->retainCount(), 2u);
    EXPECT_EQ(frame->getTexture(), second);
    // These releases give back the test's own references; the frame's reference to the second
    // texture goes when the pool pops.
    first->release();
    second->release();
}

TEST_F(SpriteFrameTest, ACopyHasThePixelValuesAndSharesTheTexture) {
    auto* texture = new CCTexture2D();
    CCSpriteFrame* frame =
        CCSpriteFrame::createWithTexture(texture, CCRect(1, 2, 3, 4), true, CCPoint(5, 6), CCSize(7, 8));
    // The copy is not autoreleased, so the test must release it itself at the end.
    auto* copy = static_cast<CCSpriteFrame*>(frame->copy());
    EXPECT_NE(copy, frame);
    EXPECT_EQ(copy->retainCount(), 1u) << "owned by the caller, not autoreleased";
    EXPECT_EQ(copy->getTexture(), texture);
    // Three references: the test's, the original frame's and the copy's.
    EXPECT_EQ(texture->retainCount(), 3u);
    EXPECT_TRUE(copy->getRectInPixels().equals(CCRect(1, 2, 3, 4)));
    EXPECT_TRUE(copy->isRotated());
    EXPECT_TRUE(copy->getOffsetInPixels().equals(CCPoint(5, 6)));
    EXPECT_TRUE(copy->getOriginalSizeInPixels().equals(CCSize(7, 8)));
    copy->release();
    texture->release();
}

TEST_F(SpriteFrameTest, AFrameWithoutTextureOrFileNameHasNoTexture) {
    CCSpriteFrame* frame =
        CCSpriteFrame::createWithTexture(nullptr, CCRect(), false, CCPointZero, CCSizeZero);
    EXPECT_EQ(frame->getTexture(), nullptr);
}

class SpriteFrameFileTest : public sheettest::ResourceTest {};

TEST_F(SpriteFrameFileTest, AFrameWithAFileNameAsksTheTextureCacheEachTime) {
    // The archive supplies a 2 x 2 PNG under the name the frame is given, so the texture cache can
    // load it on demand.
    writeArchive({{"pic.png", testsupport::solidPng(2, 2)}});
    auto* frame = new CCSpriteFrame();
    ASSERT_TRUE(
        frame->initWithTextureFilename("pic.png", CCRect(0, 0, 2, 2), false, CCPointZero, CCSize(2, 2)));
    CCTexture2D* texture = frame->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture, CCTextureCache::sharedTextureCache()->getTextureForKey("pic.png"));
    // A count of one means the only reference is the cache's own; a frame built from a file name
    // looks the texture up instead of retaining it.
    EXPECT_EQ(texture->retainCount(), 1u) << "the frame does not keep it";

    CCSpriteFrame* copy = static_cast<CCSpriteFrame*>(frame->copy());
    // The copy keeps the file name, so it resolves to the same cached texture.
    EXPECT_EQ(copy->getTextureFilename(), "pic.png");
    EXPECT_EQ(copy->getTexture(), texture);
    copy->release();
    // The frame was made with new rather than a create function, so it is released by hand.
    frame->release();
}

TEST_F(SpriteFrameTest, TheAnimationCacheFindsNothingAndIsRebuiltAfterAPurge) {
    // Calling the accessor twice must return the same instance. Unknown names and a null name both
    // return null rather than failing.
    CCAnimationCache* cache = CCAnimationCache::sharedAnimationCache();
    EXPECT_EQ(cache, CCAnimationCache::sharedAnimationCache());
    EXPECT_EQ(cache->getAnimationByName("walk"), nullptr);
    EXPECT_EQ(cache->getAnimationByName(nullptr), nullptr);
    // After a purge the accessor builds a new, empty cache. The second purge keeps the rebuilt
    // cache from outliving this test.
    CCAnimationCache::purgeSharedAnimationCache();
    EXPECT_EQ(CCAnimationCache::sharedAnimationCache()->getAnimationByName("walk"), nullptr);
    CCAnimationCache::purgeSharedAnimationCache();
}

TEST_F(SpriteFrameTest, AnAnimationHoldsItsFramesInOrder) {
    CCSpriteFrame* first =
        CCSpriteFrame::createWithTexture(nullptr, CCRect(), false, CCPointZero, CCSizeZero);
    CCSpriteFrame* second =
        CCSpriteFrame::createWithTexture(nullptr, CCRect(), false, CCPointZero, CCSizeZero);
    CCArray* frames = CCArray::create();
    frames->addObject(first);
    frames->addObject(second);
    CCAnimation* animation = CCAnimation::createWithSpriteFrames(frames);
    // Emptying the source array after creation shows that the animation keeps its own list of the
    // frames.
    frames->removeAllObjects();
    ASSERT_EQ(animation->getFrameCount(), 2u);
    EXPECT_EQ(animation->getSpriteFrameAtIndex(0), first);
    EXPECT_EQ(animation->getSpriteFrameAtIndex(1), second);
}
