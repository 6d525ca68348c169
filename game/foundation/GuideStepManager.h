#pragma once

#include "game/foundation/GuideStep.h"

#include <vector>

namespace Brivel {

struct TalkInfo;

// The tutorial steps of the level being played and the guide-active flag that tells a
// tutorial round from an ordinary one. The start-up hands over the step groups the talk library
// read from the story and tutorial files; a round binds the manager to its big level, level and
// step counter and walks the steps. Main thread only.
class GuideStepManager {
public:
    static GuideStepManager* sharedGuideStepManager();  // made on first use
    static void purgeGuideStepManager();

    // Binds the manager to a level and to the round's step counter (not owned; the round keeps
    // it alive while bound, a null counter unbinds) and selects that level's step groups.
    void beginSteps(int bigLevel, int level, int* stepCounter);
    const std::vector<GuideStepGroup>& getSelectedSteps() const { return selectedGroups_; }
    // The selected group at the counter's position, or null. The round fills and empties the
    // placed-object lists of its steps.
    GuideStepGroup* findCurrentStep();
    // The level dialogue of the counter's position, once per step; null after that, when the
    // position has none or no talk library exists.
    const TalkInfo* takeStepTalk();
    void nextStep();  // counter + 1; the next step's talk may be taken
    // The number of steps of the bound level: the changes of position among its groups, plus
    // one; 0 without groups.
    int countSteps() const;
    // Whether no group of the bound level has the counter's position.
    bool isFinished() const;

    void setGuideActive(int value) { guideActive_ = value; }
    bool isGuideActive() const { return guideActive_ != 0; }

    // Every group of every level, in file order (TalkLibrary::levelStepGroups).
    void setGroups(std::vector<GuideStepGroup> groups);
    const std::vector<GuideStepGroup>& allGroups() const { return allGroups_; }

    int boundBigLevel() const { return bigLevel_; }
    int boundLevel() const { return level_; }

private:
    GuideStepManager() = default;

    bool isBoundLevel(const GuideStepGroup& group) const {
        return group.bigLevel == bigLevel_ && group.level == level_;
    }

    int guideActive_ = 0;  // 1 from a tutorial round's set-up to the next round's
    bool stepTalkTaken_ = false;
    int bigLevel_ = 0;
    int level_ = 0;
    int* stepCounter_ = nullptr;  // the round's
    std::vector<GuideStepGroup> allGroups_;
    std::vector<GuideStepGroup> selectedGroups_;  // copies of the bound level's groups
};

}  // namespace Brivel
