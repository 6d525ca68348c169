#pragma once

#include "game/foundation/GameHooks.h"

namespace Brivel {

// What the foundation and the platform glue ask of the screens, answered by the screens built
// so far: the in-game notice prompt, the mission notice, the mission board and the player panel's
// mission lines. The start-up
// installs it; the shutdown takes it away.
class ScreenHooks : public GameHooks {
public:
    engine2d::CCNode* createMissionNotice(const std::string& title) override;
    MissionFrame* openMissionFrame(engine2d::CCNode* parent, int zOrder, int missionId, bool finished,
                                   MissionFrameDelegate* delegate) override;
    void showNotice(const std::string& title, const std::string& message, int fontSize) override;
    bool showRoundResult(int kind, bool won, int exp, int coins, int extra) override;
    void refreshMissionList() override;
    void showPause(int playMode) override;
    bool showBonusHelp(SpecialHelpDelegate* delegate) override;
    bool showBonusResult(int score) override;
    void showNoticeAt(const engine2d::CCPoint& centre, const std::string& title, const std::string& message,
                      int fontSize) override;
    void showBigLevelSelect() override;
};

void installScreenHooks();
void removeScreenHooks();

}  // namespace Brivel
