#pragma once

#include "game/foundation/ByteBuffer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Brivel {

// The bytes of a file the game keeps with the save codec: the packed record, then a trailer of
// the CRC-32 of the packed bytes (little-endian) and a 4-byte tag naming the kind of file.
// Files written before the trailer existed end without it; they are taken only when they are
// exactly what the codec writes (odd length, every run 1 to 200 bytes, runs cut as the encoder
// cuts them), so a trailer that was damaged or cut off never passes as an old file.
struct SaveFileSeal {
    enum class Status { Sealed, Unsealed, Damaged };

    // The outcome of opening a file's bytes.
    struct Opened {
        Status status = Status::Damaged;
        Protocol::ByteBuffer record;  // decoded, when not Damaged
        const char* why = "";         // when Damaged: one short phrase for a log line
    };

    static constexpr std::size_t kTagSize = 4;
    static constexpr std::size_t kTrailerSize = 4 + kTagSize;

    // The CRC-32 the trailer carries, of any bytes.
    static std::uint32_t checksum(std::string_view bytes);

    // Packs the record and appends the trailer under the tag (kTagSize characters).
    static std::string seal(const Protocol::ByteBuffer& record, std::string_view tag);

    // Checks the bytes against the tag's trailer (or an old file's shape) and decodes them. A
    // record that would decode to more than maxRecordBytes is refused before anything is
    // allocated for it.
    static Opened open(std::string_view bytes, std::string_view tag, std::size_t maxRecordBytes);

    // The longest file that can hold a record of maxRecordBytes: a key byte, at most one pair
    // per record byte, and the trailer.
    static constexpr std::size_t maxFileBytes(std::size_t maxRecordBytes) {
        return 1 + 2 * maxRecordBytes + kTrailerSize;
    }
};

}  // namespace Brivel
