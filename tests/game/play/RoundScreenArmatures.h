#pragma once

// Small stand-ins of the round screen's armatures (the ready-count boards, the count, the title,
// the loading and versus pieces) for the effect and loading-layer tests: each movement takes
// `frames` frames; the looping movements loop.

#include "tests/support/Compression.h"

#include <vector>

namespace playtest {

std::vector<testsupport::ZipEntry> roundScreenArmatures(int frames = 10);

}  // namespace playtest
