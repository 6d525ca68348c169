/*
 * Tests GuideStepManager, the singleton holding groups of guide steps keyed by big level, level
 * and position. beginSteps binds a level and a counter and copies that level's groups into the
 * selected list. findCurrentStep, takeStepTalk and nextStep then walk the list while the counter
 * advances, and isFinished reports the end. Groups come either from the talk library's files or
 * from addGroups below.
 */
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/TalkLibrary.h"
#include "tests/game/foundation/TalkFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Brivel;
using namespace foundationtest;

namespace {

GuideStepManager& steps() { return *GuideStepManager::sharedGuideStepManager(); }

// Appends one group per position, each with a single HUD element step, to the groups already held.
// Repeated calls therefore accumulate.
void addGroups(int bigLevel, int level, const std::vector<int>& positions) {
    std::vector<GuideStepGroup> groups = steps().allGroups();
    for (const int position : positions) {
        GuideStepGroup group{bigLevel, level, position, {}};
        group.steps.push_back(GuideStep{kHudElementStep, 1, "step" + std::to_string(position), {}});
        groups.push_back(group);
    }
    steps().setGroups(std::move(groups));
}

}  // namespace

TEST_F(FoundationTest, GuideStepsWalkTheTalksOfTheBoundLevel) {
    {
        // The archive exists only while the library reads its talk files; what was read stays in
        // the shared library.
        TalkArchive archive;
        TalkLibrary::createSharedLibrary();
    }
    steps().setGroups(TalkLibrary::sharedLibrary()->levelStepGroups);
    int counter = 1;
    // The counter is passed by address, and nextStep advances it, as the change from 1 to 2 below
    // shows.
    steps().beginSteps(1, 0, &counter);
    // Positions 1 and 2 of the story file, then 1 and 3 of the tutorial file.
    ASSERT_EQ(steps().getSelectedSteps().size(), 4u);
    // countSteps gives 5 while 4 groups are selected, so it is not simply the size of the
    // selection.
    EXPECT_EQ(steps().countSteps(), 5);

    const TalkInfo* first = steps().takeStepTalk();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lines[0].text, " Hello %s!");
    // A second take on the same step returns null.
    EXPECT_EQ(steps().takeStepTalk(), nullptr);  // once per step
    GuideStepGroup* current = steps().findCurrentStep();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->steps[0].target, "cup");

    steps().nextStep();
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(steps().takeStepTalk()->lines[0].text, " Second step.");
    EXPECT_FALSE(steps().isFinished());
    steps().nextStep();
    EXPECT_FALSE(steps().isFinished());  // the tutorial's position 3
    steps().nextStep();
    EXPECT_TRUE(steps().isFinished());
    EXPECT_EQ(steps().findCurrentStep(), nullptr);
    EXPECT_EQ(steps().takeStepTalk(), nullptr);

    // A level without groups.
    int other = 0;
    // Rebinding restarts the walk. Big level 0, level 0 has no groups in the talk files.
    steps().beginSteps(0, 0, &other);
    EXPECT_TRUE(steps().getSelectedSteps().empty());
    EXPECT_EQ(steps().findCurrentStep(), nullptr);
    EXPECT_EQ(steps().countSteps(), 0);
    EXPECT_TRUE(steps().isFinished());
    EXPECT_EQ(steps().takeStepTalk(), nullptr);
}

TEST_F(FoundationTest, GuideStepCountsAndSelectedCopies) {
    addGroups(2, 1, {1, 2, 3});
    addGroups(2, 2, {0, 1, 2});
    addGroups(2, 3, {1, 1, 2});
    addGroups(3, 1, {5});
    const struct {
        int level;
        int count;
    } cases[] = {{1, 4}, {2, 3}, {3, 3}, {4, 0}};
    int counter = 1;
    for (const auto& c : cases) {
        steps().beginSteps(2, c.level, &counter);
        EXPECT_EQ(steps().countSteps(), c.count) << c.level;
    }
    steps().beginSteps(2, 3, &counter);
    ASSERT_EQ(steps().getSelectedSteps().size(), 3u);
    // Of the two groups at position 1, the first one added is current.
    EXPECT_EQ(steps().findCurrentStep(), &steps().getSelectedSteps()[0]);  // the first of two
    // The round fills the selected copies; the groups read from the files stay as they were.
    steps().findCurrentStep()->steps[0].objects.push_back(nullptr);
    // Index 6 is level 3's first group, after the three groups of levels 1 and 2. The push into
    // the selected copy does not reach it.
    EXPECT_TRUE(steps().allGroups()[6].steps[0].objects.empty());
    EXPECT_EQ(steps().boundBigLevel(), 2);
    EXPECT_EQ(steps().boundLevel(), 3);
}

TEST_F(FoundationTest, GuideStepsWithoutABoundCounterDoNothing) {
    // No counter has been bound yet, so the walk finds nothing and reports itself finished.
    addGroups(0, 0, {0});
    EXPECT_EQ(steps().findCurrentStep(), nullptr);
    EXPECT_EQ(steps().takeStepTalk(), nullptr);
    steps().nextStep();
    EXPECT_TRUE(steps().isFinished());
    int counter = 0;
    steps().beginSteps(0, 0, &counter);
    EXPECT_NE(steps().findCurrentStep(), nullptr);
    // With a counter bound the step is found, but no talk library exists in this test, so there is
    // no talk.
    EXPECT_EQ(steps().takeStepTalk(), nullptr);  // no talk library
    // Binding a null counter turns the walk off again.
    steps().beginSteps(0, 0, nullptr);
    EXPECT_EQ(steps().findCurrentStep(), nullptr);
    EXPECT_TRUE(steps().isFinished());
}

TEST_F(FoundationTest, GuideActiveFlagLastsUntilTheNextRoundSetsIt) {
    EXPECT_FALSE(steps().isGuideActive());
    steps().setGuideActive(1);
    int counter = 1;
    // beginSteps leaves the flag set before it unchanged.
    steps().beginSteps(1, 0, &counter);
    EXPECT_TRUE(steps().isGuideActive());
    steps().setGuideActive(0);
    EXPECT_FALSE(steps().isGuideActive());
    // After the purge, steps() gets a manager whose flag is false again.
    GuideStepManager::purgeGuideStepManager();
    EXPECT_FALSE(steps().isGuideActive());
}
