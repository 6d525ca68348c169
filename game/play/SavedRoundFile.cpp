/*
 * Saves and restores an interrupted round, or its pending result, as one packed binary record per
 * file. Endless rounds use one file name and every other round uses the other. encode writes a
 * marker, a state and then the fields in a fixed order, and packs the buffer with the save codec.
 * decode unpacks the record, reads the same order back and checks counts, floats and result kinds.
 * take deletes the file once it is in memory and returns empty contents for a file that is
 * missing, refused or damaged.
 */
#include "game/play/SavedRoundFile.h"

#include "engine/base/CCLog.h"
#include "engine/platform/sdl/AtomicFile.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "engine/platform/sdl/RegularFile.h"
#include "game/foundation/ByteBuffer.h"
#include "game/foundation/ByteReader.h"
#include "game/foundation/SaveCodec.h"
#include "game/play/PlayModes.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Brivel {

namespace {

using Protocol::ByteBuffer;
using Protocol::ByteReader;

constexpr const char* kLogTag = "saved round";
constexpr const char* kEndlessFile = "edlv";
constexpr const char* kRoundFile = "curlv";
constexpr int kEndlessKind = 1;
constexpr std::int32_t kRoundMarker = 0;
constexpr std::int32_t kResultMarker = 1;
// 4u << 20 is 4,194,304 bytes; take refuses larger files before they are loaded.
constexpr std::size_t kMaxFileBytes = 4u << 20;
// Smallest size of one object on disk: three int32 fields (cell, width, height), five floats, the
// bool counted as one byte, and the record int32. That is 12 + 20 + 1 + 4 = 37.
constexpr std::uint32_t kObjectBytes = 4 * 3 + 4 * 5 + 1 + 4;
constexpr int kSlots = 3;

// A record that does not hold together; caught by decode.
struct Damaged {
    const char* why;
};

void appendFloat(ByteBuffer& buffer, float value) {
    std::int32_t bits = 0;
    // A float is stored as its bit pattern in an int32, so readFloat gets back exactly the value
    // that was written.
    std::memcpy(&bits, &value, sizeof bits);
    buffer.appendInt32(bits);
}

float readFloat(ByteReader& reader) {
    const std::int32_t bits = reader.readInt32();
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    // NaN and the infinities are refused, so the positions and clocks that come back are always
    // finite.
    if (!std::isfinite(value)) throw Damaged{"a value is not a number"};
    return value;
}

int readCount(ByteReader& reader, std::uint32_t bytesEach, int most) {
    const std::int32_t count = reader.readInt32();
    // A count is refused when it is negative, above most, or more than the remaining bytes allow
    // at bytesEach apiece. With 370 bytes left and 37 bytes per object, 10 objects pass and 11
    // fail. The product is taken in 64 bits so it cannot overflow, and the check bounds the resize
    // in readRound before any object is read.
    if (count < 0 || count > most || static_cast<std::uint64_t>(count) * bytesEach > reader.remaining()) {
        throw Damaged{"a count does not fit the file"};
    }
    return count;
}

std::string pack(const ByteBuffer& buffer) {
    // The bound sizes the output buffer, which is then cut to the length the encoder reports.
    std::string packed(encodedSaveSizeBound(buffer.data(), buffer.length()), '\0');
    std::size_t count = 0;
    encodeSaveData(buffer.data(), buffer.length(), reinterpret_cast<unsigned char*>(packed.data()), &count);
    packed.resize(count);
    return packed;
}

ByteBuffer unpack(std::string_view packed) {
    const auto* source = reinterpret_cast<const unsigned char*>(packed.data());
    std::string bytes(decodedSaveSizeBound(source, packed.size()), '\0');
    std::size_t count = 0;
    decodeSaveData(source, packed.size(), reinterpret_cast<unsigned char*>(bytes.data()), &count);
    return ByteBuffer::fromBytes(bytes.data(), count);
}

SavedRound readRound(ByteReader& reader) {
    SavedRound round;
    round.targetsFound = reader.readInt32();
    round.targetGoal = reader.readInt32();
    const int objects = readCount(reader, kObjectBytes, 1 << 20);
    round.objects.resize(static_cast<std::size_t>(objects));
    for (SavedObject& object : round.objects) {
        object.cell = reader.readInt32();
        object.width = reader.readInt32();
        object.height = reader.readInt32();
        object.x = readFloat(reader);
        object.y = readFloat(reader);
        object.drawnWidth = readFloat(reader);
        object.drawnHeight = readFloat(reader);
        object.angle = readFloat(reader);
        object.mirrored = reader.readBool();
        object.record = reader.readInt32();
    }
    round.bossClock = readFloat(reader);
    round.timeLeft = readFloat(reader);
    round.coinsCollected = reader.readInt32();
    round.correctFinds = reader.readInt32();
    round.wrongTaps = reader.readInt32();
    // Accepts at most kSlots (three) slots, each counted as at least 8 bytes against what is left.
    const int slots = readCount(reader, 8, kSlots);
    for (int slot = 0; slot < slots; ++slot) {
        std::string tag = reader.readString();
        const int count = reader.readInt32();
        round.slots.emplace_back(std::move(tag), count);
    }
    return round;
}

PendingResult readResult(ByteReader& reader) {
    PendingResult result;
    result.kind = reader.readInt32();
    result.won = reader.readBool();
    result.coins = reader.readInt32();
    result.exp = reader.readInt32();
    result.extra = reader.readInt32();
    // Only kinds 0, 1 and 2 are accepted. The check follows the reads, so a record that ends early
    // is reported as cut short first.
    if (result.kind < 0 || result.kind > 2) throw Damaged{"an unknown result kind"};
    return result;
}

}  // namespace

// Endless mode and result kind 1 both map to the endless file. Every other mode and kind shares
// the round file, so a round and a result written there replace each other.
const char* SavedRoundFile::fileNameForMode(int mode) { return mode == kEndlessMode ? kEndlessFile : kRoundFile; }

const char* SavedRoundFile::fileNameForKind(int kind) { return kind == kEndlessKind ? kEndlessFile : kRoundFile; }

std::string SavedRoundFile::pathOf(const char* fileName) { return engine2d::getDocumentsFilePath(fileName); }

std::string SavedRoundFile::encode(const SavedRound& round) {
    ByteBuffer buffer;
    buffer.appendInt32(kRoundMarker);
    buffer.appendInt32(round.state);
    buffer.appendInt32(round.targetsFound);
    buffer.appendInt32(round.targetGoal);
    // decode accepts at most 1 << 20 objects and three slots.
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
    }
    appendFloat(buffer, round.bossClock);
    appendFloat(buffer, round.timeLeft);
    buffer.appendInt32(round.coinsCollected);
    buffer.appendInt32(round.correctFinds);
    buffer.appendInt32(round.wrongTaps);
    buffer.appendInt32(static_cast<std::int32_t>(round.slots.size()));
    for (const auto& [tag, count] : round.slots) {
        buffer.appendString(tag);
        buffer.appendInt32(count);
    }
    return pack(buffer);
}

std::string SavedRoundFile::encode(const PendingResult& result) {
    ByteBuffer buffer;
    buffer.appendInt32(kResultMarker);
    buffer.appendInt32(result.state);
    buffer.appendInt32(result.kind);
    buffer.appendBool(result.won);
    buffer.appendInt32(result.coins);
    buffer.appendInt32(result.exp);
    buffer.appendInt32(result.extra);
    return pack(buffer);
}

SavedRoundFile::Contents SavedRoundFile::decode(std::string_view packed, const char* fileName) {
    Contents contents;
    ByteReader reader(unpack(packed));
    const char* why = nullptr;
    try {
        const std::int32_t marker = reader.readInt32();
        // The state field is read past and not kept in the contents.
        reader.readInt32();
        if (marker == kRoundMarker) {
            contents.round = readRound(reader);
            contents.kind = Contents::Kind::Round;
        } else if (marker == kResultMarker) {
            contents.result = readResult(reader);
            contents.kind = Contents::Kind::Result;
        } else {
            why = "an unknown record";
        }
        // A record followed by extra bytes is refused as a whole.
        if (!why && reader.remaining() != 0) why = "bytes after the record";
    } catch (const Protocol::Exception&) {
        why = "the record is cut short";
    } catch (const Damaged& damaged) {
        why = damaged.why;
    }
    if (why) {
        engine2d::ccLog(engine2d::LogLevel::Warning, kLogTag, "'%s' is refused: %s; the round starts afresh",
                        fileName, why);
        // Any refusal returns empty contents even when part of the record was read, so a
        // half-filled round never reaches the caller.
        return Contents{};
    }
    return contents;
}

bool SavedRoundFile::write(const char* fileName, std::string_view packed) {
    const std::string path = pathOf(fileName);
    std::error_code error;
    // An empty documents path and a failed atomic write both give false after one log line.
    if (path.empty() || !engine2d::platform::writeFileAtomically(path, packed, error)) {
        engine2d::ccLog(engine2d::LogLevel::Warning, kLogTag, "cannot write '%s': %s", fileName,
                        path.empty() ? "no path" : error.message().c_str());
        return false;
    }
    return true;
}

SavedRoundFile::Contents SavedRoundFile::take(const char* fileName) {
    const std::string path = pathOf(fileName);
    if (path.empty()) return Contents{};
    // Reads at most kMaxFileBytes. The status tells apart a missing file, a refused file and one
    // read into bytes.
    const engine2d::platform::RegularFile file = engine2d::platform::RegularFile::read(path, kMaxFileBytes);
    if (file.status == engine2d::platform::RegularFile::Status::Missing) return Contents{};
    if (file.status == engine2d::platform::RegularFile::Status::Refused) {
        // Not read, so not removed.
        engine2d::ccLog(engine2d::LogLevel::Warning, kLogTag, "'%s' is refused: %s; the round starts afresh",
                        fileName, file.reason.c_str());
        return Contents{};
    }
    // Read once only: whatever it holds, the file goes now that it is in memory.
    remove(fileName);
    // An empty file has already been removed; it gives empty contents without a log line.
    if (file.bytes.empty()) return Contents{};
    return decode(file.bytes, fileName);
}

bool SavedRoundFile::exists(const char* fileName) {
    const std::string path = pathOf(fileName);
    std::error_code error;
    // An error from the file system counts as the file not existing.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

void SavedRoundFile::remove(const char* fileName) {
    const std::string path = pathOf(fileName);
    std::error_code error;
    // Nothing happens for an empty path or an absent file, and a failed existence check counts as
    // absent.
    if (path.empty() || !std::filesystem::exists(path, error)) return;
    engine2d::deleteFileAtPath(path.c_str());
}

}  // namespace Brivel
