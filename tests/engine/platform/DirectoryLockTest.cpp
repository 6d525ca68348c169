/*
 * Tests DirectoryLock, whose heldElsewhere tells a second holder that the directory is already
 * locked. Two lock objects in one process act as two holders, each with its own open file. The
 * lock is released when the first object is destroyed. A directory that cannot be locked gives one
 * log line and is reported as not held elsewhere, so the program still runs.
 */
#include "engine/platform/sdl/DirectoryLock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using engine2d::platform::DirectoryLock;
using namespace testsupport;

// Locks of one process conflict as another process's would: each holds its own open file.
TEST(DirectoryLock, ASecondHolderIsToldUntilTheFirstLetsGo) {
    TempDirectory directory;
    // The optional lets the first lock be destroyed partway through the test with reset().
    std::optional<DirectoryLock> first(std::in_place, directory.str());
    EXPECT_FALSE(first->heldElsewhere());
    // The temporary lock is destroyed at the end of this statement, so it never holds past the
    // check.
    EXPECT_TRUE(DirectoryLock(directory.str()).heldElsewhere());
    first.reset();
    EXPECT_FALSE(DirectoryLock(directory.str()).heldElsewhere());
}

TEST(DirectoryLock, ADirectoryThatCannotBeLockedLetsTheProgramRunWithOneLine) {
    TempDirectory directory;
    LogCapture log;
    // The subdirectory does not exist. The call still reports false and logs exactly one "cannot
    // lock" line.
    EXPECT_FALSE(DirectoryLock((directory.path() / "missing").string()).heldElsewhere());
    EXPECT_EQ(log.count("files", "cannot lock"), 1);
}

// Whatever lies in the directory, even under the name an older lock file had, and whatever path
// reaches it, a second holder is told.
TEST(DirectoryLock, NothingInTheDirectoryOrOnTheWayToItTurnsTheLockOff) {
    // make fills the directory before locking. throughLink makes the second holder reach the
    // directory by a symbolic link.
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path& directory, const std::filesystem::path& elsewhere);
        bool throughLink;
    };
    const Case cases[] = {
        {"a directory named .lock",
         [](const std::filesystem::path& d, const std::filesystem::path&) { std::filesystem::create_directory(d / ".lock"); },
         false},
        {"a link named .lock to a file elsewhere",
         [](const std::filesystem::path& d, const std::filesystem::path& e) {
             writeFile(e / "target", "");
             std::filesystem::create_symlink(e / "target", d / ".lock");
         },
         false},
        {"a link named .lock to nothing",
         [](const std::filesystem::path& d, const std::filesystem::path& e) {
             std::filesystem::create_symlink(e / "missing", d / ".lock");
         },
         false},
        {"the second holder comes through a link to the directory",
         [](const std::filesystem::path&, const std::filesystem::path&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory directory;
        TempDirectory elsewhere;
        c.make(directory.path(), elsewhere.path());
        const std::filesystem::path link = elsewhere.path() / "data";
        // The link is made in every case, but only the last case uses it.
        std::filesystem::create_directory_symlink(directory.path(), link);
        LogCapture log;
        const DirectoryLock first(directory.str());
        EXPECT_FALSE(first.heldElsewhere());
        EXPECT_TRUE(DirectoryLock(c.throughLink ? link.string() : directory.str()).heldElsewhere());
        // No case may log under "files": none of these layouts counts as a lock failure.
        EXPECT_EQ(log.count("files"), 0) << log.text();
    }
}
