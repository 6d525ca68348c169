#pragma once

// Fixtures for the texture-cache and sprite-sheet tests: small PNG files, property-list texts,
// and a resource directory whose "game.res" holds them (the engine reads resources from there).
// Index: PNG encoding; property lists; the resource directory.

#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/engine/platform/PlatformTestFiles.h"
#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sheettest {

using platformtest::Bytes;
using platformtest::ZipEntry;

// A width x height PNG (colour type RGBA) of straight-alpha RGBA bytes, top row first.
inline Bytes encodePng(int width, int height, const std::vector<unsigned char>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    Bytes png(size);
    png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr);
    png.resize(size);
    return png;
}

// A width x height PNG (colour type RGBA) filled with one straight-alpha colour.
inline Bytes pngBytes(int width, int height, std::uint32_t rgba = 0xFF0000FF) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<unsigned char>(rgba >> 24);
        pixels[i + 1] = static_cast<unsigned char>(rgba >> 16);
        pixels[i + 2] = static_cast<unsigned char>(rgba >> 8);
        pixels[i + 3] = static_cast<unsigned char>(rgba);
    }
    return encodePng(width, height, pixels);
}

// An XML property list whose top-level dictionary holds the given "<key>..." body.
inline Bytes plist(const std::string& body) {
    return platformtest::toBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
                                 body + "</dict></plist>\n");
}

inline std::string key(const std::string& name) { return "<key>" + name + "</key>"; }
inline std::string text(const std::string& name, const std::string& value) {
    return key(name) + "<string>" + value + "</string>";
}
inline std::string integer(const std::string& name, int value) {
    return key(name) + "<integer>" + std::to_string(value) + "</integer>";
}
inline std::string real(const std::string& name, double value) {
    return key(name) + "<real>" + std::to_string(value) + "</real>";
}
inline std::string boolean(const std::string& name, bool value) {
    return key(name) + (value ? "<true/>" : "<false/>");
}
inline std::string dict(const std::string& name, const std::string& body) {
    return key(name) + "<dict>" + body + "</dict>";
}

// A temporary resource directory made current through the settings, with a real GL context
// (textures need one) and an autorelease pool. Caches are purged afterwards.
class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::GLTestContext::shared();
        engine2d::CCPoolManager::sharedPoolManager()->push();
        const std::string resourcesText = resources.str();
        const std::string dataText = (data.path() / "documents").string();
        const char* argv[] = {"test", "--resources", resourcesText.c_str(), "--data-dir", dataText.c_str()};
        ASSERT_TRUE(engine2d::platform::PlatformSettings::shared().parseCommandLine(5, argv));
        engine2d::CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    }

    void TearDown() override {
        engine2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        engine2d::CCPoolManager::sharedPoolManager()->pop();
        engine2d::CCTextureCache::purgeSharedTextureCache();
        engine2d::CCFileUtils::purgeFileUtils();
        engine2d::platform::PlatformSettings::shared().reset();
    }

    // Replaces "game.res" (entries encrypted with the configured password).
    void writeArchive(const std::vector<ZipEntry>& entries) {
        const std::string password =
            engine2d::platform::PlatformSettings::shared().getString("archive-password");
        platformtest::writeZip(resources.path() / "game.res", entries, password.c_str());
    }

    std::string resource(const std::string& name) const { return (resources.path() / name).string(); }

    platformtest::TempDirectory resources;
    platformtest::TempDirectory data;
};

}  // namespace sheettest
