/*
 * Sends leaderboard scores and achievement progress through the shared Game Center client, sending
 * only values that beat the stored best and any report already travelling or waiting. A map keyed
 * by kind and identifier holds, for each entry, the highest value in flight and the highest failed
 * report. Each new report first resends the failed ones still worth sending. A completion clears
 * the in-flight mark and then either stores the best value or keeps the report for a retry.
 */
#include "game/platform/GameCenterBridge.h"

#include "game/platform/GameCenterDelegate.h"
#include "game/platform/local/GameCenterClient.h"
#include "game/platform/local/LocalServiceSettings.h"

#include "game/foundation/StringFormat.h"
#include "game/foundation/UserDefaultKeys.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCDirector.h"
#include "engine/platform/sdl/PlatformServices.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Brivel {
namespace {

using local::GameCenterClient;
using local::GameCenterError;

// One score or achievement report; value is what the best-value key compares.
struct Report {
    // Scores and achievements with the same identifier keep separate states in the map.
    bool isScore;
    std::string identifier;
    int value;
    float percent;  // achievements
    bool showsBanner;
};

// Per leaderboard or achievement: the highest value on its way and the report to send again.
struct ReportState {
    // Only the highest value sent is remembered, and it returns to 0 only when the completion of
    // that exact value arrives.
    int inFlight = 0;
    std::optional<Report> failed;
};

std::map<std::pair<bool, std::string>, ReportState>& reportStates() {
    // Allocated once and never destroyed, so the map is not torn down with other statics.
    static auto* states = new std::map<std::pair<bool, std::string>, ReportState>();
    return *states;
}

std::string bestValueKey(const std::string& identifier) {
    return formatString(kGameCenterBestKeyFormat, identifier);
}

int storedBest(const std::string& identifier) {
    return engine2d::getUserDefaultInteger(bestValueKey(identifier).c_str());
}

void send(const Report& report);

// A report that no delivered, travelling or waiting one already covers.
bool isNews(const Report& report) {
    if (report.value <= storedBest(report.identifier)) return false;
    const auto state = reportStates().find({report.isScore, report.identifier});
    if (state == reportStates().end()) return true;
    // A missing failed report counts as 0. Example: with a stored best of 50, 80 in flight and a
    // failed 70, a report of 75 is not news but 81 is.
    const int failed = state->second.failed ? state->second.failed->value : 0;
    return report.value > std::max(state->second.inFlight, failed);
}

void sendFailedReports() {
    std::vector<Report> retries;
    for (auto& [key, state] : reportStates()) {
        if (!state.failed) continue;
        // A failed report is dropped when the stored best or the value in flight already reaches
        // it. Either way the slot is emptied, so a resend can record a new failure.
        if (state.failed->value > std::max(storedBest(key.second), state.inFlight)) {
            retries.push_back(*state.failed);
        }
        state.failed.reset();
    }
    // Sending only after the loop means that a completion running inside send cannot have its new
    // failure cleared by the loop.
    for (const Report& report : retries) send(report);
}

void delivered(const Report& report, const GameCenterError* error) {
    ReportState& state = reportStates()[{report.isScore, report.identifier}];
    // Example: sending 60 and then 80 leaves the mark at 80 when 60 completes; only the completion
    // of 80 clears it.
    if (state.inFlight == report.value) state.inFlight = 0;
    if (error == nullptr) {
        // updateBestValue stores only a higher value, so a late success for a lower report does
        // not lower the best.
        updateBestValue(report.identifier.c_str(), report.value);
        return;
    }
    if (report.isScore) {
        engine2d::ccLog(engine2d::LogLevel::Info, "game center",
                        "score for '%s' not delivered (%s); sent again later",
                        report.identifier.c_str(), error->description.c_str());
    } else {
        engine2d::ccLog(engine2d::LogLevel::Warning, "game center",
                        "Error in reporting achievements: %s", error->description.c_str());
    }
    // Only the highest failed value is kept, and a lower failure does not replace it.
    if (!state.failed || state.failed->value < report.value) state.failed = report;
}

void send(const Report& report) {
    ReportState& state = reportStates()[{report.isScore, report.identifier}];
    // Taking the maximum keeps an earlier, higher report that is still travelling from being
    // forgotten.
    state.inFlight = std::max(state.inFlight, report.value);
    GameCenterClient& client = GameCenterClient::shared();
    auto completion = [report](const GameCenterError* error) { delivered(report, error); };
    if (report.isScore) {
        client.reportScore(report.identifier, report.value, completion);
    } else {
        // Systems before 5.0 know no completion banner.
        const bool banner = local::systemVersionAtLeast("5.0") && report.showsBanner;
        client.reportAchievement(report.identifier, report.percent, banner, completion);
    }
}

void sendIfNews(const Report& report) {
    // Failed reports go first, so their in-flight marks are in place when isNews judges this
    // report.
    sendFailedReports();
    if (isNews(report)) send(report);
}

}  // namespace

void authenticateLocalPlayer() {
    GameCenterClient& client = GameCenterClient::shared();
    if (client.isAuthenticated()) return;
    // A login screen the platform offers would be presented here; an error alone is ignored.
    client.authenticate([](const GameCenterError* error) {
        // Only a successful login resends the failed reports.
        if (error == nullptr) sendFailedReports();
    });
}

void showLeaderboard(SdkGlue*) {
    // The completion shares ownership of the delegate, which keeps it alive until the player
    // finishes.
    auto delegate = std::make_shared<GameCenterDelegate>();
    const bool shown = GameCenterClient::shared().presentLeaderboard(
        [delegate] { delegate->leaderboardViewControllerDidFinish(); });
    // The tablet keeps the game running under the view.
    if (shown && engine2d::isPhoneDevice()) engine2d::CCDirector::sharedDirector()->pause();
}

bool updateBestValue(const char* identifier, int value) {
    if (identifier == nullptr) return false;
    const std::string key = bestValueKey(identifier);
    // An equal value is not stored, and the call returns false.
    if (engine2d::getUserDefaultInteger(key.c_str()) >= value) return false;
    engine2d::setUserDefaultInteger(key.c_str(), value);
    return true;
}

bool updateBestAchievementValue(const char* identifier, int value) {
    return updateBestValue(identifier, value);
}

void reportScore(SdkGlue*, int value, const char* category) {
    if (category == nullptr) return;
    // A score carries no percent and no banner.
    sendIfNews({true, category, value, 0.0f, false});
}

void reportAchievementProgress(SdkGlue*, const char* identifier, float percent,
                               bool showsBanner) {
    // NaN is rejected here because it would pass through the clamp and make the int conversion
    // undefined.
    if (identifier == nullptr || *identifier == '\0' || std::isnan(percent)) return;
    // Whole percents, truncated; what lies outside 0-100 means none or all of it.
    const float bounded = std::clamp(percent, 0.0f, 100.0f);
    // Example: 57.9 is compared as 57 but sent as 57.9. An input of -5 becomes 0, which never
    // beats a stored best of 0 or more.
    sendIfNews({false, identifier, static_cast<int>(bounded), bounded, showsBanner});
}

void reportAchievement(SdkGlue* glue, const char* identifier, bool showsBanner) {
    reportAchievementProgress(glue, identifier, 100.0f, showsBanner);
}

// Clears only the in-memory states; the best values in the user defaults remain.
void resetGameCenterReports() { reportStates().clear(); }

}  // namespace Brivel
