#pragma once

#include "tools/content/AudioFile.h"
#include "tools/content/ContentParams.h"

#include <string>

namespace Brivel::content {

// Synthesises the effect a recipe word names; false for an unknown word.
bool makeEffect(const std::string& recipe, const ContentParams& params, SoundBuffer& out);
// Synthesises a looping tune: the parameters give key, scale, tempo, style and seed.
bool makeTune(const std::string& recipe, const ContentParams& params, SoundBuffer& out);

}  // namespace Brivel::content
