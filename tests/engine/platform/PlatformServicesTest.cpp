/*
 * Exercises the free platform-service functions: user defaults, device class, Documents paths,
 * file deletion, memory size, local notifications, alerts, URL opening and headless detection.
 * Each is configured through PlatformSettings' command-line parser. The fixture parses a fresh
 * command line before each test, always pointing --data-dir at one directory shared by the whole
 * program, and resets the settings afterwards; tests needing other options call useOptions again.
 * The URL test puts a fake xdg-open script first on PATH and lets frames of the director's system
 * scheduler reap the child and log its end. Environment changes go through ScopedEnv so they are
 * undone when the scope closes.
 */
#include "engine/platform/sdl/PlatformServices.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/platform/sdl/ChildReaper.h"
#include "engine/platform/sdl/PlatformPaths.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "engine/platform/sdl/UserDefaults.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine2d;
using engine2d::platform::PlatformSettings;
using testsupport::ScopedEnv;
using testsupport::TempDirectory;

namespace {

// One data directory for the whole test program: the Documents paths are fixed at first use.
const TempDirectory& sharedDataDirectory() {
    // A function-local static is created on first call and removed only at program exit, so every
    // test, and the Documents paths fixed at first use, see the same directory.
    static const TempDirectory directory;
    return directory;
}

// Every test sees the shared data directory plus its own options.
class PlatformServicesTest : public testing::Test {
protected:
    // Defaults are re-parsed before every test, and TearDown resets the settings, so one test's
    // options never carry into the next.
    void SetUp() override { useOptions({}); }
    void TearDown() override { PlatformSettings::shared().reset(); }

    static void useOptions(std::vector<std::string> options) {
        // A program name and the shared --data-dir always come first, followed by the test's own
        // options.
        options.insert(options.begin(), {"test", "--data-dir", sharedDataDirectory().str()});
        std::vector<const char*> arguments;
        // The pointers point into options, which must stay alive until parseCommandLine returns; a
        // failed ASSERT here leaves only this helper, not the calling test.
        for (const std::string& option : options) arguments.push_back(option.c_str());
        ASSERT_TRUE(PlatformSettings::shared().parseCommandLine(
            static_cast<int>(arguments.size()), arguments.data()));
    }

    // Reads a file of the shared directory line by line; a missing file gives an empty vector.
    static std::vector<std::string> fileLines(const std::string& name) {
        std::ifstream in(sharedDataDirectory().path() / name);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

}  // namespace

TEST_F(PlatformServicesTest, AbsentUserDefaultsAnswerEmptyAndZero) {
    // A key that was never set gives an empty string or zero, and a null key is accepted as well.
    EXPECT_EQ(getUserDefaultString("never-set"), "");
    EXPECT_EQ(getUserDefaultInteger("never-set"), 0);
    EXPECT_EQ(getUserDefaultString(nullptr), "");
}

TEST_F(PlatformServicesTest, UserDefaultSettersWriteTheFileAtOnce) {
    setUserDefaultString("playerName", "Mia");
    setUserDefaultInteger("lastShareDay", -12);
    EXPECT_EQ(getUserDefaultString("playerName"), "Mia");
    EXPECT_EQ(getUserDefaultInteger("lastShareDay"), -12);
    // An integer can be read back as its decimal string.
    EXPECT_EQ(getUserDefaultString("lastShareDay"), "-12");

    // A separate UserDefaults loaded from the file proves the setters wrote to disk at once, not
    // only to memory.
    const platform::UserDefaults onDisk(
        (sharedDataDirectory().path() / platform::UserDefaults::kFileName).string());
    EXPECT_EQ(onDisk.stringForKey("playerName"), "Mia");
    EXPECT_EQ(onDisk.integerForKey("lastShareDay"), -12);

    // The batch setter must write all its pairs in one go, seen again through a fresh load from
    // disk.
    setUserDefaultIntegers({{"countdown", 4}, {"countedLevel", 7}});
    const platform::UserDefaults both(
        (sharedDataDirectory().path() / platform::UserDefaults::kFileName).string());
    EXPECT_EQ(both.integerForKey("countdown"), 4);
    EXPECT_EQ(both.integerForKey("countedLevel"), 7);
}

TEST_F(PlatformServicesTest, DeviceClassFollowsTheProfile) {
    struct Case {
        const char* device;
        bool phone;
        bool pad;
        bool fourInch;
    };
    // phone and tablet exclude each other, and only phone4 counts as four-inch.
    const Case cases[] = {
        {"phone", true, false, false},
        {"phone4", true, false, true},
        {"tablet", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        useOptions({"--device", c.device});
        EXPECT_EQ(isPhoneDevice(), c.phone);
        EXPECT_EQ(isPadDevice(), c.pad);
        EXPECT_EQ(isFourInchPhone(), c.fourInch);
    }
}

TEST_F(PlatformServicesTest, DocumentsDirectoryIsTheDataDirectoryInOneKeptBuffer) {
    const char* first = getDocumentsDirectory();
    EXPECT_EQ(std::string(first), platform::dataDirectory());
    // The same pointer comes back on the second call, so the directory string lives in one kept
    // buffer.
    EXPECT_EQ(getDocumentsDirectory(), first);
}

TEST_F(PlatformServicesTest, DocumentsFilePathReusesOneBuffer) {
    const char* first = getDocumentsFilePath("player.rd");
    EXPECT_EQ(std::string(first), platform::dataDirectory() + "/player.rd");
    // The second call returns the first pointer with new contents, so a caller must copy a path
    // before asking for another.
    const char* second = getDocumentsFilePath("curlv");
    EXPECT_EQ(second, first);
    EXPECT_EQ(std::string(first), platform::dataDirectory() + "/curlv");
}

TEST_F(PlatformServicesTest, DocumentsFilePathRefusesNamesThatLeaveTheDirectory) {
    const std::string tooLong(5000, 'n');
    // Refused names include the empty name, dot names, any name with a slash or containing "..", a
    // 5000-character name and null.
    const char* refused[] = {"", ".", "..", "../player.rd", "saves/curlv", "/etc/passwd",
                             "a..b", tooLong.c_str(), nullptr};
    // Fetched first only to learn the buffer's address.
    const char* buffer = getDocumentsFilePath("edlv");
    for (const char* name : refused) {
        SCOPED_TRACE(name != nullptr ? std::string(name).substr(0, 20) : "(null)");
        testing::internal::CaptureStderr();
        // Each refusal logs a "documents:" line and leaves the same buffer holding an empty
        // string, so a caller gets no usable path.
        const char* path = getDocumentsFilePath(name);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Engine2d: documents:"),
                  std::string::npos);
        EXPECT_EQ(path, buffer);
        EXPECT_STREQ(path, "");
    }
}

TEST_F(PlatformServicesTest, DeleteFileAtPathRemovesOrSaysWhyNot) {
    const auto path = sharedDataDirectory().path() / "to-delete";
    testsupport::writeFile(path, "x");
    EXPECT_TRUE(deleteFileAtPath(path.c_str()));
    EXPECT_FALSE(std::filesystem::exists(path));

    // The just-deleted path, the empty path and null all return false and log the same "Unable to
    // delete file" prefix.
    for (const char* missing : {path.c_str(), "", static_cast<const char*>(nullptr)}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(deleteFileAtPath(missing));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Unable to delete file: "),
                  std::string::npos);
    }
}

TEST_F(PlatformServicesTest, PhysicalMemoryIsTheMachinesUnlessTheSettingSaysOtherwise) {
    // Pages times page size, computed in 64 bits so the product cannot overflow, shifted right by
    // 20 to give MiB.
    const auto machine = static_cast<unsigned int>(
        (static_cast<unsigned long long>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGE_SIZE)) >> 20);
    EXPECT_EQ(getPhysicalMemoryMB(), machine);
    // The --memory-mb option overrides what the machine reports.
    useOptions({"--memory-mb", "256"});
    EXPECT_EQ(getPhysicalMemoryMB(), 256u);
}

TEST_F(PlatformServicesTest, LocalNotificationsAreRecordedAndCancellingClearsThem) {
    // The shared directory persists across tests, so the file is cleared first to make the line
    // count exact.
    cancelAllLocalNotifications();
    const std::time_t before = std::time(nullptr);
    scheduleLocalNotification("Mia, the pictures miss you!", 3, "Play");
    scheduleLocalNotification("Come back", 1, "Open");

    // Each scheduled notification adds one JSON object on its own line, in scheduling order.
    const auto lines = fileLines(kLocalNotificationsFileName);
    ASSERT_EQ(lines.size(), 2u);
    Json::Value first;
    std::istringstream(lines[0]) >> first;
    EXPECT_EQ(first["alertBody"].asString(), "Mia, the pictures miss you!");
    EXPECT_EQ(first["alertAction"].asString(), "Play");
    EXPECT_EQ(first["soundName"].asString(), "default");
    // Local time with its offset, three days on.
    std::tm expected{};
    // Only the date part of fireDate is compared: the time taken just before scheduling plus three
    // days, formatted in local time.
    const std::time_t fire = before + 3 * 86400;
    localtime_r(&fire, &expected);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &expected);
    EXPECT_EQ(first["fireDate"].asString().substr(0, 10), day);

    cancelAllLocalNotifications();
    // Cancelling leaves the file empty or absent, since both give no lines.
    EXPECT_TRUE(fileLines(kLocalNotificationsFileName).empty());
}

// A directory, a FIFO or a device where the file should be: one line, nothing overwritten,
// never a hang or a throw.
TEST_F(PlatformServicesTest, ANotificationsPathThatIsNoFileIsLeftAloneWithOneLine) {
    const auto path = sharedDataDirectory().path() / kLocalNotificationsFileName;
    // Each maker puts a non-regular file at the path: a directory, a FIFO, or a symlink to a
    // device. A failed ASSERT in the lambda returns only from the lambda.
    const std::vector<std::function<void()>> makers = {
        [&] { std::filesystem::create_directory(path); },
        [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
        [&] { std::filesystem::create_symlink("/dev/zero", path); },
    };
    for (const auto& make : makers) {
        std::filesystem::remove_all(path);
        make();
        // symlink_status does not follow links, so the later comparison proves the path was
        // neither replaced nor written through.
        const auto type = std::filesystem::symlink_status(path).type();
        testing::internal::CaptureStderr();
        scheduleLocalNotification("Come back", 1, "Open");
        const std::string log = testing::internal::GetCapturedStderr();
        // Exactly one log line mentioning "cannot read", with no hang on the FIFO and no endless
        // read of the device.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("cannot read"), std::string::npos) << log;
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
    }

    // Cancelling cannot replace a directory either: the line says why.
    std::filesystem::remove_all(path);
    std::filesystem::create_directory(path);
    testing::internal::CaptureStderr();
    cancelAllLocalNotifications();
    const std::string log = testing::internal::GetCapturedStderr();
    // The error line carries the system's reason text for a directory.
    EXPECT_NE(log.find("Is a directory"), std::string::npos) << log;
    std::filesystem::remove_all(path);
}

TEST_F(PlatformServicesTest, AlertsNeverWaitAndGoToTheLog) {
    testsupport::LogCapture log;
    showAlertMessage("Purchase failed");
    // The alert is logged as a single entry and the call returns without waiting for anyone.
    EXPECT_EQ(log.texts(), std::vector<std::string>{"alert: Purchase failed"});
}

TEST_F(PlatformServicesTest, OnlyWebAddressesAreOpenedAndHeadlessOnlyLogged) {
    // In headless mode an accepted address is only logged, and the callback runs at once.
    useOptions({"--headless"});
    // The scheme check ignores case. Refused are other schemes, an address with no host,
    // whitespace or a newline, an empty string and null; each refusal logs "only http and https".
    const std::pair<const char*, bool> cases[] = {
        {"http://example.com/rate", true},
        {"HTTPS://example.com/trailer?id=1", true},
        {"ftp://example.com", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"http://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& [url, opened] : cases) {
        SCOPED_TRACE(url != nullptr ? url : "(null)");
        testing::internal::CaptureStderr();
        int reported = 0;
        EXPECT_EQ(openURL(url, [&reported] { ++reported; }), opened);
        EXPECT_EQ(reported, opened ? 1 : 0) << "told at once, only when opened";
        const std::string log = testing::internal::GetCapturedStderr();
        if (opened) {
            EXPECT_EQ(log, "Engine2d: open URL: " + std::string(url) + "\n");
        } else {
            EXPECT_NE(log.find("only http and https"), std::string::npos);
        }
    }
}

// On a desktop whose xdg-open fails, its messages stay off the terminal unless asked for, and a
// later frame says once what could not be opened and how to see why; the caller hears that the
// address opened only from an xdg-open that ended well.
TEST_F(PlatformServicesTest, AFailingOpenerIsQuietButForOneLine) {
    const TempDirectory bin;
    const auto opener = bin.path() / "xdg-open";
    // The fake opener prints one line to stdout and four to stderr, then exits with the status
    // taken from FAKE_OPENER_STATUS.
    testsupport::writeFile(opener,
                           "#!/bin/sh\n"
                           "echo \"xdg-open: opening $1\"\n"
                           "for i in 1 2 3 4; do echo \"xdg-open: no browser ($i)\" >&2; done\n"
                           "exit \"$FAKE_OPENER_STATUS\"\n");
    // owner_all includes execute, so the script can run as xdg-open.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string searchPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
    ScopedEnv path("PATH", bin.str() + ":" + searchPath);
    // Clearing the headless variable and the video driver and setting DISPLAY make isHeadless
    // false, so openURL really spawns the opener.
    ScopedEnv noHeadlessVariable("BRIVEL_HEADLESS", std::nullopt);
    ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
    ScopedEnv display("DISPLAY", ":0");
    ASSERT_FALSE(platform::isHeadless());

    struct Case {
        std::optional<std::string> showOutput;
        const char* status;
        int lines;
        bool outputSeen;
    };
    // With status 3 there is one log line, and the opener's output reaches the terminal only when
    // the variable is "1". With status 0 there is no line and the callback runs once.
    const Case cases[] = {
        {std::nullopt, "3", 1, false},
        {"0", "3", 1, false},
        {"1", "3", 1, true},
        {std::nullopt, "0", 0, false},
    };
    const char* const url = "https://example.com/follow";
    platform::ChildReaper& reaper = platform::ChildReaper::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kOpenURLOutputVariable) + "=" + c.showOutput.value_or("(unset)") +
                     ", status " + c.status);
        ScopedEnv showOutput(kOpenURLOutputVariable, c.showOutput);
        ScopedEnv status("FAKE_OPENER_STATUS", c.status);
        testsupport::LogCapture log;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int opened = 0;
        // openURL returns true as soon as the child starts; the callback waits until the child has
        // ended well.
        ASSERT_TRUE(openURL(url, [&opened] { ++opened; }));
        const std::vector<pid_t> children = reaper.children();
        ASSERT_EQ(children.size(), 1u);
        EXPECT_TRUE(log.texts().empty()) << "nothing is said before it ends";
        // Waits for the end without reaping it: the frames' poll does.
        siginfo_t ended{};
        // WNOWAIT waits for the exit but leaves the child unreaped, so the reaper still lists it
        // and the scheduler's poll does the reaping within at most three frames.
        ASSERT_EQ(waitid(P_PID, static_cast<id_t>(children[0]), &ended, WEXITED | WNOWAIT), 0);
        for (int frame = 0; frame < 3 && !reaper.children().empty(); ++frame) {
            CCDirector::sharedDirector()->getSystemScheduler()->update(1.0f / 60);
        }
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(reaper.children().empty());
        EXPECT_EQ(opened, c.lines == 0 ? 1 : 0) << "told once it opened, never when it failed";

        if (c.outputSeen) {
            EXPECT_NE(out.find("xdg-open: opening " + std::string(url)), std::string::npos) << out;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 4) << err;
        } else {
            // When output is not asked for, both captured streams must be empty.
            EXPECT_EQ(out + err, "");
        }
        ASSERT_EQ(log.lines().size(), static_cast<std::size_t>(c.lines)) << log.text();
        if (c.lines == 0) continue;
        const std::string line = log.texts()[0];
        EXPECT_NE(line.find("open URL: cannot open '" + std::string(url) + "'"), std::string::npos) << line;
        EXPECT_NE(line.find("status 3"), std::string::npos) << line;
        // The line names the address and the exit status, and mentions the output variable only
        // when output was hidden, telling the user how to see why.
        EXPECT_EQ(line.find(kOpenURLOutputVariable) != std::string::npos, !c.outputSeen) << line;
    }

    // No xdg-open at all: false at once, with one line.
    ScopedEnv emptyPath("PATH", bin.str() + "/none");
    testsupport::LogCapture log;
    EXPECT_FALSE(openURL(url, [] { ADD_FAILURE() << "an opener that never started opened nothing"; }));
    EXPECT_TRUE(reaper.children().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.texts()[0].find("cannot open '" + std::string(url) + "'"), std::string::npos) << log.text();
}

TEST_F(PlatformServicesTest, HeadlessWhenAskedOrWithoutADisplay) {
    struct Case {
        bool setting;
        const char* driver;
        const char* display;
        const char* wayland;
        bool headless;
    };
    // --headless always wins and the offscreen driver forces headless. Either an X display or a
    // Wayland display is enough to have a screen, while no display or an empty DISPLAY means
    // headless. A named driver with a display is not headless.
    const Case cases[] = {
        {true, nullptr, ":0", nullptr, true},
        {false, "offscreen", ":0", nullptr, true},
        {false, nullptr, ":0", nullptr, false},
        {false, nullptr, nullptr, "wayland-0", false},
        {false, nullptr, nullptr, nullptr, true},
        {false, nullptr, "", nullptr, true},
        {false, "x11", ":0", nullptr, false},
    };
    // Turns null into nullopt so that ScopedEnv unsets the variable instead of setting it empty.
    const auto optional = [](const char* text) {
        return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
    };
    ScopedEnv noHeadlessVariable("BRIVEL_HEADLESS", std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting ? "--headless " : "") + "driver " +
                     (c.driver ? c.driver : "-") + " display " + (c.display ? c.display : "-") +
                     " wayland " + (c.wayland ? c.wayland : "-"));
        // Options are re-parsed for every case, so the --headless of one case does not carry into
        // the next.
        useOptions(c.setting ? std::vector<std::string>{"--headless"} : std::vector<std::string>{});
        ScopedEnv driver("SDL_VIDEODRIVER", optional(c.driver));
        ScopedEnv display("DISPLAY", optional(c.display));
        ScopedEnv wayland("WAYLAND_DISPLAY", optional(c.wayland));
        EXPECT_EQ(platform::isHeadless(), c.headless);
    }
}
