#include "app/sdl/AppController.h"
#include "tests/app/BootApplication.h"
#include "app/sdl/ApplicationMain.h"
#include "app/sdl/MainLoop.h"
#include "app/sdl/SignalHandling.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCDisplayLinkDirector.h"
#include "engine/core/CCKeypadDelegate.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDelegate.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/platform/sdl/CCDirectorCaller.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/DirectoryLock.h"
#include "engine/platform/sdl/EAGLView.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/app/PngReading.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ThreadsAtExit.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace engine2d;
using engine2d::platform::CCDirectorCaller;
using engine2d::platform::EAGLView;
using engine2d::platform::PlatformSettings;
using namespace testsupport;

namespace {

// Where the touches of the targeted handler landed, in view points. Touch handlers retain their
// delegates, so it is an engine object.
class TouchRecorder : public CCObject, public CCTouchDelegate {
public:
    bool touchBegan(CCTouch* touch, CCEvent*) override {
        record("began", touch);
        return true;
    }
    void touchMoved(CCTouch* touch, CCEvent*) override { record("moved", touch); }
    void touchEnded(CCTouch* touch, CCEvent*) override { record("ended", touch); }
    void touchCancelled(CCTouch* touch, CCEvent*) override { record("cancelled", touch); }

    std::vector<std::string> touches;

private:
    void record(const char* phase, CCTouch* touch) {
        const CCPoint point = touch->getLocationInView();
        touches.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(point.x)) +
                          "," + std::to_string(static_cast<int>(point.y)));
    }
};

constexpr GLfloat kClearColour[] = {0.0f, 0.5f, 1.0f, 1.0f};

// The program's own application, plus a touch handler, a clear colour the screenshot must show,
// and a record of the life-cycle calls with the director's pause state at each.
class RecordingApplication : public app::BootApplication {
public:
    bool applicationDidFinishLaunching() override {
        const bool launched = BootApplication::applicationDidFinishLaunching();
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(recorder, 0, true);
        glClearColor(kClearColour[0], kClearColour[1], kClearColour[2], kClearColour[3]);
        events.push_back("launched");
        return launched;
    }
    void applicationDidEnterBackground() override {
        events.push_back(withPauseState("background"));
        BootApplication::applicationDidEnterBackground();
    }
    void applicationWillEnterForeground() override {
        events.push_back(withPauseState("foreground"));
        BootApplication::applicationWillEnterForeground();
    }

    ~RecordingApplication() override {
        CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(recorder);
        recorder->release();
    }

    TouchRecorder* recorder = new TouchRecorder();
    std::vector<std::string> events;

private:
    static std::string withPauseState(const char* event) {
        return std::string(event) + (CCDirector::sharedDirector()->isPaused() ? " (paused)" : "");
    }
};

void push(SDL_Event event) { SDL_PushEvent(&event); }

// The keypad's keys as the game's screens receive them.
class KeyRecorder : public CCObject, public CCKeypadDelegate {
public:
    void keyBackClicked() override { keys.emplace_back("back"); }
    void keyMenuClicked() override { keys.emplace_back("menu"); }

    std::vector<std::string> keys;
};

SDL_Event repeated(SDL_Event event) {
    event.key.repeat = 1;
    return event;
}

}  // namespace

// The whole shell, headless: launch, frames, mouse touches, the life cycle from window events, a
// memory warning from SIGUSR1, the back and menu keys, closing the window and the screenshot of
// the last frame.
TEST(AppShell, RunsTheApplicationFromWindowEventsToScreenshot) {
    testsupport::TempDirectory data;
    testsupport::TempDirectory resources;
    const std::string screenshot = (data.path() / "last-frame.png").string();
    const std::string options[] = {"brivel",      "--data-dir",   data.str(),
                                   "--resources", resources.str(), "--screenshot",
                                   screenshot,    "--device",     "phone"};
    std::vector<const char*> argv;
    for (const std::string& option : options) argv.push_back(option.c_str());
    ASSERT_TRUE(PlatformSettings::shared().parseCommandLine(static_cast<int>(argv.size()),
                                                            argv.data()));

    const app::SignalHandling signals;
    RecordingApplication application;
    app::AppController controller;
    ASSERT_TRUE(controller.didFinishLaunching());
    ASSERT_NE(controller.window(), nullptr);
    EXPECT_EQ(application.events, std::vector<std::string>{"launched"});
    CCDirectorCaller* caller = CCDirectorCaller::sharedDirectorCaller();
    EXPECT_TRUE(caller->hasDisplayLink());
    EXPECT_EQ(caller->linkFrameInterval(), 1);
    EXPECT_FALSE(EAGLView::sharedEGLView()->isMultipleTouchEnabled());

    auto* director = dynamic_cast<CCDisplayLinkDirector*>(CCDirector::sharedDirector());
    app::MainLoop loop(controller, {0, screenshot});
    const std::uint32_t window = SDL_GetWindowID(controller.window());
    const auto frames = director->getTotalFrames();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop.step());
    EXPECT_EQ(director->getTotalFrames(), frames + 3);
    EXPECT_EQ(loop.framesShown(), 3);

    // A mouse press, drag and release on the 960x640 window of a 480x320 design: one touch.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, window, 100, 60));
    push(mouseMotion(window, 300, 90));
    push(mouseButton(SDL_MOUSEBUTTONUP, window, 300, 90));
    ASSERT_TRUE(loop.step());
    EXPECT_EQ(application.recorder->touches,
              (std::vector<std::string>{"began 50,30", "moved 150,45", "ended 150,45"}));

    // Focus lost: the director pauses and slows the link to four frames a second.
    push(windowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_TRUE(loop.step());
    EXPECT_TRUE(director->isPaused());
    EXPECT_EQ(caller->linkFrameInterval(), 15);

    // Minimised: the application goes to the background and nothing is drawn from then on.
    push(windowEvent(window, SDL_WINDOWEVENT_MINIMIZED));
    ASSERT_TRUE(loop.step());
    EXPECT_TRUE(director->isAnimationStopped());
    const auto framesInBackground = director->getTotalFrames();
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(loop.step());
    EXPECT_EQ(director->getTotalFrames(), framesInBackground);

    // Restored: back to the foreground while still paused, then active again.
    push(windowEvent(window, SDL_WINDOWEVENT_RESTORED));
    push(windowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_TRUE(loop.step());
    EXPECT_FALSE(director->isPaused());
    EXPECT_FALSE(director->isAnimationStopped());
    EXPECT_EQ(caller->linkFrameInterval(), 1);
    const auto framesAfterReturn = director->getTotalFrames();
    ASSERT_TRUE(loop.step());
    EXPECT_EQ(director->getTotalFrames(), framesAfterReturn + 1);

    // SIGUSR1 is a memory warning: the director drops the file utilities' resolved paths.
    const auto probe = resources.path() / "probe.png";
    testsupport::writeFile(probe, "x");
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    ASSERT_EQ(files->fullPathForFilename("probe.png"), probe.string());
    std::filesystem::remove(probe);
    ASSERT_EQ(files->fullPathForFilename("probe.png"), probe.string());  // still remembered
    std::raise(SIGUSR1);
    ASSERT_TRUE(loop.step());
    EXPECT_EQ(files->fullPathForFilename("probe.png"), "probe.png");

    // The phone's back and menu keys from the keyboard: Escape and the Android back key press
    // back, Menu presses menu; a held key's repeats, other keys and another window's press nothing.
    auto* keyRecorder = new KeyRecorder();
    CCKeypadDispatcher* keypad = director->getKeypadDispatcher();
    keypad->addDelegate(keyRecorder);
    push(keyDown(window, SDLK_ESCAPE));
    push(repeated(keyDown(window, SDLK_ESCAPE)));
    push(keyDown(window, SDLK_AC_BACK));
    push(keyDown(window, SDLK_MENU));
    push(keyDown(window, SDLK_a));
    push(keyDown(window + 100, SDLK_ESCAPE));
    push(keyDown(0, SDLK_ESCAPE));  // no window had the keyboard focus
    ASSERT_TRUE(loop.step());
    EXPECT_EQ(keyRecorder->keys, (std::vector<std::string>{"back", "back", "menu", "back"}));
    keypad->removeDelegate(keyRecorder);
    keyRecorder->release();

    // Closing the window: resign active, enter background, and the loop ends.
    push(windowEvent(window, SDL_WINDOWEVENT_CLOSE));
    EXPECT_FALSE(loop.step());
    EXPECT_TRUE(loop.isFinished());
    EXPECT_FALSE(loop.lifeCycle().isActive());
    EXPECT_TRUE(loop.lifeCycle().isInBackground());
    EXPECT_EQ(application.events,
              (std::vector<std::string>{"launched", "background (paused)", "foreground (paused)",
                                        "background (paused)"}));

    // The screenshot is the last frame drawn: the clear colour over the whole surface.
    ASSERT_TRUE(loop.finish());
    const apptest::RgbImage image = apptest::readPng(screenshot);
    ASSERT_EQ(image.width, 960);
    ASSERT_EQ(image.height, 640);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{480, 320}, std::pair{959, 639}}) {
        const auto pixel = image.pixel(x, y);
        EXPECT_EQ(pixel[0], 0);
        EXPECT_NEAR(pixel[1], 128, 1);
        EXPECT_EQ(pixel[2], 255);
    }
    PlatformSettings::shared().reset();
}

namespace {

// Signals that come while the program starts, before the director exists: raised from inside
// the launch, the earliest point a test can reach.
class SignalledApplication : public RecordingApplication {
public:
    explicit SignalledApplication(std::vector<int> signals) : signals_(std::move(signals)) {}
    bool applicationDidFinishLaunching() override {
        const bool launched = RecordingApplication::applicationDidFinishLaunching();
        for (int signal : signals_) std::raise(signal);
        return launched;
    }

private:
    std::vector<int> signals_;
};

int runProgram(const std::vector<std::string>& options) {
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.begin(), "brivel");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return app::applicationMain(static_cast<int>(arguments.size()), argv.data());
}

// What the two death tests below check, each in its own process: 0 when all holds.
int memoryWarningDuringLaunch() {
    testsupport::TempDirectory data;
    testsupport::TempDirectory resources;
    testsupport::writeFile(data.path() / "userdefaults.json.tmp-k1LLed", "{\"part");
    const auto probe = resources.path() / "probe.png";
    testsupport::writeFile(probe, "x");
    SignalledApplication application({SIGUSR1});
    const std::string resourcesText = resources.str();
    const char* argv[] = {"brivel", "--resources", resourcesText.c_str()};
    PlatformSettings::shared().parseCommandLine(3, argv);
    // Resolved and remembered before the warning; the file then goes.
    const bool remembered =
        CCFileUtils::sharedFileUtils()->fullPathForFilename("probe.png") == probe.string();
    std::filesystem::remove(probe);
    const int status = runProgram(
        {"--headless", "--frames", "3", "--data-dir", data.str(), "--resources", resourcesText});
    const bool purged =
        CCFileUtils::sharedFileUtils()->fullPathForFilename("probe.png") == "probe.png";
    const bool cleaned = !std::filesystem::exists(data.path() / "userdefaults.json.tmp-k1LLed");
    return status == 0 && remembered && purged && cleaned ? 0 : 1;
}

int hangUpDuringLaunch() {
    std::signal(SIGHUP, SIG_DFL);  // as a start without nohup, whatever this test was started with
    testsupport::TempDirectory data;
    SignalledApplication application({SIGHUP});
    const int status = runProgram({"--headless", "--frames", "600", "--data-dir", data.str()});
    const auto frames = CCDirector::sharedDirector()->getTotalFrames();
    const std::vector<std::string> expected = {"launched", "background (paused)"};
    return status == 0 && frames < 5 && application.events == expected ? 0 : 1;
}

// The program started with SIGHUP and SIGINT ignored, as under nohup or as a background job:
// raised during the launch, they change nothing and the run goes on to its last frame.
int ignoredHangUpAndInterruptDuringLaunch() {
    constexpr int kFrames = 10;
    std::signal(SIGHUP, SIG_IGN);
    std::signal(SIGINT, SIG_IGN);
    testsupport::TempDirectory data;
    SignalledApplication application({SIGHUP, SIGINT});
    const int status =
        runProgram({"--headless", "--frames", std::to_string(kFrames), "--data-dir", data.str()});
    const auto frames = CCDirector::sharedDirector()->getTotalFrames();
    // Never sent to the background: the frames ran out, no signal ended the run.
    const std::vector<std::string> expected = {"launched"};
    return status == 0 && frames >= kFrames && application.events == expected ? 0 : 1;
}

// SIGTERM before the program's handlers exist, as from a kill in the first moments of the
// process: the block made before main keeps it waiting for them.
int terminationBeforeTheHandlers() {
    testsupport::TempDirectory data;
    RecordingApplication application;
    std::raise(SIGTERM);
    const int status = runProgram({"--headless", "--frames", "600", "--data-dir", data.str()});
    const auto frames = CCDirector::sharedDirector()->getTotalFrames();
    const std::vector<std::string> expected = {"launched", "background (paused)"};
    return status == 0 && frames < 5 && application.events == expected ? 0 : 1;
}

// Whether the data directory stays locked while the application ends (its shutdown's saves) and
// is let go after: 0 when it does.
int lockHeldThroughTheApplicationsEnd() {
    testsupport::TempDirectory data;
    std::optional<RecordingApplication> application(std::in_place);
    bool lockedAtTheEnd = false;
    const std::string dataText = data.str();
    const char* argv[] = {"brivel", "--headless", "--frames", "3", "--data-dir", dataText.c_str(), nullptr};
    const int status = app::applicationMain(6, const_cast<char**>(argv), nullptr, [&] {
        lockedAtTheEnd = engine2d::platform::DirectoryLock(dataText).heldElsewhere();
        application.reset();
    });
    const bool releasedAfter = !engine2d::platform::DirectoryLock(dataText).heldElsewhere();
    return status == 0 && lockedAtTheEnd && !application && releasedAfter ? 0 : 1;
}

}  // namespace

// The application ends inside the run, its last saves made while the data directory is locked;
// the lock goes after.
TEST(AppShellDeathTest, TheApplicationEndsBeforeTheDataDirectoryIsLetGo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitAfterQuittingSdl(lockHeldThroughTheApplicationsEnd()), testing::ExitedWithCode(0), "");
}

// SIGUSR1 during the launch neither kills the program nor is lost: the memory warning comes
// once the loop runs. The start-up also removed what a killed save left behind.
TEST(AppShellDeathTest, AMemoryWarningDuringTheLaunchWaitsForTheLoop) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitAfterQuittingSdl(memoryWarningDuringLaunch()), testing::ExitedWithCode(0), "");
}

// SIGHUP (like SIGTERM and SIGINT) during the launch ends the run at the loop's first turn,
// through the normal way out: resign active, enter background, status 0.
TEST(AppShellDeathTest, AHangUpDuringTheLaunchEndsTheRunNormally) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitAfterQuittingSdl(hangUpDuringLaunch()), testing::ExitedWithCode(0), "");
}

TEST(AppShellDeathTest, AHangUpAndAnInterruptIgnoredAtTheStartStayIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitAfterQuittingSdl(ignoredHangUpAndInterruptDuringLaunch()), testing::ExitedWithCode(0), "");
}

TEST(AppShellDeathTest, ATerminationBeforeTheHandlersEndsTheRunNormally) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitAfterQuittingSdl(terminationBeforeTheHandlers()), testing::ExitedWithCode(0), "");
}
