#include "fuzz/SeedSavedRounds.h"

#include "game/foundation/PlayModes.h"
#include "game/foundation/SaveFileSeal.h"
#include "game/play/round/RoundRecord.h"

#include <cstdlib>
#include <string>

namespace brivelfuzz {

namespace {

constexpr int kRecords[] = {6, 7, 6, 0, 8, 3, 9, 4};

Seed seedOf(const std::string& bytes) { return Seed(bytes.begin(), bytes.end()); }

// A running round on the 48 x 16 board of the harness's world, as the game writes it: of the
// object library's built-in specials (positions 0 to 5) and the harness's ordinary objects
// (6 cup, 7 hat, 8 plate, 9 pear).
Brivel::SavedRound runningRound(int goal) {
    Brivel::SavedRound round;
    round.state = 2;
    round.targetsFound = 3;
    round.targetGoal = goal;
    for (int i = 0; i < 8; ++i) {
        const int cell = i * 5 + (i % 2) * 48 * 6;
        round.objects.push_back({cell, 2, 2, 30.0f + 100.0f * static_cast<float>(i), 30.0f + 120.0f * static_cast<float>(i % 2),
                                 38.0f, 30.0f, static_cast<float>(i * 7 - 20), i % 3 == 0, kRecords[i]});
    }
    round.bossClock = 4.0f;
    round.timeLeft = 43.5f;
    round.coinsCollected = 2;
    round.correctFinds = 5;
    round.wrongTaps = 1;
    round.slots = {{"cup", 2}, {"", 0}, {"hat", 1}};
    return round;
}

}  // namespace

std::vector<Seed> savedRoundSeeds() {
    using Brivel::RoundRecord;
    std::srand(1);  // the codec's key byte
    const std::string story = RoundRecord::encode(runningRound(9));
    std::vector<Seed> seeds = {seedOf(story), seedOf(RoundRecord::encode(runningRound(65535))),
                               // as the version before the trailer wrote it
                               seedOf(story.substr(0, story.size() - Brivel::SaveFileSeal::kTrailerSize))};
    // The records inside: the harness reads its input as a record too.
    for (const std::string& sealed : {story, RoundRecord::encode(runningRound(65535))}) {
        const Brivel::SaveFileSeal::Opened opened =
            Brivel::SaveFileSeal::open(sealed, RoundRecord::kTrailerTag, sealed.size() * 128);
        seeds.emplace_back(opened.record.data(), opened.record.data() + opened.record.length());
    }
    for (const int kind : {Brivel::kStoryResult, Brivel::kEndlessResult, Brivel::kCoinLevelResult}) {
        Brivel::PendingResult result;
        result.kind = kind;
        result.won = true;
        result.coins = 200;
        result.exp = 15;
        result.extra = 2;
        seeds.push_back(seedOf(RoundRecord::encode(result)));
    }
    return seeds;
}

}  // namespace brivelfuzz
