#pragma once

// Shared by the image widget tests: a UI stage with small solid-colour PNG pictures in its
// resource archive, sprite frames cut from them, the engine's log lines captured, and pixel checks on
// the lower-left 64 x 64 pixels that can be read back.

#include "engine/base/CCArray.h"
#include "engine/base/CCLog.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/engine/extension/gui/WidgetPixels.h"
#include "tests/engine/extension/gui/WidgetTestSupport.h"
#include "tests/engine/graphics/SheetTestFiles.h"
#include "tests/support/Compression.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceFixture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace widgettest {

constexpr std::uint32_t kRedRGBA = 0xFF0000FF;
constexpr std::uint32_t kGreenRGBA = 0x00FF00FF;
constexpr std::uint32_t kBlueRGBA = 0x0000FFFF;
constexpr std::uint32_t kWhiteRGBA = 0xFFFFFFFF;

// The pictures, all in the resource archive, as the engine reads them.
struct PictureFile {
    const char* name;
    int width;
    int height;
    std::uint32_t rgba;
};

inline const std::vector<PictureFile>& standardPictures() {
    static const std::vector<PictureFile> pictures{
        {"red.png", 16, 16, kRedRGBA},     {"green.png", 16, 16, kGreenRGBA},   {"blue.png", 16, 16, kBlueRGBA},
        {"white.png", 8, 8, kWhiteRGBA},   {"big-green.png", 24, 24, kGreenRGBA}, {"bar.png", 48, 8, kGreenRGBA},
        {"ball.png", 8, 8, kRedRGBA},      {"progress.png", 48, 8, kBlueRGBA},  {"wide-bar.png", 300, 10, kGreenRGBA},
        {"wide-ball.png", 40, 40, kRedRGBA}, {"sheet.png", 32, 16, kWhiteRGBA},
        {"digits.png", 80, 8, kWhiteRGBA},  // a character map of ten 8 x 8 cells
    };
    return pictures;
}

// A UI stage whose resource directory holds the standard pictures (and any further entries the
// fixture adds before SetUp), with the engine's log lines captured. Caches and settings are
// purged afterwards.
class PictureStage : public UIStage {
protected:
    void SetUp() override {
        UIStage::SetUp();
        ASSERT_TRUE(testsupport::useResourceDirectories(resources.path(), data.path() / "documents"));
        std::vector<testsupport::ZipEntry> entries = extraEntries;
        for (const PictureFile& picture : standardPictures()) {
            entries.push_back({picture.name, testsupport::solidPng(picture.width, picture.height, picture.rgba)});
        }
        testsupport::writeResourceArchive(resources.path(), entries);
        previousSink_ = engine2d::ccSetLogSink([this](engine2d::LogLevel, const char* tag, const char* message) {
            if (!testsupport::isFileLayerTag(tag)) logLines.push_back(std::string(tag) + ": " + message);
        });
    }

    void TearDown() override {
        UIStage::TearDown();  // the widgets end with the test's scene
        engine2d::ccSetLogSink(std::move(previousSink_));
        engine2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        engine2d::CCTextureCache::purgeSharedTextureCache();
        engine2d::CCFileUtils::purgeFileUtils();
        engine2d::platform::PlatformSettings::shared().reset();
    }

    // A sprite frame of a picture's rectangle (pixels, from the top-left), in the shared frame
    // cache under `name`.
    void sheetFrame(const char* name, const char* file, const engine2d::CCRect& rect) {
        engine2d::CCTexture2D* texture = engine2d::CCTextureCache::sharedTextureCache()->addImage(file);
        ASSERT_NE(texture, nullptr) << file;
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            engine2d::CCSpriteFrame::createWithTexture(texture, rect, false, engine2d::CCPointZero, rect.size), name);
    }

    std::vector<testsupport::ZipEntry> extraEntries;  // set before SetUp runs
    std::vector<std::string> logLines;                 // "tag: message"
    testsupport::TempDirectory resources;
    testsupport::TempDirectory data;

private:
    engine2d::LogSink previousSink_;
};

}  // namespace widgettest
