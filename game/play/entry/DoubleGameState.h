#pragma once

#include "engine/core/CCLayer.h"

namespace engine2d {
class CCScene;
}

namespace Brivel {

class DoublePlayWorld;

// The two-player versus round on one device: picks the players (unless a rematch keeps them),
// builds the two linked worlds of the versus mode, one along each end of the screen and turned
// towards its player, and covers them with the versus intro for 2 s. The worlds then run their
// own loading layers and rounds. The match, not each world, answers the back key: one press
// pauses both players under one board, the next (or the board's continue) resumes both.
class DoubleGameState : public engine2d::CCLayer {
public:
    static constexpr int kCoverTag = 2;
    static constexpr int kVersusEffectTag = 3;
    static constexpr float kIntroSeconds = 2.0f;

    // A new scene holding a new state; null when the scene cannot be made.
    static engine2d::CCScene* scene();
    // Autoreleased, or null when its init fails.
    static DoubleGameState* create();

    bool init() override;
    // Takes the intro's cover and versus effect away: the playfields show.
    void endIntro(float dt);
    // While both play: player 0's pause board pauses the match. While any player is paused:
    // every pause closes and both play on. A prompt over a board takes the key itself.
    void keyBackClicked() override;

    // The worlds of player 0 and 1 (children of the state), or null.
    DoublePlayWorld* world(int player);

private:
    void addVersusPanel(int theme);
};

}  // namespace Brivel
