/*
 * Tests build PVR version 2 and version 3 files in memory with pvrV2 and pvrV3 and give them to
 * CCTexturePVR, either straight to its parsers or as files in the resource archive and on disk.
 * They then check the parsed levels, the GL texture the reader creates, and how CCTexture2D takes
 * that texture over. Each level's expected byte count is its width times height times bytes per
 * pixel, with a side of 1 counted as 2. The fixture's SetUp and TearDown keep the GL context, GPU
 * info and the process-wide premultiplied-alpha setting in the state every test expects.
 */
#include "engine/base/CCConfiguration.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTexturePVR.h"
#include "engine/graphics/ccGLStateCache.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "tests/engine/graphics/TextureReadback.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/ResourceFixture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Index: file builders (version 2, version 3); fixture; header parsing; level
// layout; loading through files; damaged and crafted files; taking the GL texture over.

using namespace engine2d;
using namespace testsupport;

namespace {

// Version 2 pixel type codes, written to header bytes 16 to 19 by pvrV2. The two PVRTC codes are
// used only to check that such files are refused.
constexpr std::uint32_t kRGBA8888 = 0x12, kRGBA4444 = 0x10, kRGBA5551 = 0x11, kRGB565 = 0x13,
                        kRGB888 = 0x15, kA8 = 0x1B, kI8 = 0x16, kAI88 = 0x17, kBGRA8888 = 0x1A,
                        kPVRTC2 = 0x18, kPVRTC4 = 0x19;

// Defaults describe a valid 2 x 2 RGBA8888 file with alpha. Tests fill the fields in declaration
// order, so {4, 4, kRGBA8888} keeps the default mask and tag, while {2, 2, type, 0} clears the
// alpha mask.
struct V2Header {
    std::uint32_t width = 2;
    std::uint32_t height = 2;
    std::uint32_t pixelType = kRGBA8888;
    std::uint32_t alphaMask = 0xFF;
    std::int64_t dataLength = -1;  // -1: the data's own length
    std::uint32_t tag = 0x21525650;
};

// Writes a 52-byte header and then the data. Byte 0 holds the header length 52, which the format
// test uses to tell a version 2 file from a version 3 one. Height is at 4, width at 8, pixel type
// at 16, data length at 20, alpha mask at 40, tag at 44 and a 1 at 48.
Bytes pvrV2(const V2Header& header, const Bytes& data) {
    Bytes file(52, 0);
    putLittleEndian32(file, 0, 52);
    putLittleEndian32(file, 4, header.height);
    putLittleEndian32(file, 8, header.width);
    putLittleEndian32(file, 16, header.pixelType | 0x8000);  // high flag bits are not read
    // An explicit length lets a file declare more bytes than it holds, as the damaged cases do. It
    // is cut to 32 bits when written, so 0xFFFFFFFF survives as written.
    const auto dataLength = header.dataLength < 0 ? data.size()
                                                  : static_cast<std::size_t>(header.dataLength);
    putLittleEndian32(file, 20, static_cast<std::uint32_t>(dataLength));
    putLittleEndian32(file, 40, header.alphaMask);
    putLittleEndian32(file, 44, header.tag);
    putLittleEndian32(file, 48, 1);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// Header bytes 8 to 15: four channel letters, then four bit counts.
std::uint64_t v3Format(const std::string& letters, std::array<std::uint8_t, 4> bits) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // The cast through unsigned char keeps a letter from sign-extending into the higher bytes.
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(letters[i])) << (8 * i);
    }
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint64_t>(bits[i]) << (32 + 8 * i);
    return value;
}

const std::uint64_t kV3RGBA8888 = v3Format("rgba", {8, 8, 8, 8});

// Defaults describe a valid 2 x 2 RGBA8888 file with one level, no flags and no metadata. The
// version field exists so a test can write a wrong one.
struct V3Header {
    std::uint64_t pixelFormat = kV3RGBA8888;
    std::uint32_t width = 2;
    std::uint32_t height = 2;
    std::uint32_t mipmapCount = 1;
    std::uint32_t flags = 0;
    std::int64_t metadataLength = -1;  // -1: the metadata's own length
    std::uint32_t version = 0x03525650;
};

// Header layout: version at 0, flags at 4, the 64-bit pixel format at 8 to 15 in two little-endian
// halves, height at 24, width at 28, ones at 32 to 43, level count at 44 and metadata length at
// 48. Metadata follows the header and the level data follows the metadata, so the first level
// starts at 52 plus the metadata size.
Bytes pvrV3(const V3Header& header, const Bytes& data, const Bytes& metadata = {}) {
    Bytes file(52, 0);
    putLittleEndian32(file, 0, header.version);
    putLittleEndian32(file, 4, header.flags);
    putLittleEndian32(file, 8, static_cast<std::uint32_t>(header.pixelFormat));
    putLittleEndian32(file, 12, static_cast<std::uint32_t>(header.pixelFormat >> 32));
    putLittleEndian32(file, 24, header.height);
    putLittleEndian32(file, 28, header.width);
    putLittleEndian32(file, 32, 1);
    putLittleEndian32(file, 36, 1);
    putLittleEndian32(file, 40, 1);
    putLittleEndian32(file, 44, header.mipmapCount);
    putLittleEndian32(file, 48, header.metadataLength < 0
                                    ? static_cast<std::uint32_t>(metadata.size())
                                    : static_cast<std::uint32_t>(header.metadataLength));
    file.insert(file.end(), metadata.begin(), metadata.end());
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// Bytes run 1, 4, 7, 10 and so on, modulo 256. Neighbouring bytes differ, so a readback that
// shifts or reorders bytes does not match.
Bytes counting(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 3 + 1);
    return bytes;
}

// Binds through the engine's ccGLBindTexture2D rather than raw GL, then reads the parameter of
// whatever is bound to GL_TEXTURE_2D.
GLint boundTextureParameter(GLuint texture, GLenum parameter) {
    ccGLBindTexture2D(texture);
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    return value;
}

class TexturePVRTest : public ResourceFixture {
protected:
    void SetUp() override {
        // The shared GL context must exist before the resource fixture loads anything.
        // gatherGPUInfo then queries that context, and the supportsPVRTC and supportsBGRA8888
        // answers used below come from it.
        testsupport::GLTestContext::shared();
        ResourceFixture::SetUp();
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    }

    void TearDown() override {
        // TextureTakesTheReadersGLTextureOver turns this process-wide setting on. Resetting it
        // here keeps later tests from inheriting it.
        CCTexture2D::setPVRImagesHavePremultipliedAlpha(false);
        ResourceFixture::TearDown();
    }

    // A reader loaded from path; null when it failed (and released itself).
    static CCTexturePVR* load(const std::string& path) {
        auto* reader = new CCTexturePVR();
        // On success the caller owns the reader and must release it.
        return reader->initWithContentsOfFile(path.c_str()) ? reader : nullptr;
    }

};

// --- header parsing ---------------------------------------------------------------------------

struct FormatCase {
    // v3Alpha is the hasAlpha a version 3 file must report. bytesPerPixel sizes the 2 x 2 test
    // data.
    std::uint32_t v2PixelType;
    std::uint64_t v3PixelFormat;
    CCTexturePixelFormat format;
    bool v3Alpha;
    unsigned int bytesPerPixel;
};

// Each row pairs the version 2 code and the version 3 channel layout that must both map to one
// engine format.
const FormatCase kUncompressedFormats[] = {
    {kRGBA8888, v3Format("rgba", {8, 8, 8, 8}), kCCTexture2DPixelFormat_RGBA8888, true, 4},
    {kRGBA4444, v3Format("rgba", {4, 4, 4, 4}), kCCTexture2DPixelFormat_RGBA4444, true, 2},
    {kRGBA5551, v3Format("rgba", {5, 5, 5, 1}), kCCTexture2DPixelFormat_RGB5A1, true, 2},
    {kRGB565, v3Format("rgb", {5, 6, 5, 0}), kCCTexture2DPixelFormat_RGB565, false, 2},
    {kRGB888, v3Format("rgb", {8, 8, 8, 0}), kCCTexture2DPixelFormat_RGB888, false, 3},
    {kA8, v3Format("a", {8, 0, 0, 0}), kCCTexture2DPixelFormat_A8, false, 1},
    {kI8, v3Format("l", {8, 0, 0, 0}), kCCTexture2DPixelFormat_I8, false, 1},
    {kAI88, v3Format("la", {8, 8, 0, 0}), kCCTexture2DPixelFormat_AI88, true, 2},
};

TEST_F(TexturePVRTest, EveryUncompressedFormatOfBothVersionsUploads) {
    for (const FormatCase& c : kUncompressedFormats) {
        // 2 x 2 pixels: 2 x 2 blocks of one pixel, so the level is exactly the pixels.
        const Bytes data = counting(4 * c.bytesPerPixel);
        // The same pixels go into both versions. The version 2 alpha mask is 0, so version 2 files
        // report no alpha.
        for (const Bytes& file : {pvrV2({2, 2, c.v2PixelType, 0}, data),
                                  pvrV3({c.v3PixelFormat, 2, 2, 1}, data)}) {
            CCTexturePVR reader;
            // A version 2 file starts with its header length, 52. The low byte of the version 3
            // version word is some other value.
            const bool v2 = file[0] == 52;
            ASSERT_TRUE(v2 ? reader.unpackPVRv2Data(file.data(), file.size())
                           : reader.unpackPVRv3Data(file.data(), file.size()))
                << "format " << c.format << (v2 ? " v2" : " v3");
            EXPECT_EQ(reader.getFormat(), c.format);
            EXPECT_EQ(reader.getNumberOfMipmaps(), 1u);
            // The level points into the caller's buffer at the end of the header, so parsing does
            // not copy the pixels.
            EXPECT_EQ(reader.getMipmap(0).address, file.data() + 52);
            EXPECT_EQ(reader.getMipmap(0).len, data.size());
            EXPECT_EQ(reader.hasAlpha(), v2 ? false : c.v3Alpha) << "v2 takes alpha from the mask";
            // Only the version 3 parser marks the reader as forced to premultiplied alpha.
            EXPECT_EQ(reader.isForcedPremultipliedAlpha(), !v2);
            ASSERT_TRUE(reader.createGLTexture()) << "format " << c.format;
            EXPECT_NE(reader.getName(), 0u);
            // Creating the texture must leave no GL error behind for any format.
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
    }
}

// A nonzero mask gives alpha even to RGB565, and a zero mask gives none even to RGBA8888. One
// reader is parsed twice, so the second result replaces the first.
TEST_F(TexturePVRTest, VersionTwoAlphaComesFromTheAlphaMask) {
    const Bytes data = counting(8);
    CCTexturePVR reader;
    Bytes file = pvrV2({2, 2, kRGB565, 0x1}, data);
    ASSERT_TRUE(reader.unpackPVRv2Data(file.data(), file.size()));
    EXPECT_TRUE(reader.hasAlpha());
    file = pvrV2({2, 2, kRGBA8888, 0}, counting(16));
    ASSERT_TRUE(reader.unpackPVRv2Data(file.data(), file.size()));
    EXPECT_FALSE(reader.hasAlpha());
}

TEST_F(TexturePVRTest, VersionThreePremultipliedFlagIsBitTwo) {
    // Flag values paired with the expected premultiplied result: value 2 alone decides it, and
    // value 1 has no effect.
    const std::pair<std::uint32_t, bool> cases[] = {{0, false}, {2, true}, {1, false}, {3, true}};
    for (const auto& [flags, premultiplied] : cases) {
        CCTexturePVR reader;
        const Bytes file = pvrV3({kV3RGBA8888, 2, 2, 1, flags}, counting(16));
        ASSERT_TRUE(reader.unpackPVRv3Data(file.data(), file.size()));
        EXPECT_EQ(reader.hasPremultipliedAlpha(), premultiplied) << "flags " << flags;
    }
}

// Each file differs from a valid one in a single field: the version 2 tag, a version 2 type code
// not in the list, the version 3 version word, the channel order, and a bit count. One reader is
// reused, and after the last refusal it holds no levels.
TEST_F(TexturePVRTest, WrongTagVersionOrPixelFormatIsRejected) {
    CCTexturePVR reader;
    Bytes file = pvrV2({2, 2, kRGBA8888, 0, -1, 0x21525651}, counting(16));
    EXPECT_FALSE(reader.unpackPVRv2Data(file.data(), file.size()));
    file = pvrV2({2, 2, 0x14}, counting(16));
    EXPECT_FALSE(reader.unpackPVRv2Data(file.data(), file.size()));
    file = pvrV3({kV3RGBA8888, 2, 2, 1, 0, -1, 0x02525650}, counting(16));
    EXPECT_FALSE(reader.unpackPVRv3Data(file.data(), file.size()));
    file = pvrV3({v3Format("argb", {8, 8, 8, 8}), 2, 2, 1}, counting(16));
    EXPECT_FALSE(reader.unpackPVRv3Data(file.data(), file.size()));
    file = pvrV3({v3Format("rgba", {8, 8, 8, 4}), 2, 2, 1}, counting(16));
    EXPECT_FALSE(reader.unpackPVRv3Data(file.data(), file.size()));
    EXPECT_EQ(reader.getNumberOfMipmaps(), 0u);
}

TEST_F(TexturePVRTest, PVRTCFilesFailWithoutPVRTCSupport) {
    // The rest of the test only holds where PVRTC is unsupported, so the test stops here if the
    // driver reports it.
    ASSERT_FALSE(CCConfiguration::sharedConfiguration()->supportsPVRTC())
        << "Mesa reports no PVRTC";
    CCTexturePVR reader;
    for (std::uint32_t type : {kPVRTC2, kPVRTC4}) {
        const Bytes file = pvrV2({8, 8, type}, counting(64));
        EXPECT_FALSE(reader.unpackPVRv2Data(file.data(), file.size())) << type;
    }
    // The version 3 format values 0 to 3 are the PVRTC ones here; their upper 32 bits are zero.
    for (std::uint64_t format : {0, 1, 2, 3}) {
        const Bytes file = pvrV3({format, 8, 8, 1}, counting(64));
        EXPECT_FALSE(reader.unpackPVRv3Data(file.data(), file.size())) << format;
    }
}

TEST_F(TexturePVRTest, BGRAFilesLoadOnlyWithBGRASupport) {
    // The expected outcome follows the driver's answer, so the test holds with or without BGRA
    // support.
    const bool supported = CCConfiguration::sharedConfiguration()->supportsBGRA8888();
    CCTexturePVR reader;
    Bytes file = pvrV2({2, 2, kBGRA8888}, counting(16));
    EXPECT_EQ(reader.unpackPVRv2Data(file.data(), file.size()), supported);
    file = pvrV3({v3Format("bgra", {8, 8, 8, 8}), 2, 2, 1}, counting(16));
    EXPECT_EQ(reader.unpackPVRv3Data(file.data(), file.size()), supported);
    // The check is made per level: a BGRA file without levels parses either way.
    file = pvrV2({2, 2, kBGRA8888}, {});
    EXPECT_TRUE(reader.unpackPVRv2Data(file.data(), file.size()));
}

// --- level layout -----------------------------------------------------------------------------

TEST_F(TexturePVRTest, VersionTwoCountsLevelsFromTheDataLength) {
    // 4 x 4, 2 x 2 and 1 x 1 RGBA8888: 64 + 16 + 4 bytes; the last level is sized 2 x 2 pixels
    // and clipped to what is left.
    const Bytes file = pvrV2({4, 4, kRGBA8888}, counting(84));
    CCTexturePVR reader;
    ASSERT_TRUE(reader.unpackPVRv2Data(file.data(), file.size()));
    // 84 bytes hold exactly three levels.
    ASSERT_EQ(reader.getNumberOfMipmaps(), 3u);
    EXPECT_EQ(reader.getMipmap(0).len, 64u);
    EXPECT_EQ(reader.getMipmap(1).len, 16u);
    EXPECT_EQ(reader.getMipmap(2).len, 4u);
    // The third level starts after 64 + 16 bytes of earlier levels, at 52 + 80 = 132.
    EXPECT_EQ(reader.getMipmap(2).address, file.data() + 52 + 80);
    ASSERT_TRUE(reader.createGLTexture());
    // With more than one level the minification filter uses mipmaps. The single-level test expects
    // plain GL_LINEAR instead.
    EXPECT_EQ(boundTextureParameter(reader.getName(), GL_TEXTURE_MIN_FILTER),
              GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_EQ(boundTextureParameter(reader.getName(), GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(boundTextureParameter(reader.getName(), GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(boundTextureParameter(reader.getName(), GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
}

TEST_F(TexturePVRTest, OnePixelLevelIsSizedAsTwoByTwoPixels) {
    // A 1 x 1 RGBA8888 level is counted as 2 x 2, so it needs 2 * 2 * 4 = 16 bytes.
    const Bytes file = pvrV3({kV3RGBA8888, 1, 1, 1}, counting(16));
    CCTexturePVR reader;
    ASSERT_TRUE(reader.unpackPVRv3Data(file.data(), file.size()));
    EXPECT_EQ(reader.getMipmap(0).len, 16u);
    ASSERT_TRUE(reader.createGLTexture());
    EXPECT_EQ(boundTextureParameter(reader.getName(), GL_TEXTURE_MIN_FILTER), GL_LINEAR);
}

TEST_F(TexturePVRTest, VersionThreeSkipsTheMetadataAndReadsTheDeclaredLevels) {
    // The 13 metadata bytes are skipped whole. Level 0 is 4 * 2 * 4 = 32 bytes, and the 2 x 1
    // level counts as 2 x 2, so it is 16 bytes.
    const Bytes metadata = counting(13);
    const Bytes file = pvrV3({kV3RGBA8888, 4, 2, 2}, counting(32 + 16), metadata);
    CCTexturePVR reader;
    ASSERT_TRUE(reader.unpackPVRv3Data(file.data(), file.size()));
    EXPECT_EQ(reader.getWidth(), 4u);
    EXPECT_EQ(reader.getHeight(), 2u);
    ASSERT_EQ(reader.getNumberOfMipmaps(), 2u);
    EXPECT_EQ(reader.getMipmap(0).address, file.data() + 52 + 13);
    EXPECT_EQ(reader.getMipmap(0).len, 32u);
    EXPECT_EQ(reader.getMipmap(1).address, file.data() + 52 + 13 + 32);
    EXPECT_EQ(reader.getMipmap(1).len, 16u) << "2 x 1 is sized as 2 x 2";
    EXPECT_TRUE(reader.createGLTexture());
}

// A file whose data holds no level still parses. Creating the texture then succeeds without making
// a GL name. A version 3 file declaring zero levels also parses.
TEST_F(TexturePVRTest, FileWithoutLevelsMakesNoGLTexture) {
    CCTexturePVR reader;
    Bytes file = pvrV2({4, 4, kRGBA8888}, {});
    ASSERT_TRUE(reader.unpackPVRv2Data(file.data(), file.size()));
    EXPECT_EQ(reader.getNumberOfMipmaps(), 0u);
    EXPECT_TRUE(reader.createGLTexture());
    EXPECT_EQ(reader.getName(), 0u);
    file = pvrV3({kV3RGBA8888, 4, 4, 0}, {});
    ASSERT_TRUE(reader.unpackPVRv3Data(file.data(), file.size()));
    EXPECT_EQ(reader.getNumberOfMipmaps(), 0u);
}

// --- loading through files --------------------------------------------------------------------

TEST_F(TexturePVRTest, PlainCczAndGzipFilesLoadByTheirLowerCasedName) {
    // One version 3 file is stored plain, as CCZ under upper-case and lower-case names, and
    // gzip-compressed on disk. All four load, so the suffix test ignores letter case.
    const Bytes file = pvrV3({kV3RGBA8888, 2, 2, 1}, counting(16));
    writeArchive({{"sheet.pvr", file, true}, {"Sheet.PVR.CCZ", cczFile(file), true},
                {"sheet.pvr.ccz", cczFile(file), true}});
    // The gzip copy goes on disk because gzip files are not read from the archive.
    writeBytes(resources.path() / "sheet.PVR.GZ", gzipBytes(file));

    for (const std::string& path :
         {std::string("sheet.pvr"), std::string("Sheet.PVR.CCZ"), std::string("sheet.pvr.ccz"),
          (resources.path() / "sheet.PVR.GZ").string()}) {
        CCTexturePVR* reader = load(path);
        ASSERT_NE(reader, nullptr) << path;
        EXPECT_EQ(reader->getWidth(), 2u);
        EXPECT_EQ(reader->getNumberOfMipmaps(), 1u);
        // After loading, the reader frees the file buffer and clears the level addresses. Only the
        // GL texture remains.
        EXPECT_EQ(reader->getMipmap(0).address, nullptr) << "the file buffer is gone";
        // The pixels read back equal the file's data, so level 0 was uploaded whole and in order.
        EXPECT_EQ(pixeltest::readRGBA(reader->getName(), 2, 2), counting(16)) << path;
        reader->release();
    }
}

TEST_F(TexturePVRTest, CompressedNamesAreNotReadAsPlainFiles) {
    const Bytes file = pvrV2({2, 2, kRGBA8888}, counting(16));
    writeArchive({{"plain.pvr.ccz", file, true}, {"plain.pvr.gz", file, true}});
    // Decompression is chosen by the name alone: plain contents under a compressed name fail.
    EXPECT_EQ(load("plain.pvr.ccz"), nullptr) << "not a CCZ container";
    EXPECT_EQ(load("plain.pvr.gz"), nullptr) << "gzip files are read from disk, not the archive";
}

TEST_F(TexturePVRTest, FailedLoadReleasesTheReader) {
    // 51 bytes is one byte short of a header.
    writeArchive({{"short.pvr", counting(51), true}});
    for (const char* path : {"short.pvr", "missing.pvr"}) {
        auto* reader = new CCTexturePVR();
        // The extra reference keeps the reader alive after the failed init releases it, so the
        // count can be checked: 2 falls to 1.
        reader->retain();
        EXPECT_FALSE(reader->initWithContentsOfFile(path)) << path;
        EXPECT_EQ(reader->retainCount(), 1u) << path << ": the reader dropped one reference";
        reader->release();
    }
}

// On release the reader deletes the GL texture it made. After setRetainName(true) the texture
// outlives the reader, and the test deletes it itself.
TEST_F(TexturePVRTest, ReaderDeletesItsGLTextureUnlessTheNameIsRetained) {
    const Bytes file = pvrV2({2, 2, kRGBA8888}, counting(16));
    writeArchive({{"a.pvr", file, true}});
    CCTexturePVR* reader = load("a.pvr");
    ASSERT_NE(reader, nullptr);
    const GLuint owned = reader->getName();
    reader->release();
    EXPECT_FALSE(glIsTexture(owned));

    reader = load("a.pvr");
    ASSERT_NE(reader, nullptr);
    const GLuint retained = reader->getName();
    reader->setRetainName(true);
    reader->release();
    EXPECT_TRUE(glIsTexture(retained));
    ccGLDeleteTexture(retained);
}

// --- damaged and crafted files ----------------------------------------------------------------

struct DamagedCase {
    const char* what;
    Bytes file;
};

// truncatedV2 declares 64 data bytes but holds 40, and truncatedV3 holds 63 of 64. Among the
// cases, 17 levels of a 1 x 1 size at 16 bytes each exceed 16 levels. A 0x10000 square at 4 bytes
// per pixel needs 2^34 bytes with only 64 present. A 40-byte 4 x 4 RGBA8888 level needs 64 bytes
// even though its declared length matches.
std::vector<DamagedCase> damagedFiles() {
    Bytes truncatedV2 = pvrV2({4, 4, kRGBA8888}, counting(64));
    truncatedV2.resize(52 + 40);
    Bytes truncatedV3 = pvrV3({kV3RGBA8888, 4, 4, 1}, counting(64));
    truncatedV3.resize(52 + 63);
    return {
        {"shorter than a header", counting(51)},
        {"empty", {}},
        {"v2 data length beyond the file", truncatedV2},
        {"v2 data length 2^32 - 1", pvrV2({4, 4, kRGBA8888, 0, 0xFFFFFFFF}, counting(64))},
        {"v2 level shorter than its pixels", pvrV2({4, 4, kRGBA8888}, counting(40))},
        {"v2 more than 16 levels", pvrV2({1, 1, kRGBA8888}, counting(17 * 16))},
        {"v2 huge size", pvrV2({0x10000, 0x10000, kRGBA8888}, counting(64))},
        {"v3 data cut short", truncatedV3},
        {"v3 metadata beyond the file", pvrV3({kV3RGBA8888, 2, 2, 1, 0, 100}, counting(16))},
        {"v3 metadata 2^32 - 1", pvrV3({kV3RGBA8888, 2, 2, 1, 0, 0xFFFFFFFF}, counting(16))},
        {"v3 more levels than data", pvrV3({kV3RGBA8888, 4, 4, 3}, counting(64 + 16))},
        {"v3 17 levels", pvrV3({kV3RGBA8888, 1, 1, 17}, counting(17 * 16))},
        {"v3 2^32 - 1 levels", pvrV3({kV3RGBA8888, 1, 1, 0xFFFFFFFF}, counting(16))},
        {"v3 huge size", pvrV3({kV3RGBA8888, 0xFFFFFFFF, 0xFFFFFFFF, 1}, counting(64))},
        {"v3 huge width, height 0", pvrV3({kV3RGBA8888, 0xFFFFFFFF, 0, 1}, counting(64))},
    };
}

// Every damaged file is written three ways: plain and as CCZ in the archive, and gzip on disk.
// Each of them must fail to load.
TEST_F(TexturePVRTest, DamagedFilesFailInEveryContainerWithoutReadingPastTheBuffer) {
    std::vector<ZipEntry> entries;
    const auto cases = damagedFiles();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string name = "bad" + std::to_string(i);
        entries.push_back({name + ".pvr", cases[i].file, true});
        entries.push_back({name + ".pvr.ccz", cczFile(cases[i].file), true});
        writeBytes(resources.path() / (name + ".pvr.gz"), gzipBytes(cases[i].file));
    }
    writeArchive(entries);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string name = "bad" + std::to_string(i);
        for (const std::string& path :
             {name + ".pvr", name + ".pvr.ccz", (resources.path() / (name + ".pvr.gz")).string()}) {
            CCTexturePVR* reader = load(path);
            EXPECT_EQ(reader, nullptr) << cases[i].what << " in " << path;
            if (reader) reader->release();
        }
    }
    // The same checks hold for the parsers given a buffer directly.
    for (const DamagedCase& c : cases) {
        CCTexturePVR reader;
        // The version 3 parser runs only when the version 2 parser refuses, on the same reader.
        const bool parsed = reader.unpackPVRv2Data(c.file.data(), c.file.size()) ||
                            reader.unpackPVRv3Data(c.file.data(), c.file.size());
        // If a parser accepts a file, creating the texture must still fail. Either way, no GL
        // error may be left.
        EXPECT_FALSE(parsed && reader.createGLTexture()) << c.what;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
    }
}

TEST_F(TexturePVRTest, FailedVersionTwoParseLeavesNoLevelsForVersionThree) {
    // A v3 header whose bytes 44 to 47 also hold the v2 tag.
    Bytes file = pvrV3({kV3RGBA8888, 2, 2, 1}, counting(16));
    putLittleEndian32(file, 44, 0x21525650);
    CCTexturePVR reader;
    EXPECT_FALSE(reader.unpackPVRv2Data(file.data(), file.size()));
    // With the tag in place the version 2 parser gets past the tag check and still fails. Whatever
    // levels it set up must not remain on the reader.
    EXPECT_EQ(reader.getNumberOfMipmaps(), 0u);
}

TEST_F(TexturePVRTest, StaleGLErrorDoesNotFailTheUpload) {
    const Bytes file = pvrV2({2, 2, kRGBA8888}, counting(16));
    CCTexturePVR reader;
    ASSERT_TRUE(reader.unpackPVRv2Data(file.data(), file.size()));
    glBindTexture(0x1234, 0);  // GL_INVALID_ENUM left behind
    // An error raised before the upload must not be taken as the upload's own.
    EXPECT_TRUE(reader.createGLTexture());
}

// --- taking the GL texture over -----------------------------------------------------------------

TEST_F(TexturePVRTest, TextureTakesTheReadersGLTextureOver) {
    // levels.pvr is 4 x 2 RGBA4444: level 0 is 4 * 2 * 2 = 16 bytes and level 1, sized 2 x 2, is
    // 8. one.pvr sets version 3 flag value 2, the premultiplied one.
    writeArchive({{"levels.pvr", pvrV2({4, 2, kRGBA4444}, counting(16 + 8)), true},
                {"one.pvr", pvrV3({kV3RGBA8888, 2, 2, 1, 2}, counting(16)), true}});

    auto* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithPVRFile("levels.pvr"));
    const GLuint name = texture->getName();
    EXPECT_TRUE(glIsTexture(name)) << "the reader left it alone";
    EXPECT_EQ(texture->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
    EXPECT_EQ(texture->getPixelsWide(), 4u);
    EXPECT_EQ(texture->getPixelsHigh(), 2u);
    EXPECT_EQ(texture->getContentSizeInPixels().width, 4.0f);
    EXPECT_EQ(texture->getContentSizeInPixels().height, 2.0f);
    // Content size equals the pixel size, so the texture coordinates reach 1.
    EXPECT_EQ(texture->getMaxS(), 1.0f);
    EXPECT_EQ(texture->getMaxT(), 1.0f);
    EXPECT_TRUE(texture->hasMipmaps());
    EXPECT_FALSE(texture->hasPremultipliedAlpha());
    EXPECT_EQ(texture->getShaderProgram(), nullptr);
    texture->release();
    // The texture now owns the GL name and deletes it on release.
    EXPECT_FALSE(glIsTexture(name));

    // The version 3 flag does not reach the texture; the process-wide setting does.
    texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithPVRFile("one.pvr"));
    EXPECT_FALSE(texture->hasPremultipliedAlpha());
    EXPECT_FALSE(texture->hasMipmaps());
    texture->release();
    // Once set, the process-wide setting makes a version 2 file report premultiplied alpha.
    // TearDown turns it off again.
    CCTexture2D::setPVRImagesHavePremultipliedAlpha(true);
    texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithPVRFile("levels.pvr"));
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    texture->release();
}

TEST_F(TexturePVRTest, TextureFromPVRWithoutLevelsHasNoName) {
    // The texture initialises from a file with no levels and takes its size from the header, but
    // has no GL name.
    writeArchive({{"empty.pvr", pvrV2({4, 4, kRGBA8888}, {}), true}});
    CCTexture2D texture;
    ASSERT_TRUE(texture.initWithPVRFile("empty.pvr"));
    EXPECT_EQ(texture.getName(), 0u);
    EXPECT_EQ(texture.getPixelsWide(), 4u);
}

TEST_F(TexturePVRTest, TextureFromMissingOrDamagedPVRFails) {
    // 40 bytes cannot hold the 64-byte level of a 4 x 4 RGBA8888 file.
    writeArchive({{"bad.pvr", pvrV2({4, 4, kRGBA8888}, counting(40)), true}});
    for (const char* path : {"bad.pvr", "missing.pvr"}) {
        CCTexture2D texture;
        EXPECT_FALSE(texture.initWithPVRFile(path)) << path;
        EXPECT_EQ(texture.getName(), 0u);
    }
}

TEST_F(TexturePVRTest, ETCFilesNeverLoad) {
    CCTexture2D texture;
    // Loading an ETC file fails and leaves no GL name.
    EXPECT_FALSE(texture.initWithETCFile("sheet.pkm"));
    EXPECT_EQ(texture.getName(), 0u);
}

}  // namespace
