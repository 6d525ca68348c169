#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

namespace engine2d {

class CCDictionary;
class CCImage;
class CCTexture2D;

// The process-wide store through which image files become textures, keyed by the full path
// (FileSource::fullPathForFilename) of the requested name, so that each picture is decoded
// and uploaded once. The cache's reference is the only one it keeps: a texture with a
// reference count of 1 is used by nobody else. Main thread only; loading is synchronous.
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
    CCTexture2D* addImage(const char* path);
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
    CCRetained<CCDictionary> m_pTextures;  // full path -> CCTexture2D
};

}  // namespace engine2d
