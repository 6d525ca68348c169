#include "engine/platform/sdl/AtomicFile.h"
#include "engine/platform/sdl/PlatformPaths.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

using namespace engine2d::platform;
using namespace testsupport;

namespace {

std::size_t fileCount(const fs::path& directory) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}

}  // namespace

TEST(FileBackup, EachReplacementKeepsTheFileItReplaces) {
    TempDirectory directory;
    const std::string path = (directory.path() / "save").string();
    const std::string backup = (directory.path() / "save.bk").string();
    std::error_code error;
    ASSERT_TRUE(replaceFileKeepingBackup(path, backup, "first", error));
    EXPECT_FALSE(fs::exists(backup));  // nothing to keep yet
    ASSERT_TRUE(replaceFileKeepingBackup(path, backup, "second", error));
    ASSERT_TRUE(replaceFileKeepingBackup(path, backup, "third", error));
    EXPECT_EQ(readBytes(path), toBytes("third"));
    EXPECT_EQ(readBytes(backup), toBytes("second"));
    EXPECT_EQ(fileCount(directory.path()), 2u);  // no staged link left

    // The write fails as writeFileAtomically's would, and the backup is the file kept last.
    EXPECT_FALSE(replaceFileKeepingBackup((directory.path() / "no" / "file").string(), backup,
                                          "x", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(readBytes(backup), toBytes("second"));
}

TEST(FileBackup, TheLinkOfAKilledReplacementIsRemovedOnceWithOneLine) {
    TempDirectory directory;
    const fs::path backup = directory.path() / "save.bk";
    writeFile(backup, "whole");
    writeFile(directory.path() / "save.bk.new", "staged");
    LogCapture log;
    EXPECT_TRUE(removeStagedBackup(backup.string()));
    EXPECT_FALSE(removeStagedBackup(backup.string()));
    EXPECT_EQ(log.count("files", "save.bk.new"), 1);
    EXPECT_EQ(readBytes(backup), toBytes("whole"));
    EXPECT_EQ(fileCount(directory.path()), 1u);
}

// A data directory removed while the program runs is made again by the next save into it, with
// one line; a file's folder that is not the data directory is never made.
TEST(FileBackup, ASaveIntoTheRemovedDataDirectoryMakesItAgainWithOneLine) {
    TempDirectory parent;
    const fs::path data = parent.path() / "data";
    const std::string dataText = data.string();
    const char* argv[] = {"test", "--data-dir", dataText.c_str()};
    ASSERT_TRUE(PlatformSettings::shared().parseCommandLine(3, argv));
    ASSERT_EQ(dataDirectory(), dataText);  // made on first use, silently
    fs::remove_all(data);

    LogCapture log;
    std::error_code error;
    EXPECT_TRUE(writeFileAtomically((data / "save").string(), "kept", error)) << error.message();
    EXPECT_EQ(readBytes(data / "save"), toBytes("kept"));
    EXPECT_FALSE(writeFileAtomically((parent.path() / "other" / "save").string(), "x", error));
    EXPECT_FALSE(fs::exists(parent.path() / "other"));
    EXPECT_EQ(log.count("paths", "removed while the program ran"), 1) << log.text();
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
    PlatformSettings::shared().reset();
}
