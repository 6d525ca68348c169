#pragma once

#include <cstdint>

namespace Brivel::Protocol {

class ByteBuffer;
class ByteReader;

// One message of the multiplayer protocol. On the wire: its 16-bit id, little-endian, then the
// body exactly as write appends it. No message type is defined yet.
class Message {
public:
    explicit Message(std::uint16_t messageId) : messageId_(messageId) {}
    virtual ~Message() = default;

    // Performs the message on receipt; sender is the player index it came from.
    virtual void execute(int sender) = 0;
    virtual void write(ByteBuffer& buffer) const = 0;
    // May throw Protocol::Exception when the body is shorter than its reads.
    virtual void read(ByteReader& reader) = 0;

    std::uint16_t getMessageId() const { return messageId_; }

private:
    std::uint16_t messageId_;
};

// Makes the messages of one type; each new message belongs to the caller.
class MessageFactory {
public:
    virtual ~MessageFactory() = default;
    virtual Message* create() const = 0;
};

}  // namespace Brivel::Protocol
