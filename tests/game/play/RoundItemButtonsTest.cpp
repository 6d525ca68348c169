#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/play/world/GameWorld.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/UISounds.h"
#include "tests/game/play/WorldStage.h"

#include <gtest/gtest.h>

using namespace Brivel;

namespace {

// The HUD's item buttons in a story round on the game's own content, pressed as a player would.
class RoundItemButtonsTest : public playtest::WorldStage {
protected:
    AlertViewUI* topPrompt() const {
        return gModuleStack.empty() ? nullptr : dynamic_cast<AlertViewUI*>(gModuleStack.back());
    }
};

}  // namespace

// The broom with nothing to sweep keeps the player's broom, yet the press counts toward the
// broom achievement; its "Too clean" notice closes with the button's click.
TEST_F(RoundItemButtonsTest, ABroomWithNothingToSweepCountsThePressAndItsNoticeClicksShut) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    record->broomItems = 3;
    ASSERT_NE(startWorld(kStoryMode, 1), nullptr);
    ASSERT_NE(world->hud, nullptr);
    ASSERT_EQ(world->obstacleEffects.count() + world->bombEffects.count(), 0u);
    const int presses = record->counter(kClearNumberKey);

    tap(world->hud->getItemButton(kBroomItem));
    EXPECT_EQ(record->counter(kClearNumberKey), presses + 1) << "with the profile's next save";
    EXPECT_EQ(record->broomItems, 3);
    ASSERT_NE(topPrompt(), nullptr);
    ASSERT_NE(findText(LocaleTable::sharedLocaleTable()->localize("Too clean to use this skill")), nullptr);
    run(0.3);
    writePng("round-broom-too-clean");

    SoundManager* sounds = SoundManager::sharedSoundManager();
    sounds->stopEffect(kSoundButton);
    tap(findText(LocaleTable::sharedLocaleTable()->localize("Confirm")));
    EXPECT_EQ(sounds->playingHandles(kSoundButton).size(), 1u);
    run(0.3);
    EXPECT_EQ(topPrompt(), nullptr);
    EXPECT_EQ(world->roundState, kRoundPlaying);
}

// A notice over the running round turns the HUD off while it shows; once its Confirm closes it,
// the round gives the HUD its taps back: the next press on an item button is taken.
TEST_F(RoundItemButtonsTest, TheHudTakesTapsAgainOnceANoticeOverTheRunningRoundCloses) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    record->clockItems = 3;
    ASSERT_NE(startWorld(kStoryMode, 1), nullptr);
    ASSERT_NE(world->hud, nullptr);
    UINormalSkillButton* clock = world->hud->getItemButton(kClockItem);
    ASSERT_NE(clock, nullptr);
    tap(world->hud->getItemButton(kBroomItem));
    ASSERT_NE(topPrompt(), nullptr);
    tap(clock);
    EXPECT_EQ(record->clockItems, 3) << "the HUD is off under the notice";

    tap(findText(LocaleTable::sharedLocaleTable()->localize("Confirm")));
    run(0.3);
    ASSERT_EQ(topPrompt(), nullptr);
    ASSERT_EQ(world->roundState, kRoundPlaying);
    tap(clock);
    EXPECT_EQ(record->clockItems, 2);
    EXPECT_GT(clock->getCoolDownLeft(), 0.0f);
}
