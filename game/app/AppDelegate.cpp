/*
 * Connects the app's lifecycle events to the game. Launch sets up the director and view, starts
 * analytics, boots the game and runs the main menu. Backgrounding stops animation and music, saves
 * the profile and schedules a notification. Foregrounding restarts both, cancels notifications and
 * grants pending rewards. The destructor shuts the game down before ending the audio engine.
 */
#include "game/app/AppDelegate.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/core/CCDirector.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/app/GameStartup.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/RandomHelpers.h"
#include "game/platform/AnalyticsBridge.h"
#include "game/platform/RewardPrompts.h"
#include "game/platform/local/ServiceKeys.h"
#include "game/screens/menu/MainMenuState.h"

namespace Brivel {

using engine2d::CCDirector;

namespace {

// The action label passed with every scheduled local notification.
constexpr const char* kNotificationAction = "玩精彩游戏";

}  // namespace

AppDelegate::~AppDelegate() {
    shutdownGame();
    audio2d::SimpleAudioEngine::end();
}

bool AppDelegate::applicationDidFinishLaunching() {
    CCDirector* director = CCDirector::sharedDirector();
    engine2d::CCEGLView* view = engine2d::CCEGLView::sharedOpenGLView();
    director->setOpenGLView(view);
    // The device profile is applied before gDesignSize is read for the design resolution.
    applyDeviceScreenProfile();
    view->setDesignResolutionSize(gDesignSize.width, gDesignSize.height, engine2d::kResolutionShowAll);
    director->setDisplayStats(false);
    // An interval of 1/60 second, which is sixty frames per second.
    director->setAnimationInterval(1.0 / 60);
    startAnalytics(local::analyticsAppKey().c_str());
    // The game is bootstrapped after analytics start and before the first scene runs.
    bootstrapGame();
    director->runWithScene(MainMenuState::scene());
    engine2d::setMultipleTouchEnabled(false);
    engine2d::cancelAllLocalNotifications();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    CCDirector::sharedDirector()->stopAnimation();
    audio2d::SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
    // The save holds the round being played with what it paid so far (GameHooks::keepRunningRound),
    // and a result on show is kept in the profile already.
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) {
        // Without a shared record, nothing is saved and no notification is scheduled.
        record->save();
        // The text comes from the record, and the second argument is drawn by randomInt(1, 5).
        engine2d::scheduleLocalNotification(record->formatNotificationText().c_str(), randomInt(1, 5),
                                            kNotificationAction);
    }
}

void AppDelegate::applicationWillEnterForeground() {
    CCDirector::sharedDirector()->startAnimation();
    audio2d::SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
    // Cancels notifications scheduled on entering the background, before pending rewards are
    // granted.
    engine2d::cancelAllLocalNotifications();
    grantPendingRewards();
}

}  // namespace Brivel
