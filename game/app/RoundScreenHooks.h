#pragma once

#include "game/play/round/RoundScreens.h"

namespace Brivel {

// The screens a round reaches: the result scene, the mission frame, the pause screens, the
// versus panels, the bubble round's help and result, the round's notice and big-level select.
// The start-up installs it; the shutdown takes it away.
class RoundScreenHooks : public RoundScreens {
public:
    bool showRoundResult(const PendingResult& result) override;
    MissionFrame* openMissionFrame(engine2d::CCNode* parent, int zOrder, int missionId, bool finished,
                                   MissionFrameDelegate* delegate) override;
    // The bonus round (modes 3 and 8) pauses into the versus and bonus-round pause, added to the
    // round's state (the scene's child that is a BonusPauseDelegate); the two-player round (7)
    // makes its own with createVersusPause; other modes pause into the single-player module.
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

void installRoundScreens();
void removeRoundScreens();

}  // namespace Brivel
