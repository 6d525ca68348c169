/*
 * Tests a check box widget, one test per behaviour. Each test creates a box at (24, 24) through
 * addBox, which loads its five pictures and hooks both the fixture's listener and a
 * SelectionListener to one shared log. Touches go in through down, move, up and tap. The tests
 * then compare the log entries, which pictures are visible and, after frame(), rendered pixels.
 * The SelectionListener's onEvent reaction lets a test act from inside the select or unselect
 * callback, for example by removing the box.
 */
#include "engine/core/CCNodeRGBA.h"
#include "engine/extension/gui/UICheckBox.h"
#include "engine/graphics/CCSprite.h"
#include "tests/engine/extension/gui/WidgetPictures.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;

namespace {

// Logs "<name> select" and "<name> unselect", then runs the test's reaction.
class SelectionListener : public CCObject {
public:
    // The log is not owned: the fixture passes its own log, which must outlive the listener.
    explicit SelectionListener(Log* log) : log_(log) {}

    // addBox calls this for every box it creates, so each box reports both select and unselect to
    // this listener.
    void listenTo(UICheckBox* box) {
        box->addSelectEvent(this, menuSelector(&SelectionListener::selected));
        box->addUnSelectEvent(this, menuSelector(&SelectionListener::unselected));
    }
    void selected(CCObject* sender) { handle(sender, "select"); }
    void unselected(CCObject* sender) { handle(sender, "unselect"); }

    // This is empty by default, so only the log entry is written. ListenersMayDestroyTheBox sets
    // it to remove the box from its parent.
    std::function<void(UIWidget*)> onEvent;

private:
    // The cast is unchecked: senders only come from listenTo, which takes a UICheckBox. The log
    // entry is written before onEvent runs, so it survives a reaction that destroys the box.
    void handle(CCObject* sender, const char* event) {
        auto* box = static_cast<UICheckBox*>(sender);
        log_->push_back(std::string(box->getName()) + " " + event);
        if (onEvent) onEvent(box);
    }

    Log* log_;
};

class CheckBoxTest : public PictureStage {
protected:
    // At (24, 24): the 16 x 16 pictures cover 16 to 32; the cross is the 8 x 8 white one.
    UICheckBox* addBox(const char* name = "box") {
        UICheckBox* box = UICheckBox::create();
        box->setName(name);
        box->setPosition(CCPoint(24, 24));
        box->setTouchEnabled(true);
        box->loadTextures("red.png", "green.png", "white.png", "blue.png", "ball.png");
        listener.listenTo(box);
        selection.listenTo(box);
        layer->getRootWidget()->addChild(box);
        return box;
    }

    // The visibility of the five pictures comes back in this fixed order: background, selected
    // background, cross, disabled background, disabled cross. Every expected vector in the tests
    // uses the same order.
    static std::vector<bool> shown(UICheckBox* box) {
        std::vector<bool> visible;
        for (auto picture : {UICheckBox::kBackGround, UICheckBox::kBackGroundSelected, UICheckBox::kFrontCross,
                             UICheckBox::kBackGroundDisabled, UICheckBox::kFrontCrossDisabled}) {
            visible.push_back(box->getPicture(picture)->isVisible());
        }
        return visible;
    }

    // This listener writes into the same log as the fixture's listener, so takeLog returns push,
    // release and select entries in the order they fired.
    SelectionListener selection{&log};
};

}  // namespace

TEST_F(CheckBoxTest, StartsUnselectedShowingTheBox) {
    UICheckBox* box = addBox();
    EXPECT_EQ(box->getWidgetClass(), kUIWidgetClassCheckBox);
    EXPECT_FALSE(box->getSelectedState());
    EXPECT_EQ(box->getPressState(), kUIPressStateNormal);
    EXPECT_EQ(box->getValidNode(), box->getPicture(UICheckBox::kBackGround));
    EXPECT_EQ(shown(box), (std::vector<bool>{true, false, false, false, false}));
    frame();
    // (17, 17) lies inside the 16 to 32 background but outside the 20 to 28 cross. With no cross
    // shown, both points are red.
    EXPECT_TRUE(pixelIs(17, 17, kRedPixel));
    EXPECT_TRUE(pixelIs(24, 24, kRedPixel));
}

TEST_F(CheckBoxTest, EachTapTogglesTheCross) {
    UICheckBox* box = addBox();
    down(CCPoint(24, 24));
    // While the box is pressed, the selected background takes the place of the normal one, and the
    // cross is not yet shown.
    EXPECT_EQ(shown(box), (std::vector<bool>{false, true, false, false, false}));
    frame();
    EXPECT_TRUE(pixelIs(17, 17, kGreenPixel));
    up(CCPoint(24, 24));
    EXPECT_TRUE(box->getSelectedState());
    EXPECT_EQ(shown(box), (std::vector<bool>{true, false, true, false, false}));
    // Selection is decided on release, so select is logged after release.
    EXPECT_EQ(takeLog(), (Log{"box push", "box release", "box select"}));
    frame();
    EXPECT_TRUE(pixelIs(17, 17, kRedPixel));
    EXPECT_TRUE(pixelIs(24, 24, kWhitePixel));  // the cross, 20 to 28

    tap(CCPoint(24, 24));
    EXPECT_FALSE(box->getSelectedState());
    EXPECT_FALSE(box->getPicture(UICheckBox::kFrontCross)->isVisible());
    EXPECT_EQ(takeLog(), (Log{"box push", "box release", "box unselect"}));
}

TEST_F(CheckBoxTest, ATouchEndingOffTheBoxCallsNoListener) {
    UICheckBox* box = addBox();
    down(CCPoint(24, 24));
    move(CCPoint(50, 50));
    up(CCPoint(50, 50));
    EXPECT_FALSE(box->getSelectedState());
    EXPECT_EQ(box->getPressState(), kUIPressStateNormal);
    // There is no release entry, and the state stays unselected.
    EXPECT_EQ(takeLog(), (Log{"box push", "box move"}));
}

TEST_F(CheckBoxTest, DisablingShowsTheDisabledPicturesAndActivatingTheSelection) {
    UICheckBox* box = addBox();
    tap(CCPoint(24, 24));
    box->disable();
    // The disabled cross is shown here only because the tap before left the box selected.
    EXPECT_EQ(shown(box), (std::vector<bool>{false, false, false, true, true}));
    frame();
    EXPECT_TRUE(pixelIs(17, 17, kBluePixel));
    EXPECT_TRUE(pixelIs(24, 24, kRedPixel));  // the disabled cross

    box->activate();
    EXPECT_EQ(shown(box), (std::vector<bool>{true, false, true, false, false}));
    EXPECT_TRUE(box->getSelectedState());

    tap(CCPoint(24, 24));
    box->disable();
    // After the second tap the box is unselected, so only the disabled background shows.
    EXPECT_EQ(shown(box), (std::vector<bool>{false, false, false, true, false}));
}

TEST_F(CheckBoxTest, PicturesFollowTheAnchorAndFlip) {
    UICheckBox* box = addBox();
    box->setAnchorPoint(CCPointZero);
    // Because this texture is loaded after setAnchorPoint, the check below covers a picture that
    // was replaced after the anchor changed.
    box->loadFrontCrossTexture("green.png");  // loaded after the anchor was set
    for (auto picture : {UICheckBox::kBackGround, UICheckBox::kFrontCross, UICheckBox::kFrontCrossDisabled}) {
        EXPECT_TRUE(box->getPicture(picture)->getAnchorPoint().equals(CCPointZero));
    }
    box->setFlipX(true);
    EXPECT_TRUE(box->isFlipX());
    EXPECT_TRUE(static_cast<CCSprite*>(box->getPicture(UICheckBox::kFrontCrossDisabled))->isFlipX());
}

TEST_F(CheckBoxTest, AMissingPictureIsLoggedAndLeftEmpty) {
    UICheckBox* box = addBox();
    box->loadBackGroundTexture("no-such-frame", kUITextureKindSpriteFrame);
    box->loadFrontCrossTexture(nullptr);
    EXPECT_EQ(logLines, std::vector<std::string>{"gui: check box: cannot load sprite frame 'no-such-frame'"});
    // With the background missing, the box has no content size.
    EXPECT_TRUE(box->getContentSize().equals(CCSizeZero));
    frame();
    EXPECT_TRUE(pixelIs(24, 24, kBlackPixel));
}

TEST_F(CheckBoxTest, ListenersMayDestroyTheBox) {
    for (const char* destroyingEvent : {"release", "select"}) {
        SCOPED_TRACE(destroyingEvent);
        addBox();
        auto destroy = [](UIWidget* widget) { widget->removeFromParentAndCleanup(true); };
        // Each round makes exactly one of the two reactions destroy the box; the other gets an
        // empty Reaction.
        listener.onRelease = std::string(destroyingEvent) == "release" ? destroy : Listener::Reaction();
        selection.onEvent = std::string(destroyingEvent) == "select" ? destroy : Listener::Reaction();
        tap(CCPoint(24, 24));
        EXPECT_EQ(layer->getRootWidget()->getChildren()->count(), 0u);
    }
    // In the release round no select follows, because the box was removed during release.
    EXPECT_EQ(takeLog(), (Log{"box push", "box release", "box push", "box release", "box select"}));
}
