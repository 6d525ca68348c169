#include "engine/platform/sdl/AtomicFile.h"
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
