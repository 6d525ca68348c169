// A first start as a player meets it, by taps on the whole game: the main menu's Story Game,
// character select with a portrait and a typed name, Confirm.

#include "engine/base/CCAffineTransform.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordFile.h"
#include "game/screens/menu/CharacterSelectLayer.h"
#include "game/screens/menu/MainMenuState.h"
#include "tests/game/screens/LocalizedKey.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine2d;
using Brivel::CharacterSelectLayer;
using Brivel::PlayerRecord;
using screenstest::localized;

namespace {

class FirstStartTest : public testsupport::GameStage {
protected:
    int sceneTag() const { return runningScene() != nullptr ? runningScene()->getTag() : -1; }
    CharacterSelectLayer* screen() const {
        return static_cast<CharacterSelectLayer*>(
            findNode([](CCNode* node) { return dynamic_cast<CharacterSelectLayer*>(node) != nullptr; }));
    }
    CCNode* portrait(int i) const { return screen()->portraits[static_cast<std::size_t>(i)]; }
};

// Character select on a device of its own, launched by the test.
class CharacterSelectLayoutTest : public testsupport::GameStage {
protected:
    CharacterSelectLayoutTest() { autoLaunch = false; }

    CharacterSelectLayer* screen() const {
        return static_cast<CharacterSelectLayer*>(
            findNode([](CCNode* node) { return dynamic_cast<CharacterSelectLayer*>(node) != nullptr; }));
    }
};

// The node's box in the scene, in design points.
CCRect worldBox(CCNode* node) {
    return CCRectApplyAffineTransform(CCRect(0, 0, node->getContentSize().width, node->getContentSize().height),
                                      node->nodeToWorldTransform());
}

// Boxes that only touch along an edge do not overlap.
bool overlap(const CCRect& a, const CCRect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
}

bool inside(const CCRect& box, const CCSize& screen) {
    return box.getMinX() >= 0 && box.getMinY() >= 0 && box.getMaxX() <= screen.width && box.getMaxY() <= screen.height;
}

}  // namespace

TEST_F(FirstStartTest, StoryLeadsThroughCharacterSelectToASavedPlayer) {
    ASSERT_EQ(sceneTag(), Brivel::MainMenuState::kTag);
    tap(findText(localized("Story Game")));
    run(0.2);
    ASSERT_EQ(sceneTag(), CharacterSelectLayer::kSceneTag);
    writePng("character-select");

    tap(portrait(1));
    run(0.3);
    tap(screen()->nameBox);  // the keyboard opens
    typeText("Ada");
    tap(CCPoint(5, designSize().height - 5));  // elsewhere: the keyboard closes
    run(0.3);
    writePng("character-select-chosen");

    tap(findText(localized("Confirm")));
    run(0.2);
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    EXPECT_EQ(record->name, "Ada");
    EXPECT_EQ(record->character, CharacterSelectLayer::kPortraitCharacters[1]);
    EXPECT_FALSE(record->firstRun);
    EXPECT_TRUE(std::filesystem::exists(dataDirectory() / Brivel::PlayerRecordFile::kSaveFileName));
}

TEST_F(FirstStartTest, ReturnLeavesTheProfileAsItWasAndTheMenuSendsThePlayerBack) {
    tap(findText(localized("Story Game")));
    run(0.2);
    ASSERT_EQ(sceneTag(), CharacterSelectLayer::kSceneTag);
    tap(portrait(0));
    tap(findText(localized("Return")));
    run(0.2);
    ASSERT_EQ(sceneTag(), Brivel::MainMenuState::kTag);
    EXPECT_EQ(PlayerRecord::sharedPlayerRecord()->character, 0);
    tap(findText(localized("Story Game")));
    run(0.2);
    EXPECT_EQ(sceneTag(), CharacterSelectLayer::kSceneTag);
}

// On every device the name box and the info box lie apart and whole on the screen, and each
// portrait, once chosen, stands over its pedestal, whole on the screen too, with the name on it in
// sight: the name's box lies outside the portrait's.
TEST_F(CharacterSelectLayoutTest, TheBoxesLieApartAndTheChosenNameShowsUnderThePortrait) {
    for (const char* device : {"phone", "phone4", "tablet"}) {
        SCOPED_TRACE(device);
        options = {"--device", device};
        launch();
        tap(findText(localized("Story Game")));
        run(0.2);
        CharacterSelectLayer* layer = screen();
        ASSERT_NE(layer, nullptr);
        const CCRect nameBox = worldBox(layer->nameBox);
        const CCRect infoBox = worldBox(layer->infoBox);
        EXPECT_TRUE(inside(nameBox, designSize()));
        EXPECT_TRUE(inside(infoBox, designSize()));
        EXPECT_FALSE(overlap(nameBox, infoBox));

        for (std::size_t i = 0; i < CharacterSelectLayer::kPortraitCount; ++i) {
            SCOPED_TRACE(i);
            tap(centreOf(layer->portraits[i]));
            run(0.2);
            ASSERT_TRUE(layer->chosen[i]);
            CCLabelTTF* name = layer->nameLabels[i];
            ASSERT_TRUE(isShown(name));
            EXPECT_NE(std::string(name->getString()), "");
            const CCRect nameOnPedestal = worldBox(name);
            const CCRect pedestal = worldBox(layer->pedestal);
            EXPECT_TRUE(inside(pedestal, designSize()));
            EXPECT_TRUE(pedestal.containsPoint(CCPoint(nameOnPedestal.getMidX(), nameOnPedestal.getMidY())));
            EXPECT_FALSE(overlap(nameOnPedestal, worldBox(layer->portraits[i])));
            EXPECT_TRUE(inside(nameOnPedestal, designSize()));
            writePng(std::string("character-select-") + device + "-" + std::to_string(i));
        }
        quit();
    }
}
