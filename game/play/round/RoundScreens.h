#pragma once

#include "engine/base/CCGeometry.h"
#include "game/play/round/PendingResult.h"

#include <string>

namespace engine2d {
class CCNode;
}

namespace Brivel {

class MissionFrame;
class MissionFrameDelegate;
class SpecialHelpDelegate;

// What a round asks of the screens built above it: the result, mission frame and pause of a
// single-player round, the two-player round's pause and result panels, the bubble round's help
// and result, a round's notice and the way back to big-level select. The start-up installs the
// object that reaches them. Until one is installed every call does nothing and every question
// answers that there is no screen. Main thread only.
class RoundScreens {
public:
    virtual ~RoundScreens() = default;

    // The installed screens, or the do-nothing defaults.
    static RoundScreens& shared();
    // Not owned; null restores the defaults.
    static void install(RoundScreens* screens);

    // The result screen of a finished round replaces the running scene; false when there is no
    // result screen to show.
    virtual bool showRoundResult(const PendingResult& result) {
        (void)result;
        return false;
    }
    // A mission frame for the mission, its delegate set, added to parent at the z-order with its
    // stamp playing; null when there is none to show.
    virtual MissionFrame* openMissionFrame(engine2d::CCNode* parent, int zOrder, int missionId, bool finished,
                                           MissionFrameDelegate* delegate) {
        (void)parent;
        (void)zOrder;
        (void)missionId;
        (void)finished;
        (void)delegate;
        return nullptr;
    }
    // The pause screen of a round of that play mode, shown over it as a module (mode 1).
    virtual void showPause(int playMode) { (void)playMode; }

    // The two-player round's screens, autoreleased and not yet added: the world of the player
    // adds them to itself; null when there are none.
    // The pause of the pausing player (0 or 1); it makes itself the module stack's state. Its
    // continue asks the world's closePauseAndResume, its give-up the world's giveUpRound.
    virtual engine2d::CCNode* createVersusPause(int playerIndex) {
        (void)playerIndex;
        return nullptr;
    }
    // The result panel of one player: outcome 0 lose, 1 win, 2 tie; both characters and both
    // win tallies from this player's side; countRound 1 on one panel only, so the round is
    // counted once.
    virtual engine2d::CCNode* createVersusResult(int outcome, int ownCharacter, int opponentCharacter, int ownCount,
                                                 int opponentCount, int countRound) {
        (void)outcome;
        (void)ownCharacter;
        (void)opponentCharacter;
        (void)ownCount;
        (void)opponentCount;
        (void)countRound;
        return nullptr;
    }

    // The bubble round's screens, shown over the current state as modules (mode 1): its help,
    // which tells the delegate when it closes, and its result with the round's score; false
    // when there is none to show.
    virtual bool showBonusHelp(SpecialHelpDelegate* delegate) {
        (void)delegate;
        return false;
    }
    virtual bool showBonusResult(int score) {
        (void)score;
        return false;
    }
    // A round's notice ("Too clean to use this skill"), centred on a point of the current state
    // (the bubble round draws in portrait): as GameHooks::showNotice makes it, but with a
    // listener, so that its button clicks as it closes the notice.
    virtual void showNoticeAt(const engine2d::CCPoint& centre, const std::string& title, const std::string& message,
                              int fontSize) {
        (void)centre;
        (void)title;
        (void)message;
        (void)fontSize;
    }
    // Big-level select replaces the running scene.
    virtual void showBigLevelSelect() {}
};

}  // namespace Brivel
