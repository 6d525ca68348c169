#pragma once

#include "game/foundation/ByteBuffer.h"

#include <cstddef>
#include <functional>
#include <string>

namespace Brivel {

// The profile's files in the Documents directory: "player.rd" and its backup "player.bk", each
// the save codec's encoding of the record's sections followed by a checksum trailer
// (SaveFileSeal; a file without the trailer, as older versions wrote, still reads when it has
// exactly such a file's shape, and is damaged otherwise). Saving replaces "player.rd"
// atomically and first keeps the file it replaces as the backup, but only a file that was read
// whole or written here: a damaged one never replaces a whole backup. A file that is there but
// cannot be read (permission denied) is never saved over. Main thread only.
class PlayerRecordFile {
public:
    static constexpr const char* kSaveFileName = "player.rd";
    static constexpr const char* kBackupFileName = "player.bk";

    enum class Source { None, SaveFile, Backup };  // what the last load read

    // The largest profile record a save writes and a load reads back: one bound for both. The
    // largest profile the game can write is a record of 270,349 bytes (a file of about 493 KB):
    // both running rounds kept at their largest (every block of the least size on the largest
    // boards of any big level on any device, the tablet's 230 x 20 cells of a seventh big level's
    // story round and 193 x 20 of its endless one, each kept with its object, their values those
    // the save codec packs worst), both results kept and every note at its largest
    // (LargestProfileTest builds it). The bound leaves more than three quarters of that again.
    static constexpr std::size_t kMostProfileRecordBytes = 512 * 1024;
    // The most a record holds beside the notes kept for the rounds, whose reader bounds each: the
    // name, the numbers, the lists and every other note. The largest the game writes there is 850
    // bytes; the budget is far above it and leaves room within kMostProfileRecordBytes for the
    // kept notes at the longest their reader takes, 368,569 bytes (LargestProfileTest checks
    // both). A record past it is none the game wrote: a load refuses it whole and a save never
    // writes it.
    static constexpr std::size_t kMostBytesBesideKeptRounds = 64 * 1024;
    // Whether a record of `recordBytes`, `keptRoundBytes` of them the notes kept for the rounds
    // (PlayerRecord::keptRoundBytes), holds at most kMostBytesBesideKeptRounds beside them: the
    // one test of the budget, for the load and the save alike.
    static bool withinBudget(std::size_t recordBytes, std::size_t keptRoundBytes);

    // Takes the decoded sections of the named file: null when they hold one whole record, else
    // why not (a short phrase for the log line).
    using Reader = std::function<const char*(const Protocol::ByteBuffer& sections, const char* fileName)>;

    // Removes what a killed save left beside the backup, then hands "player.rd", else
    // "player.bk", to read, and answers the file it took. Each file not used says why in one
    // line (a link to nothing among them), as does a file that will not be saved over; none
    // that is missing does.
    Source load(const Reader& read);
    // Writes the sections as "player.rd", keeping the backup; false when the file is not
    // written, with one log line for a run of failed saves (none after a load that said saves
    // will fail: "player.rd" is a directory). Sections past kMostProfileRecordBytes, or holding
    // more than kMostBytesBesideKeptRounds beside the `keptRoundBytes` of the notes kept for the
    // rounds, which no start would read back, are not written: the files keep the last profile
    // that reads back.
    bool save(const Protocol::ByteBuffer& sections, std::size_t keptRoundBytes);

    // The file's bytes as written: the encoded sections and the trailer.
    static std::string encode(const Protocol::ByteBuffer& sections);

private:
    enum class Read { Missing, Unreadable, Unused, Decoded };

    Read readFile(const char* fileName, Protocol::ByteBuffer& sections);
    bool loadFile(const char* fileName, const Reader& read);

    bool saveFileWhole_ = false;  // "player.rd" was read whole or written here
    bool unreadableFile_ = false;  // a profile file is there but could not be read
    bool saveFailureSaid_ = false;  // saves fail and a line has said so
};

}  // namespace Brivel
