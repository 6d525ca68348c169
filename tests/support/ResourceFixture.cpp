/*
 * SetUp pushes an autorelease pool and parses settings that point at the fixture's two temporary
 * directories. TearDown pops that pool, then resets the engine. The free functions do the parsing
 * and the archive writing. Each purges the file utilities afterwards, so nothing found under
 * earlier settings or files carries over.
 */
#include "tests/support/ResourceFixture.h"

#include "engine/base/CCAutoreleasePool.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/support/EngineReset.h"

namespace testsupport {

using engine2d::platform::PlatformSettings;

void ResourceFixture::SetUp() {
    engine2d::CCPoolManager::sharedPoolManager()->push();
    useSettings();
}

void ResourceFixture::TearDown() {
    // The pool is popped before the reset, so objects autoreleased during the test are released
    // while the engine is still set up.
    engine2d::CCPoolManager::sharedPoolManager()->pop();
    resetEngineState();
}

bool useResourceDirectories(const fs::path& resources, const fs::path& data,
                            const std::vector<std::string>& extraOptions) {
    // "test" fills the program-name slot. For example, resources /r and data /d give: test
    // --resources /r --data-dir /d, followed by the extra options.
    std::vector<std::string> options = {"test", "--resources", resources.string()};
    if (!data.empty()) options.insert(options.end(), {"--data-dir", data.string()});
    options.insert(options.end(), extraOptions.begin(), extraOptions.end());
    std::vector<const char*> argv;
    // These pointers stay valid because options is not changed after this loop.
    for (const std::string& option : options) argv.push_back(option.c_str());
    const bool parsed = PlatformSettings::shared().parseCommandLine(static_cast<int>(argv.size()), argv.data());
    // The purge also happens when parsing fails.
    engine2d::CCFileUtils::purgeFileUtils();
    return parsed;
}

void writeResourceArchive(const fs::path& resources, const std::vector<ZipEntry>& entries) {
    // The password is read at the time of writing, so an archive-password given through
    // useSettings's extra options is the one used.
    writeZip(resources / "game.res", entries, PlatformSettings::shared().getString("archive-password").c_str());
    engine2d::CCFileUtils::purgeFileUtils();  // nothing it found or missed before stands
}

void ResourceFixture::useSettings(const std::vector<std::string>& extraOptions) {
    // A failed ASSERT_TRUE returns only from this helper, so the test is marked failed.
    ASSERT_TRUE(useResourceDirectories(resources.path(), dataDirectory.path() / "documents", extraOptions));
}

void ResourceFixture::writeArchive(const std::vector<ZipEntry>& entries) {
    writeResourceArchive(resources.path(), entries);
}

std::string ResourceFixture::archivePassword() {
    return PlatformSettings::shared().getString("archive-password");
}

}  // namespace testsupport
