/*
 * Loads UI files through UIFileStage and checks how UIActionManager stores each file's animations.
 * The lists are keyed by the file's last path component, and records that are not objects are
 * skipped. Each track binds to the widget carrying its action tag, and the binding is undone when
 * either side ends. The helpers action, track and keyFrame cast entries of the manager's CCArrays.
 * A later file with the same last name replaces the earlier list, and purgeSharedManager drops
 * every list.
 */
#include "engine/base/CCArray.h"
#include "engine/extension/gui/UIAction.h"
#include "engine/extension/gui/UIActionFrame.h"
#include "engine/extension/gui/UIActionManager.h"
#include "engine/extension/gui/UIActionNode.h"
#include "engine/extension/gui/UILayer.h"
#include "tests/engine/extension/gui/UIFileTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;

namespace {

// Two animations with tracks for the same widget (action tag 5), one track for nothing, and
// records that are no tracks or frames.
const char* const kBoundFile = R"({"designWidth": 100, "designHeight": 50,
    "widgetTree": {"classname": "Panel", "options": {"actiontag": 1},
      "children": [{"classname": "Label", "options": {"name": "moving", "actiontag": 5, "x": 10, "y": 20}}]},
    "animation": {"actionlist": [
      {"name": "In", "actionnodelist": [{"ActionTag": 5, "actionframelist": [{"frameid": 3}, 7]},
                                        {"ActionTag": 6}, "no track"]},
      {"name": "Out", "actionnodelist": [{"ActionTag": 5}]},
      12]}})";

// The same file name in another folder, with another animation.
const char* const kOtherFile = R"({"designWidth": 100, "designHeight": 50,
    "widgetTree": {"classname": "Panel"},
    "animation": {"actionlist": [{"name": "Other"}]}})";

class UIAnimationTest : public UIFileStage {
protected:
    UIAnimationTest() {
        // Adds both texts as files the stage can load; they sit in different folders but share the
        // last component "bound.json".
        extraEntries.push_back({"ui/bound.json", platformtest::toBytes(kBoundFile)});
        extraEntries.push_back({"other/bound.json", platformtest::toBytes(kOtherFile)});
    }

    static UIAction* action(const char* file, unsigned int index) {
        CCArray* actions = UIActionManager::sharedManager()->getActions(file);
        // Returns null when the file has no list or the index is past its end.
        return actions && index < actions->count() ? static_cast<UIAction*>(actions->objectAtIndex(index)) : nullptr;
    }

    static UIActionNode* track(UIAction* action, unsigned int index) {
        return static_cast<UIActionNode*>(action->getActionNodeList()->objectAtIndex(index));
    }

    static UIActionFrame* keyFrame(UIActionNode* node, unsigned int index) {
        return static_cast<UIActionFrame*>(node->getFrameList()->objectAtIndex(index));
    }
};

}  // namespace

TEST_F(UIAnimationTest, AFilesAnimationsAreKeptUnderItsLastPathComponent) {
    UIWidget* root = load("ui/current.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(UIActionManager::sharedManager(), UIActionManager::sharedManager());
    ASSERT_EQ(UIActionManager::sharedManager()->getActions("current.json")->count(), 1u);
    // A full path finds the same action, so lookup also reduces its argument to the last
    // component.
    EXPECT_EQ(action("current.json", 0), action("ui/current.json", 0));

    UIAction* blink = action("current.json", 0);
    EXPECT_STREQ(blink->getName(), "Blink");
    EXPECT_TRUE(blink->getLoop());
    EXPECT_FLOAT_EQ(blink->getUnitTime(), 0.1f);
    ASSERT_EQ(blink->getActionNodeList()->count(), 2u);

    // The first track animates the widget of action tag 100; the second matches no widget.
    UIActionNode* buttonTrack = track(blink, 0);
    UIWidget* button = find(root, "button");
    EXPECT_EQ(buttonTrack->getActionTag(), 100);
    EXPECT_EQ(buttonTrack->getWidget(), button);
    EXPECT_EQ(button->getBindingAction(), buttonTrack);
    EXPECT_EQ(track(blink, 1)->getActionTag(), 999);
    EXPECT_EQ(track(blink, 1)->getWidget(), nullptr);

    ASSERT_EQ(buttonTrack->getFrameList()->count(), 2u);
    UIActionFrame* frame = keyFrame(buttonTrack, 1);
    EXPECT_EQ(frame->getFrameIndex(), 10);
    EXPECT_FLOAT_EQ(frame->getTime(), 1.0f);
    EXPECT_TRUE(frame->getPosition().equals(CCPoint(80, 60)));
    EXPECT_FLOAT_EQ(frame->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(frame->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(frame->getRotation(), 45.0f);
    EXPECT_FLOAT_EQ(frame->getOpacity(), 128.0f);
    // 300 - 256 = 44.
    EXPECT_EQ(frame->getColor().r, 44);  // 300 keeps its low byte
    EXPECT_EQ(frame->getColor().g, 20);
    EXPECT_EQ(frame->getColor().b, 30);
}

TEST_F(UIAnimationTest, AFileWithoutAnimationsKeepsAnEmptyList) {
    ASSERT_NE(load("ui/older.json"), nullptr);
    CCArray* actions = UIActionManager::sharedManager()->getActions("older.json");
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->count(), 0u);
    // A file that was never loaded has no list at all, unlike a loaded file without animations.
    EXPECT_EQ(UIActionManager::sharedManager()->getActions("never-read.json"), nullptr);
}

TEST_F(UIAnimationTest, RecordsThatAreNoTracksOrFramesAreSkipped) {
    ASSERT_NE(load("ui/bound.json"), nullptr);
    // The trailing 12 is skipped, leaving In and Out.
    ASSERT_EQ(UIActionManager::sharedManager()->getActions("bound.json")->count(), 2u);
    UIAction* in = action("bound.json", 0);
    // The string record is dropped, but the ActionTag 6 track stays even though no widget carries
    // that tag.
    ASSERT_EQ(in->getActionNodeList()->count(), 2u);
    ASSERT_EQ(track(in, 0)->getFrameList()->count(), 1u);
    // The bare 7 in the frame list is skipped.
    EXPECT_EQ(keyFrame(track(in, 0), 0)->getFrameIndex(), 3);
}

TEST_F(UIAnimationTest, AFileOfTheSameNameElsewhereReplacesTheAnimations) {
    UIWidget* first = load("ui/bound.json");
    ASSERT_NE(first, nullptr);
    UIWidget* moving = find(first, "moving");
    EXPECT_NE(moving->getBindingAction(), nullptr);

    // Its tracks end with the replaced list and leave the widget they were bound to.
    ASSERT_NE(load("other/bound.json"), nullptr);
    ASSERT_EQ(UIActionManager::sharedManager()->getActions("bound.json")->count(), 1u);
    // The key "bound.json" now holds only the other folder's single animation.
    EXPECT_STREQ(action("bound.json", 0)->getName(), "Other");
    EXPECT_EQ(moving->getBindingAction(), nullptr);
    layer->clear();  // the sanitizer build checks that nothing touches the ended tracks
}

TEST_F(UIAnimationTest, SeveralTracksOfOneWidgetLetGoOfItWhenItEnds) {
    UIWidget* root = load("ui/bound.json");
    ASSERT_NE(root, nullptr);
    UIWidget* moving = find(root, "moving");
    UIActionNode* in = track(action("bound.json", 0), 0);
    UIActionNode* out = track(action("bound.json", 1), 0);
    EXPECT_EQ(in->getWidget(), moving);
    EXPECT_EQ(out->getWidget(), moving);
    EXPECT_EQ(moving->getBindingAction(), out);  // the last bound

    // Clearing the layer ends the widget, which unbinds both tracks that point at it, not only the
    // one it holds.
    layer->clear();
    EXPECT_EQ(in->getWidget(), nullptr);
    EXPECT_EQ(out->getWidget(), nullptr);
    // Drops every stored list along with its tracks.
    UIActionManager::purgeSharedManager();
}

TEST_F(UIAnimationTest, TracksThatEndLeaveTheirWidgetBound) {
    UIWidget* root = load("ui/bound.json");
    ASSERT_NE(root, nullptr);
    UIWidget* moving = find(root, "moving");

    // The tracks go first; the widget forgets each of them and ends later without touching them.
    UIActionManager::purgeSharedManager();
    EXPECT_EQ(moving->getBindingAction(), nullptr);
    // After the purge getActions returns null, as it does for a file never read.
    EXPECT_EQ(UIActionManager::sharedManager()->getActions("bound.json"), nullptr);
    layer->clear();
}

TEST_F(UIAnimationTest, StoredAnimationsDoNotMoveTheirWidgetsFrameByFrame) {
    UIWidget* root = load("ui/current.json");
    ASSERT_NE(root, nullptr);
    layer->scheduleUpdate();
    UIWidget* button = find(root, "button");
    // Over ninety updated frames the position, scale, rotation and opacity keep their loaded
    // values, so loading binds tracks but does not play them.
    for (int i = 0; i < 90; ++i) {
        frame();
        ASSERT_TRUE(button->getPosition().equals(CCPoint(40, 40))) << "frame " << i;
        ASSERT_FLOAT_EQ(button->getScaleX(), 1.0f);
        ASSERT_FLOAT_EQ(button->getRotation(), 0.0f);
        ASSERT_EQ(button->getOpacity(), 128);
    }
    // The binding stays on the first track of Blink.
    EXPECT_EQ(button->getBindingAction(), track(action("current.json", 0), 0));
}
