#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"
#include "engine/graphics/CCTexture2D.h"

#include <deque>
#include <memory>
#include <string>

namespace engine2d {

class CCDictionary;
class CCImage;
class ImageLoadQueue;

// The process-wide store through which image files become textures, keyed by the full path
// (FileSource::fullPathForFilename) of the requested name, so that each picture is decoded
// and uploaded once. The cache's reference is the only one it keeps: a texture with a
// reference count of 1 is used by nobody else. Main thread only, except that pictures asked
// for with addImageAsync are read and decoded on worker threads.
//
// A texture addImage makes keeps its pixels until it is first needed (CCTexture2D::getName,
// which every drawing path asks) or until the per-frame upload step reaches it, so that a
// picture nothing draws yet costs no GL upload before the frame that draws it.
class CCTextureCache : public CCObject {
public:
    static CCTextureCache* sharedTextureCache();  // created on first use
    // Releases the shared cache and with it every texture reference it held.
    static void purgeSharedTextureCache();

    CCTextureCache();
    ~CCTextureCache() override;

    // The cached texture for the path, else a texture loaded by the loader the name selects
    // (".pvr" anywhere: PVR reader; ".pkm": none; otherwise the image decoder). Null when the
    // file is missing or does not decode. An image above the maximum texture size gives an
    // empty (name 0), autoreleased texture that is not cached.
    // A picture asked for with addImageAsync is taken from the workers, waited for when one is
    // decoding it.
    CCTexture2D* addImage(const char* path);
    // Starts reading and decoding the picture on a worker thread. Its texture is made on the
    // main thread, in the default alpha pixel format of that moment: by the per-frame upload
    // step, or at once by an addImage asking for it first. Nothing for a picture cached or
    // being read already, for PVR and ETC files, or for a name that resolves to nothing.
    void addImageAsync(const char* path);
    // Main-thread seconds a frame's upload step may spend; it does at least one texture a
    // frame while any waits. 4 ms to start with.
    void setUploadBudget(float seconds) { m_uploadBudget = seconds; }
    // Makes the textures of pictures the workers have decoded, and uploads the textures made by
    // addImage that wait, oldest first, until the budget is spent. The scheduler runs it every
    // frame while there is such work.
    void uploadStep(float elapsed);
    // Pictures being read or decoded, or textures waiting for their upload.
    bool hasPendingLoads() const;
    // Blocks until the workers have decoded every picture asked for, so that the next upload
    // step finds them.
    void waitForDecodes();
    CCTexture2D* addPVRImage(const char* path);
    CCTexture2D* addETCImage(const char* path);  // always null: ETC files never load
    // A texture from an image the caller decoded. With a key the texture is cached under the
    // key's full path (an already cached key returns its texture and ignores the image);
    // without one (null or empty) it is not cached and the caller owns the returned reference.
    CCTexture2D* addImageWithKey(CCImage* image, const char* key);

    CCTexture2D* getTextureForKey(const char* path) const;  // nothing is loaded
    void removeTextureForKey(const char* path);             // null does nothing
    // Drops every texture nobody but the cache holds.
    void removeUnusedTextures();

private:
    // A cached texture of the image, uploaded now or its upload waiting; an empty one, not
    // cached, when the image is too large for GL.
    CCTexture2D* addDecodedImage(const std::string& name, const std::string& key, CCImage* image,
                                 CCTexturePixelFormat alphaFormat, bool uploadNow);
    // One step of uploadStep each; false when there was nothing to do.
    bool uploadOneWaiting();
    bool makeOneDecoded();
    void scheduleUploads();
    void unscheduleUploads();

    CCRetained<CCDictionary> m_pTextures;  // full path -> CCTexture2D
    std::unique_ptr<ImageLoadQueue> m_pLoads;  // made by the first addImageAsync
    std::deque<std::string> m_pendingUploads;  // keys of cached textures whose upload waits
    float m_uploadBudget = 0.004f;
    bool m_bUploadsScheduled = false;
};

}  // namespace engine2d
