#pragma once

#include <string>

namespace Brivel {

// The character's display name; empty for an id the character table does not hold.
std::string characterName(int character);

}  // namespace Brivel
