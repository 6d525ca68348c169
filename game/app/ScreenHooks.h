#pragma once

#include "game/foundation/GameHooks.h"

namespace Brivel {

// What the foundation and the platform glue ask of the game above them: the round being played
// for each save of the profile, the in-game notice prompt, the mission notice and the player
// panel's mission lines. The start-up installs it; the shutdown takes it away.
class ScreenHooks : public GameHooks {
public:
    void keepRunningRound() override;
    engine2d::CCNode* createMissionNotice(const std::string& title) override;
    void showNotice(const std::string& title, const std::string& message, int fontSize) override;
    void refreshMissionList() override;
};

void installScreenHooks();
void removeScreenHooks();

}  // namespace Brivel
