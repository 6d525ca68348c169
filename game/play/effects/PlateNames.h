#pragma once

#include <array>

namespace Brivel {

class LabelTTF16Bit;

// A target board's three name labels (any may be null), all in one size: each starts again from
// the caption size (points) and the size goes down until every name fits the width (in the
// labels' parent's points). Labels without a name keep theirs.
void fitPlateNames(const std::array<LabelTTF16Bit*, 3>& plates, float captionSize, float width);

}  // namespace Brivel
