/*
 * Keeps a lazily made shared manager bound to one level and to the round's step counter.
 * beginSteps copies that level's groups out of all groups, and the lookups then follow the
 * counter, answering null or finished while no counter is bound.
 */
#include "game/foundation/GuideStepManager.h"

#include "game/foundation/TalkLibrary.h"

#include <memory>
#include <utility>

namespace Brivel {
namespace {

std::unique_ptr<GuideStepManager> gGuideStepManager;

}  // namespace

GuideStepManager* GuideStepManager::sharedGuideStepManager() {
    if (!gGuideStepManager) gGuideStepManager.reset(new GuideStepManager());
    return gGuideStepManager.get();
}

void GuideStepManager::purgeGuideStepManager() { gGuideStepManager.reset(); }

void GuideStepManager::beginSteps(int bigLevel, int level, int* stepCounter) {
    bigLevel_ = bigLevel;
    level_ = level;
    stepCounter_ = stepCounter;
    // A new binding lets the first step's talk be taken again.
    stepTalkTaken_ = false;
    selectedGroups_.clear();
    for (const GuideStepGroup& group : allGroups_) {
        if (isBoundLevel(group)) selectedGroups_.push_back(group);
    }
}

GuideStepGroup* GuideStepManager::findCurrentStep() {
    if (stepCounter_ == nullptr) return nullptr;
    for (GuideStepGroup& group : selectedGroups_) {
        if (isBoundLevel(group) && group.position == *stepCounter_) return &group;
    }
    return nullptr;
}

const TalkInfo* GuideStepManager::takeStepTalk() {
    if (stepTalkTaken_ || stepCounter_ == nullptr) return nullptr;
    // Set before the library check, so a missing library also uses up the step's one try.
    stepTalkTaken_ = true;
    const TalkLibrary* library = TalkLibrary::sharedLibrary();
    if (library == nullptr) return nullptr;
    return library->findTalkByKey(bigLevel_, level_, *stepCounter_, false, library->levelTalks);
}

void GuideStepManager::nextStep() {
    if (stepCounter_ == nullptr) return;
    // The counter belongs to the round, so the round sees the new position at once.
    ++*stepCounter_;
    stepTalkTaken_ = false;
}

int GuideStepManager::countSteps() const {
    int count = 0;
    int previous = 0;
    for (const GuideStepGroup& group : allGroups_) {
        if (!isBoundLevel(group)) continue;
        // Positions 0, 0, 1, 2 count only the changes to 1 and to 2, so 3 is returned; previous
        // starts at 0, so a first group at position 0 adds nothing.
        if (group.position != previous) ++count;
        previous = group.position;
    }
    // This is also 0 when every bound group sits at position 0.
    return count == 0 ? 0 : count + 1;
}

bool GuideStepManager::isFinished() const {
    if (stepCounter_ == nullptr) return true;
    // Reads all groups rather than the selected copies.
    for (const GuideStepGroup& group : allGroups_) {
        if (isBoundLevel(group) && group.position == *stepCounter_) return false;
    }
    return true;
}

void GuideStepManager::setGroups(std::vector<GuideStepGroup> groups) { allGroups_ = std::move(groups); }

}  // namespace Brivel
