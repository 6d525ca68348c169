/*
 * Exercises the modal alert prompt as screens raise it: shown with showModule over a host state,
 * it dims the screen, switches off the host's input, and answers a delegate when one of its
 * buttons is released. PromptHost records the input switch, and Listener records each answer
 * together with the module stack's state at that moment, then runs a hook from inside the answer.
 * The AlertPrompt fixture loads the UI sheets and creates the dim layer before any prompt is
 * built, and its helpers locate the frame sprite, its buttons and their screen points. The cases
 * cover layout in the frame's own coordinates, caption fitting, the order in which closing and
 * answering happen, re-entrant answers, notices, the tablet scale and a missing frame picture.
 */
#include "engine/base/CCArray.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UIRootWidget.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/UISheetGroups.h"
#include "game/screens/prompts/AlertViewDelegate.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/StateEnableModuleUI.h"
#include "game/ui/UISounds.h"
#include "tests/game/ui/GameUiStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine2d;
using namespace Brivel;
using gameuitest::GameUiStage;
using gameuitest::near;

namespace {

// Registers itself as the current state in init, so the prompts raised afterwards switch its input
// off and back on through the two overrides below.
class PromptHost : public StateEnableModuleUI {
public:
    static PromptHost* create() {
        return ccCreateWith(new PromptHost(), [](PromptHost* state) { return state->init(); });
    }
    bool init() override {
        if (!CCLayer::init()) return false;
        setCurrentState(this);
        return true;
    }
    void enableStateInput() override { inputOn = true; }
    void disableStateInput() override { inputOn = false; }

    // Starts true; a raised prompt sets it false, and closing the prompt sets it true again.
    bool inputOn = true;
};

// Records each answer, then runs what the test asks of it from inside the answer.
class Listener : public AlertViewDelegate {
public:
    void alertConfirmed(void* context, int tag) override { heard("confirmed", context, tag); }
    void alertCancelled(void* context, int tag) override { heard("cancelled", context, tag); }

    std::vector<std::string> answers;
    // Whether gModuleStack was already empty when the answer arrived, which shows the prompt was
    // removed before the delegate was called.
    bool stackEmptyWhenHeard = false;
    // Runs after the answer is recorded, still inside the prompt's handler, so a test can raise
    // another prompt or end the host state re-entrantly.
    std::function<void()> then;

private:
    void heard(const char* what, void* context, int tag) {
        answers.push_back(std::string(what) + " " + std::to_string(tag) + (context ? " with context" : ""));
        stackEmptyWhenHeard = gModuleStack.empty();
        if (then) then();
    }
};

class AlertPrompt : public GameUiStage {
protected:
    // Order matters here: the sheets supply the frame picture, and the dim layer must exist before
    // showModule uses it.
    void SetUp() override {
        GameUiStage::SetUp();
        UISheetGroups sheets;
        sheets.loadGroup1();
        createModuleDimLayer();
        host = PromptHost::create();
        scene->addChild(host);
        frame();
    }

    // The current state is cleared before the dim layer is released, reversing the order SetUp set
    // them up in.
    void TearDown() override {
        setCurrentState(nullptr);
        releaseModuleDimLayer();
        SoundManager::purgeSoundManager();
        GameUiStage::TearDown();
    }

    // Raised as a screen raises it, then scaled in.
    AlertViewUI* raise(AlertViewDelegate* listener, int buttons, void* context = nullptr) {
        // In the expected answer strings this prompt's tag reads as 10. The 30 is the caption font
        // size, which a short caption keeps.
        auto* prompt = new AlertViewUI(listener, context, kPromptTagNoName, CCPoint(240, 160), buttons, "Notice",
                                       "You have not enter your name", 30, "Confirm", "Cancel");
        showModule(prompt, kModuleModeReplacing);
        // Lets the scale-in finish, so later measurements and taps see the prompt at full size.
        run(0.15);
        return prompt;
    }

    // Takes the prompt's first child to be the frame sprite.
    static CCSprite* frameOf(AlertViewUI* prompt) { return static_cast<CCSprite*>(prompt->getChildren()->objectAtIndex(0)); }

    // The buttons in the order they were added.
    static std::vector<MyUIButton*> buttonsOf(AlertViewUI* prompt) {
        // Collects every widget of every UILayer child of the frame; the tests expect the confirm
        // button first.
        std::vector<MyUIButton*> buttons;
        for (CCObject* child : *frameOf(prompt)->getChildren()) {
            auto* layer = dynamic_cast<extension::UILayer*>(child);
            if (!layer) continue;
            for (CCObject* widget : *layer->getRootWidget()->getChildren()) {
                buttons.push_back(static_cast<MyUIButton*>(widget));
            }
        }
        return buttons;
    }

    // Where the button's centre lies on the screen.
    static CCPoint onScreen(MyUIButton* button) {
        // The renderer's position, converted through its parent into world space, gives the point
        // that tap() needs.
        CCNode* renderer = button->getRenderer();
        return renderer->getParent()->convertToWorldSpace(renderer->getPosition());
    }

    // Set to nullptr by the test that removes it from the scene.
    PromptHost* host = nullptr;  // held by the scene
};

}  // namespace

TEST_F(AlertPrompt, IsAFramedPanelBuiltInTheFramesOwnCoordinates) {
    LocaleTable::sharedLocaleTable()->loadText("\"Confirm\" \"OK!\"\n");
    AlertViewUI* prompt = raise(nullptr, 2);
    CCSprite* panel = frameOf(prompt);
    const CCSize size = panel->getContentSize();
    ASSERT_GT(size.height, 0);
    // On the default phone device the frame is scaled to height/640 and then by 1.3; a frame 640
    // high, for example, ends up at 1.3.
    EXPECT_FLOAT_EQ(panel->getScale(), size.height / 640 * 1.3f);  // larger on phones
    EXPECT_TRUE(near(panel->getPosition(), CCPoint(240, 160)));
    EXPECT_TRUE(near(gModuleDimLayer->getPosition(), CCPoint(240, 160)));
    EXPECT_FALSE(host->inputOn);

    ASSERT_NE(prompt->messageLabel, nullptr);
    EXPECT_STREQ(prompt->messageLabel->getString(), "You have not enter your name");
    // The label, the title and the buttons are placed in the frame's content coordinates: the
    // label at the centre raised by 10, the title at y 220, and the buttons at y 60.
    EXPECT_TRUE(near(prompt->messageLabel->getPosition(), CCPoint(size.width / 2, size.height / 2 + 10)));
    EXPECT_EQ(prompt->messageLabel->getColor().b, 157);
    auto* title = static_cast<CCLabelTTF*>(panel->getChildren()->objectAtIndex(0));
    EXPECT_STREQ(title->getString(), "Notice");
    EXPECT_TRUE(near(title->getPosition(), CCPoint(size.width / 2, 220)));
    EXPECT_EQ(title->getColor().g, 240);
    EXPECT_LE(title->getContentSize().width * title->getScale(), size.width);

    const std::vector<MyUIButton*> buttons = buttonsOf(prompt);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_TRUE(near(buttons[0]->getPosition(), CCPoint(size.width / 2 - 120, 60)));
    EXPECT_TRUE(near(buttons[1]->getPosition(), CCPoint(size.width / 2 + 120, 60)));
    // The locale text loaded above maps "Confirm" to "OK!", while "Cancel" has no entry and shows
    // as its key.
    EXPECT_STREQ(buttons[0]->getTitle()->getString(), "OK!");     // looked up
    EXPECT_STREQ(buttons[1]->getTitle()->getString(), "Cancel");  // the key itself
}

TEST_F(AlertPrompt, ACaptionLongerThanItsButtonIsNarrowedOntoItAndAShortOneKeepsItsSize) {
    LocaleTable::sharedLocaleTable()->loadText("\"Confirm\" \"Load everything and continue the story\"\n");
    AlertViewUI* prompt = raise(nullptr, 2);
    const std::vector<MyUIButton*> buttons = buttonsOf(prompt);
    ASSERT_EQ(buttons.size(), 2u);
    for (MyUIButton* button : buttons) {
        CCLabelTTF* title = button->getTitle();
        SCOPED_TRACE(title->getString());
        // The drawn width, content width times scale, must fit the button; a long caption is
        // narrowed by lowering its font size, though never to 1 or below.
        EXPECT_LE(title->getContentSize().width * title->getScale(), button->getContentSize().width);
        EXPECT_GT(title->getFontSize(), 1);
    }
    EXPECT_LT(buttons[0]->getTitle()->getFontSize(), 30);
    EXPECT_FLOAT_EQ(buttons[1]->getTitle()->getFontSize(), 30);
}

TEST_F(AlertPrompt, OneButtonPromptHasOnlyTheConfirmButtonCentred) {
    Listener listener;
    AlertViewUI* prompt = raise(&listener, 1);
    const std::vector<MyUIButton*> buttons = buttonsOf(prompt);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_TRUE(near(buttons[0]->getPosition(), CCPoint(frameOf(prompt)->getContentSize().width / 2, 60)));

    // A button count of neither 1 nor 2 shows no button.
    EXPECT_TRUE(buttonsOf(raise(&listener, 3)).empty());
}

TEST_F(AlertPrompt, TheReleasedButtonClosesThePromptBeforeTheListenerHearsOfIt) {
    struct Case {
        int button;
        const char* answer;
    };
    // Button 0 confirms and button 1 cancels; the non-null context pointer adds "with context" to
    // the recorded answer.
    for (const Case& c : {Case{0, "confirmed 10 with context"}, Case{1, "cancelled 10 with context"}}) {
        SCOPED_TRACE(c.answer);
        gameuitest::SoundCount clicks(kSoundButton);
        Listener listener;
        int context = 0;
        AlertViewUI* prompt = raise(&listener, 2, &context);
        tap(onScreen(buttonsOf(prompt)[c.button]));
        EXPECT_EQ(listener.answers, std::vector<std::string>{c.answer});
        // By the time the listener hears, the stack is empty, the host's input is back on and the
        // dim layer has been detached.
        EXPECT_TRUE(listener.stackEmptyWhenHeard);
        EXPECT_TRUE(host->inputOn);
        EXPECT_EQ(gModuleDimLayer->getParent(), nullptr);
        EXPECT_EQ(clicks.started(), 1u);
        // Lets the scale-out finish and the prompt be released before the next case raises
        // another.
        run(0.2);  // scaled out and released
    }
}

TEST_F(AlertPrompt, APromptScalingOutAnswersNoMore) {
    Listener listener;
    AlertViewUI* prompt = raise(&listener, 2);
    const std::vector<MyUIButton*> buttons = buttonsOf(prompt);
    tap(onScreen(buttons[0]));
    // The first tap starts the scale-out, and taps landing one and two frames later hit a
    // shrinking prompt that ignores them, so only one answer is recorded.
    run(kFrameSeconds);
    tap(onScreen(buttons[1]));  // still on the screen, shrinking
    run(kFrameSeconds);
    tap(onScreen(buttons[0]));
    EXPECT_EQ(listener.answers, std::vector<std::string>{"confirmed 10"});
    run(0.2);
}

TEST_F(AlertPrompt, WithoutAListenerTheButtonClosesThePromptSilently) {
    gameuitest::SoundCount clicks(kSoundButton);
    AlertViewUI* prompt = raise(nullptr, 1);
    tap(onScreen(buttonsOf(prompt)[0]));
    EXPECT_TRUE(gModuleStack.empty());
    EXPECT_TRUE(host->inputOn);
    // With no delegate, closing plays no click sound.
    EXPECT_EQ(clicks.started(), 0u);
}

TEST_F(AlertPrompt, AListenerMayRaiseTheNextPromptFromItsAnswer) {
    Listener listener;
    AlertViewUI* next = nullptr;
    listener.then = [&] {
        next = new AlertViewUI(&listener, nullptr, kPromptTagNoCharacterChosen, CCPoint(240, 160), 1, "Notice",
                               "You have not select a character", 30, "Confirm", "Cancel");
        showModule(next, kModuleModeReplacing);
    };
    tap(onScreen(buttonsOf(raise(&listener, 1))[0]));
    // The first prompt's close detached the dim layer and gave input back, and raising the next
    // prompt from inside the answer reattached the layer and took input away again.
    ASSERT_EQ(gModuleStack, std::deque<ModuleUI*>{next});
    EXPECT_EQ(gModuleDimLayer->getParent(), host);  // added again
    EXPECT_FALSE(host->inputOn);

    // Cleared so that the second answer does not raise a third prompt.
    listener.then = nullptr;
    run(0.15);
    tap(onScreen(buttonsOf(next)[0]));
    // The second prompt's answer carries tag 9.
    EXPECT_EQ(listener.answers, (std::vector<std::string>{"confirmed 10", "confirmed 9"}));
}

// Run under AddressSanitizer: the answer ends the state that hosts the prompt, and with it the
// prompt, its frame, its button layer and the released button, while their handlers still run.
TEST_F(AlertPrompt, AListenerMayEndTheWholeStateFromItsAnswer) {
    Listener listener;
    listener.then = [&] {
        // Clears the current state and drops the host while the prompt's button handler is still
        // on the stack.
        setCurrentState(nullptr);
        host->removeFromParent();
        host = nullptr;
    };
    tap(onScreen(buttonsOf(raise(&listener, 2))[1]));
    EXPECT_EQ(listener.answers, std::vector<std::string>{"cancelled 10"});
    EXPECT_TRUE(gModuleStack.empty());
    run(0.2);
}

TEST_F(AlertPrompt, ANoticeIsACentredOneButtonPromptWithoutAListener) {
    // showNotice builds the prompt itself, with no delegate, the reward-notice tag and the
    // stacking mode, unlike raise().
    AlertViewUI::showNotice("Notice", "Thanks for sharing the game", 30);
    ASSERT_EQ(gModuleStack.size(), 1u);
    auto* notice = static_cast<AlertViewUI*>(gModuleStack.back());
    EXPECT_EQ(notice->delegate, nullptr);
    EXPECT_EQ(notice->tag, kPromptTagRewardNotice);
    EXPECT_EQ(gTopModuleMode, kModuleModeStacking);
    EXPECT_TRUE(near(frameOf(notice)->getPosition(), CCPoint(240, 160)));
    EXPECT_EQ(buttonsOf(notice).size(), 1u);
}

TEST_F(AlertPrompt, TheFrameIsNotEnlargedOnTheTablet) {
    const std::string resources = packDirectory().string();
    const std::string data = gameuitest::dataDirectory().string();
    const char* argv[] = {"test", "--resources", resources.c_str(), "--data-dir", data.c_str(), "--device", "tablet"};
    // Parsing a command line with the tablet device before the prompt is built changes the scale
    // rule to height/640 without the 1.3 factor.
    ASSERT_TRUE(platform::PlatformSettings::shared().parseCommandLine(7, argv));
    CCSprite* panel = frameOf(raise(nullptr, 1));
    EXPECT_FLOAT_EQ(panel->getScale(), panel->getContentSize().height / 640);
}

TEST_F(AlertPrompt, WithoutItsFramePictureThePromptStillOpensAndSaysWhy) {
    // With the sprite frame cache purged the frame picture is missing; the prompt logs this
    // exactly once, still builds both buttons, and closing it with a 0.2 s run empties the stack.
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    logLines.clear();
    AlertViewUI* prompt = raise(nullptr, 2);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "prompt: no sprite frame 'frame_prompt.png'"), 1);
    EXPECT_EQ(buttonsOf(prompt).size(), 2u);
    closeTopModule(true);
    run(0.2);
    EXPECT_TRUE(gModuleStack.empty());
}
