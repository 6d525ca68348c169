/*
 * Keeps a process-wide map from message id to factory. Encoding writes the id and then the body;
 * decoding reads the id and asks its factory for an empty message to read the body into.
 */
#include "game/platform/MessageCodec.h"

#include "game/foundation/ByteBuffer.h"
#include "game/foundation/ByteReader.h"

namespace Brivel::Protocol {
namespace {

std::map<std::uint16_t, const MessageFactory*>& registry() {
    // Made on the first call and never deleted, so the map lasts until exit.
    static auto* factories = new std::map<std::uint16_t, const MessageFactory*>();
    return *factories;
}

}  // namespace

void registerMessageFactory(std::uint16_t messageId, const MessageFactory* factory) {
    // A null factory is ignored; registering an id again replaces its factory.
    if (factory != nullptr) registry()[messageId] = factory;
}

void unregisterMessageFactory(std::uint16_t messageId) { registry().erase(messageId); }

const std::map<std::uint16_t, const MessageFactory*>& messageRegistry() { return registry(); }

void encodeMessage(const Message& message, ByteBuffer& buffer) {
    buffer.appendUInt16(message.getMessageId());
    message.write(buffer);
}

std::unique_ptr<Message> decodeMessage(ByteReader& reader) {
    const std::uint16_t messageId = reader.readUInt16();
    const auto factory = registry().find(messageId);
    // Unknown ids return null after consuming only the two id bytes.
    if (factory == registry().end()) return nullptr;
    std::unique_ptr<Message> message(factory->second->create());
    if (message != nullptr) message->read(reader);
    return message;
}

}  // namespace Brivel::Protocol
