/*
 * Ends a leaderboard showing: the screen is dismissed through the shared client, and on a phone
 * the director that showLeaderboard paused is resumed.
 */
#include "game/platform/GameCenterDelegate.h"

#include "game/platform/local/GameCenterClient.h"

#include "engine/core/CCDirector.h"
#include "engine/platform/sdl/PlatformServices.h"

namespace Brivel {

void GameCenterDelegate::leaderboardViewControllerDidFinish() {
    local::GameCenterClient::shared().dismissLeaderboard();
    if (engine2d::isPhoneDevice()) engine2d::CCDirector::sharedDirector()->resume();
}

}  // namespace Brivel
