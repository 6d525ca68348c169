/*
 * Tests the guide manager singleton. showTalk puts a talk frame for a (big level, level, position)
 * key on a screen's layer. advanceTalk relays taps to that frame and returns true once no talk is
 * running, and the frame leaves its layer after its last line closes. The fixture replaces the
 * library's guide talks with three known entries and adds one host layer, and every helper
 * advances the stage by the same fixed step. Other tests cover a key without an entry, a talk with
 * no lines, a second talk replacing the first, a purge while a frame still runs, and the debug
 * check on a null layer.
 */
#include "engine/base/CCArray.h"
#include "engine/core/CCLayer.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/GuideManager.h"
#include "game/foundation/TalkInfo.h"
#include "game/foundation/TalkLibrary.h"
#include "game/foundation/UISheetGroups.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/TalkFrame.h"
#include "tests/game/ui/GameUiStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using namespace Brivel;
using gameuitest::GameUiStage;

namespace {

// The talk library of the content pack with its guide talks replaced: two lines at (1, 100, 1),
// none at (1, 100, 2), one at (1, 102, 1). A screen's layer on the scene at z-order 3.
class GuideTalk : public GameUiStage {
protected:
    // One fixed frame length for every helper, so the step counts the tests expect come out the
    // same on each run.
    static constexpr double kStep = 0.02;

    void SetUp() override {
        GameUiStage::SetUp();
        UISheetGroups sheets;
        // The sheet groups that hold the pictures the talk frame is built from; they must be
        // loaded before showTalk creates a frame.
        sheets.loadGroup1();
        sheets.loadGroup3();
        TalkLibrary::createSharedLibrary();
        TalkLibrary& library = *TalkLibrary::sharedLibrary();
        // Cleared first so only the three keys below exist; key (1, 100, 9) in a later test
        // therefore has no entry at all.
        library.guideTalks.clear();
        library.guideTalks[key(1, 100, 1)] = talk({{1, "Look here."}, {2, "And there."}});
        // An entry with no lines, which is not the same case as a key with no entry.
        library.guideTalks[key(1, 100, 2)] = talk({});
        library.guideTalks[key(1, 102, 1)] = talk({{1, "Gamble?"}});
        host = addHost();
    }
    // Packs the three numbers into one int: key(1, 102, 1) = 1000000 + 1020000 + 100 = 2020100.
    static int key(int bigLevel, int level, int position) {
        return bigLevel * 1000000 + level * 10000 + position * 100;
    }
    // Speaker numbers in the lines count from 1 into speakers, so 1 is "assistant" and 2 is
    // "player".
    static TalkInfo talk(std::vector<std::pair<int, std::string>> lines) {
        TalkInfo info;
        info.speakers = {"assistant", "player"};
        for (auto& [speaker, text] : lines) info.lines.push_back(TalkLine{speaker, 0, text});
        return info;
    }
    CCLayer* addHost() {
        CCLayer* layer = CCLayer::create();
        // The scene's child list holds the layer; the fixture keeps only a raw pointer to it.
        scene->addChild(layer, 3);
        return layer;
    }
    static GuideManager& guide() { return *GuideManager::sharedGuideManager(); }
    // getChildren is null on a node that never had children, which counts as zero here.
    static unsigned int childCount(CCNode* node) { return node->getChildren() ? node->getChildren()->count() : 0; }

    void frames(int count) {
        for (int i = 0; i < count; ++i) frame(kStep);
    }
    // Frames while the frame on show opens, types or closes a line.
    void whileBusy() {
        // Capped at 300 frames (six seconds at kStep) so a frame that stays busy cannot hang the
        // test; the loop also ends once the manager holds no frame.
        for (int i = 0; i < 300 && guide().frame() && guide().frame()->busy; ++i) frame(kStep);
    }

    CCLayer* host = nullptr;
};

}  // namespace

TEST_F(GuideTalk, ShowsADimmedFrameOnTheHostLayerWithNoLineOpenYet) {
    ASSERT_TRUE(guide().showTalk(1, 100, 1, host));
    TalkFrame* talkFrame = guide().frame();
    ASSERT_NE(talkFrame, nullptr);
    EXPECT_EQ(talkFrame->getParent(), host);
    EXPECT_EQ(talkFrame->getZOrder(), 0);
    EXPECT_NE(talkFrame->dimLayer, nullptr);
    EXPECT_EQ(talkFrame->delegate, &guide());
    EXPECT_EQ(talkFrame->talk, TalkLibrary::sharedLibrary()->findGuideTalk(1, 100, 1, false));
    EXPECT_FALSE(talkFrame->busy);
    // Until the first tap the label keeps the text it was built with.
    EXPECT_STREQ(talkFrame->label->getString(), "talk");
    EXPECT_EQ(guide().bigLevel(), 1);
    EXPECT_EQ(guide().level(), 100);
    EXPECT_EQ(guide().position(), 1);
    EXPECT_EQ(guide().hostLayer(), host);
}

TEST_F(GuideTalk, EachAdvanceRelaysATapUntilTheLastLineHasClosed) {
    ASSERT_TRUE(guide().showTalk(1, 100, 1, host));
    TalkFrame* talkFrame = guide().frame();
    // advanceTalk returns false for as long as a talk is running, including the tap that starts
    // it.
    EXPECT_FALSE(guide().advanceTalk());  // opens the first line
    EXPECT_TRUE(talkFrame->busy);

    frames(7);
    // After seven frames the line is still opening, so the tap below lands in the middle of it.
    const int step = talkFrame->step;
    EXPECT_FALSE(guide().advanceTalk());  // while the line opens: nothing changes
    frame(kStep);
    EXPECT_EQ(talkFrame->step, step + 1);  // its own pace
    EXPECT_EQ(talkFrame->lineIndex, 0);
    whileBusy();
    EXPECT_STREQ(talkFrame->label->getString(), "Look here.");

    EXPECT_FALSE(guide().advanceTalk());  // closes it; the second line opens on its own
    whileBusy();
    EXPECT_EQ(talkFrame->lineIndex, 1);
    EXPECT_STREQ(talkFrame->label->getString(), "And there.");

    EXPECT_FALSE(guide().advanceTalk());  // closes the last line
    // The frame stays on the host through its closing steps and leaves only when they end.
    EXPECT_EQ(childCount(host), 1u);
    whileBusy();
    EXPECT_EQ(guide().frame(), nullptr);
    EXPECT_EQ(childCount(host), 0u);
    // With the frame gone, advanceTalk reports that no talk is left.
    EXPECT_TRUE(guide().advanceTalk());
}

TEST_F(GuideTalk, AKeyWithoutDialogueShowsNothing) {
    // Position 9 has no entry, so showTalk returns false and adds nothing to the host.
    EXPECT_FALSE(guide().showTalk(1, 100, 9, host));
    EXPECT_EQ(guide().frame(), nullptr);
    EXPECT_EQ(childCount(host), 0u);
    EXPECT_TRUE(guide().advanceTalk());
}

TEST_F(GuideTalk, ADialogueWithoutLinesIsOverAtOnceAndGoesWithItsLayer) {
    ASSERT_TRUE(guide().showTalk(1, 100, 2, host));
    // A talk with no lines is over at the first advance, yet its frame is still on the host.
    EXPECT_TRUE(guide().advanceTalk());
    EXPECT_EQ(childCount(host), 1u);  // the screen takes the layer away
    // The host is removed the way a leaving screen would remove it, which takes the frame off the
    // stage with it.
    host->removeFromParent();
    frame(kStep);
    EXPECT_TRUE(guide().advanceTalk());  // the frame it still holds is alive
}

TEST_F(GuideTalk, ANewTalkLeavesTheOlderFrameOnItsLayerWithoutItsReports) {
    ASSERT_TRUE(guide().showTalk(1, 100, 1, host));
    TalkFrame* older = guide().frame();
    // Opens the older talk's first line so that it is in the middle of a talk when it is replaced.
    older->showNextLine();
    CCLayer* second = addHost();
    ASSERT_TRUE(guide().showTalk(1, 102, 1, second));
    EXPECT_EQ(older->getParent(), host);
    // The replaced frame loses its delegate, so its end no longer reports to the manager.
    EXPECT_EQ(older->delegate, nullptr);

    // The older frame ending its talk takes nothing of the newer one's.
    frames(60);
    // Taps 60 frames apart, each gap long enough for a line to open, type or close.
    older->showNextLine();
    frames(60);
    older->showNextLine();
    frames(60);
    // A line index of 2 is one past the talk's two lines, so the older talk has run to its end.
    EXPECT_EQ(older->lineIndex, 2);
    ASSERT_NE(guide().frame(), nullptr);
    // The manager still holds the newer frame, on the second layer.
    EXPECT_EQ(guide().frame()->getParent(), second);
}

TEST_F(GuideTalk, APurgedManagerLeavesItsFrameStoppedOnItsLayer) {
    ASSERT_TRUE(guide().showTalk(1, 102, 1, host));
    EXPECT_FALSE(guide().advanceTalk());
    TalkFrame* talkFrame = guide().frame();
    // The test's own reference keeps the pointer valid whatever the purge lets go of.
    talkFrame->retain();
    frames(4);
    // Purged four frames into the opening of the talk's only line.
    GuideManager::purgeGuideManager();
    const int step = talkFrame->step;
    frames(60);  // it never reaches its end and the manager that is gone
    EXPECT_EQ(talkFrame->step, step);
    EXPECT_EQ(talkFrame->getParent(), host);
    // Gives back the reference taken above.
    talkFrame->release();
}

TEST(GuideTalkDeathTest, DebugBuildsStopWhenAScreenGivesNoLayerForTheTalk) {
#ifdef NDEBUG
    GTEST_SKIP() << "release builds do not check the caller";
#else
    // The threadsafe style makes the death test's child process re-run the test binary instead of
    // forking a process that already holds the stage and the singletons.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected text is matched against what the debug check prints before the process stops.
    EXPECT_DEATH(GuideManager::sharedGuideManager()->showTalk(1, 100, 1, nullptr),
                 "showTalk: the screen must pass the layer the talk frame goes on");
#endif
}
