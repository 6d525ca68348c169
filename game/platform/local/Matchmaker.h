#pragma once

#include "game/platform/local/DeferredCalls.h"

#include <functional>
#include <string>
#include <vector>

namespace Brivel::local {

class LocalMatch;
class MatchmakerViewDelegate;

struct MatchRequest {
    int minPlayers = 2;
    int maxPlayers = 4;
    std::vector<std::string> playersToInvite;
};

// An invitation from another player: accepted on the platform's screen, or naming players the
// local player should invite.
struct MatchInvite {
    bool accepted = false;
    std::vector<std::string> playersToInvite;
};

// Game Center matchmaking, kept locally. A search (with or without the matchmaker screen) ends
// after the service delay as "match-result" says: a LocalMatch of "match-players" loopback
// players, a failure, or - on the screen - the player cancelling. Main thread only.
class Matchmaker {
public:
    using FindCompletion = std::function<void(LocalMatch* match, const std::string* error)>;
    using InviteHandler = std::function<void(const MatchInvite& invite)>;

    static Matchmaker& shared();

    void setInviteHandler(InviteHandler handler) { inviteHandler_ = std::move(handler); }
    // Hands an invitation to the handler, as the platform does when another player invites.
    void receiveInvite(const MatchInvite& invite);

    void findMatch(const MatchRequest& request, FindCompletion completion);
    void cancel();  // drops a search on its way without an answer

    // The matchmaker screen, for a request or an accepted invitation. Its delegate is not owned.
    void presentMatchmakerView(const MatchRequest& request, MatchmakerViewDelegate* delegate);
    // Closes the screen, which then answers nothing; the completion runs once it is gone (at
    // once when not animated).
    void dismissMatchmakerView(bool animated, std::function<void()> completion);
    bool isMatchmakerViewPresented() const { return viewPresented_; }
    const MatchRequest& lastRequest() const { return lastRequest_; }

    void reset();  // forgets the handler and every search and screen

private:
    Matchmaker() = default;

    DeferredCalls searches_;
    DeferredCalls screen_;
    InviteHandler inviteHandler_;
    MatchRequest lastRequest_;
    bool viewPresented_ = false;
};

}  // namespace Brivel::local
