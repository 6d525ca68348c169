#pragma once

#include "game/platform/local/LocalMatchDelegate.h"
#include "game/platform/local/MatchmakerViewDelegate.h"

namespace Brivel {

class GameCenterMultiPlayerMatchImp;
class IMultiPlayerMatchDelegate;

// The platform-side delegate of the matchmaker screen and of the match, made and owned by the
// match object; it forwards every callback to it.
class GKMatchDelegate : public local::MatchmakerViewDelegate, public local::LocalMatchDelegate {
public:
    GKMatchDelegate(GameCenterMultiPlayerMatchImp* imp, IMultiPlayerMatchDelegate* listener)
        : m_imp(imp), delegate(listener) {}

    void matchmakerWasCancelled() override;
    void matchmakerDidFail(const std::string& error) override;
    void matchmakerDidFindMatch(local::LocalMatch* match) override;

    void playerDidChangeState(local::LocalMatch* match, const std::string& playerId,
                              bool connected) override;
    // A packet that does not decode is dropped with one log line; nothing escapes.
    void didReceiveData(local::LocalMatch* match, const std::vector<std::uint8_t>& data,
                        const std::string& playerId) override;
    bool shouldReinvitePlayer(local::LocalMatch*, const std::string&) override { return false; }

private:
    GameCenterMultiPlayerMatchImp* m_imp;
    IMultiPlayerMatchDelegate* delegate;  // the match object's listener, not owned
};

}  // namespace Brivel
