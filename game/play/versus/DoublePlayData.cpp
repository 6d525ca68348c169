/*
 * Holds the one match data object, made on first use, and picks the two players' characters. The
 * constructor picks any two different characters from 1 to 11. repickCharacters, while enabled,
 * draws from the open big levels' theme characters plus 8 to 11, clears the tallies and gives each
 * player half the profile's item stock.
 */
#include "game/play/versus/DoublePlayData.h"

#include "game/foundation/BigLevels.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/RandomHelpers.h"
#include "game/play/round/CharacterNames.h"

#include <memory>

namespace Brivel {

// It is set and cleared outside this file; nothing here reads it.
bool doublePlayRematch = false;

namespace {

// The theme character of big levels 1 to 7.
constexpr std::array<int, kBigLevelCount> kBigLevelCharacters{4, 3, 6, 1, 2, 5, 7};

std::unique_ptr<DoublePlayData> gSharedDoublePlayData;

}  // namespace

DoublePlayData::DoublePlayData() {
    characters[0] = randomInt(1, 11);
    // Never the first character, nor the one after it in the cycle 1 ... 11, 1.
    characters[1] = (characters[0] + randomInt(1, 9)) % 11 + 1;
    for (std::size_t i = 0; i < 2; ++i) names[i] = characterName(characters[i]);
}

DoublePlayData* DoublePlayData::sharedDoublePlayData() {
    if (!gSharedDoublePlayData) gSharedDoublePlayData = std::make_unique<DoublePlayData>();
    return gSharedDoublePlayData.get();
}

void DoublePlayData::purgeSharedDoublePlayData() { gSharedDoublePlayData.reset(); }

int DoublePlayData::pickCharacter(int avoid) {
    candidates.clear();
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Without a profile, only the first big level's character counts as open.
    const int open = record ? record->getOpenBigLevelCount() : 1;
    for (int i = 0; i < open && i < static_cast<int>(kBigLevelCharacters.size()); ++i) {
        candidates.push_back(kBigLevelCharacters[static_cast<std::size_t>(i)]);
    }
    for (int character = 8; character <= 11; ++character) candidates.push_back(character);
    // Starting at avoid forces at least one draw, and with -1 the first draw is kept; 8 to 11 are
    // always candidates, so some value other than avoid can come up.
    int picked = avoid;
    while (picked == avoid) {
        picked = candidates[static_cast<std::size_t>(randomInt(0, static_cast<int>(candidates.size()) - 1))];
    }
    return picked;
}

void DoublePlayData::repickCharacters() {
    if (!enabled) return;
    characters[0] = pickCharacter(-1);
    characters[1] = pickCharacter(characters[0]);
    // The pair 8 and 2, in either order, becomes 4 and 2.
    if ((characters[0] == 8 && characters[1] == 2) || (characters[0] == 2 && characters[1] == 8)) {
        characters = {4, 2};
    }
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    for (std::size_t i = 0; i < 2; ++i) {
        foundCounts[i] = 0;
        names[i] = characterName(characters[i]);
        // These are integer halves: a stock of 5 gives each player 2.
        eyeItems[i] = record ? record->eyeItems / 2 : 0;
        broomItems[i] = record ? record->broomItems / 2 : 0;
        bombItems[i] = record ? record->bombItems / 2 : 0;
    }
}

}  // namespace Brivel
