#pragma once

#include "tools/content/ArmatureCatalogue.h"

#include <string>

namespace Brivel::content {

// The export file text of a description in the JSON format the engine's reader takes (data
// version 0.3 and later: key frames by frame index, bone records at rest). Keys whose rotation
// turns by half a turn or more are split, since a tween takes the shorter way round.
std::string armatureExportJson(const ArmatureDescription& description, const ArmatureCatalogue& catalogue);

// The key frames written for a track: its own keys and the splits of wide turns.
std::vector<ArmatureKey> writtenKeys(const ArmatureTrack& track);

}  // namespace Brivel::content
