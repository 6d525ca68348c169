#pragma once

#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestFiles.h"
#include "tools/content/InventoryFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace contenttest {

namespace fs = std::filesystem;

// The pack the build made (the test program depends on it) and the sources it was made from.
inline fs::path resourceDirectory() { return BRIVEL_TEST_RESOURCE_DIR; }
inline fs::path contentDirectory() { return BRIVEL_TEST_CONTENT_DIR; }

inline const Brivel::content::InventoryFile& inventory() {
    static const Brivel::content::InventoryFile file = [] {
        Brivel::content::InventoryFile loaded;
        EXPECT_TRUE(loaded.load((contentDirectory() / "inventory.txt").string()));
        return loaded;
    }();
    return file;
}

// The file utilities read the built pack; a data directory of its own under the temp folder.
class PackTest : public ::testing::Test {
protected:
    void SetUp() override { useSettings({}); }

    void TearDown() override {
        engine2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        engine2d::CCTextureCache::purgeSharedTextureCache();
        engine2d::CCFileUtils::purgeFileUtils();
        engine2d::platform::PlatformSettings::shared().reset();
    }

    void useSettings(std::vector<std::string> extra) {
        std::vector<std::string> arguments = {"test", "--resources", resourceDirectory().string(), "--data-dir",
                                              data_.str()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::vector<const char*> argv;
        for (const auto& argument : arguments) argv.push_back(argument.c_str());
        ASSERT_TRUE(engine2d::platform::PlatformSettings::shared().parseCommandLine(static_cast<int>(argv.size()),
                                                                                    argv.data()));
        engine2d::CCFileUtils::purgeFileUtils();
    }

    // An archive entry's bytes; empty when it cannot be read.
    static std::string entry(const std::string& name) {
        unsigned long size = 0;
        std::unique_ptr<unsigned char[]> data(
            engine2d::CCFileUtils::sharedFileUtils()->getFileData(name.c_str(), "rb", &size));
        return data ? std::string(reinterpret_cast<const char*>(data.get()), size) : std::string();
    }

private:
    testsupport::TempDirectory data_{fs::path(), "brivel-content-test"};
};

// The pack read on the headless GL context, in an autorelease pool of the test's own.
class GLPackTest : public PackTest {
protected:
    void SetUp() override {
        testsupport::GLTestContext::shared();
        engine2d::CCPoolManager::sharedPoolManager()->push();
        PackTest::SetUp();
        engine2d::CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    }
    void TearDown() override {
        PackTest::TearDown();
        engine2d::CCPoolManager::sharedPoolManager()->pop();
    }
};

}  // namespace contenttest
