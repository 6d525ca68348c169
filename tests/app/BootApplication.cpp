/*
 * Sets up a bare application: on launch it gives the shared director the GL view, the current
 * device's design size with show-all scaling, a 60 Hz interval and an empty scene. Going to the
 * background stops the director's animation, and coming back starts it again.
 */
#include "tests/app/BootApplication.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "engine/platform/sdl/DeviceProfile.h"
#include "engine/platform/sdl/PlatformServices.h"

namespace app {

using engine2d::CCDirector;

bool BootApplication::applicationDidFinishLaunching() {
    CCDirector* director = CCDirector::sharedDirector();
    engine2d::CCEGLView* view = engine2d::CCEGLView::sharedOpenGLView();
    director->setOpenGLView(view);
    const engine2d::CCSize& design = engine2d::platform::DeviceProfile::current().designSize;
    view->setDesignResolutionSize(design.width, design.height, engine2d::kResolutionShowAll);
    director->setDisplayStats(false);
    // The interval is in seconds: 1/60 s gives 60 frames a second.
    director->setAnimationInterval(1.0 / 60);
    director->runWithScene(engine2d::CCScene::create());
    engine2d::setMultipleTouchEnabled(false);
    engine2d::cancelAllLocalNotifications();
    return true;
}

void BootApplication::applicationDidEnterBackground() {
    CCDirector::sharedDirector()->stopAnimation();
}

void BootApplication::applicationWillEnterForeground() {
    CCDirector::sharedDirector()->startAnimation();
}

}  // namespace app
