/*
 * Runs a loopback match: players join one per service delay, and each packet sent is logged as hex
 * with its recipients, then handed back to the delegate as if each recipient had sent it. Deferred
 * calls carry both steps, so disconnect, which cancels them all, stops any further joins and
 * echoes.
 */
#include "game/platform/local/LocalMatch.h"

#include "game/platform/local/LocalMatchDelegate.h"
#include "game/platform/local/LocalServiceSettings.h"
#include "game/platform/local/SentRecords.h"

#include "engine/base/CCRetained.h"

#include <algorithm>
#include <cstdio>

namespace Brivel::local {
namespace {

// Two lowercase hex digits per byte, so {0x0a, 0xff} becomes "0aff"; the buffer holds two digits
// plus the terminator.
std::string hexText(const std::vector<std::uint8_t>& data) {
    std::string text;
    char digits[3];
    for (const std::uint8_t byte : data) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

}  // namespace

LocalMatch* LocalMatch::create(int remotePlayers) {
    auto* match = new LocalMatch(remotePlayers);
    match->autorelease();
    return match;
}

// Negative counts become zero, and with zero no player ever connects.
LocalMatch::LocalMatch(int remotePlayers) : expected_(std::max(remotePlayers, 0)) {
    if (expected_ > 0) calls_.after(serviceDelay(), [this] { connectNextPlayer(); });
}

void LocalMatch::connectNextPlayer() {
    if (disconnected_ || expected_ == 0) return;
    // Names count from one: the first is local-player-1, the second local-player-2.
    const std::string player = "local-player-" + std::to_string(connected_.size() + 1);
    connected_.push_back(player);
    --expected_;
    // The next connection is queued before the delegate is told, so the chain goes on whatever the
    // delegate does unless it disconnects.
    if (expected_ > 0) calls_.after(serviceDelay(), [this] { connectNextPlayer(); });
    const engine2d::CCScopedHold hold(this);  // the delegate may let the match go while it is told
    if (delegate_ != nullptr) delegate_->playerDidChangeState(this, player, true);
}

bool LocalMatch::sendData(const std::vector<std::uint8_t>& data,
                          const std::vector<std::string>& players, std::string* error) {
    // An empty list passes, so the packet is logged with no recipients and nothing is echoed.
    const bool known = std::all_of(players.begin(), players.end(), [this](const std::string& p) {
        return std::find(connected_.begin(), connected_.end(), p) != connected_.end();
    });
    if (disconnected_ || !known) {
        // A finished match is reported ahead of an unknown player.
        if (error != nullptr) *error = disconnected_ ? "the match is over" : "unknown player";
        return false;
    }
    deliver(data, players);
    return true;
}

bool LocalMatch::sendDataToAllPlayers(const std::vector<std::uint8_t>& data, std::string* error) {
    return sendData(data, connected_, error);
}

void LocalMatch::deliver(const std::vector<std::uint8_t>& data,
                         const std::vector<std::string>& players) {
    Json::Value record;
    record["data"] = hexText(data);
    Json::Value& to = record["to"] = Json::Value(Json::arrayValue);
    for (const std::string& player : players) to.append(player);
    recordSent(kMatchRecordFile, std::move(record));
    for (const std::string& player : players) {
        calls_.after(serviceDelay(), [this, data, player] {
            if (disconnected_ || delegate_ == nullptr) return;
            const engine2d::CCScopedHold hold(this);
            delegate_->didReceiveData(this, data, player);
        });
    }
}

void LocalMatch::disconnect() {
    disconnected_ = true;
    calls_.cancelAll();
    connected_.clear();
    expected_ = 0;
}

}  // namespace Brivel::local
