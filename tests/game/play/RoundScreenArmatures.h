#pragma once

// Small stand-ins of the round screen's armatures (the ready-count boards, the count, the title,
// the loading and versus pieces) for the effect and loading-layer tests: each movement takes
// `frames` frames but the boards' leaving, which takes `leaveFrames`, and the count's 3-2-1, which
// outlasts it by `frames`; the looping movements loop.

#include "tests/support/Compression.h"

#include <vector>

namespace playtest {

std::vector<testsupport::ZipEntry> roundScreenArmatures(int frames = 10, int leaveFrames = 100);

}  // namespace playtest
