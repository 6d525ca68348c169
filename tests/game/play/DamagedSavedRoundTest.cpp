// Round files as a failing disk or an editing player leaves them: every single flipped bit, every
// cut, every field at a value the game never writes, files too large to be a round, and the
// files of today's version without a trailer.

#include "game/foundation/ByteBuffer.h"
#include "game/foundation/SaveCodec.h"
#include "game/foundation/SaveFileSeal.h"
#include "game/play/round/OlderRoundFile.h"
#include "game/play/round/RoundRecord.h"
#include "game/play/round/SavedRounds.h"
#include "tests/game/play/SavedRoundStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace Brivel;
using Kind = RoundRecord::Contents::Kind;

namespace {

// A round as a story round leaves it: 24 objects of 2 x 2 and 3 x 2 cells along the strip (a file
// of about a kilobyte, as a real one).
SavedRound playedRound() {
    SavedRound round;
    round.state = kRoundPlaying;
    round.targetsFound = 5;
    round.targetGoal = 12;
    for (int i = 0; i < 24; ++i) {
        const int cell = (i % 12) * 4 + (i / 12) * 48 * 4;
        round.objects.push_back({cell, 2 + i % 2, 2, 30.0f + 80.0f * static_cast<float>(i % 12),
                                 40.0f + 80.0f * static_cast<float>(i / 12), 38.0f + static_cast<float>(i % 7),
                                 31.0f + static_cast<float>(i % 5), static_cast<float>(i * 9 % 60) - 30.0f, i % 3 == 0,
                                 6 + i});
    }
    round.bossClock = 12.25f;
    round.timeLeft = 41.5f;
    round.coinsCollected = 4;
    round.correctFinds = 17;
    round.wrongTaps = 3;
    round.slots = {{"cup", 2}, {"", 0}, {"hat", 1}};
    return round;
}

PendingResult storyResult() {
    PendingResult result;
    result.kind = kStoryResult;
    result.won = true;
    result.coins = 120;
    result.exp = 30;
    result.extra = 2;
    return result;
}

// The record inside sealed bytes, changed by `change`, sealed again: a file an editing player
// could write.
std::string resealed(const std::string& sealed, const std::function<void(std::vector<unsigned char>&)>& change) {
    const SaveFileSeal::Opened opened = SaveFileSeal::open(sealed, RoundRecord::kTrailerTag, 1 << 20);
    std::vector<unsigned char> record(opened.record.data(), opened.record.data() + opened.record.length());
    change(record);
    return SaveFileSeal::seal(Protocol::ByteBuffer::fromBytes(record.data(), record.size()), RoundRecord::kTrailerTag);
}

void putInt(std::vector<unsigned char>& record, std::size_t at, std::int32_t value) {
    for (int i = 0; i < 4; ++i) record[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

class DamagedSavedRoundTest : public playtest::SavedRoundStage {};

}  // namespace

// Each flipped bit of a round file and of a pending result is caught: nothing different is ever
// restored, and each refusal says why.
TEST_F(DamagedSavedRoundTest, EveryFlippedBitIsRefused) {
    for (const std::string& whole : {RoundRecord::encode(playedRound()), RoundRecord::encode(storyResult())}) {
        ASSERT_NE(RoundRecord::decode(whole, "curlv").kind, Kind::None);
        std::size_t restored = 0;
        std::size_t said = 0;
        for (std::size_t bit = 0; bit < whole.size() * 8; ++bit) {
            std::string bytes = whole;
            bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
            const RoundRecord::Contents read = RoundRecord::decode(bytes, "curlv");
            restored += read.kind != Kind::None;
            said += read.refusal != nullptr;
        }
        EXPECT_EQ(restored, 0u);
        EXPECT_EQ(said, whole.size() * 8);
    }
}

// A cut file is refused, but for the whole trailer cut off: what is left is the same round as
// an older version wrote it.
TEST_F(DamagedSavedRoundTest, EveryCutIsRefused) {
    const std::string whole = RoundRecord::encode(playedRound());
    std::vector<std::size_t> restored;
    for (std::size_t length = 1; length < whole.size(); ++length) {
        const RoundRecord::Contents read = RoundRecord::decode(whole.substr(0, length), "curlv");
        if (read.kind == Kind::None) continue;
        restored.push_back(length);
        EXPECT_EQ(read.round.objects.size(), 24u);
        EXPECT_EQ(read.round.correctFinds, 17);
    }
    EXPECT_EQ(restored, std::vector<std::size_t>{whole.size() - SaveFileSeal::kTrailerSize});
}

// Every field is checked against what the game itself writes there.
TEST_F(DamagedSavedRoundTest, FieldsTheGameNeverWritesAreRefused) {
    struct Case {
        const char* name;
        std::function<void(SavedRound&)> change;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"a round no longer running", [](SavedRound& r) { r.state = kRoundEnded; }},
        {"a round not set up", [](SavedRound& r) { r.state = kRoundCreated; }},
        {"a round left", [](SavedRound& r) { r.state = kRoundLeft; }},
        {"the goal reached", [](SavedRound& r) { r.targetsFound = r.targetGoal; }},
        {"targets found below zero", [](SavedRound& r) { r.targetsFound = -1; }},
        {"no goal", [](SavedRound& r) { r.targetGoal = 0; }},
        {"a goal of INT_MAX", [](SavedRound& r) { r.targetGoal = INT_MAX; }},
        {"no objects", [](SavedRound& r) { r.objects.clear(); }},
        {"a block 2^31-1 cells wide", [](SavedRound& r) { r.objects[3].width = INT_MAX; }},
        {"a block 2^31-1 cells high", [](SavedRound& r) { r.objects[3].height = INT_MAX; }},
        {"a block of no cells", [](SavedRound& r) { r.objects[3].width = 0; }},
        {"a cell below zero", [](SavedRound& r) { r.objects[3].cell = -1; }},
        {"a cell of INT_MAX", [](SavedRound& r) { r.objects[3].cell = INT_MAX; }},
        {"a position of 1e30", [](SavedRound& r) { r.objects[3].x = 1e30f; }},
        {"a drawn width of 1e37", [](SavedRound& r) { r.objects[3].drawnWidth = 1e37f; }},
        {"a drawn height of 0", [](SavedRound& r) { r.objects[3].drawnHeight = 0.0f; }},
        {"an angle that is not a number", [nan](SavedRound& r) { r.objects[3].angle = nan; }},
        {"a record below zero", [](SavedRound& r) { r.objects[3].record = -1; }},
        {"a time left of 3e38", [](SavedRound& r) { r.timeLeft = 3e38f; }},
        {"a time left of -5 s", [](SavedRound& r) { r.timeLeft = -5.0f; }},
        {"a time left of -4e17", [](SavedRound& r) { r.timeLeft = -4e17f; }},
        {"a boss clock of 1e30", [](SavedRound& r) { r.bossClock = 1e30f; }},
        {"coins collected of 2^29", [](SavedRound& r) { r.coinsCollected = 1 << 29; }},
        {"finds of INT_MAX", [](SavedRound& r) { r.correctFinds = INT_MAX; }},
        {"wrong taps below zero", [](SavedRound& r) { r.wrongTaps = -1; }},
        {"a slot count below zero", [](SavedRound& r) { r.slots[0].second = -2; }},
        {"a slot to find without a tag", [](SavedRound& r) { r.slots[1].second = 2; }},
        {"a tag of 1000 bytes", [](SavedRound& r) { r.slots[0].first = std::string(1000, 'a'); }},
        {"two slots", [](SavedRound& r) { r.slots.pop_back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavedRound round = playedRound();
        c.change(round);
        const RoundRecord::Contents read = RoundRecord::decode(RoundRecord::encode(round), "curlv");
        EXPECT_EQ(read.kind, Kind::None);
        EXPECT_NE(read.refusal, nullptr);
    }

    struct Bytes {
        const char* name;
        std::string file;
        const char* fileName;
    };
    const std::size_t mirrored = 5 * 4 + 3 * 4 + 5 * 4;  // the first object's flag
    PendingResult endless = storyResult();
    endless.kind = kEndlessResult;
    PendingResult lostEndless = endless;
    lostEndless.won = false;
    PendingResult stars = storyResult();
    stars.extra = 5;
    PendingResult coins = storyResult();
    coins.coins = -1;
    PendingResult exp = storyResult();
    exp.exp = INT_MAX;
    PendingResult state = storyResult();
    state.state = kRoundPlaying;
    const Bytes files[] = {
        {"a flag of 2", resealed(RoundRecord::encode(playedRound()), [&](auto& r) { r[mirrored] = 2; }), "curlv"},
        {"an unknown marker", resealed(RoundRecord::encode(playedRound()), [](auto& r) { putInt(r, 0, 7); }), "curlv"},
        {"an endless result in the round file", RoundRecord::encode(endless), "curlv"},
        {"a story result in the endless file", RoundRecord::encode(storyResult()), "edlv"},
        {"a lost endless result", RoundRecord::encode(lostEndless), "edlv"},
        {"a story result of six stars", RoundRecord::encode(stars), "curlv"},
        {"a result of -1 coins", RoundRecord::encode(coins), "curlv"},
        {"a result of INT_MAX experience", RoundRecord::encode(exp), "curlv"},
        {"a result not from the result screen", RoundRecord::encode(state), "curlv"},
    };
    for (const Bytes& f : files) {
        SCOPED_TRACE(f.name);
        const RoundRecord::Contents read = RoundRecord::decode(f.file, f.fileName);
        EXPECT_EQ(read.kind, Kind::None);
        EXPECT_NE(read.refusal, nullptr);
    }
    EXPECT_EQ(RoundRecord::decode(RoundRecord::encode(endless), "edlv").kind, Kind::Result);
}

// A round holds at most a few thousand objects: a larger file is refused unread (and removed),
// and one whose runs would decode to more than a round holds is refused before anything is
// decoded.
TEST_F(DamagedSavedRoundTest, AFileLargerThanARoundCanHoldIsRefusedUndecoded) {
    std::string overSized(RoundRecord::maxSealedBytes() + 1, '\0');
    ASSERT_TRUE(playtest::writeOlderRoundFile("curlv", overSized));
    logLines.clear();
    EXPECT_EQ(SavedRounds::waitingFor(kStoryMode).kind, Kind::None);
    EXPECT_EQ(refusals(), 1u);
    EXPECT_NE(logLines.back().find("larger than"), std::string::npos) << logLines.back();
    EXPECT_FALSE(OlderRoundFile::exists("curlv")) << "no round is that large: it goes";

    // Key 0, then pairs of 200-byte runs of alternating bytes: 100 times the file's size.
    std::string expanding(1, '\0');
    for (std::size_t pair = 0; expanding.size() + 2 < RoundRecord::maxSealedBytes() / 4; ++pair) {
        expanding += static_cast<char>(pair % 2);
        expanding += static_cast<char>(200);
    }
    ASSERT_TRUE(playtest::writeOlderRoundFile("curlv", expanding));
    logLines.clear();
    EXPECT_EQ(SavedRounds::waitingFor(kStoryMode).kind, Kind::None);
    EXPECT_EQ(refusals(), 1u);
    EXPECT_NE(logLines.back().find("more than a record"), std::string::npos) << logLines.back();
}

// The files today's version writes carry no trailer: they restore when they are whole records
// exactly as the codec packs them.
TEST_F(DamagedSavedRoundTest, TodaysFilesWithoutATrailerStillRestore) {
    const std::string sealed = RoundRecord::encode(playedRound());
    const std::string older = sealed.substr(0, sealed.size() - SaveFileSeal::kTrailerSize);
    const RoundRecord::Contents read = RoundRecord::decode(older, "curlv");
    ASSERT_EQ(read.kind, Kind::Round);
    EXPECT_EQ(read.round.objects.size(), 24u);
    EXPECT_EQ(read.round.timeLeft, 41.5f);

    const std::string result = RoundRecord::encode(storyResult());
    EXPECT_EQ(RoundRecord::decode(result.substr(0, result.size() - SaveFileSeal::kTrailerSize), "curlv").kind,
              Kind::Result);

    for (const std::string& longer : {older + "z", older + older.substr(1)}) {
        const RoundRecord::Contents refused = RoundRecord::decode(longer, "curlv");
        EXPECT_EQ(refused.kind, Kind::None);
        EXPECT_NE(refused.refusal, nullptr);
    }
}
