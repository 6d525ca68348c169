#pragma once

#include <string>
#include <vector>

namespace Brivel {
class PlayerRecord;
}

namespace soak {

// What no play may do to the profile: one line per broken rule (negative coins or items, a
// level, big level, crown, skill or character outside its table), empty when it holds.
std::vector<std::string> brokenProfileInvariants(const Brivel::PlayerRecord& record);

// Saves the record and reads the file back into a fresh record: empty when the file was read
// and holds what was saved, else what went wrong.
std::string profileRoundTripFault(Brivel::PlayerRecord& record);

}  // namespace soak
