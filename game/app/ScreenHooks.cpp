/*
 * Routes the foundation's GameHooks calls to the game's world and screens. Notices localize only
 * their title, and when there is no current world or player panel the call does nothing. One
 * file-scope instance is installed through GameHooks::install and removed by installing null.
 */
#include "game/app/ScreenHooks.h"

#include "game/foundation/LocaleTable.h"
#include "game/play/world/GameWorld.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/prompts/NotifyAlert.h"
#include "game/screens/player/PlayerEditUI.h"

namespace Brivel {

void ScreenHooks::showNotice(const std::string& title, const std::string& message, int fontSize) {
    AlertViewUI::showNotice(LocaleTable::sharedLocaleTable()->localize(title).c_str(), message.c_str(), fontSize);
}

void ScreenHooks::keepRunningRound() {
    if (GameWorld* world = GameWorld::currentWorld()) world->saveRound();
}

void ScreenHooks::refreshMissionList() {
    if (PlayerEditUI* panel = PlayerEditUI::existingPlayerEditUI()) panel->refreshMissionList();
}

engine2d::CCNode* ScreenHooks::createMissionNotice(const std::string& title) { return NotifyAlert::create(title); }

namespace {

ScreenHooks gScreenHooks;

}  // namespace

void installScreenHooks() { GameHooks::install(&gScreenHooks); }

void removeScreenHooks() { GameHooks::install(nullptr); }

}  // namespace Brivel
