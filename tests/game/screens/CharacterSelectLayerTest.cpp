/*
 * Tests the character select screen on the phone profile by driving it the way a player would:
 * taps go through the stage's touch dispatcher, typing goes through the IME dispatcher, and time
 * advances through frame and run. The fixture starts from a fresh profile with no player files and
 * loads the character texts, shop rows and sheet group 1. It then creates the layer, adds it to
 * the scene and draws one frame. Prompts are read from the top of the module stack. Profile
 * notifications are logged in arrival order by a delegate that is attached before the layer exists
 * and detached on teardown.
 */
#include "engine/base/CCArray.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCIMEDispatcher.h"
#include "engine/core/CCTextFieldTTF.h"
#include "engine/core/CCTouchDelegate.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/foundation/CharacterInfo.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/PlayerRecordDelegate.h"
#include "game/foundation/PlayerRecordFile.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/StoreTables.h"
#include "game/foundation/UISheetGroups.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/menu/CharacterSelectLayer.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "tests/game/screens/FramePicture.h"
#include "tests/game/ui/GameUiStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine2d;
using namespace Brivel;
using gameuitest::GameUiStage;
using gameuitest::near;

namespace {

// Keeps every change kind in arrival order, so tests compare the whole sequence and not just
// membership.
class ChangeLog : public PlayerRecordDelegate {
public:
    void onRecordChanged(int changeKind) override { kinds.push_back(changeKind); }
    std::vector<int> kinds;
};

// Counts the touches that begin anywhere, as an alert the platform shows in the window would.
class TouchProbe : public CCObject, public CCTouchDelegate {
public:
    // Returning false leaves the touch unclaimed, so delegates after it still receive it.
    bool touchBegan(CCTouch*, CCEvent*) override {
        ++touches;
        return false;
    }
    int touches = 0;
};

// Character select on the phone profile (480 x 320, artwork scale 5/12) over a fresh profile,
// with the content pack's sheets, character texts and shop rows.
class CharacterSelect : public GameUiStage {
protected:
    // Store rows and the last share day are saved before anything can overwrite them; the player
    // files are removed before the manager is created, so the profile starts fresh.
    void SetUp() override {
        GameUiStage::SetUp();
        savedStoreItems_ = gStoreItems;
        savedShareDay_ = getUserDefaultInteger(kLastShareDayKey);
        removeProfileFiles();
        PlayerRecordManager::createSharedManager();
        profile = PlayerRecord::sharedPlayerRecord();
        profile->languageIndex = 1;  // the pack's texts; the application would report it
        loadCharacterInfos();
        buildStoreTables();
        UISheetGroups sheets;
        sheets.loadGroup1();
        createModuleDimLayer();
        // The log is attached before the layer is created, so changes made during construction
        // would also be recorded.
        profile->addDelegate(&changes);
        layer = CharacterSelectLayer::create();
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
        frame();
        // The log is emptied after the first frame, so each test sees only what its own actions
        // produce.
        logLines.clear();
    }

    void TearDown() override {
        // The current state is cleared first, so nothing keeps pointing at the layer while the dim
        // layer and profile listeners go away.
        setCurrentState(nullptr);
        releaseModuleDimLayer();
        profile->removeDelegate(&changes);
        removeProfileFiles();  // the profile itself goes with the game reset, unsaved
        setUserDefaultInteger(kLastShareDayKey, savedShareDay_);
        gStoreItems = savedStoreItems_;
        SoundManager::purgeSoundManager();
        GameUiStage::TearDown();
    }

    // The error_code overloads keep a missing directory or a failed removal from throwing; rfind
    // with position 0 is a prefix test on names starting with "player.".
    static void removeProfileFiles() {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(gameuitest::dataDirectory(), error)) {
            if (entry.path().filename().string().rfind("player.", 0) == 0) std::filesystem::remove(entry.path(), error);
        }
    }

    // The middle of the portrait, which stands on its bottom edge.
    CCPoint portraitAt(std::size_t index) const {
        // Uses normalScale rather than the current scale, so the same point comes back before and
        // after a portrait is enlarged: y 130 with height h gives 130 + h * normalScale / 2.
        CCSprite* portrait = layer->portraits[index];
        return portrait->getPosition() + CCPoint(0, portrait->getContentSize().height * layer->normalScale / 2);
    }

    // The length is in bytes, not characters: "Zoë" is sent as 4.
    static void type(const std::string& text) {
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), static_cast<int>(text.size()));
    }

    AlertViewUI* topPrompt() const {
        // dynamic_cast yields null when the top module is not an alert, so callers see "no prompt"
        // in both cases.
        return gModuleStack.empty() ? nullptr : dynamic_cast<AlertViewUI*>(gModuleStack.back());
    }

    // 480 / 1024 = 0.469 and 320 / 768 = 0.417, so the height ratio wins.
    static constexpr float kScale = 5.0f / 12;  // min(480 / 1024, 320 / 768)

    CharacterSelectLayer* layer = nullptr;  // held by the scene
    PlayerRecord* profile = nullptr;
    ChangeLog changes;

private:
    std::vector<StoreItem> savedStoreItems_;
    int savedShareDay_ = 0;
};

}  // namespace

TEST_F(CharacterSelect, OpensWithFourGreyPortraitsAndNoChoice) {
    // Centres 60, 180, 300 and 420 split the 480-point width into four columns of 120; the
    // unchosen scale is 0.7 * 5/12 ≈ 0.29.
    for (std::size_t i = 0; i < 4; ++i) {
        CCSprite* portrait = layer->portraits[i];
        EXPECT_TRUE(near(portrait->getPosition(), CCPoint(60 + 120.0f * i, 130)));
        EXPECT_FLOAT_EQ(portrait->getScale(), 0.7f * kScale);
        EXPECT_EQ(portrait->getColor().r, 70);
        EXPECT_FALSE(layer->nameLabels[i]->isVisible());
    }
    // The names come from the character texts.
    EXPECT_EQ(std::string(layer->nameLabels[0]->getString()), characterInfoTable.at(8).displayName());
    EXPECT_FALSE(layer->pedestal->isVisible());
    EXPECT_FALSE(layer->infoLabel->isVisible());
    EXPECT_STREQ(layer->hintLabel->getString(), "Please select a character");
    EXPECT_TRUE(near(layer->nameBox->getPosition(), CCPoint(240, 85)));
    EXPECT_TRUE(near(layer->returnButton->getPosition(), CCPoint(60, 30)));
    EXPECT_TRUE(near(layer->confirmButton->getPosition(), CCPoint(420, 30)));
    EXPECT_EQ(layer->chosenCharacter, 0);
    EXPECT_EQ(gCurrentModuleState, layer);

    CCScene* made = CharacterSelectLayer::scene();
    EXPECT_EQ(made->getTag(), 201);
    // scene() builds a second layer that takes over as current state, so the fixture's layer is
    // restored for teardown.
    setCurrentState(layer);  // the new layer made itself the host
}

// Whichever character is chosen, its plaque is lettered in the same size, fitted to the plaque,
// and large enough to read (10 points at the phone's scale).
TEST_F(CharacterSelect, ThePlaquesShareOneReadableFontSize) {
    const float size = layer->nameLabels[0]->getFontSize();
    for (CCLabelTTF* name : layer->nameLabels) {
        SCOPED_TRACE(name->getString());
        EXPECT_FLOAT_EQ(name->getFontSize(), size);
        EXPECT_LE(name->getContentSize().width, 120);
    }
    // At scale 5/12 this requires a font size of at least 24.
    EXPECT_GE(size * kScale, 10);
}

TEST_F(CharacterSelect, AChoiceLightsThePortraitAndPutsThePedestalUnderIt) {
    // Counts how many sounds with id 50 are started during the test.
    gameuitest::SoundCount cardSounds(50);
    tap(portraitAt(1));
    EXPECT_EQ(cardSounds.started(), 1u);
    EXPECT_EQ(layer->chosenCharacter, 9);
    EXPECT_FLOAT_EQ(layer->portraits[1]->getScale(), 0.9f * kScale);
    EXPECT_EQ(layer->portraits[1]->getColor().r, 255);
    EXPECT_TRUE(layer->nameLabels[1]->isVisible());
    // The first choice places the pedestal at once.
    EXPECT_TRUE(layer->pedestal->isVisible());
    // Portrait 1 stands at x 180, and the pedestal sits 8 right and 60 up from it.
    EXPECT_TRUE(near(layer->pedestal->getPosition(), CCPoint(180 + 8, 130 + 60)));
    EXPECT_TRUE(layer->infoLabel->isVisible());
    // The info and hint texts come from the shop row with the portrait's index.
    EXPECT_EQ(std::string(layer->infoLabel->getString()), gStoreItems[1].text2);
    EXPECT_EQ(std::string(layer->hintLabel->getString()), gStoreItems[1].text3);

    // The same portrait again: nothing, not even a sound.
    tap(portraitAt(1));
    EXPECT_EQ(cardSounds.started(), 1u);

    // A later choice moves the pedestal over 0.05 s and puts the first portrait back.
    tap(portraitAt(0));
    EXPECT_EQ(cardSounds.started(), 2u);
    EXPECT_EQ(layer->chosenCharacter, 8);
    // Right after the tap the pedestal is still moving; run(0.1) is twice the 0.05 s move. For
    // portrait 0 the offset is 13, not 8.
    EXPECT_FALSE(near(layer->pedestal->getPosition(), CCPoint(60 + 13, 190)));
    run(0.1);
    EXPECT_TRUE(near(layer->pedestal->getPosition(), CCPoint(60 + 13, 190)));
    EXPECT_FLOAT_EQ(layer->portraits[1]->getScale(), 0.7f * kScale);
    EXPECT_EQ(layer->portraits[1]->getColor().r, 70);
    EXPECT_FALSE(layer->nameLabels[1]->isVisible());
    // Exactly one entry in chosen stays set after switching.
    EXPECT_EQ(std::count(layer->chosen.begin(), layer->chosen.end(), true), 1);
}

TEST_F(CharacterSelect, TheNameAndInfoBoxesOpenTheKeyboardAndAnyOtherTouchClosesIt) {
    // Both positions are captured before the loop; the name box is reset each pass, because a tap
    // on either box lifts the name box to 30 below the top edge.
    for (const CCPoint& box : {layer->nameBox->getPosition(), layer->infoBox->getPosition()}) {
        layer->nameBox->setPosition(CCPoint(240, 85));
        tap(box);
        EXPECT_TRUE(near(layer->nameBox->getPosition(), CCPoint(240, 320 - 30)));
        type("A");
        tap(CCPoint(10, 300));  // above the portraits, beside the lifted box
        EXPECT_TRUE(near(layer->nameBox->getPosition(), CCPoint(240, 85)));
        type("B");  // the keyboard is closed
    }
    // Only the "A"s land; each "B" arrives after the outside tap has closed the keyboard.
    EXPECT_STREQ(layer->nameField->getString(), "AA");
}

TEST_F(CharacterSelect, TheNameHoldsTenCharactersWhateverTheirBytes) {
    tap(layer->nameBox->getPosition());
    type("Zoë");         // 3 characters, 4 bytes
    type("日本");        // 2 characters in one insertion
    for (int i = 0; i < 5; ++i) type("語");
    // 3 + 2 + 5 = 10 characters, although the text is 4 + 6 + 15 = 25 bytes.
    EXPECT_EQ(layer->nameLength, 10);
    type("x");  // the eleventh
    EXPECT_STREQ(layer->nameField->getString(), "Zoë日本語語語語語");
    // Deleting one character removes a whole 3-byte 語, leaving 9.
    CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    // A two-character insertion is refused whole rather than cut to fit; the single "x" then
    // brings the count back to 10.
    type("xy");  // would make eleven
    type("x");
    EXPECT_STREQ(layer->nameField->getString(), "Zoë日本語語語語x");
    EXPECT_EQ(layer->nameLength, 10);
    type("\n");  // ends the editing, is no character
    EXPECT_EQ(layer->nameLength, 10);
}

TEST_F(CharacterSelect, ConfirmAsksForWhatIsMissing) {
    tap(layer->nameBox->getPosition());
    type("Mia");
    // A name without a character is the first thing refused.
    tap(layer->confirmButton->getPosition());
    AlertViewUI* prompt = topPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->tag, kPromptTagNoCharacterChosen);
    EXPECT_STREQ(prompt->messageLabel->getString(), "You have not select a character");
    EXPECT_EQ(prompt->delegate, static_cast<AlertViewDelegate*>(layer));
    // Layer touches stay off while the prompt is open and come back when it closes.
    EXPECT_FALSE(layer->touchEnabled);
    closeTopModule(false);
    EXPECT_TRUE(layer->touchEnabled);

    tap(layer->nameBox->getPosition());  // the keyboard closed with the first confirm
    for (int i = 0; i < 3; ++i) CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    EXPECT_STREQ(layer->nameField->getString(), "");
    tap(portraitAt(2));
    tap(layer->confirmButton->getPosition());
    ASSERT_NE(topPrompt(), nullptr);
    EXPECT_EQ(topPrompt()->tag, kPromptTagNoName);
    // Neither refusal touches the profile: first run is still set and no change is logged.
    EXPECT_TRUE(profile->firstRun);
    EXPECT_TRUE(changes.kinds.empty());
}

TEST_F(CharacterSelect, ConfirmSavesTheChoiceAndTellsTheListeners) {
    tap(portraitAt(3));
    tap(layer->nameBox->getPosition());
    type("Mia");
    tap(layer->confirmButton->getPosition());

    // No validation prompt: the only question is big-level select's, about the tutorial.
    ASSERT_EQ(gModuleStack.size(), 1u);
    ASSERT_NE(topPrompt(), nullptr);
    EXPECT_EQ(topPrompt()->tag, kPromptTagEnterTutorial);
    EXPECT_EQ(profile->name, "Mia");
    // Portrait 3 maps to character 8 + 3.
    EXPECT_EQ(profile->character, 11);
    EXPECT_TRUE(profile->isCharacterUnlocked(11));
    EXPECT_FALSE(profile->firstRun);
    EXPECT_TRUE(std::filesystem::exists(gameuitest::dataDirectory() / PlayerRecordFile::kSaveFileName));
    // Name, then character, then the player confirmation, in that order.
    EXPECT_EQ(changes.kinds, (std::vector<int>{kRecordNameConfirmed, kRecordCharacterChanged, kRecordPlayerConfirmed}));
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(getUserDefaultInteger(kLastShareDayKey), local.tm_yday);
    // On leaving, the layer has no children left and takes no touches; the later tap and frame
    // must not reach anything that was removed.
    EXPECT_TRUE(!layer->getChildren() || layer->getChildren()->count() == 0);
    EXPECT_FALSE(layer->touchEnabled);
    // Touches after the leave reach nothing that has gone.
    tap(CCPoint(240, 160));
    frame();
}

TEST_F(CharacterSelect, ReturnForgetsTheChoiceAndSavesNothing) {
    tap(portraitAt(0));
    // A tap on a portrait changes only the layer's choice, never the profile.
    EXPECT_EQ(profile->character, 0);
    profile->setCharacter(8);
    tap(layer->returnButton->getPosition());
    // Return also undoes a character set directly on the profile, back to 0.
    EXPECT_EQ(profile->character, 0);
    EXPECT_TRUE(profile->firstRun);
    EXPECT_FALSE(std::filesystem::exists(gameuitest::dataDirectory() / PlayerRecordFile::kSaveFileName));
    EXPECT_TRUE(changes.kinds.empty());
    EXPECT_TRUE(!layer->getChildren() || layer->getChildren()->count() == 0);
}

TEST_F(CharacterSelect, LeavingTheScreenKeepsEveryOtherTouchDelegate) {
    CCRetained<TouchProbe> probe;
    probe.adopt(new TouchProbe());
    // Priority -10 with swallowing off, so the probe sees taps alongside other delegates.
    dispatcher->addTargetedDelegate(probe, -10, false);
    show(CCScene::create());  // the screen leaves
    tap(CCPoint(10, 10));
    // The probe must still get the tap after the screen is replaced.
    EXPECT_EQ(probe->touches, 1);
    // The probe is removed before its holder releases it.
    dispatcher->removeDelegate(probe);
}

// For a person to look at: the screen with a choice and a name, then with the missing-name prompt.
TEST_F(CharacterSelect, PicturesOfTheScreenAndItsPrompt) {
    tap(portraitAt(1));
    tap(layer->nameBox->getPosition());
    type("Mia");
    // The tap beside the lifted box closes the keyboard; run(0.2) lets the pedestal and box
    // movements settle before the capture.
    tap(CCPoint(10, 300));
    run(0.2);
    EXPECT_TRUE(std::filesystem::exists(gameuitest::writeFramePng("character-select")));
    tap(layer->nameBox->getPosition());
    for (int i = 0; i < 3; ++i) CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    tap(layer->confirmButton->getPosition());
    run(0.2);
    EXPECT_TRUE(std::filesystem::exists(gameuitest::writeFramePng("character-select-no-name")));
}

TEST_F(CharacterSelect, ThePedestalSitsByDevice) {
    struct Case {
        const char* device;
        CCPoint offset;  // from the first portrait
    };
    const std::string resources = packDirectory().string();
    const std::string data = gameuitest::dataDirectory().string();
    for (const Case& c : {Case{"phone4", {15, 60}}, Case{"tablet", {13, 68}}}) {
        SCOPED_TRACE(c.device);
        const char* argv[] = {"test", "--resources", resources.c_str(), "--data-dir", data.c_str(), "--device", c.device};
        // Seven arguments; the device switch takes effect through applyDeviceScreenProfile.
        ASSERT_TRUE(platform::PlatformSettings::shared().parseCommandLine(7, argv));
        applyDeviceScreenProfile();
        // The layer is rebuilt because its positions are worked out when it is created.
        layer->removeFromParent();
        layer = CharacterSelectLayer::create();
        scene->addChild(layer);
        frame();
        tap(portraitAt(0));
        // The offset depends on the device: 15,60 on phone4 and 13,68 on tablet.
        EXPECT_TRUE(near(layer->pedestal->getPosition(), layer->portraits[0]->getPosition() + c.offset));
    }
}
