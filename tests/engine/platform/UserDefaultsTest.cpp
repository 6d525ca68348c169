/*
 * Tests a key–value store loaded from a JSON file at a given path. Values are changed in memory,
 * and synchronize writes them through a temporary file renamed over the target. A fresh store on
 * the same path reads them back. Unreadable, corrupt or non-regular files give an empty store and
 * exactly one stderr line with a fixed prefix, which the tests count.
 */
#include "engine/platform/sdl/UserDefaults.h"

#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

using engine2d::platform::UserDefaults;
using testsupport::TempDirectory;

namespace {

// Counts occurrences of prefix anywhere in text, not only at line starts; the search resumes one
// past each match, so "ab ab" holds "ab" twice.
int countLines(const std::string& text, const std::string& prefix) {
    int count = 0;
    for (std::size_t at = text.find(prefix); at != std::string::npos;
         at = text.find(prefix, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace

// A missing key reads as empty text through the string getter and as 0 through the integer getter.
TEST(UserDefaults, AbsentKeysReadAsEmptyTextAndZero) {
    TempDirectory directory;
    const UserDefaults defaults((directory.path() / "defaults.json").string());
    EXPECT_EQ(defaults.stringForKey("missing"), "");
    EXPECT_EQ(defaults.integerForKey("missing"), 0);
}

// An integer reads back as its decimal text. Text gives its leading number, 17 for "17 apples", or
// 0 when it does not start with one.
TEST(UserDefaults, TextAndNumbersConvertLikeThePhone) {
    TempDirectory directory;
    UserDefaults defaults((directory.path() / "defaults.json").string());
    defaults.setInteger("coins", -42);
    defaults.setString("count", "17 apples");
    defaults.setString("word", "apples");
    EXPECT_EQ(defaults.stringForKey("coins"), "-42");
    EXPECT_EQ(defaults.integerForKey("coins"), -42);
    EXPECT_EQ(defaults.integerForKey("count"), 17);
    EXPECT_EQ(defaults.integerForKey("word"), 0);
}

// Checks that non-ASCII text and embedded quotes survive the file, and that a later value of
// another kind replaces the first. Changes after the last synchronize are not written.
TEST(UserDefaults, SynchronizeWritesAtomicallyAndAFreshStoreReadsItBack) {
    TempDirectory directory;
    const std::string path = (directory.path() / "defaults.json").string();
    {
        UserDefaults defaults(path);
        defaults.setString("name", "Zoë \"the finder\"");
        defaults.setInteger("best", 9000000000LL);
        defaults.setString("best", "replaced");  // a key holds one value, of either kind
        defaults.setInteger("level", 7);
        ASSERT_TRUE(defaults.synchronize());
        defaults.setInteger("level", 8);  // not synchronised: stays in memory only
    }
    const UserDefaults reloaded(path);
    EXPECT_EQ(reloaded.stringForKey("name"), "Zoë \"the finder\"");
    EXPECT_EQ(reloaded.stringForKey("best"), "replaced");
    EXPECT_EQ(reloaded.integerForKey("level"), 7);

    // Only the file itself is left: the temporary file was renamed over it.
    const auto entries = std::distance(std::filesystem::directory_iterator(directory.path()),
                                       std::filesystem::directory_iterator());
    // One entry means the temporary file did not outlive the rename.
    EXPECT_EQ(entries, 1);
}

// 9000000000 lies beyond 32-bit range, so this checks that the full value goes through the file.
TEST(UserDefaults, LargeNumbersSurviveTheFile) {
    TempDirectory directory;
    const std::string path = (directory.path() / "defaults.json").string();
    UserDefaults defaults(path);
    defaults.setInteger("big", 9000000000LL);
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults(path).integerForKey("big"), 9000000000LL);
}

// The parent directory does not exist, so the write fails; the failure is logged once and the
// value stays readable.
TEST(UserDefaults, AFailedWriteSaysSoAndKeepsTheValuesInMemory) {
    TempDirectory directory;
    UserDefaults defaults((directory.path() / "missing-directory" / "defaults.json").string());
    defaults.setInteger("level", 3);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_EQ(countLines(testing::internal::GetCapturedStderr(), "Engine2d: user defaults:"), 1);
    EXPECT_EQ(defaults.integerForKey("level"), 3);
}

TEST(UserDefaults, ACorruptFileGivesEmptyDefaultsAndOneLogLine) {
    // Each string is one corrupt file. The one built with an explicit length of 8 keeps its
    // leading NUL byte, which a plain literal would stop at; the last nests brackets 1001 deep.
    const std::string contents[] = {"", "{", "[1, 2]", "null", std::string("\0\xff\xfe junk", 8),
                                    "{\"a\": 1} trailing",
                                    "{\"a\": " + std::string(1001, '[') + std::string(1001, ']') + "}"};
    for (const std::string& content : contents) {
        SCOPED_TRACE(content);
        TempDirectory directory;
        const auto path = directory.path() / "defaults.json";
        testsupport::writeFile(path, content);
        testing::internal::CaptureStderr();
        UserDefaults defaults(path.string());
        EXPECT_EQ(countLines(testing::internal::GetCapturedStderr(), "Engine2d: user defaults:"),
                  1);
        EXPECT_EQ(defaults.stringForKey("a"), "");

        // The store stays usable and replaces the corrupt file at the next synchronise.
        defaults.setInteger("a", 5);
        // Writing a valid file over the corrupt one must succeed, and a fresh store must read it.
        ASSERT_TRUE(defaults.synchronize());
        EXPECT_EQ(UserDefaults(path.string()).integerForKey("a"), 5);
    }
}

// Only a regular file of a few MB is read; anything else gives one line and an empty store.
TEST(UserDefaults, AFileThatIsNoPlainFileGivesEmptyDefaultsAndOneLogLine) {
    TempDirectory directory;
    const auto path = directory.path() / "defaults.json";
    // A directory, a FIFO, a symlink to /dev/zero, and a regular file over 5 MiB. remove_all
    // clears whatever the previous maker left at the path.
    const std::vector<std::function<void()>> makers = {
        [&] { std::filesystem::create_directory(path); },
        [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
        [&] { std::filesystem::create_symlink("/dev/zero", path); },
        [&] { testsupport::writeFile(path, "{" + std::string(5 * 1024 * 1024, ' ') + "}"); },
    };
    for (const auto& make : makers) {
        std::filesystem::remove_all(path);
        make();
        testing::internal::CaptureStderr();
        const UserDefaults defaults(path.string());
        EXPECT_EQ(countLines(testing::internal::GetCapturedStderr(), "Engine2d: user defaults:"),
                  1);
        EXPECT_EQ(defaults.stringForKey("a"), "");
    }
}

// Float, boolean and array entries are skipped. All the skipped entries together give one log
// line, not one each, and the string and integer entries still load.
TEST(UserDefaults, EntriesOfOtherKindsAreSkippedWithOneLogLine) {
    TempDirectory directory;
    const auto path = directory.path() / "defaults.json";
    testsupport::writeFile(path,
                            R"({"name": "Ann", "ratio": 0.5, "on": true, "list": [1], "n": 3})");
    testing::internal::CaptureStderr();
    const UserDefaults defaults(path.string());
    EXPECT_EQ(countLines(testing::internal::GetCapturedStderr(), "Engine2d: user defaults:"), 1);
    EXPECT_EQ(defaults.stringForKey("name"), "Ann");
    EXPECT_EQ(defaults.integerForKey("n"), 3);
    EXPECT_EQ(defaults.stringForKey("ratio"), "");
    EXPECT_EQ(defaults.stringForKey("on"), "");
}
