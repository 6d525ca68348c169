/*
 * Runs a multiplayer match on the platform matchmaker. It presents the matchmaker or searches
 * directly, adopts the match found, tracks remote players under numeric indices, and encodes
 * messages into packets. The owned GKMatchDelegate receives the platform callbacks and calls back
 * into adoptMatch, playerConnected, indexOf and startIfDue. Each matchmaking path first calls
 * disconnect, which drops the match, the player table and the started flag.
 */
#include "game/platform/GameCenterMultiPlayerMatchImp.h"

#include "game/platform/GKMatchDelegate.h"
#include "game/platform/MessageCodec.h"
#include "game/platform/local/LocalMatch.h"
#include "game/platform/local/Matchmaker.h"

#include "game/foundation/ByteBuffer.h"

#include <algorithm>

namespace Brivel {
namespace {

using local::Matchmaker;

constexpr int kFewestPlayers = 2;
constexpr int kMostPlayers = 4;

// The counter is shared by every instance and never reset by disconnect, so indices keep rising
// across matches.
int gLastPlayerIndex = 1;  // raised before each use: the first remote player is 2

}  // namespace

GameCenterMultiPlayerMatchImp::GameCenterMultiPlayerMatchImp(
    int minPlayers, int maxPlayers, std::unique_ptr<IMultiPlayerMatchDelegate> listener)
    : IMultiPlayerMatchImp(std::max(minPlayers, kFewestPlayers),
                           std::min(maxPlayers, kMostPlayers), std::move(listener)),
      bridge_(std::make_unique<GKMatchDelegate>(this, listener_.get())) {
    Matchmaker::shared().setInviteHandler([this](const local::MatchInvite& invite) {
        disconnect();
        local::MatchRequest invited = request();
        // An accepted invite uses the plain request; otherwise the invited players are added to
        // it.
        if (!invite.accepted) invited.playersToInvite = invite.playersToInvite;
        Matchmaker::shared().presentMatchmakerView(invited, bridge_.get());
    });
}

GameCenterMultiPlayerMatchImp::~GameCenterMultiPlayerMatchImp() {
    // Nothing the platform still has on its way may reach this object.
    Matchmaker::shared().reset();
    disconnect();
}

local::MatchRequest GameCenterMultiPlayerMatchImp::request() const {
    local::MatchRequest request;
    request.minPlayers = minPlayers_;
    request.maxPlayers = maxPlayers_;
    return request;
}

void GameCenterMultiPlayerMatchImp::showMatchmaker() {
    disconnect();
    Matchmaker::shared().presentMatchmakerView(request(), bridge_.get());
}

void GameCenterMultiPlayerMatchImp::findMatch() {
    disconnect();
    local::MatchRequest fixed;  // 2 to 4 players, whatever the match was made with
    fixed.minPlayers = kFewestPlayers;
    fixed.maxPlayers = kMostPlayers;
    // An error only informs the listener, and a null match with no error is ignored.
    Matchmaker::shared().findMatch(fixed, [this](local::LocalMatch* match, const std::string* error) {
        if (error != nullptr) {
            if (listener_) listener_->onMatchmakingFailed();
            return;
        }
        if (match != nullptr) adoptMatch(match);
    });
}

void GameCenterMultiPlayerMatchImp::cancelMatchmaking() {
    Matchmaker::shared().cancel();
    disconnect();
}

void GameCenterMultiPlayerMatchImp::adoptMatch(local::LocalMatch* match) {
    // The old match's delegate is cleared before the match is released, so it can no longer call
    // the bridge.
    if (match_ != nullptr) match_->setDelegate(nullptr);
    match_.reset(match);
    match_->setDelegate(bridge_.get());
    startIfDue();
}

void GameCenterMultiPlayerMatchImp::startIfDue() {
    // A match starts once; started_ is cleared only by disconnect, and an expected count of 0
    // means no more players are awaited.
    if (started_ || match_ == nullptr || match_->expectedPlayerCount() != 0) return;
    started_ = true;
    if (listener_) listener_->onMatchStarted();
}

int GameCenterMultiPlayerMatchImp::playerConnected(const std::string& playerId) {
    // A player who connects again gets a new index, and the older entry stays.
    const int index = ++gLastPlayerIndex;
    players_[index] = playerId;
    return index;
}

void GameCenterMultiPlayerMatchImp::playerDisconnected(const std::string& playerId) {
    // An unknown player gives index 0, and since no player is stored under 0 the erase removes
    // nothing.
    players_.erase(indexOf(playerId));
}

int GameCenterMultiPlayerMatchImp::indexOf(const std::string& playerId) const {
    for (const auto& [index, id] : players_) {
        if (id == playerId) return index;
    }
    return 0;
}

void GameCenterMultiPlayerMatchImp::sendToPlayer(std::unique_ptr<Protocol::Message> message,
                                                 int player) {
    const auto found = players_.find(player);
    if (found == players_.end()) {
        // Nothing goes to a player the match does not know.
        if (listener_) listener_->onSendFailed();
        return;
    }
    send(std::move(message), &found->second);
}

void GameCenterMultiPlayerMatchImp::sendToAll(std::unique_ptr<Protocol::Message> message) {
    send(std::move(message), nullptr);
}

void GameCenterMultiPlayerMatchImp::send(std::unique_ptr<Protocol::Message> message,
                                         const std::string* playerId) {
    if (message == nullptr) return;
    Protocol::ByteBuffer buffer;
    Protocol::encodeMessage(*message, buffer);
    // The message is released once it is encoded; only the packet copy is sent.
    message.reset();
    const std::vector<std::uint8_t> packet(buffer.data(), buffer.data() + buffer.length());
    std::string error;
    // With no match nothing is sent, and the listener hears of a failure just as it does for a
    // refused send.
    const bool sent = match_ != nullptr &&
                      (playerId != nullptr ? match_->sendData(packet, {*playerId}, &error)
                                           : match_->sendDataToAllPlayers(packet, &error));
    if (!sent && listener_) listener_->onSendFailed();
}

void GameCenterMultiPlayerMatchImp::disconnect() {
    // started_ is cleared even when there is no match, so the next adopted match can start.
    started_ = false;
    if (match_ != nullptr) {
        match_->setDelegate(nullptr);
        match_->disconnect();
        match_.reset();
    }
    players_.clear();
}

}  // namespace Brivel
