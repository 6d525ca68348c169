#pragma once

#include "fuzz/SeedCorpus.h"

#include <vector>

namespace brivelfuzz {

// A saved round with objects and slots, an empty one, and pending results of each kind.
std::vector<Seed> savedRoundSeeds();

}  // namespace brivelfuzz
