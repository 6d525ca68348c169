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
    engine2d::CCPoolManager::sharedPoolManager()->pop();
    resetEngineState();
}

void ResourceFixture::useSettings(const std::vector<std::string>& extraOptions) {
    std::vector<std::string> options = {"test", "--resources", resources.str(), "--data-dir",
                                        (dataDirectory.path() / "documents").string()};
    options.insert(options.end(), extraOptions.begin(), extraOptions.end());
    std::vector<const char*> argv;
    for (const std::string& option : options) argv.push_back(option.c_str());
    ASSERT_TRUE(PlatformSettings::shared().parseCommandLine(static_cast<int>(argv.size()), argv.data()));
    engine2d::CCFileUtils::purgeFileUtils();
}

void ResourceFixture::writeArchive(const std::vector<ZipEntry>& entries) {
    writeZip(archivePath(), entries, archivePassword().c_str());
    engine2d::CCFileUtils::purgeFileUtils();  // nothing it found or missed before stands
}

std::string ResourceFixture::archivePassword() {
    return PlatformSettings::shared().getString("archive-password");
}

}  // namespace testsupport
