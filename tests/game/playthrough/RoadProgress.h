#pragma once

// The whole player at a road's end, by name: every field a save of the profile writes and every
// note of its string map, every user default, and the clock of the round the road ends in.

#include "game/foundation/Items.h"
#include "game/foundation/PlayerRecord.h"

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace playthrough::closing {

struct Progress {
    // "coins", "crowns", "note levelups owed", "default bombNumber", "round clock" ...: each value
    // as text.
    std::map<std::string, std::string> fields;
    int itemHalfUnits = 0;

    // The profile as a save would write it, the running round brought in, decoded section by
    // section (a field the decoding does not name fails the test), with its kept round and results
    // field by field; the user defaults as their file holds them (the game writes it at every
    // change); the current round's clock.
    static Progress of(Brivel::PlayerRecord& record);

    // A field as a number; 0 when it is absent or holds no number.
    long long number(const std::string& name) const;
    int items(Brivel::Item item) const;

    // The fields that differ from the expected end, by name, each with both values: paid twice
    // when it is past the road without an interruption in what is paid or counted, else lost. Every
    // field but those left out is compared; the items exactly when each reward drawn on the way was
    // seeded in both runs, else in half units within the spread of the draws that were not.
    struct Difference {
        std::string name;
        std::string value;
        std::string expected;
        bool paidTwice;
    };
    std::vector<Difference> differences(const Progress& expected, std::optional<int> halfUnitSpread) const;
};

std::ostream& operator<<(std::ostream& out, const Progress::Difference& difference);

std::ostream& operator<<(std::ostream& out, const Progress& progress);

// The user defaults as their file holds them, by key: a number as its text.
std::map<std::string, std::string> userDefaultsOnDisk();

}  // namespace playthrough::closing
