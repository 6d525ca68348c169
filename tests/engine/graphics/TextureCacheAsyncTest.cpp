// Pictures read and decoded on the texture cache's worker threads, and textures whose GL upload
// waits until something needs them or the per-frame upload step reaches them.

#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/FileSource.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureCache.h"
#include "tests/engine/graphics/SheetTestFiles.h"
#include "tests/engine/graphics/TextureReadback.h"
#include "tests/support/ForwardingFileSource.h"
#include "tests/support/LogCapture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace engine2d;
using namespace sheettest;

namespace {

// Stands before the platform's file source: counts the reads of each name and holds the
// background reads of "gated" names until the test opens the gate.
class CountingSource final : public testsupport::ForwardingFileSource {
public:
    static CountingSource& shared() {
        static CountingSource source;
        return source;
    }
    static FileSource* provide() { return &shared(); }

    void start(Provider installed) {
        forwardTo(installed);
        std::lock_guard<std::mutex> lock(mutex_);
        reads_.clear();
        gated_.clear();
        open_ = false;
        waiting_ = 0;
    }
    void gate(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        gated_.insert(name);
    }
    void openGate() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // Blocks until `count` gated reads wait at the gate.
    void waitForWaiting(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return waiting_ >= count; });
    }
    int reads(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        return reads_[name];
    }

    unsigned char* getFileData(const char* name, const char* mode, unsigned long* size) override {
        count(name);
        return forwarded()->getFileData(name, mode, size);
    }
    BackgroundRead backgroundReader(const char* name) override {
        BackgroundRead read = forwarded()->backgroundReader(name);
        const std::string key = name;
        bool gated = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            gated = gated_.count(key) > 0;
        }
        return [this, read, key, gated] {
            if (gated) waitAtGate();
            count(key.c_str());
            return read();
        };
    }

private:
    void count(const char* name) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++reads_[name != nullptr ? name : ""];
    }
    void waitAtGate() {
        std::unique_lock<std::mutex> lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, int> reads_;
    std::set<std::string> gated_;
    bool open_ = false;
    int waiting_ = 0;
};

class TextureCacheAsyncTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        writeArchive({{"a.png", solidPng(2, 2, 0xFF0000FF)},
                      {"b.png", solidPng(4, 2, 0x00FF00FF)},
                      {"c.png", solidPng(2, 4, 0x0000FFFF)},
                      {"d.png", solidPng(4, 4)},
                      {"bad.png", testsupport::toBytes("not a picture")}});
        platform = FileSource::install(&CountingSource::provide);
        CountingSource::shared().start(platform);
        cache = CCTextureCache::sharedTextureCache();
    }
    void TearDown() override {
        CountingSource::shared().openGate();
        CCTextureCache::purgeSharedTextureCache();  // joins the workers before the source goes
        FileSource::install(platform);
        ResourceTest::TearDown();
    }

    CountingSource& source() { return CountingSource::shared(); }

    FileSource::Provider platform = nullptr;
    CCTextureCache* cache = nullptr;
};

// Restores the default alpha pixel format when the test ends.
struct DefaultAlphaFormat {
    explicit DefaultAlphaFormat(CCTexturePixelFormat format) { CCTexture2D::setDefaultAlphaPixelFormat(format); }
    ~DefaultAlphaFormat() { CCTexture2D::setDefaultAlphaPixelFormat(saved); }
    CCTexturePixelFormat saved = CCTexture2D::getDefaultAlphaPixelFormat();
};

}  // namespace

TEST_F(TextureCacheAsyncTest, AddImageTakesWhatTheWorkersReadAndReadsNothingTwice) {
    cache->addImageAsync("a.png");
    cache->addImageAsync("a.png");
    CCTexture2D* texture = cache->addImage("a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 2u);
    EXPECT_EQ(texture->getPixelsHigh(), 2u);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_EQ(cache->addImage("a.png"), texture);
    cache->addImageAsync("a.png");  // cached: nothing to read
    EXPECT_EQ(source().reads("a.png"), 1);
    EXPECT_TRUE(texture->isUploadPending());
    cache->uploadStep(0);
    EXPECT_FALSE(cache->hasPendingLoads());
}

TEST_F(TextureCacheAsyncTest, ThePicturesNobodyAskedForBecomeTexturesOneUploadStepAtATime) {
    cache->setUploadBudget(0.0f);
    cache->addImageAsync("a.png");
    cache->addImageAsync("b.png");
    cache->waitForDecodes();
    EXPECT_EQ(cache->getTextureForKey("a.png"), nullptr) << "textures are made on the main thread";

    const auto made = [this] {
        int count = 0;
        for (const char* path : {"a.png", "b.png"}) {
            CCTexture2D* texture = cache->getTextureForKey(path);
            if (texture == nullptr) continue;
            EXPECT_FALSE(texture->isUploadPending()) << path;
            ++count;
        }
        return count;
    };
    cache->uploadStep(0);
    EXPECT_EQ(made(), 1) << "one texture a step within a budget of 0, whichever was decoded first";
    cache->uploadStep(0);
    EXPECT_EQ(made(), 2);
    EXPECT_EQ(cache->getTextureForKey("b.png")->getPixelsWide(), 4u);
    EXPECT_FALSE(cache->hasPendingLoads());
    EXPECT_EQ(source().reads("a.png") + source().reads("b.png"), 2);
}

// The texture addImage makes goes to GL when first needed, with the picture's pixels, or when
// the upload step reaches it; a budget of 0 still uploads one a step, the oldest first.
TEST_F(TextureCacheAsyncTest, ATextureUploadsWhenFirstNeededOrInItsTurn) {
    cache->setUploadBudget(0.0f);
    CCTexture2D* drawn = cache->addImage("a.png");
    CCTexture2D* waiting = cache->addImage("b.png");
    CCTexture2D* later = cache->addImage("c.png");
    ASSERT_TRUE(drawn && waiting && later);
    EXPECT_TRUE(drawn->isUploadPending());
    EXPECT_EQ(drawn->getPixelsWide(), 2u) << "sizes are known before the upload";

    const GLuint name = drawn->getName();
    ASSERT_NE(name, 0u);
    EXPECT_FALSE(drawn->isUploadPending());
    const std::vector<unsigned char> pixels = pixeltest::readRGBA(name, 2, 2);
    EXPECT_EQ(testsupport::pixelAt(pixels.data(), 2, 1, 1), (testsupport::Rgba{255, 0, 0, 255}));

    cache->uploadStep(0);  // a.png is skipped: uploaded already
    EXPECT_FALSE(waiting->isUploadPending());
    EXPECT_TRUE(later->isUploadPending());
    cache->setUploadBudget(1.0f);
    cache->uploadStep(0);
    EXPECT_FALSE(later->isUploadPending());
    EXPECT_FALSE(cache->hasPendingLoads());
}

TEST_F(TextureCacheAsyncTest, ATextureDroppedBeforeItsUploadIsNeverUploaded) {
    ASSERT_NE(cache->addImage("a.png"), nullptr);
    cache->removeTextureForKey("a.png");
    cache->uploadStep(0);
    EXPECT_FALSE(cache->hasPendingLoads());
}

TEST_F(TextureCacheAsyncTest, APictureThatFailsLogsWhatALoadOnTheMainThreadWouldHave) {
    std::vector<std::string> direct;
    {
        testsupport::LogCapture log;
        EXPECT_EQ(cache->addImage("missing.png"), nullptr);
        EXPECT_EQ(cache->addImage("bad.png"), nullptr);
        direct = log.texts();
    }
    ASSERT_EQ(direct.size(), 2u);
    testsupport::LogCapture log;
    cache->addImageAsync("missing.png");
    cache->addImageAsync("bad.png");
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache->addImage("bad.png"), nullptr);
    EXPECT_EQ(log.texts(), direct);
    EXPECT_EQ(source().reads("bad.png"), 2) << "one read each way, none again after the workers'";

    // Failures nobody asked for are said by the upload step.
    log.clear();
    cache->addImageAsync("bad.png");
    cache->waitForDecodes();
    cache->uploadStep(0);
    EXPECT_EQ(log.texts(), std::vector<std::string>{direct[1]});
    EXPECT_EQ(cache->getTextureForKey("bad.png"), nullptr);
}

// A picture asked for ahead is made in the default alpha format of the moment it was asked for;
// one taken by addImage first, in the format of that moment, as if read then.
TEST_F(TextureCacheAsyncTest, ThePixelFormatIsThatOfTheAskingMoment) {
    {
        DefaultAlphaFormat format(kCCTexture2DPixelFormat_RGBA4444);
        cache->addImageAsync("a.png");
        cache->addImageAsync("b.png");
    }
    cache->waitForDecodes();
    CCTexture2D* taken = cache->addImage("b.png");
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->getPixelFormat(), kCCTexture2DPixelFormat_RGBA8888);
    cache->uploadStep(0);
    ASSERT_NE(cache->getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("a.png")->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
}

// Thread tests (also run under ThreadSanitizer).

// With both workers held at the gate, a picture still queued is decoded by the thread asking for
// it, which does not wait for the workers.
TEST_F(TextureCacheAsyncTest, ThreadsAQueuedPictureIsDecodedByTheThreadAskingForIt) {
    source().gate("a.png");
    source().gate("b.png");
    cache->addImageAsync("a.png");
    cache->addImageAsync("b.png");
    source().waitForWaiting(2);
    cache->addImageAsync("c.png");
    CCTexture2D* texture = cache->addImage("c.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsHigh(), 4u);
    EXPECT_EQ(source().reads("c.png"), 1);
    source().openGate();
}

// A picture a worker is reading is waited for, not read a second time.
TEST_F(TextureCacheAsyncTest, ThreadsAPictureBeingReadIsWaitedFor) {
    source().gate("a.png");
    cache->addImageAsync("a.png");
    source().waitForWaiting(1);
    std::thread opener([] { CountingSource::shared().openGate(); });
    CCTexture2D* texture = cache->addImage("a.png");
    opener.join();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 2u);
    EXPECT_EQ(source().reads("a.png"), 1);
}

// Purging the cache while workers read ends them; what they held is dropped.
TEST_F(TextureCacheAsyncTest, ThreadsPurgingTheCacheWhileWorkersReadEndsThem) {
    source().gate("a.png");
    source().gate("b.png");
    for (const char* path : {"a.png", "b.png", "c.png", "d.png"}) cache->addImageAsync(path);
    source().waitForWaiting(2);
    std::thread opener([] { CountingSource::shared().openGate(); });
    CCTextureCache::purgeSharedTextureCache();
    opener.join();
    cache = CCTextureCache::sharedTextureCache();
    EXPECT_EQ(cache->getTextureForKey("a.png"), nullptr);
    EXPECT_FALSE(cache->hasPendingLoads());
    ASSERT_NE(cache->addImage("d.png"), nullptr) << "a new cache reads again";
}

// Many pictures asked for at once, taken in any order while the workers decode.
TEST_F(TextureCacheAsyncTest, ThreadsEveryPictureAskedForIsTakenOnce) {
    const char* paths[] = {"a.png", "b.png", "c.png", "d.png"};
    for (const char* path : paths) cache->addImageAsync(path);
    for (auto it = std::rbegin(paths); it != std::rend(paths); ++it) {
        EXPECT_NE(cache->addImage(*it), nullptr) << *it;
        EXPECT_EQ(source().reads(*it), 1) << *it;
    }
    cache->setUploadBudget(1.0f);
    cache->uploadStep(0);
    EXPECT_FALSE(cache->hasPendingLoads());
}
