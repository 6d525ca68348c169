#pragma once

namespace Brivel {

// The story's big levels, numbered 1 to 7: Fairy Tale (magic), Fantasy Drift (ocean), Space
// Odyssey, Enthusiasm desert (Egypt), City Desire, Enchanted Forest, Wild West.
inline constexpr int kBigLevelCount = 7;

}  // namespace Brivel
