#pragma once

// Content made in the test for the round's reward texts and effects: the bitmap font of the
// reward labels and armatures with the bones and movements the effects wait for.

#include "tests/game/play/PlayStage.h"
#include "tests/support/Compression.h"

#include <string>
#include <vector>

namespace playtest {

// "UI/labelatlas_2.fnt" with its page: every glyph of the reward texts, 6 x 8 points each.
std::vector<testsupport::ZipEntry> rewardFont();

// "animation/<armature>.ExportJson" holding one armature with those bones and movements.
testsupport::ZipEntry armatureEntry(const std::string& armature, const std::vector<std::string>& bones,
                                    const std::vector<TestMovement>& movements);

}  // namespace playtest
