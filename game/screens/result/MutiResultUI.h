#pragma once

#include "engine/core/CCLayer.h"

namespace Brivel {

// The versus result of one player, added by that player's world when the two-player round ends:
// lose, win or tie from this player's side, both characters and both win tallies, "continue"
// (a rematch with the same players) and "Quit" (the main menu). The panel of one player counts
// the round in the profile, the user defaults, the missions and the achievements.
class MutiResultUI : public engine2d::CCLayer {
public:
    enum Outcome : int { kLose = 0, kWin = 1, kTie = 2 };

    // countRound is 1 on one panel only, so a round is counted once. Autoreleased, or null.
    static MutiResultUI* create(int outcome, int ownCharacter, int opponentCharacter, int ownCount,
                                int opponentCount, int countRound);

    using engine2d::CCLayer::init;
    virtual bool init(int outcome, int ownCharacter, int opponentCharacter, int ownCount, int opponentCount,
                      int countRound);

    void onContinueClicked(engine2d::CCObject* sender);
    void onQuitClicked(engine2d::CCObject* sender);

private:
    void countRound();
    void addPanel(int outcome, int ownCharacter, int opponentCharacter, int ownCount, int opponentCount);
};

}  // namespace Brivel
