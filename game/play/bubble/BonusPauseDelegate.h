#pragma once

namespace Brivel {

// What the bonus round's pause screen asks of the round state that hosts it (its parent).
class BonusPauseDelegate {
public:
    virtual ~BonusPauseDelegate() = default;

    // Continue: the round goes on and removes the pause screen.
    virtual void resumeFromPause() = 0;
    // Save & Quit: the round ends, the profile is saved and big-level select follows.
    virtual void quitToLevelSelect() = 0;
    // Items of the profile's change kind that the round has used and not yet taken from the
    // profile: the pause shows the profile's count less these.
    virtual int itemsHeld(int changeKind) const {
        (void)changeKind;
        return 0;
    }
};

}  // namespace Brivel
