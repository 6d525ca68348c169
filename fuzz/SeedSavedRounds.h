#pragma once

#include "fuzz/SeedCorpus.h"

#include <vector>

namespace brivelfuzz {

// Running rounds of the story and the endless round (one as the version before the checksum
// trailer wrote it, and both as the bare records inside), and pending results of each kind.
std::vector<Seed> savedRoundSeeds();

}  // namespace brivelfuzz
