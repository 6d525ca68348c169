#pragma once

#include "game/platform/IMultiPlayerMatchDelegate.h"
#include "game/platform/ProtocolMessage.h"

#include <memory>

namespace Brivel {

// A networked match: finds opponents, keeps the connected players by index and sends messages
// to them. Owns its listener, which may be none.
class IMultiPlayerMatchImp {
public:
    IMultiPlayerMatchImp(int minPlayers, int maxPlayers,
                         std::unique_ptr<IMultiPlayerMatchDelegate> listener)
        : listener_(std::move(listener)), minPlayers_(minPlayers), maxPlayers_(maxPlayers) {}
    IMultiPlayerMatchImp(const IMultiPlayerMatchImp&) = delete;
    IMultiPlayerMatchImp& operator=(const IMultiPlayerMatchImp&) = delete;
    virtual ~IMultiPlayerMatchImp() = default;

    virtual void showMatchmaker() = 0;     // with the platform's matchmaker screen
    virtual void findMatch() = 0;          // without a screen
    virtual void cancelMatchmaking() = 0;
    // The send takes the message and deletes it once encoded.
    virtual void sendToPlayer(std::unique_ptr<Protocol::Message> message, int player) = 0;
    virtual void sendToAll(std::unique_ptr<Protocol::Message> message) = 0;
    virtual void disconnect() = 0;

    IMultiPlayerMatchDelegate* listener() const { return listener_.get(); }
    int minPlayers() const { return minPlayers_; }
    int maxPlayers() const { return maxPlayers_; }

protected:
    std::unique_ptr<IMultiPlayerMatchDelegate> listener_;
    int minPlayers_;
    int maxPlayers_;
};

}  // namespace Brivel
