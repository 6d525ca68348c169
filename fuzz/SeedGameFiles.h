#pragma once

#include "fuzz/SeedCorpus.h"

#include <vector>

// Seeds of the editor and game files: the hand-written test fixtures and the beginnings of the
// game's own content files, read from the source tree, and profiles made here.
namespace brivelfuzz {

std::vector<Seed> armatureJsonSeeds();
std::vector<Seed> armatureXmlSeeds();
std::vector<Seed> uiFileSeeds();
std::vector<Seed> playerProfileSeeds();
std::vector<Seed> gameTableSeeds();

}  // namespace brivelfuzz
