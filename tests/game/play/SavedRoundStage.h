#pragma once

#include "engine/platform/sdl/AtomicFile.h"
#include "game/foundation/ByteBuffer.h"
#include "game/foundation/SaveFileSeal.h"
#include "game/play/round/OlderRoundFile.h"
#include "game/play/round/RoundRecord.h"
#include "tests/game/play/PlayStage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace playtest {

// A round file as an older version wrote it ("curlv", "edlv"); false when it cannot be written.
inline bool writeOlderRoundFile(const char* fileName, std::string_view bytes) {
    std::error_code error;
    return engine2d::platform::writeFileAtomically(Brivel::OlderRoundFile::pathOf(fileName), bytes, error);
}

// A running round's record as an older version sealed it: no clocks or counts after the slots.
inline std::string olderRoundRecord(const Brivel::SavedRound& round) {
    Brivel::Protocol::ByteBuffer buffer;
    const auto appendFloat = [&buffer](float value) {
        std::int32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        buffer.appendInt32(bits);
    };
    for (const int value : {0, round.state, round.targetsFound, round.targetGoal}) buffer.appendInt32(value);
    buffer.appendInt32(static_cast<std::int32_t>(round.objects.size()));
    for (const Brivel::SavedObject& object : round.objects) {
        for (const int value : {object.cell, object.width, object.height}) buffer.appendInt32(value);
        for (const float value : {object.x, object.y, object.drawnWidth, object.drawnHeight, object.angle}) {
            appendFloat(value);
        }
        buffer.appendBool(object.mirrored);
        buffer.appendInt32(object.record);
    }
    appendFloat(round.bossClock);
    appendFloat(round.timeLeft);
    for (const int value : {round.coinsCollected, round.correctFinds, round.wrongTaps}) buffer.appendInt32(value);
    buffer.appendInt32(static_cast<std::int32_t>(round.slots.size()));
    for (const auto& [tag, count] : round.slots) {
        buffer.appendString(tag);
        buffer.appendInt32(count);
    }
    return Brivel::SaveFileSeal::seal(buffer, Brivel::RoundRecord::kTrailerTag);
}

// The round with what this version keeps beyond an older one set: its clocks, counts and eye
// after the slots, and its last object spent.
inline Brivel::SavedRound withClocksAndCounts(Brivel::SavedRound round) {
    round.startTime = 60.0f;
    round.elapsedSeconds = 16.25f;
    round.targetsCompleting = 1;
    round.stageBonusesOwed = 1;
    round.bombsTapped = 4;
    round.boxesOpened = 2;
    round.eyeCell = 3;
    if (!round.objects.empty()) round.objects.back().spent = true;
    return round;
}

// How a file outlives the move of what it held into the profile.
struct OutlivedMove {
    const char* what;
    bool saveFails;
    bool removalFails;
};
inline constexpr OutlivedMove kOutlivedMoves[] = {{"the save fails", true, false}, {"the removal fails", false, true}};

// The saved-round stage: both round files are gone after each test, and the reader's refusals
// are counted in the log.
class SavedRoundStage : public PlayStage {
protected:
    void TearDown() override {
        Brivel::OlderRoundFile::remove("curlv");
        Brivel::OlderRoundFile::remove("edlv");
        PlayStage::TearDown();
    }

    std::size_t refusals() const {
        return static_cast<std::size_t>(std::count_if(logLines.begin(), logLines.end(), [](const std::string& line) {
            return line.rfind("saved round:", 0) == 0;
        }));
    }
};

}  // namespace playtest
