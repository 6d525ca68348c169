#pragma once

#include "engine/base/CCGeometry.h"
#include "game/foundation/PendingResult.h"

#include <string>

namespace engine2d {
class CCNode;
}

namespace Brivel {

class MissionFrame;
class MissionFrameDelegate;
class SpecialHelpDelegate;

// What the foundation, the platform glue and the round ask of game code built above them: the
// play mode of the running round, and the screens (the player panel's mission list, the sliding
// mission notice, the in-game notice prompt, the round's result, mission frame and pause, the bubble
// round's help and result, big-level select). The start-up installs the object that reaches
// them. Until one is installed every call does nothing and every question gets the default the
// rules fall back on. Main thread only.
class GameHooks {
public:
    virtual ~GameHooks() = default;

    // The installed hooks, or the do-nothing defaults.
    static GameHooks& shared();
    // Not owned; null restores the defaults.
    static void install(GameHooks* hooks);

    // The play mode of the current world; -1 while no round runs.
    virtual int currentWorldMode() { return -1; }
    // The player panel refills its mission lines from the active missions.
    virtual void refreshMissionList() {}
    // A new sliding notice showing the text (autoreleased), or null.
    virtual engine2d::CCNode* createMissionNotice(const std::string& title) {
        (void)title;
        return nullptr;
    }
    // The in-game prompt with one button, centred, stacked over what is shown; the texts are
    // final (already translated and formatted), the button texts are "Confirm" and "Cancel".
    virtual void showNotice(const std::string& title, const std::string& message, int fontSize) {
        (void)title;
        (void)message;
        (void)fontSize;
    }

    // The round's screens. The result screen of a finished round replaces the running scene;
    // false when there is no result screen to show.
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
    // (the bubble round draws in portrait): as showNotice makes it, but with a listener, so that
    // its button clicks as it closes the notice.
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
