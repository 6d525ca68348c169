/*
 * Checks menu items through their public API: the base CCMenuItem's enable, select and activate
 * rules and its rect, then CCMenuItemSprite's handling of its normal, selected and disabled images
 * as tagged children. SenderRecorder acts as the listener and records the sender of every
 * callback. The image helper makes plain sized nodes to fill image roles, and shown reports which
 * of them are visible. Each test runs inside an autorelease pool pushed in SetUp and popped in
 * TearDown.
 */
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/CCMenuItem.h"
#include "engine/core/CCMenuItemSprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Listener whose tapped method is bound through menuSelector; each callback appends its sender.
class SenderRecorder : public CCObject {
public:
    void tapped(CCObject* sender) { senders.push_back(sender); }
    std::vector<CCObject*> senders;
};

// A bare node with a content size is enough for an image role, since the tests look only at sizes,
// tags, anchors and visibility.
CCNode* image(float width, float height) {
    CCNode* node = CCNode::create();
    node->setContentSize(CCSize(width, height));
    return node;
}

// Which of normal, selected and disabled images show, as "N", "S", "D".
std::string shown(CCMenuItemSprite* item) {
    // The letters come in the fixed order N, S, D, so "N" means only the normal image is visible;
    // a missing image adds nothing.
    std::string result;
    if (item->getNormalImage() && item->getNormalImage()->isVisible()) result += "N";
    if (item->getSelectedImage() && item->getSelectedImage()->isVisible()) result += "S";
    if (item->getDisabledImage() && item->getDisabledImage()->isVisible()) result += "D";
    return result;
}

class MenuItemTest : public ::testing::Test {
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }

    // A fixture member, so it outlives every item made in the test.
    SenderRecorder listener;
};

}  // namespace

TEST_F(MenuItemTest, ActivateCallsTheListenerOnlyWhenEnabledAndFullySet) {
    CCMenuItem* item = CCMenuItem::create(&listener, menuSelector(&SenderRecorder::tapped));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    // The item passes itself as the sender.
    item->activate();
    EXPECT_THAT(listener.senders, ElementsAre(item));

    // Disabled, null selector and null target: none of these three activations reaches the
    // listener, so only the first sender remains.
    item->setEnabled(false);
    item->activate();
    item->setEnabled(true);
    item->setTarget(&listener, nullptr);
    item->activate();
    item->setTarget(nullptr, menuSelector(&SenderRecorder::tapped));
    item->activate();
    EXPECT_EQ(listener.senders.size(), 1u);
}

TEST_F(MenuItemTest, SelectAndUnselectOnlyFlipTheFlag) {
    CCMenuItem* item = CCMenuItem::create(nullptr, nullptr);
    item->select();
    EXPECT_TRUE(item->isSelected());
    item->unselect();
    EXPECT_FALSE(item->isSelected());
    // The handler number is stored and read back, and unregistering resets it to 0.
    item->registerScriptTapHandler(12);
    EXPECT_EQ(item->getScriptTapHandler(), 12);
    item->unregisterScriptTapHandler();
    EXPECT_EQ(item->getScriptTapHandler(), 0);
}

TEST_F(MenuItemTest, RectIsTheContentBoxInTheParentIgnoringScale) {
    CCMenuItem* item = CCMenuItem::create(nullptr, nullptr);
    item->setContentSize(CCSize(40, 20));
    item->setPosition(CCPoint(100, 50));
    // The rect is the position minus anchor times size: 100 - 0.25 * 40 = 90 and 50 - 1.0 * 20 =
    // 30. It keeps the unscaled 40x20 size even though the scale is 3.
    item->setAnchorPoint(CCPoint(0.25f, 1.0f));
    item->setScale(3.0f);
    EXPECT_TRUE(item->rect().equals(CCRect(90, 30, 40, 20)));
}

TEST_F(MenuItemTest, SpriteItemHoldsItsImagesAsTaggedChildrenSizedByTheNormalOne) {
    CCNode* normal = image(60, 30);
    CCNode* selected = image(70, 35);
    CCNode* disabled = image(50, 25);
    // The normal image starts with a 0.5 anchor, so the later check shows that the item re-anchors
    // every image to (0, 0).
    normal->setAnchorPoint(CCPoint(0.5f, 0.5f));
    CCMenuItemSprite* item =
        CCMenuItemSprite::create(normal, selected, disabled, &listener, menuSelector(&SenderRecorder::tapped));
    ASSERT_NE(item, nullptr);
    // The item takes its content size from the normal image, 60x30, not from the larger selected
    // image.
    EXPECT_TRUE(item->getContentSize().equals(CCSize(60, 30)));
    EXPECT_TRUE(item->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    EXPECT_TRUE(item->isCascadeColorEnabled());
    EXPECT_TRUE(item->isCascadeOpacityEnabled());
    EXPECT_EQ(item->getChildByTag(CCMenuItemSprite::kNormalTag), normal);
    EXPECT_EQ(item->getChildByTag(CCMenuItemSprite::kSelectedTag), selected);
    EXPECT_EQ(item->getChildByTag(CCMenuItemSprite::kDisabledTag), disabled);
    for (CCNode* node : {normal, selected, disabled}) {
        EXPECT_EQ(node->getZOrder(), 0);
        EXPECT_TRUE(node->getAnchorPoint().equals(CCPoint(0, 0)));
    }
    EXPECT_EQ(shown(item), "N");
    item->activate();
    EXPECT_THAT(listener.senders, ElementsAre(item));
}

// Selection is the subclasses' business: the base item keeps its normal image showing.
TEST_F(MenuItemTest, SpriteItemShowsOnlyTheDisabledImageWhileDisabledAndSelectionSwapsNothing) {
    CCMenuItemSprite* item = CCMenuItemSprite::create(image(10, 10), image(10, 10), image(10, 10));
    EXPECT_EQ(shown(item), "N");
    item->select();
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(shown(item), "N");
    item->setEnabled(false);
    // Disabling shows only the disabled image, whatever the selection, and re-enabling brings back
    // the normal image.
    EXPECT_EQ(shown(item), "D");
    item->unselect();
    EXPECT_EQ(shown(item), "D");
    item->setEnabled(true);
    EXPECT_EQ(shown(item), "N");
}

TEST_F(MenuItemTest, SpriteItemWithoutOptionalImagesKeepsShowingTheNormalOne) {
    // A null selected image and no disabled image leave a single child. With no disabled image,
    // the normal image stays visible while disabled.
    CCMenuItemSprite* item = CCMenuItemSprite::create(image(10, 10), nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getChildren()->count(), 1u);
    item->select();
    EXPECT_EQ(shown(item), "N");
    item->setEnabled(false);
    EXPECT_EQ(shown(item), "N");
}

TEST_F(MenuItemTest, ReplacingAnImageDropsTheOldChildAndNewNormalResizes) {
    CCNode* oldNormal = image(10, 10);
    CCNode* oldSelected = image(10, 10);
    CCMenuItemSprite* item = CCMenuItemSprite::create(oldNormal, oldSelected);
    // The extra references let the old images survive removal so their parents can be checked;
    // they are released at the end.
    oldNormal->retain();
    oldSelected->retain();

    CCNode* newNormal = image(80, 20);
    item->setNormalImage(newNormal);
    EXPECT_EQ(oldNormal->getParent(), nullptr);
    EXPECT_EQ(item->getChildByTag(CCMenuItemSprite::kNormalTag), newNormal);
    EXPECT_TRUE(item->getContentSize().equals(CCSize(80, 20)));

    // Clearing the selected image removes its child and leaves the content size set by the normal
    // image.
    item->setSelectedImage(nullptr);
    EXPECT_EQ(oldSelected->getParent(), nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getChildren()->count(), 1u);
    EXPECT_TRUE(item->getContentSize().equals(CCSize(80, 20)));
    oldNormal->release();
    oldSelected->release();
}

TEST_F(MenuItemTest, ANodeAlreadyHoldingARoleIsIgnoredBySetters) {
    CCNode* normal = image(10, 10);
    CCNode* selected = image(20, 20);
    CCMenuItemSprite* item = CCMenuItemSprite::create(normal, selected);
    // Nodes that already hold a role are ignored by these setters, including setting the normal
    // image to itself. The disabled slot stays empty and two children remain.
    item->setSelectedImage(normal);
    item->setDisabledImage(selected);
    item->setNormalImage(normal);
    EXPECT_EQ(item->getNormalImage(), normal);
    EXPECT_EQ(item->getSelectedImage(), selected);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_EQ(item->getChildren()->count(), 2u);
    EXPECT_EQ(shown(item), "N");
}
