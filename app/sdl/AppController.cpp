/*
 * Launches the game on the desktop and relays life-cycle events to the engine. didFinishLaunching
 * must run first: it makes the view and its window, the RootViewController that holds them, and
 * starts the shared application, and window() stays null until then. The life-cycle methods go
 * either to the shared director (pause, resume, purge of cached data) or to the shared application
 * (background, foreground).
 */
#include "app/sdl/AppController.h"

#include "app/sdl/RootViewController.h"
#include "app/sdl/WindowIdentity.h"
#include "engine/base/CCLog.h"
#include "engine/core/CCDirector.h"
#include "engine/platform/sdl/CCApplication.h"
#include "engine/platform/sdl/CCES2Renderer.h"
#include "engine/platform/sdl/DeviceProfile.h"
#include "engine/platform/sdl/EAGLView.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "engine/platform/sdl/PlatformSettings.h"

#include <SDL2/SDL.h>

namespace app {

using engine2d::CCApplication;
using engine2d::CCDirector;
using engine2d::platform::EAGLView;

bool AppController::didFinishLaunching() {
    CCApplication* application = CCApplication::sharedApplication();
    if (application == nullptr) {
        engine2d::ccLog(engine2d::LogLevel::Error, "launch", "no application object");
        return false;
    }
    // Set before the view is made, so the window it opens uses SDL's offscreen video driver
    // instead of a display.
    if (engine2d::platform::isHeadless()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");

    // The window and its view: landscape, of the device's size.
    EAGLView* view = EAGLView::viewWithProfile(
        engine2d::platform::DeviceProfile::current(),
        static_cast<float>(engine2d::platform::PlatformSettings::shared().getDouble("scale")),
        EAGLView::kEAGLColorFormatRGBA8, engine2d::platform::CCES2Renderer::kDepthComponent16);
    if (view == nullptr) return false;  // the view said why
    presentWindowIdentity(view->window());  // a missing icon said why and is no launch failure

    // Being the first one made, this becomes the shared root controller that the glue reads for
    // the rest of the run.
    viewController_ = new RootViewController(view);
    view->makeKeyAndVisible();
    // Its result does not decide the launch: once a window exists, true is returned.
    application->run();
    return true;
}

void AppController::applicationWillResignActive() { CCDirector::sharedDirector()->pause(); }

void AppController::applicationDidBecomeActive() { CCDirector::sharedDirector()->resume(); }

void AppController::applicationDidEnterBackground() {
    CCApplication::sharedApplication()->applicationDidEnterBackground();
}

void AppController::applicationWillEnterForeground() {
    CCApplication::sharedApplication()->applicationWillEnterForeground();
}

void AppController::applicationWillTerminate() {}

void AppController::applicationDidReceiveMemoryWarning() {
    CCDirector::sharedDirector()->purgeCachedData();
}

SDL_Window* AppController::window() const {
    return viewController_ != nullptr ? viewController_->view()->window() : nullptr;
}

}  // namespace app
