#include "fuzz/SeedSavedRounds.h"

#include "game/play/SavedRoundFile.h"

#include <cstdlib>
#include <string>

namespace brivelfuzz {

namespace {

Seed seedOf(const std::string& bytes) { return Seed(bytes.begin(), bytes.end()); }

}  // namespace

std::vector<Seed> savedRoundSeeds() {
    using Brivel::SavedRound;
    using Brivel::SavedRoundFile;
    std::srand(1);  // the codec's key byte
    SavedRound round;
    round.state = 2;
    round.targetsFound = 3;
    round.targetGoal = 9;
    round.objects = {{3, 2, 2, 61.5f, 40.0f, 38.0f, 30.0f, -12.5f, true, 17},
                     {40, 3, 2, 410.0f, 120.0f, 60.0f, 42.0f, 90.0f, false, 2}};
    round.timeLeft = 43.5f;
    round.slots = {{"cup", 2}, {"", 0}, {"hat", 1}};
    std::vector<Seed> seeds = {seedOf(SavedRoundFile::encode(round)), seedOf(SavedRoundFile::encode(SavedRound{}))};
    for (int kind = 0; kind < 3; ++kind) {
        Brivel::PendingResult result;
        result.kind = kind;
        result.won = kind != 0;
        result.coins = 200;
        result.exp = 15;
        result.extra = 2;
        seeds.push_back(seedOf(SavedRoundFile::encode(result)));
    }
    return seeds;
}

}  // namespace brivelfuzz
