/*
 * Writes a kept running round or a pending result as a versioned binary record sealed by
 * SaveFileSeal, and opens and checks one back. The first int is a marker naming kind and layout;
 * the writers always produce the newest layout, while the reader also takes the version 1 round.
 * Each field is bounded by what the game itself writes: readers throw Damaged, or the byte reader
 * throws Protocol::Exception on short input, and decode catches both into a Contents holding only
 * the refusal. The largest possible round record bounds both the seal's opening and the file
 * readers.
 */
#include "game/play/round/RoundRecord.h"

#include "game/foundation/ByteBuffer.h"
#include "game/foundation/ByteReader.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/ProfileNotes.h"
#include "game/foundation/SaveFileSeal.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

namespace Brivel {

namespace {

using Protocol::ByteBuffer;
using Protocol::ByteReader;

// A record's first int names its kind and its layout's version together.
enum Marker : std::int32_t {
    kRoundVersion1 = 0,  // a running round without the fields from startTime on
    kResultVersion1 = 1,
    // The only round marker recordOf writes.
    kRoundVersion2 = 2,
};
constexpr std::int32_t kResultState = kRoundEnded;  // what the result screen writes a pending result with
// Target slots in every round record; readRound takes no other count.
constexpr int kSlots = 3;

// What the game itself writes, and so all a file may hold.
constexpr int kMostCells = 1 << 16;           // cell index
constexpr int kMostBlockCells = 256;          // a block's width or height, in cells
constexpr float kMostBoardPoints = 100000.0f;  // a sprite's distance from the board's origin
constexpr float kMostDrawnPoints = 4096.0f;    // an object's drawn box
constexpr float kMostDegrees = 360.0f;
constexpr float kMostSeconds = 1000000.0f;    // the clocks
constexpr int kMostGoal = 65535;              // the endless round's goal, the largest
constexpr int kMostRoundCount = 1000000;      // coins collected, finds and wrong taps of a round
constexpr int kMostSlotCount = 10000;         // objects still to find for one target
constexpr std::uint32_t kMostTagBytes = 256;
constexpr int kMostResultValue = 10000000;    // a result's coins, experience and extra value
constexpr int kMostStoryExtra = 2;            // a story result's extra value: its stars less one

// Three ints, five floats, a one-byte flag and an int: 12 + 20 + 1 + 4 = 37 bytes. Summed below,
// the largest round record is 864 + 38 × kMostObjects bytes: 20 of header, the objects, 20 of
// clocks and counts, 4 of slot count, 3 × 264 for slots with a 256-byte tag, and 28 trailing.
constexpr std::size_t kOlderObjectBytes = 4 * 3 + 4 * 5 + 1 + 4;
constexpr std::size_t kObjectBytes = kOlderObjectBytes + 1;  // and whether it is spent
// A kept round's record with every field at the most the reader takes, the largest record of
// either kind: the one bound of what decode and the round files' reader take.
constexpr std::size_t kMostRoundRecordBytes =
    4 * 5 + kObjectBytes * RoundRecord::kMostObjects + 4 * 5 + 4 + kSlots * (4 + kMostTagBytes + 4) + 4 * 7;

// A record that is not one the game writes; caught by decode.
struct Damaged {
    // Every throw passes a string literal, so the pointer stays valid in the refusal after the
    // catch.
    const char* why;
};

// A float goes out as its raw 32 bits and readFloat copies them back the same way, so a value
// returns bit for bit.
void appendFloat(ByteBuffer& buffer, float value) {
    std::int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    buffer.appendInt32(bits);
}

// Bounds are inclusive: readInt(reader, 3, 3, ...) takes only 3.
int readInt(ByteReader& reader, int least, int most, const char* why) {
    const std::int32_t value = reader.readInt32();
    if (value < least || value > most) throw Damaged{why};
    return value;
}

float readFloat(ByteReader& reader, float least, float most, const char* why) {
    const std::int32_t bits = reader.readInt32();
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    // NaN fails both comparisons.
    if (!(value >= least && value <= most)) throw Damaged{why};
    return value;
}

// A bool is one byte; any byte above 1 is damage, not true.
bool readFlag(ByteReader& reader) {
    const std::uint8_t byte = reader.readByte();
    if (byte > 1) throw Damaged{"a flag is neither 0 nor 1"};
    return byte == 1;
}

// Always the version 2 layout; its field order must match readRound field for field, the seven
// trailing values included.
ByteBuffer recordOf(const SavedRound& round) {
    ByteBuffer buffer;
    buffer.appendInt32(kRoundVersion2);
    buffer.appendInt32(round.state);
    buffer.appendInt32(round.targetsFound);
    buffer.appendInt32(round.targetGoal);
    buffer.appendInt32(static_cast<std::int32_t>(round.objects.size()));
    for (const SavedObject& object : round.objects) {
        buffer.appendInt32(object.cell);
        buffer.appendInt32(object.width);
        buffer.appendInt32(object.height);
        appendFloat(buffer, object.x);
        appendFloat(buffer, object.y);
        appendFloat(buffer, object.drawnWidth);
        appendFloat(buffer, object.drawnHeight);
        appendFloat(buffer, object.angle);
        buffer.appendBool(object.mirrored);
        buffer.appendInt32(object.record);
        buffer.appendBool(object.spent);
    }
    appendFloat(buffer, round.bossClock);
    appendFloat(buffer, round.timeLeft);
    buffer.appendInt32(round.coinsCollected);
    buffer.appendInt32(round.correctFinds);
    buffer.appendInt32(round.wrongTaps);
    buffer.appendInt32(static_cast<std::int32_t>(round.slots.size()));
    // Each tag is written as a string followed by its count, in the slots' order.
    for (const auto& [tag, count] : round.slots) {
        buffer.appendString(tag);
        buffer.appendInt32(count);
    }
    appendFloat(buffer, round.startTime);
    appendFloat(buffer, round.elapsedSeconds);
    for (const int value :
         {round.targetsCompleting, round.stageBonusesOwed, round.bombsTapped, round.boxesOpened, round.eyeCell}) {
        buffer.appendInt32(value);
    }
    return buffer;
}

// Version 1 result layout, 25 bytes: six ints and the won flag.
ByteBuffer recordOf(const PendingResult& result) {
    ByteBuffer buffer;
    buffer.appendInt32(kResultVersion1);
    buffer.appendInt32(result.state);
    buffer.appendInt32(result.kind);
    buffer.appendBool(result.won);
    buffer.appendInt32(result.coins);
    buffer.appendInt32(result.exp);
    buffer.appendInt32(result.extra);
    return buffer;
}

// An older object has no spent byte, so spent keeps its default.
SavedObject readObject(ByteReader& reader, bool older) {
    SavedObject object;
    object.cell = readInt(reader, 0, kMostCells, "an object lies off the board");
    object.width = readInt(reader, 1, kMostBlockCells, "an object's block has no size the game gives");
    object.height = readInt(reader, 1, kMostBlockCells, "an object's block has no size the game gives");
    object.x = readFloat(reader, -kMostBoardPoints, kMostBoardPoints, "an object lies off the board");
    object.y = readFloat(reader, -kMostBoardPoints, kMostBoardPoints, "an object lies off the board");
    // A drawn box of no size could never be found.
    object.drawnWidth = readFloat(reader, 0.0f, kMostDrawnPoints, "an object's drawn size is out of range");
    object.drawnHeight = readFloat(reader, 0.0f, kMostDrawnPoints, "an object's drawn size is out of range");
    // Needed on top of the range checks above, which take 0.
    if (!(object.drawnWidth > 0.0f && object.drawnHeight > 0.0f)) throw Damaged{"an object has no drawn size"};
    object.angle = readFloat(reader, -kMostDegrees, kMostDegrees, "an object's angle is out of range");
    object.mirrored = readFlag(reader);
    // Any non-negative int is taken as a record.
    object.record = readInt(reader, 0, std::numeric_limits<std::int32_t>::max(), "an object names no record");
    if (!older) object.spent = readFlag(reader);
    return object;
}

// An older record ends after the slots; this version's goes on with the round's clocks and counts.
SavedRound readRound(ByteReader& reader, bool older) {
    SavedRound round;
    round.state = reader.readInt32();
    // The state is checked by roundIsKept rather than by a range.
    if (!roundIsKept(round.state)) throw Damaged{"the round was not running when it was written"};
    // Read raw and checked against the goal just after: with goal 10, 0 to 9 pass and 10 is
    // refused.
    round.targetsFound = reader.readInt32();
    round.targetGoal = readInt(reader, 1, kMostGoal, "the round's goal is out of range");
    // A round whose goal is reached has ended: the game never writes one.
    if (round.targetsFound < 0 || round.targetsFound >= round.targetGoal) throw Damaged{"the targets found do not fit the goal"};
    const int objects = readInt(reader, 1, RoundRecord::kMostObjects, "the object count is out of range");
    const std::size_t objectBytes = older ? kOlderObjectBytes : kObjectBytes;
    // Before reserving, the objects must fit in the unread bytes, e.g. 1000 objects of 38 bytes
    // need 38,000 left; otherwise the short-input exception is thrown, which decode reports as cut
    // short.
    if (static_cast<std::uint64_t>(objects) * objectBytes > reader.remaining()) throw Protocol::Exception();
    round.objects.reserve(static_cast<std::size_t>(objects));
    for (int i = 0; i < objects; ++i) round.objects.push_back(readObject(reader, older));
    round.bossClock = readFloat(reader, 0.0f, kMostSeconds, "the boss clock is out of range");
    round.timeLeft = readFloat(reader, 0.0f, kMostSeconds, "the time left is out of range");
    round.coinsCollected = readInt(reader, 0, kMostRoundCount, "the coins collected are out of range");
    round.correctFinds = readInt(reader, 0, kMostRoundCount, "the finds are out of range");
    round.wrongTaps = readInt(reader, 0, kMostRoundCount, "the wrong taps are out of range");
    // The stored slot count is read only to check that it is exactly three.
    readInt(reader, kSlots, kSlots, "the round has not three target slots");
    for (int slot = 0; slot < kSlots; ++slot) {
        std::string tag = reader.readString();
        if (tag.size() > kMostTagBytes) throw Damaged{"a target's tag is too long"};
        const int count = readInt(reader, 0, kMostSlotCount, "a target's count is out of range");
        // An empty tag is allowed only for a slot with nothing left to find.
        if (count > 0 && tag.empty()) throw Damaged{"a target to find has no tag"};
        round.slots.emplace_back(std::move(tag), count);
    }
    if (older) {
        // An older round's start comes from its time left; the fields after it keep their
        // defaults.
        round.startTime = round.timeLeft;
        return round;
    }
    round.startTime = readFloat(reader, 0.0f, kMostSeconds, "the round's start is out of range");
    round.elapsedSeconds = readFloat(reader, 0.0f, kMostSeconds, "the time played is out of range");
    // Bounded by the targets still missing: goal 10 with 7 found allows 0 to 3.
    round.targetsCompleting = readInt(reader, 0, round.targetGoal - round.targetsFound,
                                      "the targets completing do not fit the goal");
    round.stageBonusesOwed = readInt(reader, 0, kMostGoal, "the stage bonuses owed are out of range");
    round.bombsTapped = readInt(reader, 0, kMostRoundCount, "the bombs tapped are out of range");
    round.boxesOpened = readInt(reader, 0, kMostRoundCount, "the boxes opened are out of range");
    // -1 is taken as well as any cell index.
    round.eyeCell = readInt(reader, -1, kMostCells, "the eye's object lies off the board");
    return round;
}

PendingResult readResult(ByteReader& reader, const char* fileName) {
    PendingResult result;
    // Only the exact state the result screen writes is taken.
    result.state = readInt(reader, kResultState, kResultState, "the result was not written by a result screen");
    result.kind = readInt(reader, kStoryResult, kCoinLevelResult, "an unknown result kind");
    // Each kind has its own file: the endless round's result never lies in the other one.
    if (std::strcmp(RoundRecord::fileNameForKind(result.kind), fileName) != 0) throw Damaged{"a result of another kind"};
    result.won = readFlag(reader);
    result.coins = readInt(reader, 0, kMostResultValue, "the result's coins are out of range");
    result.exp = readInt(reader, 0, kMostResultValue, "the result's experience is out of range");
    // Example: a story result with extra 3 is refused, an endless one with 3 finds is taken.
    const int mostExtra = result.kind == kStoryResult ? kMostStoryExtra : kMostResultValue;
    result.extra = readInt(reader, 0, mostExtra, "the result's extra value is out of range");
    if (result.kind != kStoryResult && !result.won) throw Damaged{"an endless or coin-level result is always won"};
    return result;
}

}  // namespace

// Endless mode has its own file; every other mode shares the round file.
const char* RoundRecord::fileNameForMode(int mode) {
    return mode == kEndlessMode ? profilenotes::kEndlessRoundFile : profilenotes::kRoundFile;
}

// The result-kind twin of fileNameForMode; readResult uses it to refuse a result lying in the
// other kind's file.
const char* RoundRecord::fileNameForKind(int kind) {
    return kind == kEndlessResult ? profilenotes::kEndlessRoundFile : profilenotes::kRoundFile;
}

// Both kinds are sealed with the same trailer tag, so decode tells them apart by the marker alone.
std::string RoundRecord::encode(const SavedRound& round) { return SaveFileSeal::seal(recordOf(round), kTrailerTag); }

std::string RoundRecord::encode(const PendingResult& result) {
    return SaveFileSeal::seal(recordOf(result), kTrailerTag);
}

// Encodes the decoded fields again, unsealed, and prints the checksum as 8 hex digits, a slash and
// the byte length, e.g. "xxxxxxxx/25" for any result; equal fields give equal fingerprints,
// whatever the file's seal.
std::string RoundRecord::fingerprint(const Contents& contents) {
    const ByteBuffer record = contents.kind == Contents::Kind::Result ? recordOf(contents.result) : recordOf(contents.round);
    const std::string_view bytes(reinterpret_cast<const char*>(record.data()), record.length());
    char text[32];
    std::snprintf(text, sizeof text, "%08x/%zu", static_cast<unsigned>(SaveFileSeal::checksum(bytes)), bytes.size());
    return text;
}

// The sealed size of the largest round record; OlderRoundFile reads no more than this.
std::size_t RoundRecord::maxSealedBytes() { return SaveFileSeal::maxFileBytes(kMostRoundRecordBytes); }

RoundRecord::Contents RoundRecord::decode(std::string_view packed, const char* fileName) {
    Contents contents;
    // Opened against the largest record size; only a Damaged status refuses the record here.
    const SaveFileSeal::Opened opened = SaveFileSeal::open(packed, kTrailerTag, kMostRoundRecordBytes);
    const char* why = opened.status == SaveFileSeal::Status::Damaged ? opened.why : nullptr;
    if (!why) {
        ByteReader reader(opened.record);
        try {
            const std::int32_t marker = reader.readInt32();
            if (marker == kRoundVersion2 || marker == kRoundVersion1) {
                contents.round = readRound(reader, marker == kRoundVersion1);
                contents.kind = Contents::Kind::Round;
            } else if (marker == kResultVersion1) {
                contents.result = readResult(reader, fileName);
                contents.kind = Contents::Kind::Result;
            } else {
                why = "an unknown record";
            }
            // A record must use every byte it carries.
            if (!why && reader.remaining() != 0) why = "bytes after the record";
        } catch (const Protocol::Exception&) {
            why = "the record is cut short";
        } catch (const Damaged& damaged) {
            why = damaged.why;
        }
    }
    // A refusal answers fresh Contents holding only the reason, so nothing half read escapes.
    if (why) {
        Contents refused;
        refused.refusal = why;
        return refused;
    }
    return contents;
}

}  // namespace Brivel
