// The versus and bonus-round pause as the bonus round opens it: through the pause hook of its
// play mode, added to the round's state, answering that state's resume and quit.

#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/CCLabelTTF.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/UISheetGroups.h"
#include "game/play/bubble/BonusPauseDelegate.h"
#include "game/play/round/RoundScreens.h"
#include "game/screens/pause/MutiPauseUI.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine2d;
using Brivel::kBubbleRoundMode;
using Brivel::kHudOnlyMode;
using Brivel::MutiPauseUI;
using Brivel::PlayerRecord;

namespace {

// Stands for the bubble round's state: counts its answers; resuming takes the pause away.
class BonusRound : public CCLayer, public Brivel::BonusPauseDelegate {
public:
    static BonusRound* create() {
        return ccCreateWith(new BonusRound(), [](BonusRound* round) { return round->init(); });
    }
    void resumeFromPause() override {
        ++resumes;
        removeChildByTag(MutiPauseUI::kNodeTag, true);
    }
    void quitToLevelSelect() override { ++quits; }
    int resumes = 0;
    int quits = 0;
};

class MutiPauseUITest : public testsupport::GameStage {
protected:
    void SetUp() override {
        GameStage::SetUp();
        if (!launched()) return;
        PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
        record->firstRun = false;
        record->character = 9;
        Brivel::UISheetGroups::shared().loadGroup4();  // as the bonus round loads its pictures
        CCScene* scene = CCScene::create();
        round = BonusRound::create();
        // The bonus round is played in portrait: its state stands turned on the landscape screen.
        round->setAnchorPoint(CCPointZero);
        round->setRotation(-90);
        round->setPosition(CCPoint(designSize().width, 0));
        scene->addChild(round);
        CCDirector::sharedDirector()->replaceScene(scene);
        frames(2);
    }

    MutiPauseUI* pause() const { return dynamic_cast<MutiPauseUI*>(round->getChildByTag(MutiPauseUI::kNodeTag)); }
    void tapWidget(extension::UIWidget* widget) {
        ASSERT_NE(widget, nullptr);
        tap(widget->getValidNode());
        frames(2);
    }

    BonusRound* round = nullptr;  // held by its scene
};

}  // namespace

TEST_F(MutiPauseUITest, TheBonusModePausesIntoTheRoundsStateAndItsButtonsAnswerTheRound) {
    for (int mode : {kBubbleRoundMode, kHudOnlyMode}) {
        Brivel::RoundScreens::shared().showPause(mode);
        run(0.3);
        MutiPauseUI* shown = pause();
        ASSERT_NE(shown, nullptr) << mode;
        EXPECT_TRUE(shown->bonusRound);
        EXPECT_FALSE(shown->twoPlayer);
        EXPECT_EQ(shown->getZOrder(), 6);
        EXPECT_EQ(Brivel::gCurrentModuleState, shown);
        EXPECT_NE(shown->clockBuyButton, nullptr);
        EXPECT_NE(findText(Brivel::LocaleTable::sharedLocaleTable()->localize("Save & Quit")), nullptr);
        if (mode == kBubbleRoundMode) writePng("bonus-round-pause");
        tapWidget(shown->continueButton);
        EXPECT_EQ(round->resumes, mode == kBubbleRoundMode ? 1 : 2);
        EXPECT_EQ(pause(), nullptr);
    }
    Brivel::RoundScreens::shared().showPause(kBubbleRoundMode);
    run(0.3);
    ASSERT_NE(pause(), nullptr);
    tapWidget(pause()->quitButton);
    EXPECT_EQ(round->quits, 1);
    ASSERT_NE(pause(), nullptr);  // emptied, left for the round to take away
    CCArray* left = pause()->getChildren();
    EXPECT_TRUE(left == nullptr || left->count() == 0);
}

TEST_F(MutiPauseUITest, TheBonusRoundBuysIntoTheProfileAClockAtExactlyItsPrice) {
    Brivel::RoundScreens::shared().showPause(kBubbleRoundMode);
    run(0.3);
    ASSERT_NE(pause(), nullptr);
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    record->coins = PlayerRecord::itemPrice(Brivel::kRecordClockItemsChanged);
    record->notifyDelegates(Brivel::kRecordCoinsChanged);
    const int clocks = record->clockItems;
    tapWidget(pause()->clockBuyButton);
    EXPECT_EQ(record->coins, 0);
    EXPECT_EQ(record->clockItems, clocks + 1);
    EXPECT_EQ(std::string(pause()->clockCountLabel->getStringValue()), std::to_string(clocks + 1));
    EXPECT_FALSE(Brivel::SoundManager::sharedSoundManager()->playingHandles(200).empty());
    // Without coins even the eye asks for more.
    const int eyes = record->eyeItems;
    tapWidget(pause()->eyeBuyButton);
    EXPECT_EQ(record->eyeItems, eyes);
    EXPECT_FALSE(Brivel::SoundManager::sharedSoundManager()->playingHandles(508).empty());
    EXPECT_FALSE(Brivel::gModuleStack.empty());
}
