/*
 * Answers Game Center calls on the device after the service delay, through calls_. Logging in
 * reads "gamecenter-authenticated". Reports are written to kGameCenterRecordFile only when
 * deliveryError finds nothing wrong. The leaderboard is one retained LeaderboardView at a time.
 * Because every answer goes through calls_, reset cancels those still waiting before logging out,
 * so no stale answer logs the player back in or records a report.
 */
#include "game/platform/local/GameCenterClient.h"

#include "game/platform/local/LeaderboardView.h"
#include "game/platform/local/LocalServiceSettings.h"
#include "game/platform/local/SentRecords.h"

#include "engine/base/CCLog.h"

#include <utility>

namespace Brivel::local {
namespace {

// Handlers get pointers to these namespace-scope objects, which live for the whole process.
const GameCenterError kNotAuthenticated{6, "The local player has not been authenticated."};
const GameCenterError kCommunicationsFailure{3, "The Game Center service cannot be reached."};
const GameCenterError kCancelled{2, "The player cancelled the login."};

}  // namespace

GameCenterClient& GameCenterClient::shared() {
    static auto* client = new GameCenterClient();  // lives through static destruction
    return *client;
}

void GameCenterClient::authenticate(Completion handler) {
    calls_.after(serviceDelay(), [this, handler = std::move(handler)] {
        // Read when the answer runs, not when asked, so a setting changed during the delay still
        // counts.
        authenticated_ = settingBool("gamecenter-authenticated");
        engine2d::ccLog(engine2d::LogLevel::Info, "game center", "local player %s",
                        authenticated_ ? "logged in" : "not logged in");
        // Any failed login reports kCancelled; a handler may be empty.
        if (handler) handler(authenticated_ ? nullptr : &kCancelled);
    });
}

const GameCenterError* GameCenterClient::deliveryError() const {
    // Login is checked first: a logged-out player gets kNotAuthenticated even when reports are set
    // to fail.
    if (!authenticated_) return &kNotAuthenticated;
    if (settingBool("gamecenter-reports-fail")) return &kCommunicationsFailure;
    return nullptr;
}

void GameCenterClient::reportScore(const std::string& category, long long value,
                                   Completion completion) {
    // The category is copied into the call, since the caller's string may be gone by the time the
    // answer runs.
    calls_.after(serviceDelay(), [this, category, value, completion = std::move(completion)] {
        const GameCenterError* error = deliveryError();
        if (error == nullptr) {
            Json::Value record;
            record["score"] = static_cast<Json::Int64>(value);
            record["category"] = category;
            recordSent(kGameCenterRecordFile, std::move(record));
        }
        // The completion runs on success too, with a null error.
        if (completion) completion(error);
    });
}

void GameCenterClient::reportAchievement(const std::string& identifier, double percent,
                                         bool showsBanner, Completion completion) {
    calls_.after(serviceDelay(), [this, identifier, percent, showsBanner,
                                  completion = std::move(completion)] {
        const GameCenterError* error = deliveryError();
        if (error == nullptr) {
            Json::Value record;
            record["achievement"] = identifier;
            record["percent"] = percent;
            record["banner"] = showsBanner;
            recordSent(kGameCenterRecordFile, std::move(record));
        }
        if (completion) completion(error);
    });
}

bool GameCenterClient::presentLeaderboard(std::function<void()> didFinish) {
    // One leaderboard at a time: a second request returns false and leaves the open one alone.
    if (leaderboard_ != nullptr) return false;
    leaderboard_.reset(LeaderboardView::create(serviceDelay(), std::move(didFinish)));
    // When the view cannot be created, leaderboard_ stays null and the call reports false.
    if (leaderboard_ == nullptr) return false;
    leaderboard_->present();
    return true;
}

void GameCenterClient::dismissLeaderboard() {
    // Moved out first, so isLeaderboardPresented is already false during dismiss and a finish
    // callback may present again.
    const engine2d::CCRetained<LeaderboardView> view = std::move(leaderboard_);
    if (view == nullptr) return;
    view->dismiss();
}

bool GameCenterClient::isLeaderboardPresented() const { return leaderboard_ != nullptr; }

void GameCenterClient::reset() {
    // Waiting answers are cancelled first, so none can run after the logout below.
    calls_.cancelAll();
    dismissLeaderboard();
    authenticated_ = false;
}

}  // namespace Brivel::local
