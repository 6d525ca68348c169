#pragma once

#include <map>
#include <string>
#include <vector>

namespace brivelfuzz {

using Seed = std::vector<unsigned char>;

// A few small valid inputs per harness, made here with the libraries' own encoders or read from
// the test fixtures and the game's content files: where fuzzing starts from. Keyed by harness
// name.
std::map<std::string, std::vector<Seed>> seedCorpus();

// Writes each harness's seeds as directory/<harness>/seed-<n>; false when a file cannot be
// written.
bool writeSeedCorpus(const std::string& directory);

}  // namespace brivelfuzz
