/*
 * Turns a PVR file into a GL texture. readFile gets the bytes, inflating ".ccz" and ".gz" names. A
 * version 2 parser, or failing that a version 3 parser, looks the pixel format up in its table of
 * Info rows and records where each mipmap level lies inside those bytes. createGLTexture then
 * uploads the levels in order. The level addresses point into the file buffer, so they are valid
 * only while initWithContentsOfFile runs. Compressed PVRTC rows are searched only when the
 * configuration reports PVRTC support, and BGRA8888 data is refused without BGRA support.
 */
#include "engine/graphics/CCTexturePVR.h"

#include "engine/base/CCConfiguration.h"
#include "engine/base/CCLog.h"
#include "engine/base/FileSource.h"
#include "engine/base/ZipUtils.h"
#include "engine/core/ccUTF8.h"
#include "engine/graphics/ccGLStateCache.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

namespace engine2d {

// A row of the format tables: the GL enums passed to glTexImage2D or glCompressedTexImage2D, the
// bits per pixel used by levelSize and bytesReadByGL, and whether the data is compressed or has
// alpha.
struct CCPVRTexturePixelFormatInfo {
    GLenum internalFormat;
    GLenum format;  // unused for compressed rows
    GLenum type;
    std::uint32_t bitsPerPixel;
    bool compressed;
    bool alpha;
    CCTexturePixelFormat engineFormat;
};

namespace {

// Index: header layout; format tables; level sizes; file reading.

constexpr std::size_t kHeaderLength = 52;  // both versions
// Compared with the little-endian word at v2::kTag; this tag is the only thing that marks a
// version 2 file.
constexpr std::uint32_t kPVRv2Tag = 0x21525650;      // "PVR!"
// Compared with the header's first word, so a version 3 file is recognised by its first four
// bytes.
constexpr std::uint32_t kPVRv3Version = 0x03525650;  // "PVR" 3
// Bit of the version 3 flags word that sets m_bHasPremultipliedAlpha.
constexpr std::uint32_t kPVRv3FlagPremultiplied = 2;

// Byte offsets of the fields read from each header.
namespace v2 {
// The pixel type is the low byte of the kFlags word, and kDataLength counts the bytes of all
// levels that follow the 52-byte header.
constexpr std::size_t kHeight = 4, kWidth = 8, kFlags = 16, kDataLength = 20, kAlphaMask = 40,
                      kTag = 44;
}
namespace v3 {
// kPixelFormat is a 64-bit field read with readU64; level data starts after the header plus
// kMetadataLength bytes.
constexpr std::size_t kVersion = 0, kFlags = 4, kPixelFormat = 8, kHeight = 24, kWidth = 28,
                      kMipmapCount = 44, kMetadataLength = 48;
}

using Info = CCPVRTexturePixelFormatInfo;

// The parsers refuse this row without BGRA8888 support by comparing the row's address, so
// kBGRA8888 must stay one object that both tables point to.
constexpr Info kBGRA8888{GL_RGBA, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 32, false, true,
                         kCCTexture2DPixelFormat_RGBA8888};
constexpr Info kRGBA8888{GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, true,
                         kCCTexture2DPixelFormat_RGBA8888};
constexpr Info kRGBA4444{GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, true,
                         kCCTexture2DPixelFormat_RGBA4444};
constexpr Info kRGBA5551{GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, true,
                         kCCTexture2DPixelFormat_RGB5A1};
constexpr Info kRGB565{GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, false,
                       kCCTexture2DPixelFormat_RGB565};
constexpr Info kRGB888{GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, false,
                       kCCTexture2DPixelFormat_RGB888};
constexpr Info kA8{GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, false,
                   kCCTexture2DPixelFormat_A8};
constexpr Info kI8{GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, false,
                   kCCTexture2DPixelFormat_I8};
constexpr Info kAI88{GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, true,
                     kCCTexture2DPixelFormat_AI88};
// Compressed rows carry only an internal format and bits per pixel; their level sizes come from
// levelSize in whole blocks.
constexpr Info kPVRTC2RGB{0x8C01, 0, 0, 2, true, false, kCCTexture2DPixelFormat_PVRTC2};
constexpr Info kPVRTC2RGBA{0x8C03, 0, 0, 2, true, true, kCCTexture2DPixelFormat_PVRTC2};
constexpr Info kPVRTC4RGB{0x8C00, 0, 0, 4, true, false, kCCTexture2DPixelFormat_PVRTC4};
constexpr Info kPVRTC4RGBA{0x8C02, 0, 0, 4, true, true, kCCTexture2DPixelFormat_PVRTC4};

// Maps the low byte of the v2 flags word to a format row.
struct V2Format {
    std::uint32_t pixelType;
    const Info* info;
};

// Searched in this order; the PVRTC rows only count with PVRTC support.
constexpr V2Format kV2Formats[] = {
    {0x1A, &kBGRA8888}, {0x12, &kRGBA8888}, {0x10, &kRGBA4444}, {0x11, &kRGBA5551},
    {0x13, &kRGB565},   {0x15, &kRGB888},   {0x1B, &kA8},       {0x16, &kI8},
    {0x17, &kAI88},     {0x18, &kPVRTC2RGBA}, {0x19, &kPVRTC4RGBA},
};
// Rows before this index are uncompressed; compressed rows must stay after them, or a device
// without PVRTC would still match them.
constexpr std::size_t kV2UncompressedRows = 9;

// Header bytes 8 to 15 read as a little-endian 64-bit value: channel letters, then bit counts.
constexpr std::uint64_t v3Format(const char (&letters)[5], std::uint8_t b0, std::uint8_t b1,
                                 std::uint8_t b2, std::uint8_t b3) {
    // Letters fill bytes 0 to 3 and bit counts bytes 4 to 7. For ("rgb\0", 5, 6, 5, 0) the fourth
    // letter and fourth count are zero, so a three-channel file matches only when its unused slots
    // are zero too.
    std::uint64_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(letters[i])) << (8 * i);
    }
    const std::uint8_t bits[] = {b0, b1, b2, b3};
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint64_t>(bits[i]) << (32 + 8 * i);
    return value;
}

// Matches the whole 64-bit v3 pixel-format field; the compressed rows use the values 0 to 3, whose
// upper bytes are all zero.
struct V3Format {
    std::uint64_t pixelFormat;
    const Info* info;
};

constexpr V3Format kV3Formats[] = {
    {v3Format("bgra", 8, 8, 8, 8), &kBGRA8888},
    {v3Format("rgba", 8, 8, 8, 8), &kRGBA8888},
    {v3Format("rgba", 4, 4, 4, 4), &kRGBA4444},
    {v3Format("rgba", 5, 5, 5, 1), &kRGBA5551},
    {v3Format("rgb\0", 5, 6, 5, 0), &kRGB565},
    {v3Format("rgb\0", 8, 8, 8, 0), &kRGB888},
    {v3Format("a\0\0\0", 8, 0, 0, 0), &kA8},
    {v3Format("l\0\0\0", 8, 0, 0, 0), &kI8},
    {v3Format("la\0\0", 8, 8, 0, 0), &kAI88},
    {0, &kPVRTC2RGB},
    {1, &kPVRTC2RGBA},
    {2, &kPVRTC4RGB},
    {3, &kPVRTC4RGBA},
};
// The same split as kV2UncompressedRows: the four compressed rows must stay last.
constexpr std::size_t kV3UncompressedRows = 9;

// Little-endian whatever the host order: the bytes 01 00 00 00 read as 1. The caller must know
// that bytes at to at + 3 exist.
std::uint32_t readU32(const unsigned char* data, std::size_t at) {
    return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
           static_cast<std::uint32_t>(data[at + 2]) << 16 |
           static_cast<std::uint32_t>(data[at + 3]) << 24;
}

// Low word first, in the order the v3 pixel-format field is stored.
std::uint64_t readU64(const unsigned char* data, std::size_t at) {
    return static_cast<std::uint64_t>(readU32(data, at)) |
           static_cast<std::uint64_t>(readU32(data, at + 4)) << 32;
}

// Asked on every parse and upload, so the rows searched follow the configuration at that moment.
bool supportsPVRTC() { return CCConfiguration::sharedConfiguration()->supportsPVRTC(); }

// Bytes a level occupies in the file: whole blocks, at least 2 x 2 of them.
std::uint64_t levelSize(const Info& info, std::uint64_t width, std::uint64_t height) {
    // PVRTC4 uses blocks of 4 x 4 pixels and PVRTC2 blocks of 8 x 4; every other format counts
    // each pixel as a block.
    std::uint64_t blockWidth = 1, blockHeight = 1;
    if (info.engineFormat == kCCTexture2DPixelFormat_PVRTC2) {
        blockWidth = 8;
        blockHeight = 4;
    } else if (info.engineFormat == kCCTexture2DPixelFormat_PVRTC4) {
        blockWidth = 4;
        blockHeight = 4;
    }
    // Small levels still take 2 x 2 blocks. An 8 x 8 PVRTC2 level is max(1, 2) x max(2, 2) = 4
    // blocks of 8 x 4 x 2 / 8 = 8 bytes, so 32 bytes; a 16 x 16 PVRTC4 level is 4 x 4 blocks of 8
    // bytes, so 128.
    const std::uint64_t widthBlocks = std::max<std::uint64_t>(width / blockWidth, 2);
    const std::uint64_t heightBlocks = std::max<std::uint64_t>(height / blockHeight, 2);
    return widthBlocks * heightBlocks * (blockWidth * blockHeight * info.bitsPerPixel / 8);
}

// Bytes GL reads for a level: the whole level for compressed data, the tightly packed pixels
// (unpack alignment 1) otherwise.
std::uint64_t bytesReadByGL(const Info& info, std::uint64_t width, std::uint64_t height) {
    // GL takes the whole compressed level, so all of it must be present.
    if (info.compressed) return levelSize(info, width, height);
    // Assumes the unpack alignment of 1 that createGLTexture sets; for example a 4 x 2 RGB565
    // level is 4 * 2 * 16 / 8 = 16 bytes.
    return width * height * info.bitsPerPixel / 8;
}

// Releases the inflated buffers, which the ccInflate readers hand back.
struct FreeDeleter {
    void operator()(unsigned char* data) const { std::free(data); }
};
// Releases the buffer from getFileData.
struct ArrayDeleter {
    void operator()(unsigned char* data) const { delete[] data; }
};

// The file's bytes, inflated when the name says ".ccz" or ".gz"; the two readers allocate
// differently, hence two owners.
struct FileBytes {
    std::unique_ptr<unsigned char, FreeDeleter> inflated;
    std::unique_ptr<unsigned char, ArrayDeleter> plain;
    // Stays -1 when no reader runs, as for a null path.
    long length = -1;

    // readFile sets only one of the two owners, so this returns whichever holds the bytes.
    const unsigned char* data() const { return inflated ? inflated.get() : plain.get(); }
};

// The name test is a case-insensitive substring search, so "A.CCZ" and "a.ccz.png" both take the
// CCZ path, and ".ccz" wins when a name holds both.
FileBytes readFile(const char* path) {
    FileBytes file;
    std::string lowered(path);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    unsigned char* buffer = nullptr;
    if (lowered.find(".ccz") != std::string::npos) {
        file.length = ccInflateCCZFile(path, &buffer);
        file.inflated.reset(buffer);
    } else if (lowered.find(".gz") != std::string::npos) {
        file.length = ccInflateGZipFile(path, &buffer);
        file.inflated.reset(buffer);
    } else {
        unsigned long size = 0;
        // getFileData reports the length through size; its buffer goes to the delete[] owner.
        file.plain.reset(FileSource::shared()->getFileData(path, "rb", &size));
        file.length = static_cast<long>(size);
    }
    return file;
}

}  // namespace

CCTexturePVR::~CCTexturePVR() {
    if (m_uName != 0 && !m_bRetainName) ccGLDeleteTexture(m_uName);
}

// Clears everything the parsers set, but not the GL name, m_bRetainName or m_eFormat, so each
// parse starts from an empty level table.
void CCTexturePVR::reset() {
    m_asMipmaps = {};
    m_uNumberOfMipmaps = 0;
    m_uWidth = m_uHeight = 0;
    m_pPixelFormatInfo = nullptr;
    m_bHasAlpha = false;
    m_bForcePremultipliedAlpha = false;
    m_bHasPremultipliedAlpha = false;
}

bool CCTexturePVR::initWithContentsOfFile(const char* path) {
    FileBytes file = path ? readFile(path) : FileBytes{};
    if (file.data() == nullptr) {  // the reader said why
        release();
        return false;
    }
    // Both parsers read fixed offsets up to 52 bytes in, so a shorter file is refused before
    // either runs.
    if (file.length < static_cast<long>(kHeaderLength)) {
        ccLog(LogLevel::Warning, "texture", "cannot load '%s': shorter than a PVR header", path);
        release();
        return false;
    }
    if (m_uName != 0) ccGLDeleteTexture(m_uName);
    m_uName = 0;
    // The name made below belongs to this reader until setRetainName(true) hands it over.
    m_bRetainName = false;
    reset();

    const auto length = static_cast<std::size_t>(file.length);
    // The version 3 parser runs only when version 2 fails, and each parser starts with reset(), so
    // a file of neither version leaves the fields empty.
    const bool unpacked = unpackPVRv2Data(file.data(), length) || unpackPVRv3Data(file.data(), length);
    const bool loaded = unpacked && createGLTexture();
    // The levels pointed into the buffer, which is freed on return.
    for (CCPVRMipmap& level : m_asMipmaps) level.address = nullptr;
    if (!loaded) {
        // The tags are read again only to choose the log message; the buffer is still alive here.
        const bool known = readU32(file.data(), v2::kTag) == kPVRv2Tag ||
                           readU32(file.data(), v3::kVersion) == kPVRv3Version;
        ccLog(LogLevel::Warning, "texture", "cannot load '%s': %s", path,
              !known     ? "not a PVR file (no version 2 or 3 header)"
              : unpacked ? "GL refused the texture data"
                         : "a pixel format, size or level this device cannot take, or data cut short");
        release();
        return false;
    }
    return true;
}

bool CCTexturePVR::unpackPVRv2Data(const unsigned char* data, std::size_t length) {
    reset();
    if (data == nullptr || length < kHeaderLength) return false;
    if (readU32(data, v2::kTag) != kPVRv2Tag) return false;

    const std::uint32_t height = readU32(data, v2::kHeight);
    const std::uint32_t width = readU32(data, v2::kWidth);
    // Without NPOT support, a side that differs from its ccNextPOT value refuses the file whatever
    // its pixel type.
    if (!CCConfiguration::sharedConfiguration()->supportsNPOT() &&
        (width != ccNextPOT(width) || height != ccNextPOT(height))) {
        return false;
    }

    // Only the low byte names the pixel type; the rest of the flags word is ignored.
    const std::uint32_t pixelType = readU32(data, v2::kFlags) & 0xFF;
    // Without PVRTC support a PVRTC file finds no row and fails here.
    const std::size_t rows = supportsPVRTC() ? std::size(kV2Formats) : kV2UncompressedRows;
    const auto* row = std::find_if(kV2Formats, kV2Formats + rows,
                                   [&](const V2Format& f) { return f.pixelType == pixelType; });
    if (row == kV2Formats + rows) return false;
    const Info& info = *row->info;

    const std::uint32_t dataLength = readU32(data, v2::kDataLength);
    // Written as a subtraction because length >= kHeaderLength is already known, so it cannot
    // wrap.
    if (dataLength > length - kHeaderLength) return false;

    m_pPixelFormatInfo = &info;
    m_uWidth = width;
    m_uHeight = height;
    // Version 2 takes alpha from a nonzero alpha mask, not from the format row.
    m_bHasAlpha = readU32(data, v2::kAlphaMask) != 0;
    m_eFormat = info.engineFormat;

    std::uint64_t levelWidth = width, levelHeight = height;
    std::uint32_t offset = 0;
    unsigned int count = 0;
    // Levels follow each other from the end of the header until dataLength bytes are used. With
    // dataLength 0 the loop never runs, and the parse succeeds with no levels and no GL texture.
    while (offset < dataLength) {
        if (&info == &kBGRA8888 && !CCConfiguration::sharedConfiguration()->supportsBGRA8888()) {
            return false;
        }
        // A file with more levels than m_asMipmaps holds is refused rather than written past the
        // array.
        if (count == kCCPVRMipmapMax) return false;
        const std::uint32_t available = dataLength - offset;
        // The last level may be cut to the bytes left, but it must still hold what GL will read;
        // for example a 16 x 16 PVRTC4 level needs all 128 bytes.
        const auto size = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(levelSize(info, levelWidth, levelHeight), available));
        if (size < bytesReadByGL(info, levelWidth, levelHeight)) return false;
        m_asMipmaps[count] = {data + kHeaderLength + offset, size};
        ++count;
        offset += size;
        // Sides halve for each level and never fall below 1: 16 x 8 gives 8 x 4, 4 x 2, 2 x 1,
        // then 1 x 1.
        levelWidth = std::max<std::uint64_t>(levelWidth / 2, 1);
        levelHeight = std::max<std::uint64_t>(levelHeight / 2, 1);
    }
    m_uNumberOfMipmaps = count;
    return true;
}

bool CCTexturePVR::unpackPVRv3Data(const unsigned char* data, std::size_t length) {
    reset();
    if (data == nullptr || length < kHeaderLength) return false;
    if (readU32(data, v3::kVersion) != kPVRv3Version) return false;

    const std::uint64_t pixelFormat = readU64(data, v3::kPixelFormat);
    const std::size_t rows = supportsPVRTC() ? std::size(kV3Formats) : kV3UncompressedRows;
    const auto* row = std::find_if(kV3Formats, kV3Formats + rows, [&](const V3Format& f) {
        return f.pixelFormat == pixelFormat;
    });
    if (row == kV3Formats + rows) return false;
    const Info& info = *row->info;

    const std::uint32_t mipmapCount = readU32(data, v3::kMipmapCount);
    const std::uint32_t metadataLength = readU32(data, v3::kMetadataLength);
    // The level count comes from the header, so it is bounded by the array size; the metadata must
    // fit in the bytes after the header.
    if (mipmapCount > kCCPVRMipmapMax || metadataLength > length - kHeaderLength) return false;

    m_pPixelFormatInfo = &info;
    // Unlike version 2, alpha comes from the format row.
    m_bHasAlpha = info.alpha;
    // Version 3 always reports forced premultiplication; whether the data is premultiplied comes
    // from the flags bit.
    m_bForcePremultipliedAlpha = true;
    m_bHasPremultipliedAlpha = (readU32(data, v3::kFlags) & kPVRv3FlagPremultiplied) != 0;
    m_uWidth = readU32(data, v3::kWidth);
    m_uHeight = readU32(data, v3::kHeight);
    m_eFormat = info.engineFormat;

    std::uint64_t levelWidth = m_uWidth, levelHeight = m_uHeight;
    // The metadata block is skipped unread.
    std::size_t offset = kHeaderLength + metadataLength;
    for (unsigned int i = 0; i < mipmapCount; ++i) {
        if (&info == &kBGRA8888 && !CCConfiguration::sharedConfiguration()->supportsBGRA8888()) {
            return false;
        }
        // Clamped to the bytes left. length - offset cannot wrap, because offset starts within the
        // file and grows by at most what is left.
        const auto size = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(levelSize(info, levelWidth, levelHeight), length - offset));
        if (size < bytesReadByGL(info, levelWidth, levelHeight)) return false;
        m_asMipmaps[i] = {data + offset, size};
        offset += size;
        levelWidth = std::max<std::uint64_t>(levelWidth / 2, 1);
        levelHeight = std::max<std::uint64_t>(levelHeight / 2, 1);
    }
    // A header count of 0 is accepted as it stands and gives no GL texture.
    m_uNumberOfMipmaps = mipmapCount;
    return true;
}

bool CCTexturePVR::createGLTexture() {
    // Nothing located means nothing to upload; m_uName stays 0, as initWithContentsOfFile set it.
    if (m_uNumberOfMipmaps == 0) return true;
    const Info& info = *m_pPixelFormatInfo;

    if (m_uName != 0) ccGLDeleteTexture(m_uName);
    // Rows are tightly packed, as bytesReadByGL assumed when the levels were checked.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &m_uName);
    ccGLBindTexture2D(m_uName);
    // A mipmap minifying filter is used only when there are several levels; with one level it
    // would leave the texture incomplete in GL.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    m_uNumberOfMipmaps == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // Errors left behind by earlier calls must not fail this upload.
    while (glGetError() != GL_NO_ERROR) {
    }
    auto width = static_cast<GLsizei>(m_uWidth);
    auto height = static_cast<GLsizei>(m_uHeight);
    for (unsigned int i = 0; i < m_uNumberOfMipmaps; ++i) {
        // PVRTC data is refused again at upload when the configuration does not report support.
        if (info.compressed && !supportsPVRTC()) return false;
        const CCPVRMipmap& level = m_asMipmaps[i];
        if (info.compressed) {
            // Compressed uploads pass the level's byte count; uncompressed ones are sized by
            // width, height, format and type.
            glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), info.internalFormat,
                                   width, height, 0, static_cast<GLsizei>(level.len),
                                   level.address);
        } else {
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i),
                         static_cast<GLint>(info.internalFormat), width, height, 0, info.format,
                         info.type, level.address);
        }
        // On an error the name stays set; initWithContentsOfFile then releases the reader, and the
        // destructor deletes the texture when the last reference goes.
        if (glGetError() != GL_NO_ERROR) return false;
        // Halves the same way the parsers did, so each level is uploaded at the size its bytes
        // were checked against.
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
    return true;
}

}  // namespace engine2d
