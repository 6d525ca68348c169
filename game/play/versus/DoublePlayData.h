#pragma once

#include <array>
#include <string>
#include <vector>

namespace Brivel {

// The match data of the two-player versus round, shared by the intro, both worlds, their HUDs
// and the versus pause and result. Index 0 is the player of the first world (turned by 90
// degrees), index 1 the player of the second (turned by -90 degrees). Main thread only.
class DoublePlayData {
public:
    DoublePlayData();  // two different random characters, no items, no tallies

    static DoublePlayData* sharedDoublePlayData();  // made on first use
    static void purgeSharedDoublePlayData();        // the next use makes a new match

    // New players: two different characters among the open big levels' theme characters and
    // 8 to 11 (never the pair 8 and 2), names from the character table, found counts 0, and
    // each player's eye, broom and bomb allowance half the profile's stock (the profile is not
    // charged). Does nothing while enabled is false.
    void repickCharacters();
    // A character for a new player, never the one to avoid (-1 for none).
    int pickCharacter(int avoid);

    bool enabled = true;                    // re-picking is done only when true
    std::vector<int> candidates;            // scratch list of pickCharacter
    std::array<int, 2> characters{};       // character ids 1 to 11
    std::array<std::string, 2> names;       // the characters' display names
    std::array<int, 2> eyeItems{};          // eye items each player may still use this round
    std::array<int, 2> broomItems{};
    std::array<int, 2> bombItems{};
    // Rounds each player has won in this match: the tally the versus result and the intro's
    // panel show; kept by a rematch, cleared when new players are picked.
    std::array<int, 2> foundCounts{};
};

// True while the next intro keeps the players, their item counts and their tallies: the versus
// result's again button sets it, its menu button and the main menu's versus button clear it.
extern bool doublePlayRematch;

}  // namespace Brivel
