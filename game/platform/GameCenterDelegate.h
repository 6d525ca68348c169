#pragma once

namespace Brivel {

// The delegate of the platform's leaderboard screen: one per showing.
class GameCenterDelegate {
public:
    // The player is done: the screen goes and, on a phone, the director resumes.
    void leaderboardViewControllerDidFinish();
};

}  // namespace Brivel
