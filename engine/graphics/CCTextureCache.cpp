/*
 * Caches textures by full file path in a dictionary that holds one reference to each. Pictures
 * become textures either at once on the caller's thread or through a queue of worker threads that
 * read and decode in the background. Both routes make textures whose GL upload waits. A per-frame
 * uploadStep, scheduled only while work remains, performs those uploads and turns finished decodes
 * into textures within a time budget. A synchronous request for a picture still in the queue takes
 * the queue's result instead of reading the file again.
 */
#include "engine/graphics/CCTextureCache.h"

#include "engine/base/CCConfiguration.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/base/FileSource.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/ImageLoadQueue.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace engine2d {
namespace {

CCTextureCache* s_sharedTextureCache = nullptr;

// Two workers: on two cores one decodes beside the main thread, and while the main thread waits
// for a picture both do.
constexpr unsigned kImageWorkers = 2;

// The workers end before the process does, whoever still holds the cache.
ImageLoadQueue* g_loadsAtExit = nullptr;
void stopImageWorkersAtExit() {
    if (g_loadsAtExit != nullptr) g_loadsAtExit->stop();
}

std::string lowerCased(std::string text) {
    // tolower gets each character as unsigned char, since passing it a negative char value is
    // undefined.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Substrings, not endings: "bg.png.jpg" counts as PNG (the decoder looks at the bytes anyway).
CCImageFormat imageFormatForName(const std::string& lowerName) {
    if (contains(lowerName, ".png")) return kCCImageFormatPNG;
    if (contains(lowerName, ".jpg") || contains(lowerName, ".jpeg")) return kCCImageFormatJPEG;
    if (contains(lowerName, ".tif")) return kCCImageFormatTIFF;  // also ".tiff"
    if (contains(lowerName, ".webp")) return kCCImageFormatWEBP;
    return kCCImageFormatUnknown;
}

std::string fullPath(const char* path) { return FileSource::shared()->fullPathForFilename(path); }

// The image of a worker's result; null, with the line a load on the main thread would have
// logged, when the picture could not be read or decoded.
CCImage* imageOf(std::unique_ptr<ImageLoadQueue::Result> result) {
    // A null result yields null with nothing logged. A read failure's own log line takes
    // precedence over the decode failure text.
    if (!result) return nullptr;
    auto* image = new CCImage();
    if (result->decoded && image->initWithDecodedImage(result->image)) return image;
    image->release();
    if (!result->readLogTag.empty()) {
        ccLog(LogLevel::Warning, result->readLogTag.c_str(), "%s", result->readLogLine.c_str());
    } else if (!result->image.failure.empty()) {
        ccLog(LogLevel::Warning, "image", "cannot decode '%s': %s", result->name.c_str(),
              result->image.failure.c_str());
    }
    return nullptr;
}

}  // namespace

CCTextureCache* CCTextureCache::sharedTextureCache() {
    if (!s_sharedTextureCache) s_sharedTextureCache = new CCTextureCache();
    return s_sharedTextureCache;
}

void CCTextureCache::purgeSharedTextureCache() {
    if (s_sharedTextureCache) {
        // Unscheduled first so that the scheduler does not call uploadStep on a cache that is
        // being released.
        s_sharedTextureCache->unscheduleUploads();
        s_sharedTextureCache->release();
    }
    s_sharedTextureCache = nullptr;
}

CCTextureCache::CCTextureCache() { m_pTextures.adopt(new CCDictionary()); }

CCTextureCache::~CCTextureCache() {
    // Cleared only when the exit handler still points at this cache's queue, which is destroyed
    // along with the cache.
    if (g_loadsAtExit == m_pLoads.get()) g_loadsAtExit = nullptr;
}

CCTexture2D* CCTextureCache::addImage(const char* path) {
    const std::string key = fullPath(path);
    if (key.empty()) return nullptr;
    if (auto* cached = static_cast<CCTexture2D*>(m_pTextures->objectForKey(key))) return cached;

    const std::string lowerKey = lowerCased(key);
    if (contains(lowerKey, ".pvr")) return addPVRImage(key.c_str());
    if (contains(lowerKey, ".pkm")) return addETCImage(key.c_str());

    CCImage* image = nullptr;
    if (m_pLoads && m_pLoads->contains(key)) {
        // Read once: a picture the workers could not load is not read again here.
        image = imageOf(m_pLoads->take(key));
        if (image == nullptr) return nullptr;
    } else {
        image = new CCImage();
        if (!image->initWithImageFile(key.c_str(), imageFormatForName(lowerKey))) {
            image->release();
            return nullptr;
        }
    }
    // With uploadNow false, the texture is cached with its upload queued for uploadStep, or done
    // sooner if getName is called first. The texture keeps the image, so releasing it here leaves
    // the pixels alive.
    CCTexture2D* texture = addDecodedImage(path, key, image, CCTexture2D::getDefaultAlphaPixelFormat(), false);
    image->release();
    return texture;
}

CCTexture2D* CCTextureCache::addDecodedImage(const std::string& name, const std::string& key, CCImage* image,
                                             CCTexturePixelFormat alphaFormat, bool uploadNow) {
    auto* texture = new CCTexture2D();
    if (texture->initWithImageUploadLater(image, alphaFormat)) {
        m_pTextures->setObject(texture, key);
        texture->release();  // the dictionary's reference is the only one
        if (uploadNow) {
            // Used for worker results, whose uploads already fall within uploadStep's time budget.
            texture->finishUpload();
        } else {
            // The key, not the texture, is queued: uploadOneWaiting looks it up again and skips it
            // if it has left the cache.
            m_pendingUploads.push_back(key);
            scheduleUploads();
        }
    } else {
        // Too large for GL: an empty texture, not cached, so a later request tries again. The
        // pool takes the creation reference, which nobody else would give up.
        ccLog(LogLevel::Warning, "texture", "cannot make a texture of '%s': %u x %u pixels is above the maximum of %d",
              name.c_str(), image->getWidth(), image->getHeight(),
              CCConfiguration::sharedConfiguration()->getMaxTextureSize());
        texture->autorelease();
    }
    return texture;
}

void CCTextureCache::addImageAsync(const char* path) {
    const std::string key = fullPath(path);
    if (key.empty() || m_pTextures->objectForKey(key) != nullptr) return;
    const std::string lowerKey = lowerCased(key);
    // PVR and PKM files are not loaded in the background; addImage loads them when they are asked
    // for.
    if (contains(lowerKey, ".pvr") || contains(lowerKey, ".pkm")) return;
    if (!m_pLoads) {
        m_pLoads = std::make_unique<ImageLoadQueue>(kImageWorkers);
        // The static local registers the exit handler only once per process, even if the cache is
        // purged and a new queue is made.
        static const bool stopAtExit = std::atexit(&stopImageWorkersAtExit) == 0;
        if (!stopAtExit) ccLog(LogLevel::Warning, "texture", "the image workers cannot be stopped at exit");
        g_loadsAtExit = m_pLoads.get();
    }
    if (m_pLoads->contains(key)) return;
    ImageLoadQueue::Request request;
    request.key = key;
    request.name = path;
    request.read = FileSource::shared()->backgroundReader(key.c_str());
    request.format = imageFormatForName(lowerKey);
    // The default alpha format is read now, so the texture uses the format in force when it was
    // requested, not when the decode finishes.
    request.alphaFormat = CCTexture2D::getDefaultAlphaPixelFormat();
    request.maxPixels = CCImage::maxDecodedPixels();
    m_pLoads->push(std::move(request));
    scheduleUploads();
}

void CCTextureCache::uploadStep(float) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // A do-while makes at least one upload or one new texture per call, even when the budget is
    // zero or already spent. Waiting uploads come before new decodes. The budget is in seconds, so
    // 0.004 keeps going until about 4 ms have passed or nothing is left.
    do {
        if (!uploadOneWaiting() && !makeOneDecoded()) break;
    } while (std::chrono::duration<float>(Clock::now() - start).count() < m_uploadBudget);
    // The step stays scheduled while uploads or loads remain, and scheduleUploads starts it again
    // for new ones.
    if (!hasPendingLoads()) unscheduleUploads();
}

bool CCTextureCache::uploadOneWaiting() {
    while (!m_pendingUploads.empty()) {
        const std::string key = std::move(m_pendingUploads.front());
        m_pendingUploads.pop_front();
        // One taken out of the cache meanwhile is uploaded when something draws it.
        auto* texture = static_cast<CCTexture2D*>(m_pTextures->objectForKey(key));
        // Keys whose texture has left the cache or has already been uploaded through getName are
        // dropped, and the next key is tried. One call therefore performs at most one upload.
        if (texture != nullptr && texture->isUploadPending()) {
            texture->finishUpload();
            return true;
        }
    }
    return false;
}

bool CCTextureCache::makeOneDecoded() {
    while (std::unique_ptr<ImageLoadQueue::Result> result = m_pLoads ? m_pLoads->popFinished() : nullptr) {
        // If the key has been cached since the request, for example by addImageWithKey, that
        // texture is kept and the result is dropped.
        if (m_pTextures->objectForKey(result->key) != nullptr) continue;
        const CCTexturePixelFormat alphaFormat = result->alphaFormat;
        const std::string name = result->name;
        const std::string key = result->key;
        CCImage* image = imageOf(std::move(result));
        // imageOf has already logged the failed loads; the loop moves on to the next finished
        // result.
        if (image == nullptr) continue;
        addDecodedImage(name, key, image, alphaFormat, true);
        image->release();
        return true;
    }
    return false;
}

bool CCTextureCache::hasPendingLoads() const {
    return !m_pendingUploads.empty() || (m_pLoads && !m_pLoads->empty());
}

void CCTextureCache::waitForDecodes() {
    if (m_pLoads) m_pLoads->waitUntilDecoded();
}

void CCTextureCache::scheduleUploads() {
    // The flag keeps the selector from being scheduled twice. Interval 0 runs it every frame, and
    // false means it is not paused.
    if (m_bUploadsScheduled) return;
    m_bUploadsScheduled = true;
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(scheduleSelector(&CCTextureCache::uploadStep),
                                                                  this, 0.0f, false);
}

void CCTextureCache::unscheduleUploads() {
    if (!m_bUploadsScheduled) return;
    m_bUploadsScheduled = false;
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(scheduleSelector(&CCTextureCache::uploadStep),
                                                                    this);
}

CCTexture2D* CCTextureCache::addPVRImage(const char* path) {
    if (!path) return nullptr;
    // Keyed by the path as given, which is the full path when addImage calls it.
    if (auto* cached = static_cast<CCTexture2D*>(m_pTextures->objectForKey(path))) return cached;
    auto* texture = new CCTexture2D();
    if (!texture->initWithPVRFile(fullPath(path).c_str())) {
        texture->release();
        return nullptr;
    }
    m_pTextures->setObject(texture, path);
    // The dictionary keeps the lasting reference, and the autorelease gives up the creation
    // reference later.
    texture->autorelease();
    return texture;
}

CCTexture2D* CCTextureCache::addETCImage(const char* path) {
    if (!path) return nullptr;
    if (auto* cached = static_cast<CCTexture2D*>(m_pTextures->objectForKey(path))) return cached;
    auto* texture = new CCTexture2D();
    if (!texture->initWithETCFile(fullPath(path).c_str())) {
        texture->release();
        return nullptr;
    }
    m_pTextures->setObject(texture, path);
    texture->autorelease();
    return texture;
}

CCTexture2D* CCTextureCache::addImageWithKey(CCImage* image, const char* key) {
    // With no key, or with a key that resolves to an empty path, the texture is not cached, and
    // the caller receives its creation reference.
    const std::string fullKey = key ? fullPath(key) : std::string();
    if (!fullKey.empty()) {
        if (auto* cached = static_cast<CCTexture2D*>(m_pTextures->objectForKey(fullKey))) return cached;
    }
    auto* texture = new CCTexture2D();
    texture->initWithImage(image);
    if (!fullKey.empty()) {
        m_pTextures->setObject(texture, fullKey);
        texture->autorelease();
    }
    return texture;
}

CCTexture2D* CCTextureCache::getTextureForKey(const char* path) const {
    return static_cast<CCTexture2D*>(m_pTextures->objectForKey(fullPath(path)));
}

void CCTextureCache::removeTextureForKey(const char* path) {
    if (!path) return;
    m_pTextures->removeObjectForKey(fullPath(path));
}

void CCTextureCache::removeUnusedTextures() {
    // Collect first: removing while walking would invalidate the walk.
    std::vector<std::string> unused;
    for (CCDictElement* element : *m_pTextures) {
        // A retain count of 1 means the dictionary's reference is the only one.
        if (element->getObject()->retainCount() == 1) unused.emplace_back(element->getStrKey());
    }
    for (const std::string& key : unused) m_pTextures->removeObjectForKey(key);
}

}  // namespace engine2d
