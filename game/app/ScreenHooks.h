#pragma once

#include "game/foundation/GameHooks.h"

namespace Brivel {

// What the foundation and the platform glue ask of the game above them: the running world's
// play mode, the in-game notice prompt, the mission notice, the mission board, the player
// panel's mission lines and the round's screens. The start-up installs it; the shutdown takes it
// away.
class ScreenHooks : public GameHooks {
public:
    // The play mode of the current playfield world, -1 while there is none.
    int currentWorldMode() override;
    engine2d::CCNode* createMissionNotice(const std::string& title) override;
    MissionFrame* openMissionFrame(engine2d::CCNode* parent, int zOrder, int missionId, bool finished,
                                   MissionFrameDelegate* delegate) override;
    void showNotice(const std::string& title, const std::string& message, int fontSize) override;
    bool showRoundResult(const PendingResult& result) override;
    void refreshMissionList() override;
    // The bonus round (the bubble round's and the HUD-only mode) pauses into the versus and
    // bonus-round pause, added to the round's state (the scene's child that is a
    // BonusPauseDelegate); the two-player round makes its own with createVersusPause; other modes
    // pause into the single-player module.
    void showPause(int playMode) override;
    engine2d::CCNode* createVersusPause(int playerIndex) override;
    engine2d::CCNode* createVersusResult(int outcome, int ownCharacter, int opponentCharacter, int ownCount,
                                         int opponentCount, int countRound) override;
    bool showBonusHelp(SpecialHelpDelegate* delegate) override;
    bool showBonusResult(int score) override;
    void showNoticeAt(const engine2d::CCPoint& centre, const std::string& title, const std::string& message,
                      int fontSize) override;
    void showBigLevelSelect() override;
};

void installScreenHooks();
void removeScreenHooks();

}  // namespace Brivel
