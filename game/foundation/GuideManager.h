#pragma once

#include "game/foundation/GuideStep.h"

#include <vector>

namespace Brivel {

// The guide talks of the screens: keeps the step lists of the guide-talk file, which the talk
// library appends while it reads. Showing a guide talk in a talk frame comes with the talk
// frame. Main thread only.
class GuideManager {
public:
    static GuideManager* sharedGuideManager();  // made on first use
    static void purgeGuideManager();

    void appendStepGroup(GuideStepGroup group);
    const std::vector<GuideStepGroup>& stepGroups() const { return stepGroups_; }

private:
    GuideManager() = default;

    std::vector<GuideStepGroup> stepGroups_;
};

}  // namespace Brivel
