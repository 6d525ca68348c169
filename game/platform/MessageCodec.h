#pragma once

#include "game/platform/ProtocolMessage.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Brivel::Protocol {

// The registry of message types: id -> factory (not owned). Empty until types are registered.
void registerMessageFactory(std::uint16_t messageId, const MessageFactory* factory);
void unregisterMessageFactory(std::uint16_t messageId);
const std::map<std::uint16_t, const MessageFactory*>& messageRegistry();

// Appends the message's id, then its body.
void encodeMessage(const Message& message, ByteBuffer& buffer);
// Reads an id and, for a registered type, a new message with its body read; null for an id no
// factory makes. Throws Protocol::Exception when the packet is shorter than its reads.
std::unique_ptr<Message> decodeMessage(ByteReader& reader);

}  // namespace Brivel::Protocol
