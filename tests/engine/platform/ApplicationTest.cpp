/*
 * Tests the SDL application layer: the application object, the director caller that paces frames,
 * language and platform lookup from the settings, and the log. TestApplication counts its launches
 * and returns a start-up result chosen per test. ScopedOptions feeds options into the shared
 * PlatformSettings and resets them when it goes out of scope. DirectorCallerTest destroys the
 * shared caller before and after each test, so each test starts with no link and interval 0. The
 * timing tests drive the caller by hand through refreshDisplay or refreshIfDue, and one swaps in a
 * fake clock to check the director's frame delta.
 */
#include "engine/base/CCTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCDisplayLinkDirector.h"
#include "engine/platform/sdl/CCApplication.h"
#include "engine/platform/sdl/CCDirectorCaller.h"
#include "engine/base/CCLog.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/support/TestFiles.h"
#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

using namespace engine2d;
using engine2d::platform::CCDirectorCaller;
using engine2d::platform::PlatformSettings;
using testsupport::ScopedEnv;
using testsupport::TempDirectory;

namespace {

// An application whose launch hook counts its calls and returns the start-up result given at
// construction. Constructing it makes it the shared application, as the first test checks.
class TestApplication : public CCApplication {
public:
    explicit TestApplication(bool startUpSucceeds = true) : startUpSucceeds_(startUpSucceeds) {}
    bool applicationDidFinishLaunching() override {
        ++launches;
        return startUpSucceeds_;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    // run() is expected to call the launch hook exactly once, whether or not start-up succeeds.
    int launches = 0;

private:
    bool startUpSucceeds_;
};

// The given options for the scope, with a data directory of its own (no stray settings.json).
class ScopedOptions {
public:
    // The options are taken by value so the program name and the data-dir option can be put in
    // front of them. dataDirectory_ is built before this body runs, so its path is ready here.
    // Example: {"--language", "en"} becomes the argv {"test", "--data-dir", <temp>, "--language",
    // "en"} with argc 5. The char pointers point into options, which outlives the parse call.
    explicit ScopedOptions(std::vector<std::string> options) {
        options.insert(options.begin(), {"test", "--data-dir", dataDirectory_.str()});
        std::vector<const char*> arguments;
        for (const std::string& option : options) arguments.push_back(option.c_str());
        PlatformSettings::shared().parseCommandLine(static_cast<int>(arguments.size()),
                                                    arguments.data());
    }
    // A copy would reset the shared settings a second time when it is destroyed.
    ScopedOptions(const ScopedOptions&) = delete;
    ScopedOptions& operator=(const ScopedOptions&) = delete;
    // Resetting the shared settings here keeps a later case or test from inheriting these options.
    // The destructor body runs before dataDirectory_ is destroyed, so the settings are reset
    // before their directory is removed.
    ~ScopedOptions() { PlatformSettings::shared().reset(); }

private:
    TempDirectory dataDirectory_;
};

// Every test starts with a fresh caller: no link, interval 0.
class DirectorCallerTest : public testing::Test {
protected:
    void SetUp() override { CCDirectorCaller::destroy(); }
    void TearDown() override { CCDirectorCaller::destroy(); }
    // After destroy(), this hands back a caller with interval 0 and no link, which the
    // StartMainLoop test checks.
    CCDirectorCaller* caller() { return CCDirectorCaller::sharedDirectorCaller(); }
};

using ApplicationTest = DirectorCallerTest;

// The director with a GL context to draw in and its animation running.
CCDisplayLinkDirector& runningDirector() {
    // The GL context is created before the director is touched. The return value is not needed.
    testsupport::GLTestContext::shared();
    // The shared director is expected to be a CCDisplayLinkDirector, because the result is
    // dereferenced unchecked.
    auto* director = dynamic_cast<CCDisplayLinkDirector*>(CCDirector::sharedDirector());
    // Animation is started only if it is stopped, so a director that is already running keeps its
    // timing.
    if (director->isAnimationStopped()) director->startAnimation();
    return *director;
}

// The time that fakeTimeOfDay reports. The timing test assigns it before each step to move the
// clock.
cc_timeval g_fakeNow{};

// Has the shape CCTime::setSource expects: it fills the caller's cc_timeval instead of reading the
// system clock.
void fakeTimeOfDay(cc_timeval& now) { now = g_fakeNow; }

}  // namespace

// The inner scope ends the application's life, so the second check sees the shared pointer after
// destruction.
TEST_F(ApplicationTest, ConstructionMakesTheSharedApplicationAndDestructionClearsIt) {
    {
        TestApplication application;
        EXPECT_EQ(CCApplication::sharedApplication(), &application);
    }
    EXPECT_EQ(CCApplication::sharedApplication(), nullptr);
}

TEST_F(ApplicationTest, RunStartsTheDisplayLinkOnlyWhenTheStartUpSucceeds) {
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        // A successful run leaves a link behind, so the caller is destroyed at the start of each
        // pass. Without this, the failing case would still see the earlier link.
        CCDirectorCaller::destroy();
        TestApplication application(succeeds);
        // run() returns 0 even when start-up fails. Only the display link shows the difference.
        EXPECT_EQ(application.run(), 0);
        EXPECT_EQ(application.launches, 1);
        EXPECT_EQ(caller()->hasDisplayLink(), succeeds);
    }
}

TEST_F(ApplicationTest, SetAnimationIntervalReachesTheDisplayLink) {
    TestApplication application;
    // 0.25 s times 60 gives 15. Both the stored interval and the link's frame interval take that
    // value.
    application.setAnimationInterval(0.25);
    EXPECT_EQ(caller()->interval(), 15);
    EXPECT_EQ(caller()->linkFrameInterval(), 15);
}

// Only the leading language code counts: region, script and encoding suffixes are ignored, and
// unknown codes such as "sv" or "C" give English. "pt-" maps to Portuguese but "ptx" does not, so
// the code must end at a separator and not merely begin with two known letters.
TEST_F(ApplicationTest, CurrentLanguageMapsTheLanguageCodeAlone) {
    const std::pair<const char*, ccLanguageType> cases[] = {
        {"en", kLanguageEnglish},    {"zh-Hans", kLanguageChinese}, {"fr_FR", kLanguageFrench},
        {"it", kLanguageItalian},    {"de_DE.UTF-8", kLanguageGerman}, {"es", kLanguageSpanish},
        {"ru", kLanguageRussian},    {"ko", kLanguageKorean},       {"ja_JP", kLanguageJapanese},
        {"hu", kLanguageHungarian},  {"pt_BR", kLanguagePortuguese}, {"ar", kLanguageArabic},
        {"sv_SE", kLanguageEnglish}, {"C", kLanguageEnglish},       {"pt-", kLanguagePortuguese},
        {"ptx", kLanguageEnglish},
    };
    TestApplication application;
    for (const auto& [language, expected] : cases) {
        SCOPED_TRACE(language);
        // A new ScopedOptions each pass means this case's --language is the only one parsed.
        ScopedOptions options({"--language", language});
        EXPECT_EQ(application.getCurrentLanguage(), expected);
    }
}

TEST_F(ApplicationTest, CurrentLanguageComesFromLangWithoutTheSetting) {
    const std::pair<std::optional<std::string>, ccLanguageType> cases[] = {
        {"pt_PT.UTF-8", kLanguagePortuguese},
        {"ko_KR@euro", kLanguageKorean},
        {"POSIX", kLanguageEnglish},
        {std::nullopt, kLanguageEnglish},
    };
    // The language environment variable is unset and no --language option is given, so LANG is the
    // only source.
    ScopedEnv noLanguageSetting("BRIVEL_LANGUAGE", std::nullopt);
    // The explicit empty vector picks the only constructor. It still supplies a fresh data
    // directory, so no settings file can set a language.
    ScopedOptions options{std::vector<std::string>{}};
    TestApplication application;
    for (const auto& [lang, expected] : cases) {
        SCOPED_TRACE(lang.value_or("(unset)"));
        // The nullopt case unsets LANG. This case, like "POSIX" and the "@euro" modifier case,
        // shows that missing or unknown values fall back to English.
        ScopedEnv environment("LANG", lang);
        EXPECT_EQ(application.getCurrentLanguage(), expected);
    }
}

// "phone" and "phone4" both map to kTargetIphone, and "tablet" maps to kTargetIpad.
TEST_F(ApplicationTest, TargetPlatformFollowsTheDeviceProfile) {
    const std::pair<const char*, TargetPlatform> cases[] = {
        {"phone", kTargetIphone}, {"phone4", kTargetIphone}, {"tablet", kTargetIpad}};
    TestApplication application;
    for (const auto& [device, expected] : cases) {
        SCOPED_TRACE(device);
        ScopedOptions options({"--device", device});
        EXPECT_EQ(application.getTargetPlatform(), expected);
    }
}

// The interval is seconds times 60, truncated: 1/60 gives 1, 0.02 gives 1.2 and so 1, and 0 gives
// 0. Setting it also installs a link, whose frame interval is clamped to at least 1, so 0 still
// gives a link of 1.
TEST_F(DirectorCallerTest, IntervalIsTheSecondsTimesSixtyTruncated) {
    const std::pair<double, int> cases[] = {
        {0.25, 15}, {1.0 / 60, 1}, {0.5, 30}, {0.02, 1}, {0.0, 0}};
    for (const auto& [seconds, expected] : cases) {
        SCOPED_TRACE(seconds);
        caller()->setAnimationInterval(seconds);
        EXPECT_EQ(caller()->interval(), expected);
        EXPECT_TRUE(caller()->hasDisplayLink());
        EXPECT_EQ(caller()->linkFrameInterval(), std::max(1, expected));
    }
}

TEST_F(DirectorCallerTest, StartMainLoopInstallsALinkWithTheStoredInterval) {
    EXPECT_EQ(caller()->interval(), 0);
    EXPECT_FALSE(caller()->hasDisplayLink());
    // setInterval only stores the value. The link appears only when startMainLoop installs it with
    // that stored interval.
    caller()->setInterval(4);
    EXPECT_FALSE(caller()->hasDisplayLink());
    caller()->startMainLoop();
    EXPECT_EQ(caller()->linkFrameInterval(), 4);
}

TEST_F(DirectorCallerTest, WithoutALinkARefreshCallsNothing) {
    EXPECT_FALSE(caller()->refreshDisplay());
}

// With interval 15, refreshes 1 to 14 return false and the 15th fires once, which raises the
// director's frame count by exactly one.
TEST_F(DirectorCallerTest, TheLinkFiresOnEveryIntervalthRefresh) {
    TestApplication application;
    CCDisplayLinkDirector& director = runningDirector();
    caller()->setAnimationInterval(0.25);
    const auto framesBefore = director.getTotalFrames();
    for (int refresh = 1; refresh < 15; ++refresh) EXPECT_FALSE(caller()->refreshDisplay());
    EXPECT_TRUE(caller()->refreshDisplay());
    EXPECT_EQ(director.getTotalFrames(), framesBefore + 1);

    // A replaced link counts its refreshes from its own start.
    for (int refresh = 1; refresh < 10; ++refresh) caller()->refreshDisplay();
    // Nine refreshes have passed on the old link. The new link of interval 1 fires on its first
    // refresh, so no count carries over from the replaced link.
    caller()->setAnimationInterval(1.0 / 60);
    EXPECT_TRUE(caller()->refreshDisplay());
}

TEST_F(DirectorCallerTest, RefreshesMissedDuringAStallAreDroppedNotCaughtUp) {
    // The refresh period in the caller's own clock units, taken from kRefreshSeconds.
    const auto period = std::chrono::duration_cast<CCDirectorCaller::Clock::duration>(
        std::chrono::duration<double>(CCDirectorCaller::kRefreshSeconds));
    const auto due = caller()->nextRefreshTime();
    EXPECT_FALSE(caller()->refreshIfDue(due - std::chrono::nanoseconds(1)));
    EXPECT_TRUE(caller()->refreshIfDue(due));
    // Firing schedules the next refresh one period after the time it fired.
    EXPECT_EQ(caller()->nextRefreshTime(), due + period);

    // Ten periods late, the refresh fires once. The next one is due a period after the late time,
    // so the missed refreshes are never replayed, and half a period later nothing is due.
    const auto late = due + 10 * period;
    EXPECT_TRUE(caller()->refreshIfDue(late));
    EXPECT_EQ(caller()->nextRefreshTime(), late + period);
    EXPECT_FALSE(caller()->refreshIfDue(late + period / 2));
}

TEST_F(DirectorCallerTest, ABlockingCallIsLeftOutOfTheNextFrameDelta) {
    TestApplication application;
    CCDisplayLinkDirector& director = runningDirector();
    CCTime::setSource(fakeTimeOfDay);
    // Animation starts at 100 s on the fake clock.
    g_fakeNow = {100, 0};
    director.startAnimation();
    caller()->setAnimationInterval(1.0 / 60);

    // restartFrameClock runs after five seconds spent in the blocking call. The next frame, at
    // 105.25 s, must report a delta of 0.25 s, not 5.25 s.
    g_fakeNow = {105, 0};  // five seconds spent inside a platform call
    caller()->restartFrameClock();
    g_fakeNow = {105, 250000};
    bool fired = false;
    // Refreshes until the first one that fires, with at most 60 tries.
    for (int refresh = 0; refresh < 60 && !fired; ++refresh) fired = caller()->refreshDisplay();
    // The real time source is restored before the assertions, so a failing ASSERT cannot leave the
    // fake clock in place for later tests.
    CCTime::setSource(nullptr);
    ASSERT_TRUE(fired);
    EXPECT_FLOAT_EQ(director.getDeltaTime(), 0.25f);
}

TEST(CCLog, PrefixesTheMessageAndEndsTheLine) {
    testing::internal::CaptureStdout();
    CCLog("score %d of %s", 7, "ten");
    // CCLog adds the "Engine2d: " prefix and a newline after the formatted text.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Engine2d: score 7 of ten\n");
}

TEST(CCLog, CutsMessagesToTheBuffer) {
    // 20000 characters overflow the log buffer. The output keeps kMaxLogLength - 1 of them,
    // leaving room for the terminating NUL, and still ends with the newline.
    const std::string longMessage(20000, 'x');
    testing::internal::CaptureStdout();
    CCLog("%s", longMessage.c_str());
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "Engine2d: " + std::string(kMaxLogLength - 1, 'x') + "\n");
}
