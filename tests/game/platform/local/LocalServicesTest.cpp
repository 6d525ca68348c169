/*
 * Tests three local service pieces on their own. DeferredCalls runs callbacks after a delay as the
 * director's frames pass. recordSent appends one JSON line per record to a file in the data
 * directory. The local service settings supply online config values, the service delay and the
 * secret keys. The deferred-call tests step the director frame by frame; the settings tests parse
 * a command line into the shared PlatformSettings and reset it afterwards, because the whole
 * program shares it.
 */
#include "engine/base/CCLog.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/platform/local/DeferredCalls.h"
#include "game/platform/local/LocalServiceSettings.h"
#include "game/platform/local/SentRecords.h"
#include "game/platform/local/ServiceKeys.h"
#include "tests/support/DataDirectoryEnvironment.h"
#include "tests/support/DirectorStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Brivel::local;
using engine2d::platform::PlatformSettings;

namespace {

namespace fs = std::filesystem;

using testsupport::DataDirectoryEnvironment;

// Gives these tests a data directory of their own, under a name different from the platform tests'
// directory.
DataDirectoryEnvironment* const gEnvironment =
    DataDirectoryEnvironment::add("brivel-local", DataDirectoryEnvironment::Variable::kSet);

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DeferredCallsTest : public testsupport::DirectorStage {};

}  // namespace

TEST_F(DeferredCallsTest, CallsRunOnceWhenTheirTimeHasPassedInTheirOrder) {
    std::vector<std::string> ran;
    DeferredCalls calls;
    // The calls are added out of time order to show that they run by due time, not by the order
    // they were added.
    calls.after(0.5f, [&] { ran.push_back("late"); });
    calls.after(0.2f, [&] { ran.push_back("early"); });
    calls.after(0.0f, [&] { ran.push_back("soon"); });
    EXPECT_EQ(calls.pendingCount(), 3u);
    frame(0.1);  // the scheduler's first tick only starts the timers
    EXPECT_TRUE(ran.empty());
    frame(0.1);
    EXPECT_EQ(ran, std::vector<std::string>{"soon"});
    frame(0.1);
    frame(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"soon", "early"}));
    // Ten more frames go well past 0.5 s, so the late call has run and none are pending.
    for (int i = 0; i < 10; ++i) frame(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"soon", "early", "late"}));
    EXPECT_EQ(calls.pendingCount(), 0u);
}

TEST_F(DeferredCallsTest, CallsOfAnOwnerThatIsGoneNeverRun) {
    int ran = 0;
    auto calls = std::make_unique<DeferredCalls>();
    calls->after(0.1f, [&] { ++ran; });
    calls->after(0.1f, [&] {
        ++ran;
        calls.reset();  // a call may end its owner and with it the calls still waiting
    });
    calls->after(0.1f, [&] { ++ran; });
    frame(0.1);
    // The first two calls run; the second destroys the owner, so the third, due at the same time,
    // never runs and ran ends at 2.
    frame(0.2);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(calls, nullptr);

    DeferredCalls other;
    other.after(0.1f, [&] { ++ran; });
    // Cancelled calls never run, however many frames follow.
    other.cancelAll();
    frame(0.2);
    frame(0.2);
    EXPECT_EQ(ran, 2);
}

TEST(SentRecords, EachRecordIsOneLineAndUnsafeNamesAreRefused) {
    const fs::path file = gEnvironment->directory() / "test-records.jsonl";
    Json::Value first;
    // The quote and newline inside the value must be escaped so the record still takes a single
    // line.
    first["event"] = "a \"quoted\"\nline";
    recordSent("test-records.jsonl", first);
    Json::Value second;
    second["event"] = "二";
    recordSent("test-records.jsonl", second);
    const std::string text = readText(file);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    // Each record gains a time field, and non-ASCII text is written as raw UTF-8, not escaped.
    EXPECT_NE(text.find("\"time\""), std::string::npos);
    EXPECT_NE(text.find("二"), std::string::npos);

    std::vector<std::string> lines;
    engine2d::ccSetLogSink([&](engine2d::LogLevel, const char*, const char* message) {
        lines.push_back(message);
    });
    // A name that climbs out of the data directory is refused with one log line, and no file
    // appears outside.
    recordSent("../escape.jsonl", first);
    engine2d::ccSetLogSink(nullptr);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(fs::exists(gEnvironment->directory().parent_path() / "escape.jsonl"));
}

TEST(LocalServiceSettings, OnlineValuesComeFromTheirSettingsAndUnknownKeysHaveNone) {
    registerLocalServiceSettings();
    const char* argv[] = {"test", "--online-FastBuy=1", "--online-StoreShareText=Come and play"};
    ASSERT_TRUE(PlatformSettings::shared().parseCommandLine(3, argv));
    // Values come from --online-<key> settings.
    EXPECT_EQ(onlineConfigValue("FastBuy"), std::optional<std::string>("1"));
    EXPECT_EQ(onlineConfigValue("StoreShareText"), std::optional<std::string>("Come and play"));
    // Keys with no setting give nullopt, and archive-password does not resolve as an online value
    // either.
    EXPECT_EQ(onlineConfigValue("Gambling"), std::nullopt);
    EXPECT_EQ(onlineConfigValue("archive-password"), std::nullopt);
    EXPECT_EQ(onlineConfigValue("NoSuchKey"), std::nullopt);
    PlatformSettings::shared().reset();
}

// A delay too long to be a float would leave every answer waiting for ever.
TEST(LocalServiceSettings, TheServiceDelayIsAtMostAnHour) {
    registerLocalServiceSettings();
    PlatformSettings& settings = PlatformSettings::shared();
    // 3600.5 is just over the one-hour limit and 1e308 is beyond a float; both make
    // parseCommandLine fail.
    for (const char* refused : {"--service-delay=3600.5", "--service-delay=1e308"}) {
        const char* argv[] = {"test", refused};
        EXPECT_FALSE(settings.parseCommandLine(2, argv)) << refused;
    }
    const char* argv[] = {"test", "--service-delay=3600"};
    ASSERT_TRUE(settings.parseCommandLine(2, argv));
    // Exactly 3600, the upper bound itself, is accepted.
    EXPECT_EQ(serviceDelay(), 3600.0f);
    settings.reset();
}

TEST(LocalServiceSettings, KeysAreSecretSettingsWithTheirBuiltInDefaults) {
    registerLocalServiceSettings();
    const std::string help = PlatformSettings::shared().helpText();
    int secrets = 0;
    for (const auto& row : PlatformSettings::table()) {
        const std::string name = row.name;
        // A setting counts as a key if its name contains "key" or ends in "-id"; for example,
        // "wechat-app-id" matches on the suffix.
        if (name.find("key") == std::string::npos && name.rfind("-id") != name.size() - 3) continue;
        if (name == "store-app-id") continue;  // a public number
        EXPECT_TRUE(row.secret) << name;
        EXPECT_NE(help.find("--" + name), std::string::npos);
        // Each key must appear by name in the help text while its default value does not.
        EXPECT_EQ(help.find(row.defaultValue), std::string::npos) << name;
        ++secrets;
    }
    // There are seven such settings, the same seven the secrets test sets.
    EXPECT_EQ(secrets, 7);
    // The built-in defaults are checked by shape only, length or prefix, so the test itself holds
    // none of their values.
    EXPECT_EQ(analyticsAppKey().size(), 24u);
    EXPECT_EQ(shareAppKey().size(), 24u);
    EXPECT_EQ(weChatAppId().substr(0, 2), "wx");
    EXPECT_EQ(adPublisherId().size(), 18u);
    EXPECT_EQ(adPlacementId().size(), 24u);
    EXPECT_EQ(adAggregatorKey().size(), 32u);
    EXPECT_EQ(offerWallAppKey().size(), 16u);
}
