/*
 * Tests how PlatformSettings resolves each setting and reports bad input. A setting comes from the
 * command-line option first, then its BRIVEL_ environment variable, then settings.json in the data
 * directory, then the built-in default. Refused or ignored input gives exactly one stderr line,
 * and secret values never reach the log or the help text. The fixture unsets every table row's
 * environment variable before each case and resets the shared instance afterwards. parseWithData
 * points the data directory at a fresh temporary directory, so settings.json is read from there.
 * The last tests cover the PlatformPaths helpers and reading the settings during static
 * destruction.
 */
#include "engine/platform/sdl/PlatformPaths.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace engine2d::platform;
using namespace testsupport;

namespace {

// Expected built-in default of archive-password: cases check that a wrongly typed file value
// leaves it in place and that the help text never contains it.
constexpr const char* kPassword = "3b2d0900199963deb77039cf3ec31452";

// Each case gets its own TempDirectory as data directory and an environment without any variable
// from the settings table.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The machine's own BRIVEL_ variables must not leak into the cases.
        for (const SettingInfo& info : PlatformSettings::table()) {
            // Name derivation example: "max-texture-size" gives "BRIVEL_MAX_TEXTURE_SIZE", since
            // each '-' becomes '_' and every other character is upper-cased.
            std::string name = "BRIVEL_";
            for (const char* c = info.name; *c != '\0'; ++c) {
                name += *c == '-' ? '_' : static_cast<char>(std::toupper(*c));
            }
            // The ScopedEnv objects are kept in cleared for the whole case, so these variables
            // stay unset while it runs.
            cleared.push_back(std::make_unique<ScopedEnv>(name, std::nullopt));
        }
    }

    // shared() is one process-wide instance, so a case that parsed into it would otherwise leave
    // its options for the next case.
    void TearDown() override { PlatformSettings::shared().reset(); }

    bool parse(PlatformSettings& settings, std::vector<std::string> arguments) {
        // argv[0] is the program name, so the real arguments start at index 1 as parseCommandLine
        // expects; arguments is taken by value, so the caller's vector is untouched.
        arguments.insert(arguments.begin(), "brivel");
        std::vector<const char*> argv;
        // The c_str pointers stay valid because arguments outlives the parseCommandLine call.
        for (const auto& argument : arguments) argv.push_back(argument.c_str());
        return settings.parseCommandLine(static_cast<int>(argv.size()), argv.data());
    }

    // Settings whose data directory (and so settings.json) is the temporary one.
    bool parseWithData(PlatformSettings& settings, std::vector<std::string> arguments) {
        // The data-dir pair goes first, so {"--frames", "5"} becomes brivel --data-dir <temp>
        // --frames 5.
        arguments.insert(arguments.begin(), {"--data-dir", data.str()});
        return parse(settings, std::move(arguments));
    }

    void writeSettingsFile(const std::string& json) {
        // Written into the directory that parseWithData passes, which is where the settings read
        // settings.json.
        writeFile(data.path() / "settings.json", json);
    }

    TempDirectory data;
    std::vector<std::unique_ptr<ScopedEnv>> cleared;
};

}  // namespace

// With no variables set and no settings.json, every getter returns its row's default; screenshot
// defaults to the empty string.
TEST_F(SettingsTest, BuiltInDefaults) {
    PlatformSettings settings;
    ASSERT_TRUE(parseWithData(settings, {}));
    EXPECT_FALSE(settings.getBool("headless"));
    EXPECT_EQ(settings.getInt("frames"), 0);
    EXPECT_EQ(settings.getString("screenshot"), "");
    EXPECT_EQ(settings.getString("device"), "phone");
    EXPECT_DOUBLE_EQ(settings.getDouble("scale"), 1.0);
    EXPECT_EQ(settings.getString("system-version"), "7.0");
    EXPECT_EQ(settings.getInt("memory-mb"), 0);
    EXPECT_EQ(settings.getInt("max-texture-size"), 2048);
    EXPECT_EQ(settings.getString("archive-password"), kPassword);
    EXPECT_TRUE(settings.getBool("multi-touch"));
}

TEST_F(SettingsTest, OptionBeatsEnvironmentBeatsFileBeatsDefault) {
    // Trace: frames is 3 in the file, 4 in the environment and 5 as an option, so 5 wins. Device
    // is tablet in the file and phone4 in the environment, so phone4 wins. Scale and memory-mb
    // come only from the file; the JSON integer 2 reads back as the double 2.0.
    writeSettingsFile(R"({"frames": 3, "device": "tablet", "scale": 2, "memory-mb": 64})");
    ScopedEnv frames("BRIVEL_FRAMES", "4");
    ScopedEnv device("BRIVEL_DEVICE", "phone4");
    PlatformSettings settings;
    ASSERT_TRUE(parseWithData(settings, {"--frames", "5"}));

    EXPECT_EQ(settings.getInt("frames"), 5);              // option
    EXPECT_EQ(settings.getString("device"), "phone4");    // environment
    EXPECT_DOUBLE_EQ(settings.getDouble("scale"), 2.0);   // settings.json
    EXPECT_EQ(settings.getInt("memory-mb"), 64);          // settings.json
    EXPECT_EQ(settings.getInt("max-texture-size"), 2048);  // default
}

TEST_F(SettingsTest, CommandLineForms) {
    PlatformSettings settings;
    // Covers a bare flag (--headless), name=value (--frames=7, --multi-touch=false) and name
    // followed by a separate value (--screenshot out.png).
    ASSERT_TRUE(parseWithData(settings, {"--headless", "--frames=7", "--screenshot", "out.png",
                                         "--multi-touch=false", "--scale=1.5", "--language", "en"}));
    EXPECT_TRUE(settings.getBool("headless"));
    EXPECT_EQ(settings.getInt("frames"), 7);
    EXPECT_EQ(settings.getString("screenshot"), "out.png");
    EXPECT_FALSE(settings.getBool("multi-touch"));
    EXPECT_DOUBLE_EQ(settings.getDouble("scale"), 1.5);
    EXPECT_EQ(settings.getString("language"), "en");
    EXPECT_FALSE(settings.helpRequested());

    // A second parse on the same object: headless is false afterwards, so the options of the first
    // parse were discarded rather than merged.
    ASSERT_TRUE(parse(settings, {"--help"}));
    EXPECT_TRUE(settings.helpRequested());
    EXPECT_FALSE(settings.getBool("headless"));  // a new parse replaces the options
}

TEST_F(SettingsTest, BadCommandLinesAreRefusedWithOneLine) {
    // Covers a missing value, a non-number, a negative count, a fraction for a whole number, an
    // unknown device, a zero scale, an unknown boolean word, a positional argument and an empty
    // directory.
    const std::vector<std::vector<std::string>> cases = {
        {"--unknown"},
        {"--frames"},
        {"--frames", "many"},
        {"--frames", "-1"},
        {"--frames=2.5"},
        {"--device", "watch"},
        {"--scale", "0"},
        {"--headless=maybe"},
        {"stray"},
        {"--archive-password"},
        {"--data-dir", ""},
        {"--resources="},
    };
    for (const auto& arguments : cases) {
        // Labels each failure with its first argument so the failing case can be told apart in the
        // loop.
        SCOPED_TRACE(arguments[0]);
        PlatformSettings settings;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(parse(settings, arguments));
        const std::string log = testing::internal::GetCapturedStderr();
        // Exactly one line per refusal, whatever the reason.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
}

// A misspelt option may carry a secret: its line shows the name, never what may be a value.
TEST_F(SettingsTest, AnUnknownOptionIsNamedWithoutWhatMayBeItsValue) {
    // shown is a substring the log must contain; where an argument runs past a name, the expected
    // text ends in "..." or stops at '=', so "s3cr3t" must never appear.
    const struct {
        const char* argument;
        const char* shown;
    } cases[] = {
        {"--colour", "unknown option '--colour'"},
        {"--archive-password:s3cr3t-value", "unknown option '--archive-password...'"},
        {"--archive-passwords3cr3t-value", "unknown option '--archive-password...'"},
        {"--archive-pasword:s3cr3t-value", "unknown option '--archive-pasword...'"},
        {"--api-tokens3cr3t-value", "unknown option '--api-token...'"},
        {"--frame=s3cr3t-value", "unknown option '--frame'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        PlatformSettings settings;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(parse(settings, {c.argument}));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.shown), std::string::npos) << log;
        // The secret part of every argument must be absent from the log, whichever form the
        // misspelling takes.
        EXPECT_EQ(log.find("s3cr3t"), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
}

TEST_F(SettingsTest, EnvironmentNamesAreUpperCaseWithUnderscores) {
    ScopedEnv size("BRIVEL_MAX_TEXTURE_SIZE", "1024");
    ScopedEnv version("BRIVEL_SYSTEM_VERSION", "6.1");
    // "1" from the environment counts as true for a boolean.
    ScopedEnv headless("BRIVEL_HEADLESS", "1");
    PlatformSettings settings;
    ASSERT_TRUE(parseWithData(settings, {}));
    EXPECT_EQ(settings.getInt("max-texture-size"), 1024);
    EXPECT_EQ(settings.getString("system-version"), "6.1");
    EXPECT_TRUE(settings.getBool("headless"));
}

// An unusable environment value falls through to the next source, so the file's 9 wins. The
// warning comes at read time, because capture starts after the parse, and two reads still give
// only one line.
TEST_F(SettingsTest, InvalidEnvironmentValueFallsThroughAndWarnsOnce) {
    writeSettingsFile(R"({"frames": 9})");
    ScopedEnv frames("BRIVEL_FRAMES", "lots");
    PlatformSettings settings;
    ASSERT_TRUE(parseWithData(settings, {}));
    testing::internal::CaptureStderr();
    EXPECT_EQ(settings.getInt("frames"), 9);
    EXPECT_EQ(settings.getInt("frames"), 9);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("BRIVEL_FRAMES"), std::string::npos);
}

TEST_F(SettingsTest, CorruptSettingsFileGivesOneLineAndTheDefaults) {
    // Nesting 1001 levels deep, so each case is refused as a whole; the loop then expects the
    // defaults and one line that names settings.json.
    const std::string deep = std::string(1001, '[') + std::string(1001, ']');
    // An object member that opens 5000 braces and never closes them.
    const std::string deepMember = "{\"frames\": " + std::string(5000, '{');
    for (const std::string& json :
         {std::string("{\"frames\": 3,"), std::string("[1, 2]"), std::string("\x01\x02garbage"),
          std::string("\"text\""), deep, deepMember, std::string("{\"frames\": 3} trailing"),
          std::string("{\"frames\": 3}{}"), std::string()}) {
        // Only the first 40 characters go into the trace, so the long nesting cases stay readable.
        SCOPED_TRACE(json.substr(0, 40));
        writeSettingsFile(json);
        PlatformSettings settings;
        ASSERT_TRUE(parseWithData(settings, {}));
        testing::internal::CaptureStderr();
        // frames 0 and device phone are the built-in defaults, so nothing from the refused file
        // was kept, not even the frames value the partial cases contain.
        EXPECT_EQ(settings.getInt("frames"), 0);
        EXPECT_EQ(settings.getString("device"), "phone");
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("settings.json"), std::string::npos);
    }
}

// Only a regular file of a few MB is read: a FIFO would block the start for ever, a link to
// /dev/zero grow without end, a directory throw from the stream.
TEST_F(SettingsTest, SettingsFileThatIsNoPlainFileGivesOneLineAndTheDefaults) {
    const fs::path file = data.path() / "settings.json";
    // Each pair is the text the log line must contain and the step that puts that kind of entry at
    // the settings.json path; the last one makes a link that points to itself.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"a directory", [&] { fs::create_directory(file); }},
        {"not a regular file", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        {"not a regular file", [&] { fs::create_symlink("/dev/zero", file); }},
        {"larger than", [&] { writeFile(file, "{" + std::string(5 * 1024 * 1024, ' ') + "}"); }},
        {"symbolic links", [&] { fs::create_symlink(file, file); }},
    };
    for (const auto& [reason, make] : cases) {
        SCOPED_TRACE(reason);
        // Clears whatever the previous case left at the path, since creating a directory, FIFO or
        // link fails on an existing entry.
        fs::remove_all(file);
        make();
        PlatformSettings settings;
        ASSERT_TRUE(parseWithData(settings, {}));
        testing::internal::CaptureStderr();
        EXPECT_EQ(settings.getInt("frames"), 0);
        EXPECT_EQ(settings.getString("device"), "phone");
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find(reason), std::string::npos) << log;
    }
}

// An empty data-dir on the command line is refused, and the message contains "not empty".
TEST_F(SettingsTest, AnEmptyDirectoryIsRefusedLikeAnyBadValue) {
    PlatformSettings settings;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(parse(settings, {"--data-dir="}));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not empty"), std::string::npos);

    // From the environment it is ignored, with one line, for the default.
    ScopedEnv home("HOME", "/home/player");
    // With XDG_DATA_HOME unset, the data directory default falls back to HOME.
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv dataDir("BRIVEL_DATA_DIR", "");
    ScopedEnv resources("BRIVEL_RESOURCES", "");
    // Parses again on the object whose earlier parse failed.
    ASSERT_TRUE(parse(settings, {}));
    testing::internal::CaptureStderr();
    EXPECT_EQ(settings.getString("data-dir"), "/home/player/.local/share/brivel");
    EXPECT_EQ(settings.getString("resources"), fs::current_path().string());
    const std::string log = testing::internal::GetCapturedStderr();
    // Two lines, one for each ignored empty variable, BRIVEL_DATA_DIR and BRIVEL_RESOURCES.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
}

TEST_F(SettingsTest, WronglyTypedFileValuesAreIgnoredOthersKept) {
    // "12" is accepted as the whole number 12 and "yes" as true. The boolean scale, the numeric
    // device and the fractional max-texture-size are ignored, giving three lines; the unrelated
    // key adds none.
    writeSettingsFile(R"({"frames": "12", "scale": true, "headless": "yes", "device": 3,
                          "max-texture-size": 1.5, "unrelated": {"a": 1}})");
    PlatformSettings settings;
    ASSERT_TRUE(parseWithData(settings, {}));
    testing::internal::CaptureStderr();
    EXPECT_EQ(settings.getInt("frames"), 12);
    EXPECT_TRUE(settings.getBool("headless"));
    EXPECT_DOUBLE_EQ(settings.getDouble("scale"), 1.0);
    EXPECT_EQ(settings.getString("device"), "phone");
    EXPECT_EQ(settings.getInt("max-texture-size"), 2048);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
}

TEST_F(SettingsTest, AWronglyTypedSecretSaysWhatItNeedsButNotItsValue) {
    // The wrongly typed value is a number, so the line names the key and the file but must not
    // echo 123456789.
    writeSettingsFile(R"({"archive-password": 123456789})");
    PlatformSettings settings;
    ASSERT_TRUE(parseWithData(settings, {}));
    testing::internal::CaptureStderr();
    EXPECT_EQ(settings.getString("archive-password"), kPassword);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("'archive-password' in '"), std::string::npos) << log;
    EXPECT_NE(log.find("needs text; ignored"), std::string::npos) << log;
    EXPECT_EQ(log.find("123456789"), std::string::npos) << log;
}

// Even with a data-dir entry in settings.json, the data directory stays the one the option gave.
TEST_F(SettingsTest, DataDirectoryNeverComesFromTheSettingsFile) {
    TempDirectory other;
    writeSettingsFile("{\"data-dir\": \"" + other.str() + "\"}");
    PlatformSettings settings;
    ASSERT_TRUE(parseWithData(settings, {}));
    EXPECT_EQ(settings.getString("data-dir"), data.str());
}

// Without any parse, getString reads the environment at each call. An absolute XDG_DATA_HOME gives
// XDG/brivel, a relative one is skipped for HOME/.local/share/brivel, and BRIVEL_DATA_DIR
// overrides both.
TEST_F(SettingsTest, DataDirectoryDefaultFollowsXdgThenHome) {
    PlatformSettings settings;
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(settings.getString("data-dir"), "/xdg/data/brivel");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(settings.getString("data-dir"), "/home/player/.local/share/brivel");
    }
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(settings.getString("data-dir"), "/home/player/.local/share/brivel");
    ScopedEnv dataDir("BRIVEL_DATA_DIR", "/elsewhere");
    EXPECT_EQ(settings.getString("data-dir"), "/elsewhere");
}

// BRIVEL_RESOURCES is set after the parse and is still seen, because the environment is consulted
// on each read.
TEST_F(SettingsTest, ResourceDirectoryDefaultsToTheCurrentDirectory) {
    PlatformSettings settings;
    ASSERT_TRUE(parseWithData(settings, {}));
    EXPECT_EQ(settings.getString("resources"), fs::current_path().string());
    ScopedEnv resources("BRIVEL_RESOURCES", "/opt/brivel/resources");
    EXPECT_EQ(settings.getString("resources"), "/opt/brivel/resources");
}

// The help text has a --name entry for every table row and shows defaults such as 2048. It shows
// neither the default password nor the secret value just parsed, yet getString still returns that
// value.
TEST_F(SettingsTest, HelpListsEveryKeyButNeverThePassword) {
    PlatformSettings settings;
    ASSERT_TRUE(parseWithData(settings, {"--archive-password", "my-secret-value"}));
    const std::string help = settings.helpText();
    for (const SettingInfo& info : PlatformSettings::table()) {
        EXPECT_NE(help.find(std::string("--") + info.name), std::string::npos) << info.name;
    }
    EXPECT_NE(help.find("(default: 2048)"), std::string::npos);
    EXPECT_EQ(help.find(kPassword), std::string::npos);
    EXPECT_EQ(help.find("my-secret-value"), std::string::npos);
    EXPECT_EQ(settings.getString("archive-password"), "my-secret-value");
}

// Getters throw std::logic_error for an unknown name and for a getter of the wrong type: device is
// text and frames is a whole number.
TEST_F(SettingsTest, UnknownNamesAndWrongTypesAreProgrammingErrors) {
    PlatformSettings settings;
    EXPECT_THROW(settings.getString("no-such-setting"), std::logic_error);
    EXPECT_THROW(settings.getInt("device"), std::logic_error);
    EXPECT_THROW(settings.getBool("frames"), std::logic_error);
}

// Only one plain path component is accepted. "", "." and "..", any '/', the inner ".." of "x..y"
// and an embedded NUL are refused, while ".hidden" is allowed.
TEST(PlatformPaths, SafeFileNames) {
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"player.rd", true},  {"curlv", true},        {".hidden", true},
        {"", false},          {".", false},           {"..", false},
        {"a/b", false},       {"/abs", false},        {"../up", false},
        {"x..y", false},      {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSafeFileName(c.name), c.safe);
    }
}

// dataFilePath joins a safe name onto the data directory and creates that directory, two levels
// deep here; it returns nullopt for names isSafeFileName refuses.
TEST(PlatformPaths, DataFilesAreJoinedIntoTheCreatedDataDirectory) {
    TempDirectory root;
    const std::string dataDir = (root.path() / "nested" / "brivel").string();
    const char* argv[] = {"brivel", "--data-dir", dataDir.c_str()};
    ASSERT_TRUE(PlatformSettings::shared().parseCommandLine(3, argv));

    EXPECT_EQ(dataFilePath("player.rd"), dataDir + "/player.rd");
    EXPECT_TRUE(fs::is_directory(dataDir));
    EXPECT_EQ(dataFilePath("../escape"), std::nullopt);
    EXPECT_EQ(dataFilePath("sub/file"), std::nullopt);
    // No fixture here, so the shared instance is reset by hand.
    PlatformSettings::shared().reset();
}

// "some/./dir/" becomes the absolute current directory plus some/dir, without the "." or the
// trailing slash.
TEST(PlatformPaths, RelativeDirectoriesBecomeAbsolute) {
    const char* argv[] = {"brivel", "--resources", "some/./dir/"};
    ASSERT_TRUE(PlatformSettings::shared().parseCommandLine(3, argv));
    EXPECT_EQ(resourceDirectory(), (fs::current_path() / "some" / "dir").string());
    PlatformSettings::shared().reset();
}

namespace {

// Reads a setting from its destructor, as the game's shutdown does during static destruction.
struct ShutdownReader {
    // Runs during static destruction after std::exit, so the shared settings must still answer at
    // that point.
    ~ShutdownReader() {
        std::fprintf(stderr, "device at shutdown: %s\n",
                     PlatformSettings::shared().getString("device").c_str());
    }
};

// Made before the settings are first used, the reader is destroyed after anything that would be
// destroyed with them.
[[noreturn]] void exitWithAReaderOfTheSettings() {
    // A function-local static is destroyed in reverse order of construction; made before shared()
    // is first used, it is destroyed after anything built with the settings.
    static ShutdownReader reader;
    const char* argv[] = {"brivel", "--device", "tablet"};
    PlatformSettings::shared().parseCommandLine(3, argv);
    // std::exit runs the static destructors, which print the device parsed just before, "tablet".
    std::exit(0);
}

}  // namespace

// Own process: the shutdown runs when it exits.
TEST(PlatformSettingsDeathTest, StayReadableWhileTheProgramShutsDown) {
    // The threadsafe style re-runs the test binary for the child, so the exit path starts from a
    // fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitWithAReaderOfTheSettings(), testing::ExitedWithCode(0),
                "device at shutdown: tablet");
}

// settings.json is written after the parse but its frames value of 2 is still read, so the file is
// read when a value is first asked for. added-level is unknown until addSettings registers it.
TEST_F(SettingsTest, RowsAddedLaterAreReadFromEverySourceAndKeepTheirSecrets) {
    PlatformSettings settings;
    ASSERT_TRUE(parseWithData(settings, {}));
    writeSettingsFile(R"({"added-level": 4, "frames": 2})");
    EXPECT_EQ(settings.getInt("frames"), 2);  // settings.json read before the rows came
    EXPECT_THROW(settings.getInt("added-level"), std::logic_error);

    // The "frames" row duplicates an existing name and leaves the original in place, so frames
    // stays a whole number read as 2. added-key is marked secret, so its default must stay out of
    // the help text.
    PlatformSettings::addSettings({
        {"added-level", SettingType::Int, "1", "a level", false, 0, nullptr, 9},
        {"added-key", SettingType::String, "built-in-key-value", "a key", true, 0, nullptr},
        {"frames", SettingType::String, "x", "an added row never replaces one", false, 0, nullptr},
    });
    // The file's 4 is read for the new row even though the file was read earlier.
    EXPECT_EQ(settings.getInt("added-level"), 4);  // the file is read again for the new rows
    EXPECT_EQ(settings.getInt("frames"), 2);
    ASSERT_TRUE(parseWithData(settings, {"--added-key", "other"}));
    EXPECT_EQ(settings.getString("added-key"), "other");
    EXPECT_EQ(settings.helpText().find("built-in-key-value"), std::string::npos);
    // The name follows the same derivation as the fixture's, and its 7 beats the file's 4.
    ScopedEnv level("BRIVEL_ADDED_LEVEL", "7");
    EXPECT_EQ(settings.getInt("added-level"), 7);

    // Numbers keep to their row's bounds, and the refusal says them.
    EXPECT_TRUE(parseWithData(settings, {"--added-level", "9"}));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(parseWithData(settings, {"--added-level", "10"}));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("'--added-level' needs a whole number from 0 to 9"), std::string::npos)
        << log;
}
