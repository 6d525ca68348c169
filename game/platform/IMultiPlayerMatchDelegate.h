#pragma once

namespace Brivel {

// Hears what happens to a networked match; owned by the match object.
class IMultiPlayerMatchDelegate {
public:
    virtual ~IMultiPlayerMatchDelegate() = default;
    virtual void onMatchStarted() = 0;
    virtual void onMatchmakingCancelled() = 0;
    virtual void onMatchmakingFailed() = 0;
    virtual void onPlayerConnected(int player) = 0;
    virtual void onPlayerDisconnected(int player) = 0;
    virtual void onSendFailed() = 0;
};

}  // namespace Brivel
