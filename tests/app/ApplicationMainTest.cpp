/*
 * Runs app::applicationMain with an argv built from strings and checks its exit status and output.
 * It expects 0 for help, 2 with a pointer to --help on stderr for unusable options, and 1 with one
 * log line when another instance holds the data directory. Each run resets the shared
 * PlatformSettings so options parsed in one run do not reach the next.
 */
#include "app/sdl/ApplicationMain.h"

#include "engine/platform/sdl/DirectoryLock.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the strings by value so the char pointers in argv stay valid for the whole call.
int runMainAndReset(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // A null entry after the last argument, as argv[argc] is in a C main.
    argv.push_back(nullptr);
    const int status = app::applicationMain(static_cast<int>(arguments.size()), argv.data());
    engine2d::platform::PlatformSettings::shared().reset();
    return status;
}

}  // namespace

// Every option must appear in the help, and the default archive password, read after the reset,
// must not.
TEST(ApplicationMain, HelpPrintsTheSettingsButNoSecret) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(runMainAndReset({"brivel", "--help"}), 0);
    const std::string help = testing::internal::GetCapturedStdout();
    for (const char* option : {"--headless", "--frames", "--screenshot", "--device", "--resources",
                               "--data-dir", "--archive-password"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    const std::string password =
        engine2d::platform::PlatformSettings::shared().getString("archive-password");
    EXPECT_EQ(help.find(password), std::string::npos);
}

// An unknown option, a non-numeric frame count, an unknown device and an empty data directory are
// each expected to exit with 2.
TEST(ApplicationMain, UnusableOptionsEndTheProgramBeforeAnyWindow) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"brivel", "--no-such-option"},
          std::vector<std::string>{"brivel", "--frames", "many"},
          std::vector<std::string>{"brivel", "--device", "watch"},
          std::vector<std::string>{"brivel", "--data-dir", ""}}) {
        SCOPED_TRACE(arguments[1]);
        testing::internal::CaptureStderr();
        EXPECT_EQ(runMainAndReset(arguments), 2);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("--help"), std::string::npos);
    }
}

// The test holds the directory lock first, so the run is expected to return 1 and log one "another
// instance" line and nothing else.
TEST(ApplicationMain, ASecondInstanceOnTheDataDirectorySaysSoAndEnds) {
    testsupport::TempDirectory directory;
    const engine2d::platform::DirectoryLock first(directory.str());
    testsupport::LogCapture log;
    EXPECT_EQ(runMainAndReset({"brivel", "--data-dir", directory.str()}), 1);
    EXPECT_EQ(log.count("app", "another instance"), 1);
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
}
