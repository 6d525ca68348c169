#include "engine/platform/sdl/DirectoryLock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <optional>

using engine2d::platform::DirectoryLock;
using namespace testsupport;

// Locks of one process conflict as another process's would: each holds its own open file.
TEST(DirectoryLock, ASecondHolderIsToldUntilTheFirstLetsGo) {
    TempDirectory directory;
    std::optional<DirectoryLock> first(std::in_place, directory.str());
    EXPECT_FALSE(first->heldElsewhere());
    EXPECT_TRUE(DirectoryLock(directory.str()).heldElsewhere());
    first.reset();
    EXPECT_FALSE(DirectoryLock(directory.str()).heldElsewhere());
}

TEST(DirectoryLock, ADirectoryThatCannotBeLockedLetsTheProgramRunWithOneLine) {
    TempDirectory directory;
    LogCapture log;
    EXPECT_FALSE(DirectoryLock((directory.path() / "missing").string()).heldElsewhere());
    EXPECT_EQ(log.count("files", "cannot lock"), 1);
}
