#pragma once

#include "engine/base/CCRetained.h"
#include "engine/core/CCTextFieldDelegate.h"
#include "game/screens/prompts/AlertViewDelegate.h"
#include "game/ui/StateEnableModuleUI.h"

#include <array>
#include <cstddef>
#include <string>

namespace engine2d {
class CCLabelTTF;
class CCObject;
class CCScene;
class CCSprite;
class CCTextFieldTTF;
}  // namespace engine2d

namespace Brivel {

class LabelTTF16Bit;
class MyUIButton;

// The first-start screen: the player picks one of four characters and types a name. Confirm
// saves both in the profile and goes on to big-level select; Return goes back to the main menu
// and saves nothing. A full-screen state, so its prompts open over it as modules. Main thread
// only.
class CharacterSelectLayer : public StateEnableModuleUI,
                             public engine2d::CCTextFieldDelegate,
                             public AlertViewDelegate {
public:
    static constexpr int kSceneTag = 201;
    static constexpr std::size_t kPortraitCount = 4;
    static constexpr std::array<int, kPortraitCount> kPortraitCharacters = {8, 9, 10, 11};

    // A scene (tag 201) holding a new layer; callers replace the running scene with it.
    static engine2d::CCScene* scene();
    // Autoreleased; null when init fails.
    static CharacterSelectLayer* create();

    CharacterSelectLayer();
    bool init() override;

    // Name field answers: true refuses.
    bool onTextFieldAttachWithIME(engine2d::CCTextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(engine2d::CCTextFieldTTF* sender) override;
    // Refuses text that would make the name longer than PlayerRecord::kNameCharacterLimit characters.
    // The layer itself shows what the name becomes, its size lowered to fit the box.
    bool onTextFieldInsertText(engine2d::CCTextFieldTTF* sender, const char* text, int length) override;
    bool onTextFieldDeleteBackward(engine2d::CCTextFieldTTF* sender, const char* deleted, int length) override;
    bool onDraw(engine2d::CCTextFieldTTF* sender) override;

    // The two validation prompts only close.
    void alertConfirmed(void* context, int tag) override;
    void alertCancelled(void* context, int tag) override;

    void enableStateInput() override;
    void disableStateInput() override;

    // Registers with the keypad and, as a targeted delegate at priority 0 that does not
    // swallow, with the touch dispatcher; onExit removes this layer from both, and only it.
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void keyBackClicked() override;

    void onConfirmClicked(engine2d::CCObject* sender);
    void onReturnClicked(engine2d::CCObject* sender);

    // The nodes are the tree's; the buttons are also held, for the input switch.
    std::array<engine2d::CCSprite*, kPortraitCount> portraits{};
    engine2d::CCSprite* pedestal = nullptr;
    engine2d::CCSprite* infoBox = nullptr;
    engine2d::CCSprite* nameBox = nullptr;
    std::array<engine2d::CCLabelTTF*, kPortraitCount> nameLabels{};
    LabelTTF16Bit* hintLabel = nullptr;
    LabelTTF16Bit* infoLabel = nullptr;
    engine2d::CCTextFieldTTF* nameField = nullptr;
    engine2d::CCRetained<MyUIButton> confirmButton;
    engine2d::CCRetained<MyUIButton> returnButton;
    int chosenCharacter = 0;  // 0 until a portrait is chosen
    bool firstChoice = true;
    bool touchEnabled = true;  // no module covers the screen
    std::array<bool, kPortraitCount> chosen{};
    float chosenScale = 0.0f;
    float normalScale = 0.0f;
    int nameLength = 0;  // characters in the name field, 0 to PlayerRecord::kNameCharacterLimit

private:
    void buildBackground();
    void buildPortraits();
    void buildNameBox();
    void buildInfoBox();
    void buildButtons();
    void choosePortrait(std::size_t index);
    void raisePrompt(int tag, const char* messageKey);
    void setButtonsEnabled(bool enabled);
    // The name in the field at its size, lowered until it fits the box.
    static void showName(engine2d::CCTextFieldTTF* field, const std::string& name);
    // Takes the screen down before the scene goes: no touch reaches the removed nodes.
    void leave();
};

}  // namespace Brivel
