// The widest names the name field takes, whole wherever a player's name is drawn: typed in
// character select, on the player panel's plate, on the panels of a story round's result and in
// the rating prompt over it, and on the player's podium before a boss level (the versus round's
// plates name the characters, not the player). The letters are read back from the frame (the
// frame with them against the frame without them) and must lie inside the picture they are
// written on.

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTextFieldTTF.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UILabel.h"
#include "engine/extension/gui/UIWidget.h"
#include "engine/graphics/CCSprite.h"
#include "engine/platform/sdl/EAGLView.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordDelegate.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/play/loading/GameBossLoadingEffect.h"
#include "game/screens/menu/CharacterSelectLayer.h"
#include "game/screens/menu/MainMenuState.h"
#include "game/screens/player/PlayerEditUI.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/common/WidgetNamed.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/ModuleStack.h"
#include "tests/game/screens/DrawnPixels.h"
#include "tests/game/screens/StoryRoadStage.h"
#include "tests/support/SdlEvents.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using namespace engine2d;
using Brivel::CharacterSelectLayer;
using Brivel::PlayerEditUI;
using Brivel::ResultLayer;
using roadtest::localized;

namespace {

// Ten characters, the most the field takes: the widest Latin capital, a CJK character (every
// one as wide as its size), and the widest character of the game's fonts (the per ten thousand
// sign, 1.74 of its size wide).
const char* const kWidestNames[] = {"WWWWWWWWWW", "龘龘龘龘龘龘龘龘龘龘", "‱‱‱‱‱‱‱‱‱‱"};

class PlayerNameOnItsPlatesTest : public screenstest::DrawnPixels<roadtest::StoryRoadStage>,
                                  public ::testing::WithParamInterface<const char*> {
protected:
    PlayerNameOnItsPlatesTest() {
        options.push_back("--device");
        options.push_back(GetParam());
    }

    // Fails, naming the place, unless the text's drawn letters lie inside the box.
    void expectWritten(CCNode* text, const CCRect& plate, const std::string& where) {
        ASSERT_NE(text, nullptr) << where;
        expectInside(drawnBox(text), plate, where);
    }
    static void expectInside(const CCRect& drawn, const CCRect& plate, const std::string& where) {
        ASSERT_GT(drawn.size.width, 0) << where << ": nothing drawn";
        EXPECT_TRUE(boxInside(drawn, plate, 0))
            << where << ": the letters span x " << drawn.getMinX() << "-" << drawn.getMaxX() << ", y "
            << drawn.getMinY() << "-" << drawn.getMaxY() << "; the plate x " << plate.getMinX() << "-"
            << plate.getMaxX() << ", y " << plate.getMinY() << "-" << plate.getMaxY();
    }

    void pressBack() {
        ASSERT_TRUE(platform::EAGLView::sharedEGLView()->handleEvent(testsupport::keyDown(0, SDLK_ESCAPE)));
        run(0.3);
    }

    // The character on the main menu, tapped: the player panel's info page.
    void openPlayerPanel() {
        tapMenuHero();
        run(0.5);
        ASSERT_FALSE(Brivel::gModuleStack.empty());
        ASSERT_EQ(Brivel::gModuleStack.back(), PlayerEditUI::sharedPlayerEditUI());
    }
};

}  // namespace

TEST_P(PlayerNameOnItsPlatesTest, TheWidestNamesShowWholeWhereverANameIsDrawn) {
    const std::string device = GetParam();
    // Character select: each name typed into the box whole, clear of its caption.
    tap(findText(localized("Story Game")));
    run(0.2);
    auto* select = static_cast<CharacterSelectLayer*>(
        findNode([](CCNode* node) { return dynamic_cast<CharacterSelectLayer*>(node) != nullptr; }));
    ASSERT_NE(select, nullptr);
    tap(select->portraits[1]);
    run(0.3);
    for (std::size_t i = 0; i < std::size(kWidestNames); ++i) {
        const char* name = kWidestNames[i];
        tap(select->nameBox);
        while (select->nameLength > 0) pressBackspace();
        typeText(name);
        tapOnNothing(Corner::kTopLeft);  // the keyboard closes
        run(0.3);
        ASSERT_EQ(std::string(select->nameField->getString()), name);
        const std::string where = std::string("character select, ") + name;
        CCNode* caption = findText(localized("Name:"));
        ASSERT_NE(caption, nullptr);
        const std::vector<CCRect> drawn = drawnBoxes({select->nameField, caption});
        expectInside(drawn[0], boxOf(select->nameBox), where);
        EXPECT_FALSE(boxesOverlap(drawn[0], drawn[1])) << where << ": over its caption";
        writePng("player-name-character-select-" + device + "-" + std::to_string(i));
    }
    // Confirmed with the last; big-level select's tutorial question declined, and back to the menu.
    tap(findText(localized("Confirm")));
    run(0.5);
    ASSERT_NE(topPrompt(), nullptr);
    tap(findText(localized("Cancel")));
    run(0.5);
    pressBack();
    ASSERT_EQ(runningScene()->getTag(), Brivel::MainMenuState::kTag);
    // The player panel, open while the name changes: each name as a confirmed name reaches it.
    openPlayerPanel();
    PlayerEditUI* panel = PlayerEditUI::sharedPlayerEditUI();
    auto* plate = Brivel::widgetNamed<extension::UIImageView>(panel->uiLayer, "infoNamePlate");
    ASSERT_NE(plate, nullptr);
    for (std::size_t i = 0; i < std::size(kWidestNames); ++i) {
        profile().name = kWidestNames[i];
        profile().notifyDelegates(Brivel::kRecordPlayerConfirmed);
        frames(1);
        expectWritten(panel->nameLabel->getValidNode(), boxOf(plate->getValidNode()),
                      std::string("the player panel, ") + kWidestNames[i]);
        writePng("player-name-panel-" + device + "-" + std::to_string(i));
    }
    Brivel::closeTopModule(true);
    run(0.3);

    // The face-off before a boss level: the player's podium.
    for (const char* name : kWidestNames) {
        profile().name = name;
        CCScene* faceOff = CCScene::create();
        faceOff->addChild(CCLayerColor::create(CCColor4B{40, 60, 90, 255}));
        Brivel::GameBossLoadingEffect* effect = Brivel::GameBossLoadingEffect::create(9, 4, true);
        ASSERT_NE(effect, nullptr);
        faceOff->addChild(effect);
        CCDirector::sharedDirector()->replaceScene(faceOff);
        run(0.2);
        CCNode* label = findText(name);
        ASSERT_NE(label, nullptr) << name;
        expectWritten(label, boxOf(label->getParent()), std::string("the boss level's podium, ") + name);
    }
    writePng("player-name-podium-" + device);

    // A story round's result, won and lost, with the widest name: its panel, and the rating prompt
    // over it that greets the player by name.
    profile().level = 3;  // the rating prompt's level
    const int lastRateDay = getUserDefaultInteger(Brivel::kLastRateDayKey);
    for (bool won : {true, false}) {
        const std::string where = std::string("the result, ") + (won ? "won" : "lost");
        setUserDefaultInteger(Brivel::kLastRateDayKey, 400);  // a day ahead: the prompt is due
        CCDirector::sharedDirector()->replaceScene(ResultLayer::scene(Brivel::kStoryResult, won, 0, 5, 0));
        ASSERT_TRUE(runUntil([this] { return topPrompt() != nullptr; }, 5.0)) << where << ": the counters end";
        run(0.3);  // the prompt's frame comes in
        Brivel::AlertViewUI* prompt = topPrompt();
        ASSERT_EQ(prompt->tag, Brivel::kPromptTagRateGame) << where;
        expectWritten(prompt->messageLabel, boxOf(prompt->messageLabel->getParent()), where + ", the prompt");
        writePng("player-name-prompt-" + std::string(won ? "won-" : "lost-") + device);
        tap(findText(localized("Nope")));
        run(0.3);
        extension::UIWidget* resultPanel = findWidget(won ? "WinPanel" : "FailPanel");
        ASSERT_NE(resultPanel, nullptr);
        expectWritten(findText(profile().name), boxOf(resultPanel->getValidNode()), where);
        writePng("player-name-result-" + std::string(won ? "won-" : "lost-") + device);
    }
    setUserDefaultInteger(Brivel::kLastRateDayKey, lastRateDay);
}

INSTANTIATE_TEST_SUITE_P(Devices, PlayerNameOnItsPlatesTest, ::testing::Values("phone", "phone4", "tablet"));
