/*
 * Runs the character select screen. init builds the background, a row of portraits over one shared
 * pedestal with name plaques, a name box with a text field, an info box and the Return and Confirm
 * buttons. A touch on a portrait chooses it: the pedestal moves under it, the shop row's texts are
 * shown and the other portraits dim. A touch on the name or info box opens the keyboard and lifts
 * the name box to the top. The text field callbacks count the name's characters against the
 * record's limit and refit its font. Confirm saves the name and character and leaves for big level
 * select; Return and the back key leave for the main menu, and leave clears every child and
 * pointer.
 */
#include "game/screens/menu/CharacterSelectLayer.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCMoveTo.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTextFieldTTF.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/CharacterInfo.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/PixelFormatSprite.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordDelegate.h"
#include "game/foundation/StoreTables.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/common/DesignSize.h"
#include "game/screens/common/LocalizedText.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/common/ScreenTransitions.h"
#include "game/ui/ButtonTable.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UISounds.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <string_view>

namespace Brivel {

namespace {

using engine2d::CCPoint;
using engine2d::CCRect;
using engine2d::CCSize;

constexpr SoundId kSoundChoice = 50;
constexpr engine2d::CCColor3B kChosenColour{255, 255, 255};
constexpr engine2d::CCColor3B kNotChosenColour{70, 70, 70};
constexpr engine2d::CCColor3B kNameColour{36, 72, 97};
constexpr engine2d::CCColor3B kInfoColour{254, 11, 215};
constexpr engine2d::CCColor3B kHintColour{128, 173, 255};
constexpr engine2d::CCColor3B kPlaceholderColour{160, 180, 210};  // a hint on the dark field
constexpr float kPlaqueFontSize = 40.0f;
constexpr float kPlaqueTextWidth = 120.0f;
constexpr float kNameFieldFontSize = 20.0f;
// The name box's points, the field centred 30 right of its middle: from past the caption to short
// of the rim, room for the widest name the field takes once its size is lowered.
constexpr float kNameFieldWidth = 260.0f;
// Only choices after the first slide the pedestal; the first one snaps it into place.
constexpr float kPedestalMoveSeconds = 0.05f;
constexpr const char* kStarArmatureFile = "animation/DiTuAnNiu.ExportJson";
constexpr const char* kStarArmature = "DiTuAnNiu";
constexpr const char* kStarMovement = "Ani_Mapbutton_Star";

// A sprite of the cached frame; without the frame an empty sprite, with one log line, so the
// screen keeps its shape.
engine2d::CCSprite* characterSelectSprite(const std::string& name) {
    // A missing frame logs once and gives an empty sprite, so the layout survives; later code uses
    // these sprites without null checks.
    if (engine2d::CCSpriteFrame* frame =
            engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(name.c_str())) {
        return engine2d::CCSprite::createWithSpriteFrame(frame);
    }
    engine2d::ccLog(engine2d::LogLevel::Warning, "character select", "no sprite frame '%s'", name.c_str());
    return engine2d::CCSprite::create();
}

// Content size times scale, centred on the position.
CCRect touchRect(engine2d::CCNode* node) {
    const CCSize size(node->getContentSize().width * node->getScaleX(),
                      node->getContentSize().height * node->getScaleY());
    const CCPoint& at = node->getPosition();
    // Assumes the node's anchor is its centre and ignores parent transforms. That holds for the
    // direct children tested here once touchBegan shifts the bottom-anchored portraits.
    return CCRect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
}

// The pedestal sits under the chosen portrait, shifted right by the portrait's artwork.
CCPoint pedestalOffset(std::size_t index) {
    // index must be below kPortraitCount, since std::array's operator[] does not check.
    static constexpr std::array<float, CharacterSelectLayer::kPortraitCount> kRight = {13, 8, 3, 8};
    // Portrait 0 gives (13, 68) on a device that is neither kind of phone, and (15, 60) where
    // isFourInchPhone and isPhoneDevice both hold.
    const float dx = kRight[index] + (engine2d::isFourInchPhone() ? 2.0f : 0.0f);
    const float dy = engine2d::isPhoneDevice() ? 60.0f : 68.0f;
    return CCPoint(dx, dy);
}

int dayOfYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // POSIX localtime_r fills local time; tm_yday counts from 0, so the result is 0-365.
    localtime_r(&now, &local);
    return local.tm_yday;
}

// The shop's character rows start with the four characters of the portraits, in their order.
const StoreItem* storeRowAt(std::size_t index) { return index < gStoreItems.size() ? &gStoreItems[index] : nullptr; }

}  // namespace

engine2d::CCScene* CharacterSelectLayer::scene() {
    engine2d::CCScene* scene = engine2d::CCScene::create();
    if (!scene) return nullptr;
    scene->setTag(kSceneTag);
    // If the layer fails to build, the scene is still returned, empty but tagged.
    if (CharacterSelectLayer* layer = create()) scene->addChild(layer);
    return scene;
}

CharacterSelectLayer* CharacterSelectLayer::create() {
    return engine2d::ccCreateWith(new CharacterSelectLayer(), [](CharacterSelectLayer* layer) { return layer->init(); });
}

CharacterSelectLayer::CharacterSelectLayer() {
    setCurrentState(nullptr);
    setCurrentState(this);
}

bool CharacterSelectLayer::init() {
    if (!CCLayer::init()) return false;
    // A chosen portrait is drawn at 0.9 of the artwork scale and the others at 0.7.
    chosenScale = 0.9f * gArtworkScale;
    normalScale = 0.7f * gArtworkScale;
    // 0 until a portrait is chosen.
    chosenCharacter = 0;
    buildBackground();
    buildPortraits();
    buildNameBox();
    buildInfoBox();
    buildButtons();
    return true;
}

void CharacterSelectLayer::buildBackground() {
    engine2d::CCSprite* background =
        createSpriteWithPixelFormat("Background/setting.jpg", LayoutConstants::backgroundFormat);
    if (!background) return;
    const float s = gArtworkScale;
    float scale = s;
    // The four-inch check comes first, so a device that also counts as a phone gets 1.33 rather
    // than 1.25.
    if (engine2d::isFourInchPhone()) {
        scale = static_cast<float>(static_cast<double>(s) * 1.33);
    } else if (engine2d::isPhoneDevice()) {
        scale = s * 1.25f;
    }
    background->setScale(scale);
    background->setPosition(CCPoint(designWidth() / 2, designHeight() / 2));
    addChild(background, 0);
}

void CharacterSelectLayer::buildPortraits() {
    // Hidden until the first choice, then moved under each chosen portrait.
    pedestal = characterSelectSprite("charBase.png");
    pedestal->setScale(gArtworkScale);
    pedestal->setVisible(false);
    addChild(pedestal, 1);

    for (std::size_t i = 0; i < kPortraitCount; ++i) {
        const int id = kPortraitCharacters[i];
        engine2d::CCSprite* portrait = characterSelectSprite(formatString("big%d.png", id));
        portrait->setScale(normalScale);
        // Spaced a quarter of the design width apart from x 60; on a 960-wide design that is 60,
        // 300, 540 and 780.
        portrait->setPosition(CCPoint(60 + static_cast<float>(i) * designWidth() / 4, designHeight() / 2 - 30));
        portrait->setColor(kNotChosenColour);
        portrait->setAnchorPoint(CCPoint(0.5f, 0));
        addChild(portrait, 2);
        portraits[i] = portrait;

        // Every plaque is a child of the shared pedestal, so moving the pedestal carries the one
        // visible plaque with it.
        engine2d::CCLabelTTF* name = engine2d::CCLabelTTF::create("", "Arial", kPlaqueFontSize);
        if (!name) continue;
        name->setPosition(CCPoint(pedestal->getContentSize().width / 2, 35));
        name->setColor(kNameColour);
        const auto info = characterInfoTable.find(id);
        // Shrinks the font until the name fits 120 points; an id missing from the character table
        // gets an empty name.
        fitLabelFontToWidth(name, info != characterInfoTable.end() ? info->second.displayName().c_str() : "",
                            kPlaqueTextWidth);
        name->setVisible(false);
        pedestal->addChild(name);
        nameLabels[i] = name;
    }
    // Every plaque at the size the longest name fitted to, so a choice does not change the lettering.
    float plaqueFontSize = kPlaqueFontSize;
    // Takes the smallest fitted size. Plaques fitted at 40, 32, 36 and 40 all end up at 32.
    for (const engine2d::CCLabelTTF* name : nameLabels) {
        if (name) plaqueFontSize = std::min(plaqueFontSize, name->getFontSize());
    }
    for (engine2d::CCLabelTTF* name : nameLabels) {
        if (name) name->setFontSize(plaqueFontSize);
    }
}

void CharacterSelectLayer::buildNameBox() {
    nameBox = characterSelectSprite("charSel_EditBg.png");
    nameBox->setScale(1.2f * gArtworkScale);
    nameBox->setPosition(CCPoint(designWidth() / 2, designHeight() / 2 - 75));
    addChild(nameBox, 1);
    // Unscaled content size, because the caption and field are placed in the box's own space.
    const CCSize box = nameBox->getContentSize();

    if (LabelTTF16Bit* caption =
            createFittedLabel(localizedText("Name:").c_str(), "Arial", 24, box, engine2d::kCCTextAlignmentLeft)) {
        // Left-aligned, 10 right of and 10 below the box's centre.
        caption->setPosition(CCPoint(box.width / 2 + 10, box.height / 2 - 10));
        nameBox->addChild(caption);
    }
    nameField = engine2d::CCTextFieldTTF::textFieldWithPlaceHolder(localizedText("Please Input Your Name...").c_str(),
                                                                   "Helvetica", kNameFieldFontSize);
    if (nameField) {
        nameField->setPosition(CCPoint(box.width / 2 + 30, box.height / 2));
        nameField->setColorSpaceHolder(kPlaceholderColour);
        // Makes this layer the field's delegate, so the callbacks below run for it.
        nameField->setDelegate(this);
        nameBox->addChild(nameField);
    }
}

void CharacterSelectLayer::buildInfoBox() {
    infoBox = characterSelectSprite("charSel_InfoShowBg.png");
    infoBox->setScale(gArtworkScale);
    infoBox->setPosition(CCPoint(designWidth() / 2, designHeight() / 2 - 125));
    addChild(infoBox, 1);
    const CCSize box = infoBox->getContentSize();

    // Starts empty and hidden; choosePortrait fills and shows it.
    infoLabel = createFittedLabel("", "Arial", 40, box, engine2d::kCCTextAlignmentCenter);
    if (infoLabel) {
        infoLabel->setColor(kInfoColour);
        infoLabel->setPosition(CCPoint(box.width / 2, box.height / 2 - 20));
        infoLabel->setVisible(false);
        infoBox->addChild(infoLabel);
    }
    hintLabel = createFittedLabel(localizedText("Please select a character").c_str(), "Arial", 30,
                                  CCSize(box.width - 50, box.height), engine2d::kCCTextAlignmentCenter);
    if (hintLabel) {
        hintLabel->setColor(kHintColour);
        hintLabel->setPosition(CCPoint(box.width / 2, 0));
        infoBox->addChild(hintLabel);
    }
}

void CharacterSelectLayer::buildButtons() {
    engine2d::extension::UILayer* buttons = engine2d::extension::UILayer::create();
    if (!buttons) return;
    addChild(buttons, 1);
    // Return sits 60 in from the left and Confirm 60 in from the right, both 30 above the bottom,
    // sized by the artwork scale.
    addButtonTable(buttons, this, gArtworkScale,
                   {{returnButton, "btn_charSel.png", CCPoint(60, 30),
                     engine2d::menuSelector(&CharacterSelectLayer::onReturnClicked), localizedText("Return"), 30},
                    {confirmButton, "btn_charSel.png", CCPoint(designWidth() - 60, 30),
                     engine2d::menuSelector(&CharacterSelectLayer::onConfirmClicked), localizedText("Confirm"), 30}});
}

// Returning false lets the field go on with its own handling, the same way the line feed is passed
// on below.
bool CharacterSelectLayer::onTextFieldAttachWithIME(engine2d::CCTextFieldTTF*) { return false; }

bool CharacterSelectLayer::onTextFieldDetachWithIME(engine2d::CCTextFieldTTF*) { return false; }

bool CharacterSelectLayer::onTextFieldInsertText(engine2d::CCTextFieldTTF* sender, const char* text, int length) {
    // The line feed that ends the editing is no part of the name.
    if (length == 1 && text[0] == '\n') return false;
    const std::string_view inserted(text, static_cast<std::size_t>(std::max(length, 0)));
    const int added = PlayerRecord::countCharacters(inserted);
    // The whole insertion is dropped when it would pass the limit, so a three-character paste
    // after ten characters is refused as a unit, never cut.
    if (nameLength + added > PlayerRecord::kNameCharacterLimit) return true;
    nameLength += added;
    // showName gets the full new text: the field's current string plus the insertion.
    showName(sender, std::string(sender->getString()).append(inserted));
    return true;  // shown already
}

bool CharacterSelectLayer::onTextFieldDeleteBackward(engine2d::CCTextFieldTTF* sender, const char*, int length) {
    // One character per backspace. nameLength counts characters and never goes below zero, while
    // length counts the deleted bytes.
    if (nameLength > 0) --nameLength;
    const std::string name = sender->getString();
    // Clamped to the string's size, so substr cannot underflow; a negative length counts as 0.
    const std::size_t deleted = std::min(name.size(), static_cast<std::size_t>(std::max(length, 0)));
    showName(sender, name.substr(0, name.size() - deleted));
    return true;  // shown already
}

void CharacterSelectLayer::showName(engine2d::CCTextFieldTTF* field, const std::string& name) {
    // Reset to the base size before fitting, so a shorter name can grow back instead of keeping
    // the smallest size reached.
    field->setFontSize(kNameFieldFontSize);
    fitLabelFontToWidth(field, name.c_str(), kNameFieldWidth);
}

bool CharacterSelectLayer::onDraw(engine2d::CCTextFieldTTF*) { return false; }

// Neither outcome of the two prompts changes the screen.
void CharacterSelectLayer::alertConfirmed(void*, int) {}

void CharacterSelectLayer::alertCancelled(void*, int) {}

void CharacterSelectLayer::setButtonsEnabled(bool enabled) {
    // Either button may be missing if the table did not create it.
    for (MyUIButton* button : {returnButton.get(), confirmButton.get()}) {
        if (button) button->setTouchEnabled(enabled);
    }
}

void CharacterSelectLayer::enableStateInput() {
    setButtonsEnabled(true);
    // This is the flag touchBegan checks, so covering the screen with another state stops portrait
    // and name-box touches too.
    touchEnabled = true;
}

void CharacterSelectLayer::disableStateInput() {
    setButtonsEnabled(false);
    touchEnabled = false;
}

void CharacterSelectLayer::onEnter() {
    CCLayer::onEnter();
    engine2d::CCDirector* director = engine2d::CCDirector::sharedDirector();
    // The keypad delegate delivers keyBackClicked. The touch delegate registers at priority 0
    // without swallowing, so other handlers still see the touches.
    director->getKeypadDispatcher()->addDelegate(this);
    director->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

void CharacterSelectLayer::onExit() {
    engine2d::CCDirector* director = engine2d::CCDirector::sharedDirector();
    director->getKeypadDispatcher()->removeDelegate(this);
    // Only this layer: an alert the platform shows in the window keeps its own touches.
    director->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

bool CharacterSelectLayer::touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent*) {
    if (!touchEnabled || !nameBox) return false;  // covered, or leaving
    const CCPoint at = convertTouchToNodeSpace(touch);

    if (nameField) {
        // A tap on either box opens the keyboard and lifts the name box to 30 below the top. Any
        // other tap closes it and puts the box back where buildNameBox placed it; the hit test
        // follows the box wherever it is.
        if (touchRect(nameBox).containsPoint(at) || touchRect(infoBox).containsPoint(at)) {
            nameField->attachWithIME();
            nameBox->setPosition(CCPoint(designWidth() / 2, designHeight() - 30));
        } else {
            nameField->detachWithIME();
            nameBox->setPosition(CCPoint(designWidth() / 2, designHeight() / 2 - 75));
        }
    }

    for (std::size_t i = 0; i < kPortraitCount; ++i) {
        CCRect area = touchRect(portraits[i]);
        // The portraits stand on their bottom edge.
        area.origin.y += portraits[i]->getContentSize().height * normalScale / 2;
        // A chosen portrait ignores further taps, so a choice can only be changed by picking
        // another. Where rects overlap, each hit is chosen in turn and the last one stays.
        if (area.containsPoint(at) && !chosen[i]) choosePortrait(i);
    }
    // Returning true claims the touch even when nothing was hit.
    return true;
}

void CharacterSelectLayer::choosePortrait(std::size_t index) {
    SoundManager::sharedSoundManager()->playEffect(kSoundChoice);
    chosen[index] = true;
    pedestal->setVisible(true);
    engine2d::CCSprite* portrait = portraits[index];
    portrait->setScale(chosenScale);
    portrait->setColor(kChosenColour);
    if (nameLabels[index]) nameLabels[index]->setVisible(true);

    // Portrait 0 at (60, h/2 − 30) on a non-phone puts the pedestal at (73, h/2 + 38).
    const CCPoint target = portrait->getPosition() + pedestalOffset(index);
    if (firstChoice) {
        pedestal->setPosition(target);
        firstChoice = false;
    } else {
        pedestal->runAction(engine2d::CCMoveTo::create(kPedestalMoveSeconds, target));
    }

    chosenCharacter = kPortraitCharacters[index];
    if (infoLabel) infoLabel->setVisible(true);
    if (const StoreItem* row = storeRowAt(index)) {
        // The shop row's text3 becomes the hint and text2 the info line.
        if (hintLabel) hintLabel->setString(row->text3.c_str());
        if (infoLabel) infoLabel->setString(row->text2.c_str());
    }

    engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kStarArmatureFile);
    if (engine2d::extension::CCArmature* star = engine2d::extension::CCArmature::create(kStarArmature)) {
        star->getAnimation()->play(kStarMovement, -1, -1, 1);
        star->setScaleY(2);
        star->setPosition(CCPoint(120, 240));
        // The star is a child of the chosen portrait, and the loop below clears the children of
        // every other portrait, so only the chosen one keeps a star.
        portrait->addChild(star);
    }

    for (std::size_t j = 0; j < kPortraitCount; ++j) {
        if (j == index) continue;
        chosen[j] = false;
        portraits[j]->removeAllChildren();
        portraits[j]->setScale(normalScale);
        portraits[j]->setColor(kNotChosenColour);
        if (nameLabels[j]) nameLabels[j]->setVisible(false);
    }
}

void CharacterSelectLayer::raisePrompt(int tag, const char* messageKey) {
    auto* prompt =
        new AlertViewUI(this, nullptr, tag, CCPoint(designWidth() / 2, designHeight() / 2), 1,
                        localizedText("Notice").c_str(), localizedText(messageKey).c_str(), 30, "Confirm", "Cancel");
    // Shown in replacing mode; both prompt outcomes go to the empty handlers above.
    showModule(prompt, kModuleModeReplacing);
}

void CharacterSelectLayer::onConfirmClicked(engine2d::CCObject*) {
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    bool anyChosen = false;
    for (bool isChosen : chosen) anyChosen = anyChosen || isChosen;
    if (!anyChosen) {
        raisePrompt(kPromptTagNoCharacterChosen, "You have not select a character");
        return;
    }
    // nameLength is the only name check, so a name counts as entered once any character has been
    // inserted.
    if (nameLength == 0) {
        raisePrompt(kPromptTagNoName, "You have not enter your name");
        return;
    }

    // The current day of the year is stored under the last-share key before the profile is saved.
    engine2d::setUserDefaultInteger(kLastShareDayKey, dayOfYear());
    // Input goes off before the profile calls, so nothing here can be tapped again while they run.
    disableStateInput();
    if (PlayerRecord* profile = PlayerRecord::sharedPlayerRecord()) {
        profile->namePlayer(nameField ? nameField->getString() : "", chosenCharacter);
        profile->save();
        // Delegates hear of the name, then the character, then the confirmation, in that order.
        profile->notifyDelegates(kRecordNameConfirmed);
        profile->notifyDelegates(kRecordCharacterChanged);
        profile->notifyDelegates(kRecordPlayerConfirmed);
    }
    leave();
    showBigLevelSelect();
}

void CharacterSelectLayer::onReturnClicked(engine2d::CCObject*) {
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    // Return clears the record's character to 0 before leaving.
    if (PlayerRecord* profile = PlayerRecord::sharedPlayerRecord()) profile->setCharacter(0);
    leave();
    showMainMenu();
}

void CharacterSelectLayer::keyBackClicked() {
    // The back key leaves like Return, but without the button sound or the character reset.
    leave();
    showMainMenu();
}

void CharacterSelectLayer::leave() {
    touchEnabled = false;
    // After this, touchBegan returns false on both flag and nameBox, and every cached pointer is
    // null. The layer stays registered for touches and keys until onExit.
    removeAllChildren();
    portraits.fill(nullptr);
    nameLabels.fill(nullptr);
    pedestal = infoBox = nameBox = nullptr;
    hintLabel = infoLabel = nullptr;
    nameField = nullptr;
}

}  // namespace Brivel
