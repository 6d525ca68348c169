// A first start as a player meets it, by taps on the whole game: the main menu's Story Game,
// character select with a portrait and a typed name, Confirm.

#include "engine/core/CCScene.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordFile.h"
#include "game/screens/CharacterSelectLayer.h"
#include "game/screens/MainMenuState.h"
#include "tests/game/screens/LocalizedKey.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

using namespace engine2d;
using Brivel::CharacterSelectLayer;
using Brivel::PlayerRecord;
using screenstest::localized;

namespace {

class FirstStartTest : public testsupport::GameStage {
protected:
    int sceneTag() const { return runningScene() != nullptr ? runningScene()->getTag() : -1; }
    // Portrait i stands on its bottom edge at (60 + i W/4, H/2 - 30).
    CCPoint portrait(int i) const {
        return CCPoint(60 + i * designSize().width / 4, designSize().height / 2 - 30 + 40);
    }
};

}  // namespace

TEST_F(FirstStartTest, StoryLeadsThroughCharacterSelectToASavedPlayer) {
    ASSERT_EQ(sceneTag(), Brivel::MainMenuState::kTag);
    tap(findText(localized("Story Game")));
    run(0.2);
    ASSERT_EQ(sceneTag(), CharacterSelectLayer::kSceneTag);
    writePng("character-select");

    tap(portrait(1));
    run(0.3);
    tap(CCPoint(designSize().width / 2, designSize().height / 2 - 75));  // the name box: the keyboard opens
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
