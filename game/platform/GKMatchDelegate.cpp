/*
 * Turns matchmaker-screen and match callbacks into calls on the match implementation and its
 * listener. A found match goes to adoptMatch. A player state change updates the implementation's
 * index table, and startIfDue then checks whether every expected player is in. A received packet
 * is decoded into a message that executes with the sender's index.
 */
#include "game/platform/GKMatchDelegate.h"

#include "game/platform/GameCenterMultiPlayerMatchImp.h"
#include "game/platform/MessageCodec.h"
#include "game/platform/local/LocalMatch.h"
#include "game/platform/local/LocalServiceSettings.h"
#include "game/platform/local/Matchmaker.h"

#include "game/foundation/ByteBuffer.h"
#include "game/foundation/ByteReader.h"
#include "game/foundation/ProtocolException.h"

#include "engine/base/CCLog.h"
#include "engine/base/CCRetained.h"

#include <exception>
#include <memory>

namespace Brivel {

using local::LocalMatch;
using local::Matchmaker;

void GKMatchDelegate::matchmakerWasCancelled() {
    Matchmaker::shared().dismissMatchmakerView(true, nullptr);
    // The listener is told before disconnect clears the match and the player table.
    if (delegate != nullptr) delegate->onMatchmakingCancelled();
    m_imp->disconnect();
}

void GKMatchDelegate::matchmakerDidFail(const std::string& error) {
    Matchmaker::shared().dismissMatchmakerView(true, nullptr);
    engine2d::ccLog(engine2d::LogLevel::Info, "match", "matchmaking failed: %s", error.c_str());
    // Unlike a cancel, a failure leaves any current match connected.
    if (delegate != nullptr) delegate->onMatchmakingFailed();
}

void GKMatchDelegate::matchmakerDidFindMatch(LocalMatch* match) {
    // On systems before 5.0 the screen is dismissed without a completion and the match is adopted
    // at once.
    if (!local::systemVersionAtLeast("5.0")) {
        Matchmaker::shared().dismissMatchmakerView(false, nullptr);
        m_imp->adoptMatch(match);
        return;
    }
    // Held until the screen is gone, or until its completion is dropped.
    GameCenterMultiPlayerMatchImp* imp = m_imp;
    // The completion captures the implementation, not this delegate, so it does not depend on the
    // delegate still existing.
    Matchmaker::shared().dismissMatchmakerView(
        true, [imp, held = engine2d::CCRetained<LocalMatch>(match)] { imp->adoptMatch(held); });
}

void GKMatchDelegate::playerDidChangeState(LocalMatch*, const std::string& playerId,
                                           bool connected) {
    if (connected) {
        const int index = m_imp->playerConnected(playerId);
        if (delegate != nullptr) delegate->onPlayerConnected(index);
    } else {
        // The index is read before playerDisconnected erases the entry; after the erase indexOf
        // would give 0.
        const int index = m_imp->indexOf(playerId);
        if (delegate != nullptr) delegate->onPlayerDisconnected(index);
        m_imp->playerDisconnected(playerId);
    }
    // Checked after each change, so the match starts as soon as the platform expects no more
    // players.
    m_imp->startIfDue();
}

void GKMatchDelegate::didReceiveData(LocalMatch*, const std::vector<std::uint8_t>& data,
                                     const std::string& playerId) {
    int sender = m_imp->indexOf(playerId);
    // A sender not yet in the table (index 0) is registered first, so a message never executes
    // with sender 0.
    if (sender == 0) sender = m_imp->playerConnected(playerId);
    Protocol::ByteReader reader(Protocol::ByteBuffer::fromBytes(data.data(), data.size()));
    std::unique_ptr<Protocol::Message> message;
    try {
        message = Protocol::decodeMessage(reader);
    } catch (const Protocol::Exception&) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "match",
                        "dropped a packet of %zu bytes from player %d: shorter than its message",
                        data.size(), sender);
        return;
    } catch (const std::exception& error) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "match",
                        "dropped a packet of %zu bytes from player %d: %s", data.size(), sender,
                        error.what());
        return;
    }
    // A decode that yields no message is ignored.
    if (message != nullptr) message->execute(sender);
}

}  // namespace Brivel
