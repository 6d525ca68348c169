/*
 * Answers matchmaking locally through two queues of deferred calls, one for background searches
 * and one for the screen. Each answer reads the settings when it fires, so the outcome follows
 * "match-result" at answer time, not at request time.
 */
#include "game/platform/local/Matchmaker.h"

#include "game/platform/local/LocalMatch.h"
#include "game/platform/local/LocalServiceSettings.h"
#include "game/platform/local/MatchmakerViewDelegate.h"

#include <utility>

namespace Brivel::local {
namespace {

// Static so the error pointer handed to a find completion stays valid after the call.
const std::string kNoPlayers = "No players are nearby.";

}  // namespace

Matchmaker& Matchmaker::shared() {
    static auto* matchmaker = new Matchmaker();  // lives through static destruction
    return *matchmaker;
}

void Matchmaker::receiveInvite(const MatchInvite& invite) {
    if (inviteHandler_) inviteHandler_(invite);
}

void Matchmaker::findMatch(const MatchRequest& request, FindCompletion completion) {
    lastRequest_ = request;
    searches_.after(serviceDelay(), [completion = std::move(completion)] {
        // Any result but found, cancelled included, ends this search as a failure.
        if (settingString("match-result") == "found") {
            completion(LocalMatch::create(settingInt("match-players")), nullptr);
        } else {
            completion(nullptr, &kNoPlayers);
        }
    });
}

void Matchmaker::cancel() { searches_.cancelAll(); }

void Matchmaker::presentMatchmakerView(const MatchRequest& request,
                                       MatchmakerViewDelegate* delegate) {
    lastRequest_ = request;
    viewPresented_ = true;
    // Only the newest screen answers, because an earlier screen's pending answer is dropped here.
    // The delegate must live until the answer or a dismiss.
    screen_.cancelAll();
    screen_.after(serviceDelay(), [delegate] {
        const std::string result = settingString("match-result");
        if (result == "found") {
            delegate->matchmakerDidFindMatch(LocalMatch::create(settingInt("match-players")));
        } else if (result == "cancelled") {
            delegate->matchmakerWasCancelled();
        } else {
            delegate->matchmakerDidFail(kNoPlayers);
        }
    });
}

void Matchmaker::dismissMatchmakerView(bool animated, std::function<void()> completion) {
    viewPresented_ = false;
    screen_.cancelAll();  // a screen that is gone answers nothing more
    if (!completion) return;
    if (animated) {
        // Deferred on screen_, so a later present or reset drops this completion.
        screen_.after(0.0f, std::move(completion));
    } else {
        completion();
    }
}

void Matchmaker::reset() {
    searches_.cancelAll();
    screen_.cancelAll();
    inviteHandler_ = nullptr;
    viewPresented_ = false;
}

}  // namespace Brivel::local
