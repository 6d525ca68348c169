/*
 * Tests the synchronous paths of the shared CCTextureCache over pictures that SetUp writes into a
 * resource archive through ResourceTest. It checks that keys are full, case-kept paths and that
 * the file name picks the PNG, PVR or ETC loader. It also checks that failures and oversized
 * pictures cache nothing, and how removal and purging drop the cache's references. drainPool pops
 * and re-pushes the autorelease pool so that retain counts show only lasting holders.
 * MaxTextureSize lowers the texture-size cap for one test and restores it.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureCache.h"
#include "tests/engine/graphics/SheetTestFiles.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace engine2d;
using namespace sheettest;

namespace {

// A version 2 PVR file: 2 x 2 pixels of RGBA 8888 (pixel type 0x12), one level.
Bytes pvrBytes() {
    // 13 header words give 52 bytes, followed by 2x2 pixels of 4 bytes each, which is 16 bytes;
    // the pixel bytes keep the fill value.
    Bytes file(52 + 16, 0x7F);
    const std::uint32_t header[] = {52,         2,        2,      0,    0x12,       16, 32,
                                    0xFF000000, 0xFF0000, 0xFF00, 0xFF, 0x21525650, 1};
    // Each header word is written little-endian at offset 4i, over the fill.
    for (std::size_t i = 0; i < std::size(header); ++i)
        testsupport::putLittleEndian32(file, i * 4, header[i]);
    return file;
}

// Each test gets the shared cache after ResourceTest::SetUp has prepared the resource directory.
class TextureCacheTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        const Bytes png = solidPng(2, 2);
        // A loose file of the same name makes the name resolve to its absolute path, under
        // which the archive holds the picture.
        testsupport::writeFile(resources.path() / "loose" / "c.png", "loose");
        // The names test case handling, a doubled extension, no extension, ".pvr" inside a
        // directory name and ".pkm", all holding PNG bytes. The last entry is stored under the
        // absolute path that "loose/c.png" resolves to.
        writeArchive({{"a.png", png},
                      {"b.png", solidPng(4, 2)},
                      {"wide.png", solidPng(8, 2)},
                      {"big.png", solidPng(8, 8)},
                      {"bad.png", testsupport::toBytes("not a picture")},
                      {"tex.pvr", pvrBytes()},
                      {"TEX2.PVR", pvrBytes()},
                      {"x.pvr.files/img.png", png},
                      {"a.pkm", png},
                      {"shout.PNG", png},
                      {"bg.png.jpg", png},
                      {"noext", png},
                      {resource("loose/c.png"), png}});
        cache = CCTextureCache::sharedTextureCache();
    }

    // Popping releases what the pool held; pushing again leaves a pool in place for the rest of
    // the test.
    static void drainPool() {
        CCPoolManager::sharedPoolManager()->pop();
        CCPoolManager::sharedPoolManager()->push();
    }

    CCTextureCache* cache = nullptr;
};

// Restores the configured maximum texture size when the test ends.
struct MaxTextureSize {
    // The current cap is saved before the new one is applied, so the destructor can put it back.
    explicit MaxTextureSize(int pixels) : saved(CCConfiguration::getMaxTextureSizeCap()) { apply(pixels); }
    ~MaxTextureSize() { apply(saved); }
    static void apply(int pixels) {
        CCConfiguration::setMaxTextureSizeCap(pixels);
        // The GPU info is gathered again after the cap changes, so the configuration reflects the
        // new cap.
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    }
    int saved;
};

}  // namespace

// After the pool drains, a count of 1 means the cache's reference is the only lasting one.
TEST_F(TextureCacheTest, TheSamePathGivesTheSameTextureHeldOnlyByTheCache) {
    CCTexture2D* first = cache->addImage("a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->getName(), 0u);
    EXPECT_EQ(first->getPixelsWide(), 2u);
    EXPECT_EQ(cache->addImage("a.png"), first);
    drainPool();
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey("a.png"), first);
}

// A relative request is cached under its resolved full path, so asking by the full path hits the
// same entry.
TEST_F(TextureCacheTest, KeysAreFullPathsOfTheRequestedNames) {
    const std::string fullPath = resource("loose/c.png");
    CCTexture2D* texture = cache->addImage("loose/c.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache->getTextureForKey(fullPath.c_str()), texture);
    EXPECT_EQ(cache->addImage(fullPath.c_str()), texture);
}

TEST_F(TextureCacheTest, TheKeyKeepsTheCaseOfThePath) {
    CCTexture2D* texture = cache->addImage("shout.PNG");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache->getTextureForKey("shout.PNG"), texture);
    EXPECT_EQ(cache->getTextureForKey("shout.png"), nullptr);
}

TEST_F(TextureCacheTest, TheNameChoosesTheLoader) {
    const struct {
        const char* path;
        bool loads;
        unsigned int width;
    } cases[] = {
        {"tex.pvr", true, 2},
        {"TEX2.PVR", true, 2},              // the test is on a lower-cased copy
        {"x.pvr.files/img.png", false, 0},  // ".pvr" anywhere: the PVR reader refuses PNG bytes
        {"a.pkm", false, 0},                // ETC files never load
        {"shout.PNG", true, 2},
        {"bg.png.jpg", true, 2},  // taken as PNG; the decoder looks at the bytes anyway
        {"noext", true, 2},
    };
    // Each case checks both the load result and that the cache holds exactly what addImage
    // returned, null included.
    for (const auto& c : cases) {
        CCTexture2D* texture = cache->addImage(c.path);
        EXPECT_EQ(texture != nullptr, c.loads) << c.path;
        if (texture) {
            EXPECT_EQ(texture->getPixelsWide(), c.width) << c.path;
        }
        EXPECT_EQ(cache->getTextureForKey(c.path), texture) << c.path;
    }
}

TEST_F(TextureCacheTest, MissingOrUndecodableFilesGiveNullAndCacheNothing) {
    // The empty name is checked along with a missing file and bytes that are not a picture.
    for (const char* path : {"missing.png", "bad.png", ""}) {
        EXPECT_EQ(cache->addImage(path), nullptr) << path;
        EXPECT_EQ(cache->getTextureForKey(path), nullptr) << path;
    }
    EXPECT_EQ(cache->addImage(nullptr), nullptr);
    EXPECT_EQ(cache->addPVRImage(nullptr), nullptr);
    EXPECT_EQ(cache->addETCImage(nullptr), nullptr);
    EXPECT_EQ(cache->getTextureForKey(nullptr), nullptr);
}

// A side above the maximum texture size: the picture decodes (it has no more pixels than the
// largest texture), the texture cannot be made.
TEST_F(TextureCacheTest, AnImageAboveTheMaximumSizeGivesAnEmptyUncachedTextureThatDoesNotLeak) {
    // With a cap of 4, wide.png (8x2 = 16 pixels = 4x4) passes the pixel-count check but has a
    // side of 8 > 4. big.png (8x8 = 64 > 16) does not pass it.
    MaxTextureSize limit(4);
    CCTexture2D* texture = cache->addImage("wide.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getName(), 0u);
    EXPECT_EQ(texture->getPixelsWide(), 0u);
    EXPECT_EQ(cache->getTextureForKey("wide.png"), nullptr);

    // The only reference besides ours is the pool's, so draining it leaves ours alone.
    texture->retain();
    drainPool();
    EXPECT_EQ(texture->retainCount(), 1u);
    texture->release();

    EXPECT_NE(cache->addImage("b.png"), nullptr) << "images within the limit still load";
}

// More pixels than the largest texture holds: refused before decoding, like a bad file.
TEST_F(TextureCacheTest, AnImageOfMorePixelsThanTheLargestTextureIsNotDecoded) {
    MaxTextureSize limit(4);
    EXPECT_EQ(cache->addImage("big.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("big.png"), nullptr);
}

TEST_F(TextureCacheTest, RemoveUnusedTexturesDropsOnlyTexturesNobodyElseHolds) {
    CCTexture2D* kept = cache->addImage("a.png");
    CCTexture2D* dropped = cache->addImage("b.png");
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(dropped, nullptr);
    const GLuint droppedName = dropped->getName();
    // The extra reference raises the count above the cache's own, so removeUnusedTextures keeps
    // this texture.
    kept->retain();  // as a sprite showing it would

    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("a.png"), kept);
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr);
    EXPECT_FALSE(glIsTexture(droppedName)) << "the GL texture goes with the last reference";

    kept->release();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("a.png"), nullptr);
}

TEST_F(TextureCacheTest, RemoveTextureForKeyForgetsTheTextureButHoldersKeepIt) {
    CCTexture2D* texture = cache->addImage("a.png");
    ASSERT_NE(texture, nullptr);
    texture->retain();
    // A null key removes nothing.
    cache->removeTextureForKey(nullptr);
    EXPECT_EQ(cache->getTextureForKey("a.png"), texture);

    cache->removeTextureForKey("a.png");
    EXPECT_EQ(cache->getTextureForKey("a.png"), nullptr);
    // Only the test's reference remains once the cache lets go of it.
    EXPECT_EQ(texture->retainCount(), 1u);
    CCTexture2D* reloaded = cache->addImage("a.png");
    EXPECT_NE(reloaded, texture) << "a removed texture is no longer shared";
    texture->release();
}

TEST_F(TextureCacheTest, AddImageWithKeyCachesUnderTheKeyOrHandsOverOwnership) {
    const std::uint8_t pixels[16] = {};
    auto* image = new CCImage();
    // 16 bytes of zero are 2x2 pixels at 4 bytes each.
    ASSERT_TRUE(image->initWithRawData(pixels, 2, 2));

    CCTexture2D* keyed = cache->addImageWithKey(image, "made.png");
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(cache->getTextureForKey("made.png"), keyed);
    EXPECT_EQ(cache->addImageWithKey(nullptr, "made.png"), keyed) << "a cached key ignores the image";
    drainPool();
    EXPECT_EQ(keyed->retainCount(), 1u);

    // Without a key nothing is cached: each call makes a new texture, and after the pool drains
    // the caller holds the only reference.
    CCTexture2D* unkeyed = cache->addImageWithKey(image, nullptr);
    ASSERT_NE(unkeyed, nullptr);
    EXPECT_NE(unkeyed, keyed);
    drainPool();
    EXPECT_EQ(unkeyed->retainCount(), 1u) << "the caller owns the only reference";
    unkeyed->release();
    image->release();
}

TEST_F(TextureCacheTest, PurgingTheSharedCacheReleasesItsReferences) {
    CCTexture2D* texture = cache->addImage("a.png");
    ASSERT_NE(texture, nullptr);
    texture->retain();
    // The test's own retain keeps the texture alive through the purge; a new shared cache is made
    // afterwards and starts empty.
    CCTextureCache::purgeSharedTextureCache();
    EXPECT_EQ(texture->retainCount(), 1u);
    EXPECT_NE(CCTextureCache::sharedTextureCache(), nullptr);
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->getTextureForKey("a.png"), nullptr);
    texture->release();
}
