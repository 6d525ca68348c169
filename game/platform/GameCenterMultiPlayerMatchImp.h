#pragma once

#include "engine/base/CCRetained.h"
#include "game/platform/IMultiPlayerMatchImp.h"

#include <map>
#include <string>

namespace Brivel {

class GKMatchDelegate;

namespace local {
class LocalMatch;
struct MatchRequest;
}  // namespace local

// The networked match over Game Center matchmaking. Players are numbered from one counter of
// the process (the first remote player is 2); the match starts once the platform expects no
// more players, and the listener hears of it once. Requests ask for 2 to 4 players.
class GameCenterMultiPlayerMatchImp : public IMultiPlayerMatchImp {
public:
    GameCenterMultiPlayerMatchImp(int minPlayers, int maxPlayers,
                                  std::unique_ptr<IMultiPlayerMatchDelegate> listener);
    ~GameCenterMultiPlayerMatchImp() override;

    void showMatchmaker() override;
    void findMatch() override;
    void cancelMatchmaking() override;
    void sendToPlayer(std::unique_ptr<Protocol::Message> message, int player) override;
    void sendToAll(std::unique_ptr<Protocol::Message> message) override;
    void disconnect() override;

    bool isStarted() const { return started_; }
    const std::map<int, std::string>& players() const { return players_; }

private:
    friend class GKMatchDelegate;

    local::MatchRequest request() const;
    void adoptMatch(local::LocalMatch* match);
    void startIfDue();
    int playerConnected(const std::string& playerId);
    void playerDisconnected(const std::string& playerId);
    int indexOf(const std::string& playerId) const;  // 0 when unknown
    void send(std::unique_ptr<Protocol::Message> message, const std::string* playerId);

    bool started_ = false;
    engine2d::CCRetained<local::LocalMatch> match_;
    std::unique_ptr<GKMatchDelegate> bridge_;
    std::map<int, std::string> players_;
};

}  // namespace Brivel
