#pragma once

#include "engine/base/CCRetained.h"
#include "game/platform/local/DeferredCalls.h"
#include "game/platform/local/GameCenterError.h"

#include <functional>
#include <string>

namespace Brivel::local {

class LeaderboardView;

// Game Center, kept locally: the local player logs in when the settings say so, score and
// achievement reports that reach the service go to kGameCenterRecordFile, and the leaderboard is
// a LeaderboardView. Every answer comes after the service delay, on the main thread.
class GameCenterClient {
public:
    using Completion = std::function<void(const GameCenterError* error)>;  // null: success

    static GameCenterClient& shared();

    bool isAuthenticated() const { return authenticated_; }
    // Logs the player in ("gamecenter-authenticated"); the handler gets null or the reason.
    void authenticate(Completion handler);

    // Delivered only while the player is logged in and "gamecenter-reports-fail" is off.
    void reportScore(const std::string& category, long long value, Completion completion);
    void reportAchievement(const std::string& identifier, double percent, bool showsBanner,
                           Completion completion);

    // The view stays up until the player is done with it, then didFinish runs; false when one is
    // up already.
    bool presentLeaderboard(std::function<void()> didFinish);
    void dismissLeaderboard();
    bool isLeaderboardPresented() const;

    // Logs the player out and drops every answer still on its way.
    void reset();

private:
    GameCenterClient() = default;
    const GameCenterError* deliveryError() const;

    DeferredCalls calls_;
    bool authenticated_ = false;
    engine2d::CCRetained<LeaderboardView> leaderboard_;  // while presented
};

}  // namespace Brivel::local
