#pragma once

#include "game/platform/local/DeferredCalls.h"

#include "engine/base/CCObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brivel::local {

class LocalMatchDelegate;

// A match the local matchmaker found: its remote players are loopback players who connect one
// after the other, each after the service delay, and send every packet they receive back to its
// sender after the service delay. What is sent goes to kMatchRecordFile. Reference counted, as
// the platform's match object is. Main thread only.
class LocalMatch : public engine2d::CCObject {
public:
    static LocalMatch* create(int remotePlayers);  // autoreleased

    void setDelegate(LocalMatchDelegate* delegate) { delegate_ = delegate; }  // not owned
    // Players still to connect before the match can start.
    int expectedPlayerCount() const { return expected_; }
    const std::vector<std::string>& connectedPlayers() const { return connected_; }

    // False, with the reason in *error, when a player is not connected or the match is over.
    bool sendData(const std::vector<std::uint8_t>& data, const std::vector<std::string>& players,
                  std::string* error);
    bool sendDataToAllPlayers(const std::vector<std::uint8_t>& data, std::string* error);
    void disconnect();

private:
    explicit LocalMatch(int remotePlayers);
    void connectNextPlayer();
    void deliver(const std::vector<std::uint8_t>& data, const std::vector<std::string>& players);

    DeferredCalls calls_;
    LocalMatchDelegate* delegate_ = nullptr;
    std::vector<std::string> connected_;
    int expected_;
    bool disconnected_ = false;
};

}  // namespace Brivel::local
