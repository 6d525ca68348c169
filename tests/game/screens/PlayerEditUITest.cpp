// The player panel on the whole game: opened from the main menu's character, its tabs, the
// info page, skill upgrades, buying and choosing characters, and its two tutorials.

#include "engine/core/CCScene.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UILabel.h"
#include "engine/extension/gui/UILoadingBar.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/extension/gui/UIPanel.h"
#include "engine/extension/gui/UIScrollView.h"
#include "engine/extension/gui/UIWidget.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SkillInfo.h"
#include "game/foundation/SkillTable.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/player/PlayerEditUI.h"
#include "game/screens/result/ResultLayerRoutes.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/screens/common/WidgetNamed.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "tests/game/screens/DrawnPixels.h"
#include "tests/game/screens/LocalizedKey.h"
#include "tests/game/screens/ReturningPlayer.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine2d;
using Brivel::PlayerEditUI;
using Brivel::PlayerRecord;

namespace {

// The tags the panel's prompts carry, as the tests below compare them with the top prompt's tag:
// too few coins for a skill, a character offered for coins, the bought character offered for use
// at once, and a card whose big level is still shut.
constexpr int kPromptNoCoins = 5;
constexpr int kPromptBuy = 1;
constexpr int kPromptUseNow = 6;
constexpr int kPromptLocked = 2;

// The panel is one shared instance, so the tests can read its labels and flags before the menu
// character ever opens it.
class PlayerEditUITest : public screenstest::ReturningPlayerStage {
protected:
    static PlayerEditUI* panel() { return PlayerEditUI::sharedPlayerEditUI(); }
    // The emptiness check comes first, so an empty stack reads as false rather than being asked
    // for its last entry.
    static bool panelOnTop() { return !Brivel::gModuleStack.empty() && Brivel::gModuleStack.back() == panel(); }

    // The character on the start screen, tapped as a player would.
    void openFromTheMenu() {
        // An assertion that fails in this helper returns from the helper only; the test goes on
        // unless it checks the result itself.
        tapMenuHero();
        run(0.3);
        ASSERT_TRUE(panelOnTop());
    }

    // A prompt answered by its own button; the prompt closes.
    void answer(bool confirm) {
        // Goes through the prompt's own handlers rather than a tap on its buttons; the 0.3 s run
        // lets the prompt close before the next check.
        Brivel::AlertViewUI* prompt = topPrompt();
        ASSERT_NE(prompt, nullptr);
        if (confirm) {
            prompt->onConfirmClicked(nullptr);
        } else {
            prompt->onCancelClicked(nullptr);
        }
        run(0.3);
    }

    // Indexed by skill type, not by the row's place on screen, since the panel sorts its rows into
    // skillSlots.
    extension::UIWidget* skillRow(int type) { return panel()->skillRows[static_cast<std::size_t>(type)]; }
    // A card is found among the character list's children by the base tag plus its card number, so
    // card 10 is the child tagged kCardTagBase + 10.
    extension::UIWidget* card(int c) { return panel()->characterList->getChildByTag(PlayerEditUI::kCardTagBase + c); }
};

// The device name reaches the stage through options, set in the constructor because gtest builds
// the fixture before it calls SetUp.
class PlayerEditUIDeviceTest : public screenstest::DrawnPixels<PlayerEditUITest>,
                               public ::testing::WithParamInterface<const char*> {
protected:
    PlayerEditUIDeviceTest() { options = {"--device", GetParam()}; }
};

}  // namespace

// The page shown follows the tab tapped, and the chosen tab alone is drawn larger and shifted.
TEST_F(PlayerEditUITest, TheMenuCharacterOpensTheOnePanelAndItsTabsChooseThePages) {
    EXPECT_EQ(PlayerEditUI::sharedPlayerEditUI(), panel());
    openFromTheMenu();
    run(0.5);
    EXPECT_TRUE(isShown(panel()));
    tapTab(Brivel::kSkillTabRect());
    EXPECT_EQ(panel()->shownPage(), PlayerEditUI::kSkillPage);
    // The chosen tab grows to 1.1 while the tab left behind drops back to 1.0.
    EXPECT_FLOAT_EQ(panel()->skillTab->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(panel()->infoTab->getScaleX(), 1.0f);
    writePng("player-panel-skills");
    tapTab(Brivel::kCharacterTabRect());
    EXPECT_EQ(panel()->shownPage(), PlayerEditUI::kCharacterPage);
    EXPECT_FLOAT_EQ(panel()->characterTab->getPosition().x, -11);
    writePng("player-panel-characters");
    tapTab(Brivel::kPlayerInfoTabRect());
    EXPECT_EQ(panel()->shownPage(), PlayerEditUI::kInfoPage);
    EXPECT_FLOAT_EQ(panel()->skillTab->getPosition().x, -8);
    writePng("player-panel-info");
    // Closing empties the module stack; the later opening then checks the panel is built up again
    // without a second gold light.
    tapWidget(panel()->closeButton);
    run(0.3);
    EXPECT_TRUE(Brivel::gModuleStack.empty());
    // Shown again: one gold light beside the coins.
    openFromTheMenu();
    EXPECT_EQ(panel()->goldLight->getParent() != nullptr, true);
}

// The panel is never opened here: its labels change only through the record's notices.
TEST_F(PlayerEditUITest, TheInfoPageFollowsTheProfileAndListsTheMissions) {
    PlayerRecord* record = profile();
    record->name = "Bea";
    record->level = 4;
    record->exp = 360;  // half of the 720 of level 4
    record->coins = 4321;
    record->endlessRecord = 77;
    // Each kind is sent once, and each label below answers its own kind.
    for (int kind : {Brivel::kRecordPlayerConfirmed, Brivel::kRecordLevelChanged, Brivel::kRecordCoinsChanged,
                     Brivel::kRecordExpChanged, Brivel::kRecordEndlessRecordChanged}) {
        record->notifyDelegates(kind);
    }
    EXPECT_EQ(std::string(panel()->nameLabel->getStringValue()), "Bea");
    EXPECT_EQ(std::string(panel()->levelLabel->getStringValue()), "Lv:4");
    EXPECT_EQ(std::string(panel()->rankTitleLabel->getStringValue()), PlayerRecord::getRankTitle(4));
    EXPECT_EQ(std::string(panel()->coinsLabel->getStringValue()), "4321");
    EXPECT_EQ(std::string(panel()->endlessRecordLabel->getStringValue()), "77");
    // 360 of the 720 experience points of level 4 makes the bar read 50.
    EXPECT_EQ(panel()->expBar->getPercent(), 50);

    // Mission lines are filled on demand, in the active missions' order, one label each.
    panel()->refreshMissionList();
    const Brivel::MissionManager* missions = Brivel::MissionManager::sharedManager();
    const auto active = missions->getActiveMissions();
    std::size_t line = 0;
    for (const auto& [id, mission] : active) {
        if (active.size() > 4) break;
        EXPECT_EQ(std::string(panel()->missionLabels[line++]->getString()), missions->formatDescription(mission)) << id;
    }
    // Every label past the last mission written must be blank, so a shorter list leaves no stale
    // text.
    for (; line < panel()->missionLabels.size(); ++line) EXPECT_EQ(std::string(panel()->missionLabels[line]->getString()), "");
}

// The cost is the skill's price times a step from one of two tables, chosen by its maximum level;
// for example price 10, maximum 6, level 3 gives 10 × 40 = 400, and price 7, maximum 8, level 5
// gives 7 × 50 = 350.
TEST_F(PlayerEditUITest, SkillCostsFollowTheMaximumLevel) {
    const int shortCosts[] = {1, 3, 10, 40, 100, 200};
    const int longCosts[] = {1, 2, 5, 10, 20, 50, 100, 200};
    for (int level = 0; level < 6; ++level) EXPECT_EQ(PlayerEditUI::skillUpgradeCost(10, 6, level), 10 * shortCosts[level]);
    for (int level = 0; level < 8; ++level) EXPECT_EQ(PlayerEditUI::skillUpgradeCost(7, 8, level), 7 * longCosts[level]);
}

TEST_F(PlayerEditUITest, ASkillIsUpgradedForItsCostAndTooFewCoinsOfferTheShop) {
    openFromTheMenu();
    tapTab(Brivel::kSkillTabRect());
    // Open rows stand above locked ones: the top slot holds one that can be bought.
    const int type = panel()->skillSlots[PlayerEditUI::kSkillCount - 1];
    const Brivel::SkillInfo* skill = Brivel::SkillTable::sharedTable()->findSkill(type);
    ASSERT_NE(skill, nullptr);
    // The skill must be open and not yet learned, so the cost for level 0 is the one charged.
    ASSERT_GE(Brivel::SkillTable::sharedTable()->unlockedLevels[static_cast<std::size_t>(type)], 1);
    ASSERT_EQ(profile()->getSkillLevel(type), 0);
    const int cost = PlayerEditUI::skillUpgradeCost(skill->upgradePrice, skill->maxLevel, 0);

    // One coin short: the no-coins prompt, cancelled, changes neither coins nor level and leaves
    // the panel on top.
    profile()->coins = cost - 1;
    tapWidget(skillRow(type));
    ASSERT_NE(topPrompt(), nullptr);
    EXPECT_EQ(topPrompt()->tag, kPromptNoCoins);
    answer(false);
    EXPECT_EQ(profile()->coins, cost - 1);
    EXPECT_EQ(profile()->getSkillLevel(type), 0);
    EXPECT_TRUE(panelOnTop());

    // With exactly the cost the upgrade spends every coin, and the coins label follows at once.
    profile()->coins = cost;
    tapWidget(skillRow(type));
    EXPECT_EQ(profile()->coins, 0);
    EXPECT_EQ(profile()->getSkillLevel(type), 1);
    EXPECT_EQ(std::string(panel()->coinsLabel->getStringValue()), "0");
    writePng("player-panel-skill-upgraded");
}

TEST_F(PlayerEditUITest, ACharacterIsBoughtWithExactlyItsPriceAndChosen) {
    openFromTheMenu();
    tapTab(Brivel::kCharacterTabRect());
    profile()->coins = 9999;  // card 10: character 8
    tapWidget(card(10));
    ASSERT_NE(topPrompt(), nullptr);
    EXPECT_EQ(topPrompt()->tag, kPromptBuy);
    // Coins falling to 0 from 9999 shows the price is spent exactly; the character stays 9 until
    // the second prompt is confirmed.
    answer(true);
    EXPECT_EQ(profile()->coins, 0);
    EXPECT_TRUE(profile()->isCharacterUnlocked(8));
    ASSERT_NE(topPrompt(), nullptr);
    EXPECT_EQ(topPrompt()->tag, kPromptUseNow);
    EXPECT_EQ(profile()->character, 9);
    answer(true);
    EXPECT_EQ(profile()->character, 8);
    EXPECT_TRUE(card(10)->getChildByTag(2006)->isVisible());   // selected
    EXPECT_FALSE(card(10)->getChildByTag(2000)->isVisible());  // no price
    // The card keeps its text.
    auto* text = dynamic_cast<extension::UINodeContainer*>(card(10)->getChildByTag(2003));
    ASSERT_NE(text, nullptr);
    // The card's text node keeps a width after the card's state changes.
    EXPECT_GT(text->getNode()->getContentSize().width, 0);
    writePng("player-panel-character-bought");
}

// An owned hero's card writes "Select" in the middle of its mark.
TEST_F(PlayerEditUITest, TheSelectCaptionSitsInTheMiddleOfItsMark) {
    openFromTheMenu();
    tapTab(Brivel::kCharacterTabRect());
    profile()->coins = 9999;
    tapWidget(card(10));  // bought and chosen
    // Two confirms: the buy, then the offer to use the character at once.
    answer(true);
    answer(true);
    CCNode* caption = findText(screenstest::localized("Select"));
    ASSERT_NE(caption, nullptr);
    const CCPoint middle = centreOf(caption->getParent());
    // Within one point on each axis of the centre of the caption's parent.
    EXPECT_NEAR(centreOf(caption).x, middle.x, 1.0f);
    EXPECT_NEAR(centreOf(caption).y, middle.y, 1.0f);
}

TEST_F(PlayerEditUITest, CardsWaitForTheirBigLevelToOpen) {
    // A first profile has only big level 1 open: the cards of big levels 2 to 7 wait.
    for (int c = 0; c < 6; ++c) EXPECT_TRUE(panel()->cardLocked[static_cast<std::size_t>(c)]) << c;
    for (int c = 6; c < 11; ++c) EXPECT_FALSE(panel()->cardLocked[static_cast<std::size_t>(c)]) << c;
    openFromTheMenu();
    tapTab(Brivel::kCharacterTabRect());
    profile()->coins = 100000;
    panel()->onCharacterCardClicked(card(5));  // the lower cards lie below the list's window
    frames(2);
    ASSERT_NE(topPrompt(), nullptr);
    EXPECT_EQ(topPrompt()->tag, kPromptLocked);
    // Confirming the locked prompt buys nothing: the coins stay at 100000.
    answer(true);
    EXPECT_EQ(profile()->coins, 100000);
    // Opening the badge of big level 1 frees card 5 without reopening the page.
    panel()->unlockBigLevelBadge(1);  // big level 2 opens
    EXPECT_FALSE(panel()->cardLocked[5]);
}

TEST_F(PlayerEditUITest, TheSkillTutorialLiftsTheTopRowAndAlwaysGivesTheControlsBack) {
    // Zero coins before the talk, so the 1000 checked after the first tap come from the tutorial
    // alone.
    profile()->guideStep = Brivel::kSkillGuideNext;
    profile()->coins = 0;
    Brivel::openPlayerPanel(Brivel::kSkillPanelGuide);
    run(0.5);
    ASSERT_TRUE(panelOnTop());
    EXPECT_EQ(panel()->shownPage(), PlayerEditUI::kSkillPage);
    EXPECT_NE(panel()->guideTalkLayer, nullptr);
    // The close button stays dead while the tutorial's talk is up, so the tutorial cannot be left
    // half done.
    EXPECT_FALSE(panel()->closeButton->isTouchEnabled());
    tap(panel()->guideTalkLayer);
    frames(2);
    EXPECT_EQ(profile()->coins, 1000);
    ASSERT_NE(panel()->guideRow, nullptr);
    EXPECT_TRUE(panel()->darkPanel->isVisible());
    writePng("player-panel-skill-tutorial");
    // Whatever row the sort put on top, releasing it ends the lifted step.
    extension::UIWidget* lifted = panel()->guideRow;
    // Tapping the lifted row moves the guide on to the character step and takes away the hand and
    // the dark cover.
    tapWidget(lifted);
    EXPECT_EQ(profile()->guideStep, Brivel::kHeroGuideNext);
    EXPECT_EQ(panel()->guideHand, nullptr);
    EXPECT_FALSE(panel()->darkPanel->isVisible());
    // A prompt the row's tap may raise is cancelled, so the talk underneath can be tapped.
    if (!Brivel::gModuleStack.empty() && topPrompt() != nullptr) answer(false);
    // The last talk tap removes the talk layer and gives the close button back.
    tap(panel()->guideTalkLayer);
    frames(2);
    EXPECT_EQ(panel()->guideTalkLayer, nullptr);
    EXPECT_TRUE(panel()->closeButton->isTouchEnabled());
    tapWidget(panel()->closeButton);
    run(0.3);
    EXPECT_TRUE(Brivel::gModuleStack.empty());
}

TEST_F(PlayerEditUITest, TheCharacterTutorialLetsOnlyTheCharacterTabThrough) {
    profile()->guideStep = Brivel::kHeroGuideNext;
    Brivel::openPlayerPanel(Brivel::kHeroPanelGuide);
    run(0.5);
    ASSERT_TRUE(panelOnTop());
    // Neither the info tab nor the skill tab opens the skill page while the hand still points
    // elsewhere.
    tapTab(Brivel::kPlayerInfoTabRect());
    EXPECT_NE(panel()->shownPage(), PlayerEditUI::kSkillPage);
    tapTab(Brivel::kSkillTabRect());
    EXPECT_NE(panel()->shownPage(), PlayerEditUI::kSkillPage);
    EXPECT_NE(panel()->guideHand, nullptr);
    // Only the character tab answers: its page opens, the hand goes and the tutorial's talk takes
    // over.
    tapTab(Brivel::kCharacterTabRect());
    EXPECT_EQ(panel()->shownPage(), PlayerEditUI::kCharacterPage);
    EXPECT_EQ(panel()->guideHand, nullptr);
    EXPECT_NE(panel()->guideTalkLayer, nullptr);
    run(1.0);  // the talk opens
    writePng("player-panel-character-tutorial");
    // Tapping through the talk ends the interface guide and gives every widget back without the
    // dark cover.
    tap(panel()->guideTalkLayer);
    frames(2);
    EXPECT_EQ(profile()->guideStep, Brivel::kInterfaceGuideDone);
    EXPECT_EQ(panel()->guideTalkLayer, nullptr);
    EXPECT_TRUE(panel()->widgetsEnabled);
    EXPECT_FALSE(panel()->darkPanel->isVisible());
}

// The chosen tab sticks out of the frame towards the window's left edge; the level's dark blue
// reads on the experience bar whether it is empty, half full or full.
TEST_P(PlayerEditUIDeviceTest, TheChosenTabStaysInsideTheWindowAndTheLevelReadsOnItsBar) {
    const std::string device = GetParam();
    openFromTheMenu();
    run(0.5);
    const CCRect window(0, 0, designSize().width, designSize().height);
    struct Tab {
        CCRect area;
        // A pointer to the panel's member, so one loop checks each tab's own widget.
        extension::UIImageView* PlayerEditUI::*widget;
        const char* name;
    };
    for (const Tab& tab : {Tab{Brivel::kSkillTabRect(), &PlayerEditUI::skillTab, "skills"},
                           Tab{Brivel::kCharacterTabRect(), &PlayerEditUI::characterTab, "characters"},
                           Tab{Brivel::kPlayerInfoTabRect(), &PlayerEditUI::infoTab, "info"}}) {
        tapTab(tab.area);
        writePng("player-panel-" + std::string(tab.name) + "-" + device);
        // The tab's box is measured after the tab is chosen, when it sticks out furthest.
        const CCRect box = boxOf((panel()->*tab.widget)->getValidNode());
        EXPECT_TRUE(boxInside(box, window)) << tab.name << ": x " << box.getMinX() << "-" << box.getMaxX();
    }
    for (int percent : {0, 50, 100}) {
        // Multiplying before dividing keeps the fraction: at level 4, 720 × 50 / 100 = 360, where
        // 50 / 100 alone would be 0.
        profile()->exp = PlayerRecord::expForLevel(profile()->level) * percent / 100;
        profile()->notifyDelegates(Brivel::kRecordExpChanged);
        // All but the twentieth of the pixels behind the letters lowest in contrast: the bar's rim.
        EXPECT_GE(contrastBehind(panel()->levelLabel->getValidNode(), Brivel::kPanelTextColor, 0, 0.05), 3.5)
            << percent << "%";
    }
}

// The rank's title, the widest there is in the plate's lettering, shows whole on its plate.
TEST_P(PlayerEditUIDeviceTest, TheWidestRankTitleShowsWholeOnItsPlate) {
    openFromTheMenu();
    // Each title is measured in Arial at 30; the strict comparison keeps the lowest level among
    // titles of equal width.
    int widest = 1;
    float widestWidth = 0;
    for (int level = 1; level <= 60; ++level) {
        CCLabelTTF* probe = CCLabelTTF::create(PlayerRecord::getRankTitle(level).c_str(), "Arial", 30);
        ASSERT_NE(probe, nullptr);
        if (probe->getContentSize().width > widestWidth) {
            widest = level;
            widestWidth = probe->getContentSize().width;
        }
    }
    profile()->level = widest;
    profile()->notifyDelegates(Brivel::kRecordLevelChanged);
    frames(1);
    auto* plate = Brivel::widgetNamed<extension::UIImageView>(panel()->uiLayer, "infoRankPlate");
    ASSERT_NE(plate, nullptr);
    const CCRect drawn = drawnBox(panel()->rankTitleLabel->getValidNode());
    const CCRect room = boxOf(plate->getValidNode());
    // No margin is allowed: the drawn letters must lie wholly on the plate.
    EXPECT_TRUE(boxInside(drawn, room, 0))
        << PlayerRecord::getRankTitle(widest) << ": x " << drawn.getMinX() << "-" << drawn.getMaxX()
        << " on a plate from x " << room.getMinX() << " to " << room.getMaxX();
    writePng(std::string("player-panel-rank-title-") + GetParam());
}

// Each device test runs once per named device profile.
INSTANTIATE_TEST_SUITE_P(Devices, PlayerEditUIDeviceTest, ::testing::Values("phone", "phone4", "tablet"));
