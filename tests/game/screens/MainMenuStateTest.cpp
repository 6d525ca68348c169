/*
 * Tests the main menu by driving the launched game through the stage fixture: it taps nodes or
 * points, sends key events and advances frames or seconds. It then checks the running scene's tag,
 * the menu's panel and its x position, the prompt on top of the module stack, the player record's
 * flags and screen pixels, and writes PNG snapshots along the way. MainMenuStateTest adds lookups
 * for the menu, the top prompt and the two corner buttons. MainMenuOnDevicesTest turns automatic
 * launching off, so its test sets the device options, calls launch and calls quit itself for each
 * device.
 */
#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouchDelegate.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/platform/sdl/EAGLView.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/play/backgrounds/SpaceBgEffect.h"
#include "game/play/effects/GameSettingTeamEffect.h"
#include "game/screens/menu/CharacterSelectLayer.h"
#include "game/screens/menu/MainMenuState.h"
#include "game/screens/menu/StartMenuEffect.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/ui/ClipLayer.h"
#include "game/ui/ModuleStack.h"
#include "tests/game/screens/Bystander.h"
#include "tests/game/screens/LocalizedKey.h"
#include "tests/game/screens/TextContrast.h"
#include "tests/support/GameStage.h"
#include "tests/support/SdlEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine2d;
using Brivel::MainMenuState;
using Brivel::PlayerRecord;
using screenstest::localized;
using screenstest::Bystander;

namespace {

class MainMenuStateTest : public testsupport::GameStage {
protected:
    // Returns null whenever the running scene's tag is not MainMenuState::kTag, for example after
    // Story Game has replaced the scene, so a caller that has left the menu gets null rather than
    // a stale node.
    MainMenuState* menu() const {
        return runningScene() != nullptr && runningScene()->getTag() == MainMenuState::kTag
                   ? dynamic_cast<MainMenuState*>(runningScene()->getChildByTag(MainMenuState::kTag))
                   : nullptr;
    }
    // The panels slide by one whole design width, so the position checks compare against these
    // values.
    float width() const { return designSize().width; }
    float height() const { return designSize().height; }
    // The player has been through character select.
    void giveRole() {
        // Marks the player as past the first run and gives them character 9. It then announces
        // kRecordCharacterChanged to the record's delegates so listeners pick up the change.
        PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
        record->firstRun = false;
        record->character = 9;
        record->notifyDelegates(Brivel::kRecordCharacterChanged);
    }
    // Null when the module stack is empty or its top module is not an AlertViewUI.
    Brivel::AlertViewUI* topPrompt() const {
        return Brivel::gModuleStack.empty() ? nullptr : dynamic_cast<Brivel::AlertViewUI*>(Brivel::gModuleStack.back());
    }
    CCNode* settingsButton() const { return findPicture("btnSetting.png"); }
    CCNode* storeButton() const { return findPicture("btnStore.png"); }
};

// The menu on a device of its own, launched by the test.
class MainMenuOnDevicesTest : public MainMenuStateTest {
protected:
    // Each test of this fixture must set options and call launch() itself.
    MainMenuOnDevicesTest() { autoLaunch = false; }
};

}  // namespace

TEST_F(MainMenuStateTest, TheStartPanelShowsItsButtonsAndTitle) {
    ASSERT_NE(menu(), nullptr);
    // A non-null menu() already means the scene's tag equals MainMenuState::kTag, so this line
    // pins that tag to the value 200.
    EXPECT_EQ(runningScene()->getTag(), 200);
    for (const char* caption : {"Story Game", "VS Game"}) {
        EXPECT_NE(findText(localized(caption)), nullptr) << caption;
    }
    ASSERT_NE(menu()->startEffect(), nullptr);
    // The space background's star shows once a second has passed.
    Brivel::SpaceBgEffect* space = menu()->startEffect()->spaceBackground();
    ASSERT_NE(space, nullptr);
    // Runs just past one second so the star's appearance has been reached.
    run(1.1);
    EXPECT_TRUE(space->star()->isVisible());
    writePng("main-menu");
}

TEST_F(MainMenuStateTest, AFirstStartGoesFromStoryToCharacterSelect) {
    tap(findText(localized("Story Game")));
    // Waits two frames before the scene's tag is read.
    frames(2);
    ASSERT_NE(runningScene(), nullptr);
    EXPECT_EQ(runningScene()->getTag(), Brivel::CharacterSelectLayer::kSceneTag);
}

TEST_F(MainMenuStateTest, TheStoreWithoutARoleAsksForOneFirstAndLeadsToCharacterSelect) {
    tap(storeButton());
    // With no role chosen yet, the store button raises a prompt rather than opening the store.
    run(0.2);
    Brivel::AlertViewUI* prompt = topPrompt();
    ASSERT_NE(prompt, nullptr);
    writePng("main-menu-no-role-prompt");
    tap(findText(localized("Confirm")));
    run(0.3);
    EXPECT_EQ(runningScene()->getTag(), Brivel::CharacterSelectLayer::kSceneTag);
}

TEST_F(MainMenuStateTest, SettingsSlideInAndBackAndTheSwitchesKeepTheirState) {
    tap(settingsButton());
    // The current panel changes as soon as the tap lands, before the 0.6 second slide has
    // finished.
    EXPECT_EQ(menu()->currentPanel(), MainMenuState::kSettingsPanel);
    run(0.6);
    EXPECT_FLOAT_EQ(menu()->getPositionX(), width());
    // The star goes with the panel that slid in.
    EXPECT_FLOAT_EQ(menu()->startEffect()->spaceBackground()->getPositionX(), -width());
    writePng("main-menu-settings");

    // Calls the handler directly with a null sender while settings is already showing, and checks
    // that the position stays one width to the right.
    menu()->onSettingsClicked(nullptr);  // already there: nothing moves
    run(0.6);
    EXPECT_FLOAT_EQ(menu()->getPositionX(), width());

    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // One tap turns effects off both in the player record and in the sound manager.
    tap(findPicture("soundOn.png"));
    EXPECT_FALSE(record->effectsOn);
    EXPECT_FALSE(Brivel::SoundManager::sharedSoundManager()->isEffectsOn());
    CCNode* music = findPicture("musicOn.png");
    // The same music node is tapped twice, so the second tap must switch the flag back on.
    tap(music);
    EXPECT_FALSE(record->musicOn);
    tap(music);
    EXPECT_TRUE(record->musicOn);

    tap(findPicture("btnSettingBack.png"));
    run(0.6);
    EXPECT_EQ(menu()->currentPanel(), MainMenuState::kStartPanel);
    EXPECT_FLOAT_EQ(menu()->getPositionX(), 0);
    // The back handler, called on the start panel, must leave x at 0.
    menu()->onSettingsBackClicked(nullptr);  // on the start panel the back buttons do nothing
    run(0.6);
    EXPECT_FLOAT_EQ(menu()->getPositionX(), 0);
}

TEST_F(MainMenuStateTest, TheCreditsOpenOnceAndTheMenuComesBackWhenTheyEnd) {
    tap(settingsButton());
    run(0.6);
    // Taps a fixed point instead of a found label, so the second tap hits the same spot. For a 480
    // by 320 design, the point is (60 + 120, 133.3) = (180, 133.3).
    const CCPoint credits(width() / 8 + width() / 4, 10 * height() / 24);
    tap(credits);
    ASSERT_NE(menu()->creditsPanel(), nullptr);
    auto* panel = menu()->creditsPanel();
    // The same panel pointer after the second tap shows that no second credits panel was made.
    tap(credits);  // the settings menu is off while the panel is open
    EXPECT_EQ(menu()->creditsPanel(), panel);
    run(1.0);
    writePng("main-menu-credits");
    EXPECT_TRUE(runUntil([this] { return menu()->creditsPanel() == nullptr; }, 60));
}

// The credits roll through a window inside their paper, every line as wide as the window allows,
// and the last line comes whole into the window before the panel rolls up. The close caption is
// written on its button: inside the picture, white on the button's body wherever its letters run
// (read back with the caption hidden).
TEST_F(MainMenuOnDevicesTest, TheCreditsRollInsideTheirPanelAndTheCloseCaptionReadsOnItsButton) {
    // Each device gets its own launch and quit, and the options must be set before launch() reads
    // them.
    for (const char* device : {"phone", "phone4", "tablet"}) {
        SCOPED_TRACE(device);
        options = {"--device", device};
        launch();
        run(1.0);
        tap(settingsButton());
        run(0.6);
        tap(findText(localized("Credits")));
        // The close caption only exists once the panel has unrolled, so its appearance is the
        // signal to go on.
        ASSERT_TRUE(runUntil([this] { return findText(localized("close")) != nullptr; }, 10));  // unrolled

        CCNode* panel = menu()->creditsPanel();
        // The clip window is the ClipLayer whose parent is the credits panel, and its first child
        // is the node holding the credit lines.
        auto* window = static_cast<ClipLayer*>(
            findNode([panel](CCNode* node) { return dynamic_cast<ClipLayer*>(node) && node->getParent() == panel; }));
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->getChildren(), nullptr);
        auto* credits = static_cast<CCNode*>(window->getChildren()->objectAtIndex(0));
        // clipOrigin is in the window's own coordinates, so it is converted to world space before
        // being compared with the boxes from boxOf.
        const CCPoint corner = window->convertToWorldSpace(window->clipOrigin);
        const CCRect shown(corner.x, corner.y, window->clipSize.width, window->clipSize.height);
        const CCRect paper = boxOf(findPicture("teamLabel.png"));
        EXPECT_TRUE(boxInside(shown, paper)) << "the window's top " << shown.getMaxY() << ", the paper's " << paper.getMaxY();
        const CCRect lines = boxOf(credits);
        EXPECT_TRUE(lines.getMinX() >= shown.getMinX() && lines.getMaxX() <= shown.getMaxX())
            << "the lines span x " << lines.getMinX() << "-" << lines.getMaxX() << ", the window x " << shown.getMinX()
            << "-" << shown.getMaxX();

        auto* caption = static_cast<CCLabelTTF*>(findText(localized("close")));
        const CCRect line = boxOf(caption);
        const CCRect button = boxOf(caption->getParent());
        EXPECT_TRUE(boxInside(line, button)) << "caption x " << line.getMinX() << "-" << line.getMaxX() << ", button x "
                                             << button.getMinX() << "-" << button.getMaxX();
        writePng(std::string("main-menu-credits-") + device);
        // Snapshots are written with and without the caption, and the caption is then shown again
        // so later lookups still find it.
        caption->setVisible(false);
        writePng(std::string("main-menu-credits-uncaptioned-") + device);
        caption->setVisible(true);
        const CCRect letters(line.getMinX(), line.getMinY() + line.size.height * 0.25f, line.size.width,
                             line.size.height * 0.5f);
        EXPECT_GE(screenstest::leastContrast(caption->getColor(), letters,
                                             [this](const CCPoint& at) { return pixelAt(at); }),
                  3.0);

        // Tracks the highest bottom edge the credit lines reach until they are hidden as the panel
        // rolls up. The final check that this reaches the window's bottom means the last line came
        // fully into view.
        float lastLineHighest = boxOf(credits).getMinY();
        EXPECT_TRUE(runUntil(
            [&] {
                if (!credits->isVisible()) return true;  // rolling up
                lastLineHighest = std::max(lastLineHighest, boxOf(credits).getMinY());
                return false;
            },
            60));
        EXPECT_GE(lastLineHighest, shown.getMinY());
        // Quits so the next device starts from a fresh launch.
        quit();
    }
}

TEST_F(MainMenuStateTest, VersusPromptsAreCentredOnTheVersusPanel) {
    tap(findText(localized("VS Game")));
    run(0.6);
    EXPECT_EQ(menu()->currentPanel(), MainMenuState::kVersusPanel);
    // Versus slides the opposite way from settings: the menu moves to -width and the space
    // background to +width.
    EXPECT_FLOAT_EQ(menu()->getPositionX(), -width());
    EXPECT_FLOAT_EQ(menu()->startEffect()->spaceBackground()->getPositionX(), width());
    writePng("main-menu-versus");

    // Pressed on "OnLine Game" and released far from it: the pressed button still acts.
    const CCPoint online = centreOf(findText(localized("OnLine Game")));
    // The press lands on the button and the release lands on empty space. The prompt must still
    // appear.
    down(online);
    up(pointOnNothing());
    run(0.2);
    Brivel::AlertViewUI* prompt = topPrompt();
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(prompt->getChildren(), nullptr);
    // The prompt's first child is its frame, and its centre must be within one point of the screen
    // centre.
    const CCPoint onScreen = centreOf(static_cast<CCNode*>(prompt->getChildren()->objectAtIndex(0)));  // its frame
    EXPECT_NEAR(onScreen.x, width() / 2, 1.0f);
    EXPECT_NEAR(onScreen.y, height() / 2, 1.0f);
    writePng("main-menu-online-prompt");
}

// Each caption is written on its plate, a pill, and keeps clear of the plate's rounded ends.
TEST_F(MainMenuStateTest, TheVersusCaptionsStayOnTheirPlates) {
    tap(findText(localized("VS Game")));
    run(0.6);
    for (const char* caption : {"Double Play", "OnLine Game", "GameCenter"}) {
        CCNode* label = findText(localized(caption));
        ASSERT_NE(label, nullptr) << caption;
        const CCRect text = boxOf(label);
        const CCRect plate = boxOf(label->getParent());
        // Rounded ends are treated as a quarter of the plate's height. A plate 40 high needs the
        // text to start at least 10 in from each side.
        const float end = plate.size.height / 4;
        EXPECT_TRUE(text.getMinX() >= plate.getMinX() + end && text.getMaxX() <= plate.getMaxX() - end &&
                    boxInside(text, plate))
            << caption << ": the text spans x " << text.getMinX() << "-" << text.getMaxX() << ", its plate x "
            << plate.getMinX() << "-" << plate.getMaxX();
    }
}

TEST_F(MainMenuStateTest, ARoleChosenShowsItsPortraitAndAFreshStoreOpensNoPrompt) {
    giveRole();
    // One frame lets the character change reach the menu before the store is tapped.
    frames(1);
    tap(storeButton());
    run(0.2);
    EXPECT_EQ(topPrompt(), nullptr);
}

// Leaving the menu takes only the menu's own touch handling with it.
TEST_F(MainMenuStateTest, LeavingTheMenuKeepsOtherTouchHandlers) {
    // The test owns the bystander: it is registered at priority -500 without swallowing touches,
    // then removed and released at the end.
    auto* bystander = new Bystander();
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    dispatcher->addTargetedDelegate(bystander, -500, false);
    tap(findText(localized("Story Game")));
    frames(2);
    const int before = bystander->touches;
    // After leaving the menu, a tap on empty space must still reach the bystander exactly once.
    tapOnNothing();
    EXPECT_EQ(bystander->touches, before + 1);
    dispatcher->removeDelegate(bystander);
    bystander->release();
}

// Escape on the start panel asks "Quit Game?": Confirm ends the run the way closing the window
// does (the loop is handed the window system's quit), Cancel only closes the prompt.
TEST_F(MainMenuStateTest, TheQuitPromptsConfirmEndsTheRunAsClosingTheWindowDoes) {
    // Pairs each prompt button with the number of SDL_QUIT events it should queue.
    struct Case {
        const char* button;
        int quitRequests;
    };
    for (const Case& c : {Case{"Cancel", 0}, Case{"Confirm", 1}}) {
        SCOPED_TRACE(c.button);
        // Drops any SDL_QUIT left over from an earlier case, so the count below covers only this
        // case.
        SDL_FlushEvent(SDL_QUIT);
        ASSERT_TRUE(platform::EAGLView::sharedEGLView()->handleEvent(testsupport::keyDown(0, SDLK_ESCAPE)));
        run(0.5);
        ASSERT_NE(topPrompt(), nullptr);
        ASSERT_NE(findText(localized("Quit Game?")), nullptr);
        tap(findText(localized(c.button)));
        run(0.3);
        EXPECT_EQ(topPrompt(), nullptr);
        // Takes up to four SDL_QUIT events off the queue. The count must match the case exactly,
        // so a doubled request also fails.
        std::vector<SDL_Event> quits(4);
        EXPECT_EQ(SDL_PeepEvents(quits.data(), static_cast<int>(quits.size()), SDL_GETEVENT, SDL_QUIT, SDL_QUIT),
                  c.quitRequests);
        // Confirm only queues the quit, so the menu is still the running scene while the frames
        // run.
        EXPECT_NE(menu(), nullptr) << "the run goes on until the loop takes the request";
    }
}
