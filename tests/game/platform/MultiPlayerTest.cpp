/*
 * Tests a message codec and a match built on it. A message is encoded as its two-byte id followed
 * by the body its write method appends; decoding reads the id, looks up the factory registered for
 * it, creates the message and lets its read method consume the body. The match implementation, fed
 * by the local Matchmaker under useSettings, sends encoded messages to its players, writes each
 * sent packet to kMatchRecordFile and, on receipt, decodes it and calls execute with the sender's
 * index. The factory registry is global, so every test that registers a factory must unregister it
 * while the factory is still alive; the fixture's TearDown does this for ScoreMessage's id too.
 */
#include "game/foundation/ByteBuffer.h"
#include "game/foundation/ByteReader.h"
#include "game/foundation/ProtocolException.h"
#include "game/platform/GameCenterMultiPlayerMatchImp.h"
#include "game/platform/MessageCodec.h"
#include "game/platform/MultiPlayerMatch.h"
#include "game/platform/local/Matchmaker.h"
#include "game/platform/local/SentRecords.h"
#include "tests/game/platform/ServiceStage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Brivel;
using Protocol::ByteBuffer;
using Protocol::ByteReader;
using platformtest::readRecords;

namespace {

// Copies exactly length() bytes out of the buffer, so vectors of bytes can be compared with
// EXPECT_EQ.
std::vector<unsigned char> bytesOf(const ByteBuffer& buffer) {
    return std::vector<unsigned char>(buffer.data(), buffer.data() + buffer.length());
}

ByteBuffer bufferOf(const std::vector<unsigned char>& bytes) {
    return ByteBuffer::fromBytes(bytes.data(), bytes.size());
}

// A message with a number and a name; what it executes goes to a shared log.
class ScoreMessage : public Protocol::Message {
public:
    // Appears on the wire in little-endian order as 0x03, 0x02, as the byte test below shows.
    static constexpr std::uint16_t kId = 0x0203;
    explicit ScoreMessage(std::vector<std::string>* executed, std::int32_t score = 0,
                          std::string name = "")
        : Message(kId), executed_(executed), score_(score), name_(std::move(name)) {}

    // Logs "sender:name=score", so one string shows who sent it and what it carried.
    void execute(int sender) override {
        executed_->push_back(std::to_string(sender) + ":" + name_ + "=" + std::to_string(score_));
    }
    // Writes the score as four little-endian bytes, then the name as a four-byte little-endian
    // length and its bytes with no terminator. read must consume the fields in this same order.
    void write(ByteBuffer& buffer) const override {
        buffer.appendInt32(score_);
        buffer.appendString(name_);
    }
    void read(ByteReader& reader) override {
        score_ = reader.readInt32();
        name_ = reader.readString();
    }

private:
    std::vector<std::string>* executed_;
    std::int32_t score_;
    std::string name_;
};

// Writes a body shorter than its reader expects: every copy received is malformed.
class TruncatedMessage : public ScoreMessage {
public:
    using ScoreMessage::ScoreMessage;
    // A single byte where read expects at least eight, so the packet is the two id bytes plus one,
    // three bytes in all, and reading it always fails.
    void write(ByteBuffer& buffer) const override { buffer.appendByte(7); }
};

// Each create returns a new message that shares the factory's log pointer. The registry is given
// the factory's address, so the factory must be unregistered before it goes out of scope.
template <class M>
class Factory : public Protocol::MessageFactory {
public:
    explicit Factory(std::vector<std::string>* executed) : executed_(executed) {}
    Protocol::Message* create() const override { return new M(executed_); }

private:
    std::vector<std::string>* executed_;
};

// Turns every match callback into a short string in the order heard, with player indices written
// out.
class RecordingListener : public IMultiPlayerMatchDelegate {
public:
    explicit RecordingListener(std::vector<std::string>* heard) : heard_(heard) {}
    void onMatchStarted() override { heard_->push_back("started"); }
    void onMatchmakingCancelled() override { heard_->push_back("cancelled"); }
    void onMatchmakingFailed() override { heard_->push_back("failed"); }
    void onPlayerConnected(int player) override {
        heard_->push_back("connected " + std::to_string(player));
    }
    void onPlayerDisconnected(int player) override {
        heard_->push_back("disconnected " + std::to_string(player));
    }
    void onSendFailed() override { heard_->push_back("send failed"); }

private:
    std::vector<std::string>* heard_;
};

class MultiPlayer : public platformtest::ServiceStage {
protected:
    // Unregisters before the stage's teardown so no factory from a failed test is left behind for
    // the next test.
    void TearDown() override {
        Protocol::unregisterMessageFactory(ScoreMessage::kId);
        ServiceStage::TearDown();
    }

    // The match owns its listener, while the heard vector it writes to belongs to the fixture and
    // so outlives the match.
    std::unique_ptr<GameCenterMultiPlayerMatchImp> makeMatch(int minPlayers = 2,
                                                             int maxPlayers = 4) {
        return std::make_unique<GameCenterMultiPlayerMatchImp>(
            minPlayers, maxPlayers, std::make_unique<RecordingListener>(&heard));
    }

    std::vector<std::string> heard;
    std::vector<std::string> executed;
};

}  // namespace

TEST(MessageCodec, AnEmptyBodyIsTheIdAlone) {
    class Empty : public Protocol::Message {
    public:
        // An id of 0x0102 and no body, so the encoding is only the two id bytes, low byte first.
        Empty() : Message(0x0102) {}
        void execute(int) override {}
        void write(ByteBuffer&) const override {}
        void read(ByteReader&) override {}
    };
    ByteBuffer buffer;
    Protocol::encodeMessage(Empty(), buffer);
    EXPECT_EQ(bytesOf(buffer), (std::vector<unsigned char>{0x02, 0x01}));
}

TEST(MessageCodec, IdThenBodyByteForByteAndBack) {
    std::vector<std::string> executed;
    ByteBuffer buffer;
    Protocol::encodeMessage(ScoreMessage(&executed, 0x01020304, "Ann"), buffer);
    // 0x01020304 becomes 04 03 02 01, and "Ann" becomes its length 3 as 03 00 00 00 followed by
    // its three bytes.
    EXPECT_EQ(bytesOf(buffer), (std::vector<unsigned char>{0x03, 0x02, 0x04, 0x03, 0x02, 0x01,
                                                           0x03, 0x00, 0x00, 0x00, 'A', 'n', 'n'}));

    Factory<ScoreMessage> factory(&executed);
    Protocol::registerMessageFactory(ScoreMessage::kId, &factory);
    ByteReader reader(buffer);
    std::unique_ptr<Protocol::Message> decoded = Protocol::decodeMessage(reader);
    // Unregistering right after decoding is enough, since the decoded message is owned by the
    // unique_ptr and no longer needs the factory.
    Protocol::unregisterMessageFactory(ScoreMessage::kId);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->getMessageId(), ScoreMessage::kId);
    decoded->execute(2);
    // 16909060 is 0x01020304 in decimal, so the score made the round trip unchanged.
    EXPECT_EQ(executed, std::vector<std::string>{"2:Ann=16909060"});
}

TEST(MessageCodec, AnUnknownIdDecodesToNothingAndRegistersNothing) {
    // Requires that no earlier test left a factory registered.
    ASSERT_TRUE(Protocol::messageRegistry().empty());
    // The id 0x1234 has no factory; the trailing 0xFF is never read.
    ByteReader reader(bufferOf({0x34, 0x12, 0xFF}));
    EXPECT_EQ(Protocol::decodeMessage(reader), nullptr);
    // A failed lookup must not add an entry for the unknown id.
    EXPECT_TRUE(Protocol::messageRegistry().empty());
}

TEST(MessageCodec, PacketsShorterThanTheirReadsThrowTheProtocolException) {
    std::vector<std::string> executed;
    Factory<ScoreMessage> factory(&executed);
    Protocol::registerMessageFactory(ScoreMessage::kId, &factory);
    // In order: no id; half an id; the id and half of the score; the full score with no name
    // length; a length of 5 with only one byte after it; and a length of 0xFFFFFFFF. Each one ends
    // before a read can finish.
    const std::vector<std::vector<unsigned char>> packets = {
        {},
        {0x03},
        {0x03, 0x02, 0x01, 0x00},                                  // half a number
        {0x03, 0x02, 0x01, 0x00, 0x00, 0x00},                      // no name
        {0x03, 0x02, 0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 'A'},  // name cut
        {0x03, 0x02, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF},       // absurd length
    };
    for (const auto& packet : packets) {
        ByteReader reader(bufferOf(packet));
        // The packet size names the failing case in the message.
        EXPECT_THROW(Protocol::decodeMessage(reader), Protocol::Exception) << packet.size();
    }
    Protocol::unregisterMessageFactory(ScoreMessage::kId);
    // A message whose read throws is never executed.
    EXPECT_TRUE(executed.empty());
}

TEST_F(MultiPlayer, OnlyKindZeroMakesAMatchAndTheCellIsMadeOnce) {
    // Only kind 0 builds an implementation; kind 1 gives null.
    EXPECT_EQ(createMatchImp(2, 4, 1, nullptr), nullptr);
    EXPECT_NE(createMatchImp(2, 4, 0, nullptr), nullptr);

    // With kind 1 the cell is made but stays empty, and the second call does not replace it.
    createMultiPlayerMatch(2, 4, 1, nullptr);  // as the game's start-up does
    EXPECT_TRUE(hasMultiPlayerMatchCell());
    EXPECT_EQ(sharedMultiPlayerMatch(), nullptr);
    createMultiPlayerMatch(2, 4, 0, std::make_unique<RecordingListener>(&heard));
    EXPECT_EQ(sharedMultiPlayerMatch(), nullptr);  // the first cell stays
    destroyMultiPlayerMatch();
    EXPECT_FALSE(hasMultiPlayerMatchCell());

    createMultiPlayerMatch(1, 8, 0, std::make_unique<RecordingListener>(&heard));
    ASSERT_NE(sharedMultiPlayerMatch(), nullptr);
    // The match asked for 1 to 8 players reports 2 and 4, and the matchmaker request carries the
    // same limits.
    EXPECT_EQ(sharedMultiPlayerMatch()->minPlayers(), 2);
    EXPECT_EQ(sharedMultiPlayerMatch()->maxPlayers(), 4);
    sharedMultiPlayerMatch()->showMatchmaker();
    EXPECT_EQ(local::Matchmaker::shared().lastRequest().minPlayers, 2);
    EXPECT_EQ(local::Matchmaker::shared().lastRequest().maxPlayers, 4);
    destroyMultiPlayerMatch();
    // Destroyed before the services answer the matchmaker, so the listener hears nothing.
    waitForServices();  // the screen of a match that is gone answers nothing
    EXPECT_TRUE(heard.empty());
}

TEST_F(MultiPlayer, PlayersGetTheNextIndicesAndTheMatchStartsOnceAllAreIn) {
    useSettings({"--match-result=found", "--match-players=2"});
    auto match = makeMatch();
    match->findMatch();
    // Each waitForServices moves one step: first the match is found, with no callback, and then
    // each player connects in turn.
    waitForServices();  // the match is found
    EXPECT_TRUE(heard.empty());
    waitForServices();  // the first player connects
    waitForServices();  // the second
    ASSERT_EQ(heard.size(), 3u);
    // Reads the index after the "connected " prefix. Indices start at 2 or above and rise by one
    // per player, and the match starts only after the last player is in.
    const int first = std::stoi(heard[0].substr(std::string("connected ").size()));
    EXPECT_GE(first, 2);
    EXPECT_EQ(heard[1], "connected " + std::to_string(first + 1));
    EXPECT_EQ(heard[2], "started");
    EXPECT_TRUE(match->isStarted());
    EXPECT_EQ(match->players().size(), 2u);

    match->disconnect();
    // Disconnecting stops the match and forgets its players.
    EXPECT_FALSE(match->isStarted());
    EXPECT_TRUE(match->players().empty());
}

TEST_F(MultiPlayer, TheMatchmakerScreenEndsAsTheSettingsSay) {
    for (const char* result : {"cancelled", "failed", "found"}) {
        SCOPED_TRACE(result);
        useSettings({std::string("--match-result=") + result, "--match-players=1"});
        heard.clear();
        auto match = makeMatch();
        match->showMatchmaker();
        // The matchmaker screen is up until the first wait and gone after it; the second wait
        // delivers the ending.
        EXPECT_TRUE(local::Matchmaker::shared().isMatchmakerViewPresented());
        waitForServices();
        EXPECT_FALSE(local::Matchmaker::shared().isMatchmakerViewPresented());
        waitForServices();
        // With one player, a found match ends with "started" heard last, after that player's
        // connection.
        const std::string expected = std::string(result) == "found" ? "started" : result;
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), expected);
    }
}

TEST_F(MultiPlayer, MessagesGoOutAndComeBackFromTheLoopbackPlayer) {
    useSettings({"--match-result=found", "--match-players=1"});
    Factory<ScoreMessage> factory(&executed);
    Protocol::registerMessageFactory(ScoreMessage::kId, &factory);
    auto match = makeMatch();
    match->findMatch();
    // Runs long enough for the match to be found and the single player to connect.
    runFor(1.5);
    ASSERT_EQ(match->players().size(), 1u);
    const int player = match->players().begin()->first;

    match->sendToPlayer(std::make_unique<ScoreMessage>(&executed, 9, "Bo"), player);
    match->sendToAll(std::make_unique<ScoreMessage>(&executed, 10, "Cy"));
    // An index with no player fails at once, before any wait, and the failed send writes no
    // record, so only two packets are recorded.
    match->sendToPlayer(std::make_unique<ScoreMessage>(&executed, 11, "Di"), player + 40);
    EXPECT_EQ(heard.back(), "send failed");
    waitForServices();
    // Both messages come back from the loopback player, so the sender index in each line equals
    // that player's index.
    EXPECT_EQ(executed, (std::vector<std::string>{std::to_string(player) + ":Bo=9",
                                                  std::to_string(player) + ":Cy=10"}));
    const std::vector<Json::Value> sent = readRecords(local::kMatchRecordFile);
    ASSERT_EQ(sent.size(), 2u);
    // Traced from write: id 03 02, score 9 as 09 00 00 00, name length 2 as 02 00 00 00, then the
    // name's two bytes.
    EXPECT_EQ(sent[0]["data"], "03020900000002000000426f");
    EXPECT_EQ(sent[0]["to"][0], "local-player-1");
}

TEST_F(MultiPlayer, AMalformedPacketIsDroppedWithoutAnException) {
    useSettings({"--match-result=found", "--match-players=1"});
    Factory<ScoreMessage> factory(&executed);
    Protocol::registerMessageFactory(ScoreMessage::kId, &factory);
    auto match = makeMatch();
    match->findMatch();
    runFor(1.5);
    ASSERT_EQ(match->players().size(), 1u);

    match->sendToAll(std::make_unique<TruncatedMessage>(&executed, 1, "x"));
    // The codec throws on this packet, but the match catches the error and only logs the drop.
    EXPECT_NO_THROW(waitForServices());
    EXPECT_TRUE(executed.empty());
    EXPECT_NE(loggedText().find("dropped a packet of 3 bytes"), std::string::npos);

    match->sendToAll(std::make_unique<ScoreMessage>(&executed, 2, "ok"));
    waitForServices();  // the match goes on
    // The well-formed message after the dropped one still executes, so a bad packet does not end
    // the match.
    EXPECT_EQ(executed.size(), 1u);
}

TEST_F(MultiPlayer, SendingWithoutAMatchFails) {
    auto match = makeMatch();
    // No match was ever found, so sending fails at once and writes no record.
    match->sendToAll(std::make_unique<ScoreMessage>(&executed, 1, "x"));
    EXPECT_EQ(heard, std::vector<std::string>{"send failed"});
    EXPECT_TRUE(readRecords(local::kMatchRecordFile).empty());
}
