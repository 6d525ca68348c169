/*
 * Boots the whole game inside the benchmark process with a clock that moves only when frame()
 * advances it, and tears the game down again. The constructor parses the command line and installs
 * the stepped clock. It then creates the app delegate, and either launches the one window for the
 * program or reattaches to it, and runs two frames. The destructor puts in an empty scene and runs
 * two frames, then undoes the delegate, the pool, the clock source, the sheet groups and the
 * settings.
 */
#include "benchmarks/BenchGame.h"

#include "app/sdl/AppController.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/platform/sdl/CCApplication.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "engine/platform/sdl/EAGLView.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameStartup.h"
#include "game/foundation/UISheetGroups.h"
#include "tests/support/EngineReset.h"
#include "tests/support/TestFiles.h"

#include <cmath>
#include <string>

namespace benchgame {

using namespace engine2d;

namespace {

// Current time of the stepped clock, starting at 1000 seconds: steppedClock reports it to CCTime,
// and only advance and each boot change it.
cc_timeval gNow{1000, 0};
void steppedClock(cc_timeval& now) { now = gNow; }

void advance(double seconds) {
    // Works in whole microseconds so the carry between the two fields is exact: from {1000,
    // 990000}, a step of 1/60 s adds 16,667 microseconds and gives {1001, 6667}.
    const long long micros = static_cast<long long>(gNow.tv_sec) * 1000000 + gNow.tv_usec +
                             std::llround(seconds * 1e6);
    gNow.tv_sec = static_cast<std::int32_t>(micros / 1000000);
    gNow.tv_usec = static_cast<std::int32_t>(micros % 1000000);
}

// One data directory for the program: the platform fixes it at its first use.
const std::string& dataDirectory() {
    // Function-local statics make the temporary directory once and keep it for the whole run, so
    // every boot passes the same path.
    static const testsupport::TempDirectory directory;
    static const std::string path = directory.str();
    return path;
}

}  // namespace

void frame(double seconds) {
    advance(seconds);
    CCDirector::sharedDirector()->mainLoop();
}

BootedGame::BootedGame() {
    Brivel::registerGameSettings();
    const char* argv[] = {"brivel", "--resources", BRIVEL_BENCH_RESOURCE_DIR, "--data-dir",
                          dataDirectory().c_str(), "--headless"};
    started_ = platform::PlatformSettings::shared().parseCommandLine(6, argv);
    // If parsing fails, the constructor stops here with started() false and no application, so the
    // destructor only resets the settings.
    if (!started_) return;
    CCPoolManager::sharedPoolManager()->push();
    // Every boot restarts the clock at the same time.
    gNow = cc_timeval{1000, 0};
    CCTime::setSource(steppedClock);
    application_ = std::make_unique<Brivel::AppDelegate>();
    // One window for the program: the platform never closes it, later boots reuse it.
    static app::AppController* controller = nullptr;
    if (controller == nullptr) {
        testsupport::leaveGLContext();  // the game's window takes over the GL context
        controller = new app::AppController();
        // started_ now reflects the result of the launch rather than of the parse.
        started_ = controller->didFinishLaunching();
    } else {
        auto* view = platform::EAGLView::sharedEGLView();
        // Later boots make the saved window's context current again, size the view to its surface
        // and run the application anew instead of launching.
        testsupport::makeGLContextCurrent(controller->window(), view->context());
        const CCSize surface = view->surfaceSize();
        CCEGLView::sharedOpenGLView()->setFrameSize(surface.width, surface.height);
        CCApplication::sharedApplication()->run();
        started_ = true;
    }
    frame();
    frame();
}

BootedGame::~BootedGame() {
    if (application_) {
        // The game's scene is replaced by an empty one, and two frames run while the application
        // still exists, before it is destroyed.
        CCDirector::sharedDirector()->replaceScene(CCScene::create());
        frame();
        frame();
        application_.reset();
        CCPoolManager::sharedPoolManager()->pop();
        CCTime::setSource(nullptr);
        // Assigning a default-constructed value clears the shared sheet groups for the next boot.
        Brivel::UISheetGroups::shared() = Brivel::UISheetGroups();
        // Whatever runs next on another context finds no GL objects of this one.
        testsupport::leaveGLContext();
    }
    platform::PlatformSettings::shared().reset();
}

}  // namespace benchgame
