#pragma once

#include "fuzz/SeedCorpus.h"

#include <string>
#include <vector>

namespace brivelfuzz {

// An XML property list document around the given body ("<dict>...</dict>").
Seed xmlPropertyList(const std::string& body);
// A binary property list ("bplist00") of a dictionary holding one value of every kind the
// format has, a shared string and a nested container.
Seed binaryPropertyListSample();
// Sprite sheets of formats 0 to 3 and particle files, as XML property lists.
std::vector<Seed> spriteSheetSeeds();
std::vector<Seed> particleSeeds(const std::string& embeddedImageBase64);

}  // namespace brivelfuzz
