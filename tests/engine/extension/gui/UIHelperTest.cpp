/*
 * Checks the shared UI helper: its design size begins as the director's window size and returns to
 * it after a purge, and it loads each sprite sheet path into the frame cache at most once. SetUp
 * writes two sheets cut from one 8 x 8 picture, and TearDown purges the helper so each test starts
 * with a new one.
 */
#include "engine/core/CCDirector.h"
#include "engine/extension/gui/UIHelper.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "tests/engine/graphics/SheetTestFiles.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace sheettest;

namespace {

class UIHelperTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // buttons.plist names no texture file, while more.plist names buttons.png; both frames are
        // 4 x 4 cuts, ok.png at the top-left and more.png at (4,4).
        writeArchive({
            {"ui/buttons.plist",
             plist(dict("metadata", integer("format", 1)) +
                   dict("frames", dict("ok.png", text("frame", "{{0,0},{4,4}}") + text("offset", "{0,0}") +
                                                     text("sourceSize", "{4,4}"))))},
            {"ui/buttons.png", solidPng(8, 8)},
            {"ui/more.plist",
             plist(dict("metadata", integer("format", 1) + text("textureFileName", "buttons.png")) +
                   dict("frames", dict("more.png", text("frame", "{{4,4},{4,4}}") + text("offset", "{0,0}") +
                                                       text("sourceSize", "{4,4}"))))},
        });
    }

    void TearDown() override {
        UIHelper::purgeSharedHelper();
        ResourceTest::TearDown();
    }
};

}  // namespace

TEST_F(UIHelperTest, DesignSizeStartsAsTheWindowSize) {
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    UIHelper* helper = UIHelper::sharedHelper();
    EXPECT_EQ(UIHelper::sharedHelper(), helper);
    EXPECT_FLOAT_EQ(helper->getFileDesignWidth(), window.width);
    EXPECT_FLOAT_EQ(helper->getFileDesignHeight(), window.height);
    helper->setFileDesignWidth(960);
    helper->setFileDesignHeight(640);
    EXPECT_FLOAT_EQ(helper->getFileDesignWidth(), 960);

    // After a purge, sharedHelper builds a new helper, so the 960 set above is gone.
    UIHelper::purgeSharedHelper();
    EXPECT_FLOAT_EQ(UIHelper::sharedHelper()->getFileDesignWidth(), window.width);
}

TEST_F(UIHelperTest, EachSpriteSheetPathIsLoadedOnce) {
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    UIHelper* helper = UIHelper::sharedHelper();
    // Null and empty paths come first; the sheet below must still load after them.
    helper->addSpriteFrame(nullptr);
    helper->addSpriteFrame("");
    helper->addSpriteFrame("ui/buttons.plist");
    ASSERT_NE(cache->getSpriteFrameByName("ok.png"), nullptr);

    // The frame cache would read the sheet again now; the helper does not ask it to.
    cache->removeSpriteFrameByName("ok.png");
    helper->addSpriteFrame("ui/buttons.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("ok.png"), nullptr);
    helper->addSpriteFrame("ui/more.plist");  // another path: loaded
    EXPECT_NE(cache->getSpriteFrameByName("more.png"), nullptr);
}
