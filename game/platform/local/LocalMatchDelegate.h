/*
 * Callbacks of a LocalMatch: playerDidChangeState when a loopback player connects, didReceiveData
 * with the packet and the player it comes from, and a yes-or-no reinvite question per player.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Brivel::local {

class LocalMatch;

// A match's callbacks, on the main thread.
class LocalMatchDelegate {
public:
    virtual ~LocalMatchDelegate() = default;
    virtual void playerDidChangeState(LocalMatch* match, const std::string& playerId,
                                      bool connected) = 0;
    virtual void didReceiveData(LocalMatch* match, const std::vector<std::uint8_t>& data,
                                const std::string& playerId) = 0;
    virtual bool shouldReinvitePlayer(LocalMatch* match, const std::string& playerId) = 0;
};

}  // namespace Brivel::local
