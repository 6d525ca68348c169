#pragma once

#include "game/play/round/SavedRoundFile.h"
#include "tests/game/play/PlayStage.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace playtest {

// The saved-round files' stage: both round files are gone after each test, and the reader's
// refusals are counted in the log.
class SavedRoundStage : public PlayStage {
protected:
    void TearDown() override {
        Brivel::SavedRoundFile::remove("curlv");
        Brivel::SavedRoundFile::remove("edlv");
        PlayStage::TearDown();
    }

    std::size_t refusals() const {
        return static_cast<std::size_t>(std::count_if(logLines.begin(), logLines.end(), [](const std::string& line) {
            return line.rfind("saved round:", 0) == 0;
        }));
    }
};

}  // namespace playtest
