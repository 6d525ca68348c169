#pragma once

#include "engine/base/CCObject.h"
#include "engine/graphics/CCTexture2D.h"

#include <array>
#include <cstddef>

namespace engine2d {

inline constexpr unsigned int kCCPVRMipmapMax = 16;

// One mipmap level inside the file buffer being loaded.
struct CCPVRMipmap {
    const unsigned char* address = nullptr;  // null once the buffer is freed
    unsigned int len = 0;                     // bytes
};

// One row of the PVR pixel-format tables.
struct CCPVRTexturePixelFormatInfo;

// Reads a PVR texture file (version 2 or 3, plain, ".ccz" or ".gz") and uploads its mipmap
// levels into a GL texture that a CCTexture2D then takes over.
class CCTexturePVR : public CCObject {
public:
    CCTexturePVR() = default;
    ~CCTexturePVR() override;  // deletes the GL texture unless the name is retained

    // On failure the reader releases itself: the caller's reference is gone.
    bool initWithContentsOfFile(const char* path);
    // Parse the header and locate the levels inside data; false when the bytes are not a file of
    // that version, hold an unsupported format, or declare more bytes or levels than they hold.
    bool unpackPVRv2Data(const unsigned char* data, std::size_t length);
    bool unpackPVRv3Data(const unsigned char* data, std::size_t length);
    // Uploads the located levels; true with no GL texture when there are none.
    bool createGLTexture();

    unsigned int getName() const { return m_uName; }
    unsigned int getWidth() const { return m_uWidth; }   // level 0, pixels
    unsigned int getHeight() const { return m_uHeight; }
    unsigned int getNumberOfMipmaps() const { return m_uNumberOfMipmaps; }
    // level < kCCPVRMipmapMax; levels at or above the count are empty.
    const CCPVRMipmap& getMipmap(unsigned int level) const { return m_asMipmaps.at(level); }
    bool hasAlpha() const { return m_bHasAlpha; }
    bool hasPremultipliedAlpha() const { return m_bHasPremultipliedAlpha; }  // version 3 flag
    bool isForcedPremultipliedAlpha() const { return m_bForcePremultipliedAlpha; }
    CCTexturePixelFormat getFormat() const { return m_eFormat; }
    bool isRetainName() const { return m_bRetainName; }
    // True when a CCTexture2D took the GL texture over and deletes it itself.
    void setRetainName(bool retainName) { m_bRetainName = retainName; }

private:
    void reset();

    std::array<CCPVRMipmap, kCCPVRMipmapMax> m_asMipmaps{};
    unsigned int m_uNumberOfMipmaps = 0;
    unsigned int m_uWidth = 0;
    unsigned int m_uHeight = 0;
    unsigned int m_uName = 0;
    bool m_bHasAlpha = false;
    bool m_bHasPremultipliedAlpha = false;
    bool m_bForcePremultipliedAlpha = false;
    bool m_bRetainName = false;
    CCTexturePixelFormat m_eFormat = kCCTexture2DPixelFormat_RGBA8888;
    const CCPVRTexturePixelFormatInfo* m_pPixelFormatInfo = nullptr;
};

}  // namespace engine2d
