#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "game/play/SavedRoundFile.h"

#include <string_view>

namespace brivelfuzz {

// The bytes as a saved round or pending result file ("curlv", "edlv") as the round's set-up
// reads it; a record it accepts must pack again into bytes that read back the same record.
int fuzzSavedRound(const std::uint8_t* data, std::size_t size) {
    using Brivel::SavedRoundFile;
    const FuzzSession session;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const SavedRoundFile::Contents read = SavedRoundFile::decode(bytes, "curlv");
    if (read.kind == SavedRoundFile::Contents::Kind::None) return 0;
    const std::string again = read.kind == SavedRoundFile::Contents::Kind::Round ? SavedRoundFile::encode(read.round)
                                                                                 : SavedRoundFile::encode(read.result);
    const SavedRoundFile::Contents reread = SavedRoundFile::decode(again, "curlv");
    if (reread.kind != read.kind) __builtin_trap();
    if (read.kind == SavedRoundFile::Contents::Kind::Round) {
        if (reread.round.objects.size() != read.round.objects.size() || reread.round.slots != read.round.slots ||
            reread.round.timeLeft != read.round.timeLeft || reread.round.targetGoal != read.round.targetGoal) {
            __builtin_trap();
        }
    } else if (reread.result.coins != read.result.coins || reread.result.exp != read.result.exp ||
               reread.result.kind != read.result.kind || reread.result.won != read.result.won) {
        __builtin_trap();
    }
    return 0;
}

}  // namespace brivelfuzz
