/*
 * Builds the main menu as three side-by-side panels: start in the middle, settings one design
 * width to the left, versus one width to the right, each split into back and front layers so the
 * start layer draws between them. Switching panels slides this whole layer by one width, and
 * prompts are opened as modules at the x of the panel in view. Touches go first to the top module;
 * only while input is not blocked do they reach the start effect or the hand-made versus buttons.
 * Leaving tears the tree down and clears cached node pointers before the next scene replaces this
 * one. The layer listens to the player record from init until onExit or destruction.
 */
#include "game/screens/menu/MainMenuState.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCMenu.h"
#include "engine/core/CCMoveBy.h"
#include "engine/core/CCScaleBy.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSpawn.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/graphics/CCSprite.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/PixelFormatSprite.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/SoundManager.h"
#include "game/platform/AnalyticsBridge.h"
#include "game/platform/GameCenterBridge.h"
#include "game/platform/SdkGlue.h"
#include "game/platform/ShareBridge.h"
#include "game/play/backgrounds/SpaceBgEffect.h"
#include "game/play/effects/GameSettingTeamEffect.h"
#include "game/play/entry/DoubleGameState.h"
#include "game/play/versus/DoublePlayData.h"
#include "game/screens/common/DesignSize.h"
#include "game/screens/common/LocalizedText.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/screens/common/SpriteFrameNamed.h"
#include "game/screens/map/BigLevelSelectScene.h"
#include "game/screens/menu/CharacterSelectLayer.h"
#include "game/screens/menu/StartMenuEffect.h"
#include "game/screens/player/PlayerEditUI.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/rewards/LevelupUI.h"
#include "game/screens/shop/ShopUI.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "game/ui/CCMenuItemToggeImage.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/UISounds.h"

namespace Brivel {

using namespace engine2d;

namespace {

// Played looped at init and again whenever music is switched back on.
constexpr const char* kMenuMusic = "sounds/bgm/start.mp3";
constexpr const char* kCaptionFont = "Arial";
constexpr float kCaptionSize = 44;
constexpr SoundId kSoundPanelSlide = 50;
// A slide lasts designWidth() / 960 seconds; for example, a design width of 960 gives one second.
constexpr float kSlideSpeed = 960;  // points a second
constexpr const char* kMemoryLink = "https://www.example.com/brivel/memory";
// Passed to every menu item built here; the versus buttons apply the same (2, -2) shift by hand
// when pressed.
const CCPoint kPressOffset(2, -2);
// In the Language item's own space; the flag animation starts 20 points down and left of it and
// ends here.
const CCPoint kLanguageFlagPos(173, 243);

// 1.3 on phones, 1.1 on the tablet: the side panels' items are drawn for the tablet.
float sidePanelScale() { return gArtworkScale * (isPhoneDevice() ? 1.3f : 1.1f); }

// A full-screen background at the background format, stretched by (sx, sy), centred.
void addBackground(CCNode* layer, const char* file, float sx, float sy) {
    // A missing image leaves the panel without a backdrop instead of failing the build.
    CCSprite* background = createSpriteWithPixelFormat(file, LayoutConstants::backgroundFormat);
    if (background == nullptr) return;
    background->setScaleX(sx);
    background->setScaleY(sy);
    background->setPosition(CCPoint(designWidth() / 2, designHeight() / 2));
    layer->addChild(background);
}

// True only when a record exists, the first run is over and a character is set; it gates the store
// and decides where Story goes.
bool playerHasRole() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    return record != nullptr && !record->firstRun && record->character != 0;
}

}  // namespace

// The device profile is applied before create(), so it comes before any panel is built; a failed
// create still returns an empty scene carrying the tag.
CCScene* MainMenuState::scene() {
    applyDeviceScreenProfile();
    CCScene* scene = CCScene::create();
    scene->setTag(kTag);
    if (MainMenuState* menu = create()) scene->addChild(menu);
    return scene;
}

// On success the caller gets an autoreleased layer; a failed init deletes it at once.
MainMenuState* MainMenuState::create() {
    auto* menu = new MainMenuState();
    if (menu->init()) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

// Removing the delegate here as well covers a layer that is destroyed without its onExit ever
// running.
MainMenuState::~MainMenuState() {
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->removeDelegate(this);
}

// The record delegate is added before CCLayer::init, so even a failed init has registered, and the
// destructor undoes it.
bool MainMenuState::init() {
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->addDelegate(this);
    if (!CCLayer::init()) return false;
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    // Backgrounds are drawn for 1024x768; a 1136x640 window gives about 1.109 across and 0.833
    // down.
    backgroundScaleX_ = window.width / 1024;
    backgroundScaleY_ = window.height / 768;
    // Music starts and panel_ is set even when building failed; the result is only passed back to
    // create().
    const bool built = buildPanels();
    panel_ = kStartPanel;
    SoundManager::sharedSoundManager()->playMusic(kMenuMusic, true);
    return built;
}

// Add order sets the draw order: settings back, versus back, start, settings front, versus front,
// so the side panels' front items draw over the start layer.
bool MainMenuState::buildPanels() {
    inputBlocked_ = false;
    setTag(kTag);
    const float width = designWidth();

    // The settings panel fills both of its layers before they are moved one width to the left.
    settingsBackLayer_ = CCLayer::create();
    settingsFrontLayer_ = CCLayer::create();
    buildSettingsPanel();
    settingsBackLayer_->setPosition(CCPoint(-width, 0));
    settingsFrontLayer_->setPosition(CCPoint(-width, 0));
    addChild(settingsBackLayer_);

    // The versus front layer is filled by buildVersusPanel after the back layer is placed; its
    // buttons are added to the front layer.
    versusBackLayer_ = CCLayer::create();
    versusFrontLayer_ = CCLayer::create();
    versusBackLayer_->setPosition(CCPoint(width, 0));
    versusFrontLayer_->setPosition(CCPoint(width, 0));
    addChild(versusBackLayer_);
    buildVersusPanel();

    startLayer_ = CCLayer::create();
    const bool startBuilt = buildStartPanel();
    addChild(startLayer_);
    addChild(settingsFrontLayer_);
    addChild(versusFrontLayer_);
    setCurrentState(nullptr);
    setCurrentState(this);
    return startBuilt;
}

bool MainMenuState::buildStartPanel() {
    addBackground(startLayer_, "Background/start.jpg", backgroundScaleX_, backgroundScaleY_);
    const float ww = CCDirector::sharedDirector()->getWinSize().width;
    // On phones the start buttons are 1.1 times the artwork scale.
    const float scale = isPhoneDevice() ? static_cast<float>(double(gArtworkScale) * 1.1) : gArtworkScale;

    struct Button {
        const char* image;
        const char* caption;
        bool mirrored;
        CCPoint position;
        CCMenuHandlerSelector action;
        CCMenu** menu;
    };
    // Positions are measured from the window width, so the right-hand buttons stay anchored to the
    // right edge; byDevice picks one of three positions.
    const Button buttons[] = {
        {"btnStore.png", "", false,
         byDevice(CCPoint(ww - 30, 25), CCPoint(ww - 40, 30), CCPoint(ww - 30, 27)),
         menuSelector(&MainMenuState::onStoreClicked), &storeMenu_},
        {"btnSingle.png", "VS Game", true,
         byDevice(CCPoint(ww - 162, 30), CCPoint(ww - 215, 42), CCPoint(ww - 162, 40)),
         menuSelector(&MainMenuState::onVersusClicked), &vsMenu_},
        {"btnSingle.png", "Story Game", false,
         byDevice(CCPoint(ww - 300, 30), CCPoint(ww - 350, 42), CCPoint(ww - 297, 40)),
         menuSelector(&MainMenuState::onStoryClicked), &storyMenu_},
        {"btnSetting.png", "", false, byDevice(CCPoint(30, 25), CCPoint(40, 30), CCPoint(30, 27)),
         menuSelector(&MainMenuState::onSettingsClicked), &settingsButtonMenu_},
    };
    for (const Button& button : buttons) {
        CCSpriteFrame* frame = frameNamed(button.image);
        // An empty caption skips the localization lookup, so Store and Setting show image only.
        const std::string caption = button.caption[0] != '\0' ? localizedText(button.caption) : std::string();
        CCMenuItemSingleImage* item =
            frame != nullptr ? CCMenuItemSingleImage::create(frame, caption, this, button.action, button.mirrored,
                                                             true, kCaptionFont, kCaptionSize, 0, kPressOffset)
                             : nullptr;
        // Any missing frame, item or menu aborts with false; menus made earlier stay in the tree.
        if (item == nullptr) return false;
        item->setScale(scale);
        item->setPosition(button.position);
        CCMenu* menu = CCMenu::create(item, nullptr);
        if (menu == nullptr) return false;
        menu->setPosition(CCPointZero);
        *button.menu = menu;
        // The Story menu goes on this layer itself at z-order 1, above every child added at the
        // default order, rather than on the start layer.
        if (button.menu == &storyMenu_) {
            addChild(menu, 1);
        } else {
            startLayer_->addChild(menu, 1);
        }
    }

    // The effect is optional; without it, touches on the start panel are claimed but do nothing.
    startEffect_ = StartMenuEffect::create(backgroundScaleX_, backgroundScaleY_);
    if (startEffect_ != nullptr) {
        startLayer_->addChild(startEffect_);
        startEffect_->roleDelegate = this;
        const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
        // With no record, the icon is set for character 0.
        startEffect_->setPlayerIcon(record != nullptr ? record->character : 0);
    }
    return true;
}

void MainMenuState::buildSettingsPanel() {
    addBackground(settingsBackLayer_, "Background/setting.jpg", backgroundScaleX_, backgroundScaleY_);
    const float width = designWidth();
    const float height = designHeight();
    const float scale = sidePanelScale();

    // One menu holds every settings item; the add lambda skips items that failed to create.
    settingsMenu_ = CCMenu::create();
    settingsMenu_->setPosition(CCPointZero);
    auto add = [this, scale](CCMenuItem* item, const CCPoint& position) {
        if (item == nullptr) return;
        item->setPosition(position);
        item->setScale(scale);
        settingsMenu_->addChild(item);
    };

    auto* sound = CCMenuItemToggeImage::create(frameNamed("soundOn.png"), frameNamed("off.png"), this,
                                               menuSelector(&MainMenuState::onSoundToggled));
    auto* music = CCMenuItemToggeImage::create(frameNamed("musicOn.png"), frameNamed("off.png"), this,
                                               menuSelector(&MainMenuState::onMusicToggled));
    add(sound, CCPoint(40, 0.85f * height));
    add(music, CCPoint(135, 0.85f * height));
    if (CCSpriteFrame* frame = frameNamed("btnSettingBack.png")) {
        add(CCMenuItemSingleImage::create(frame, "", this, menuSelector(&MainMenuState::onSettingsBackClicked),
                                          false, true, kCaptionFont, kCaptionSize, 0, kPressOffset),
            CCPoint(width - 50, 0.85f * height));
    }

    struct SettingsEntry {
        const char* image;
        const char* caption;
        CCMenuHandlerSelector action;
    };
    const SettingsEntry items[] = {
        {"sp1.png", "Language", menuSelector(&MainMenuState::onLanguageClicked)},
        {"sp2.png", "Credits", menuSelector(&MainMenuState::onCreditsClicked)},
        {"sp3.png", "Memory", menuSelector(&MainMenuState::onMemoryClicked)},
        {"sp4.png", "Feedback", menuSelector(&MainMenuState::onFeedbackClicked)},
    };
    // Four columns a quarter width apart, each centred: i = 0 sits at width/8 and i = 3 at
    // 7·width/8, all at 10/24 of the height.
    for (int i = 0; i < 4; ++i) {
        CCSpriteFrame* frame = frameNamed(items[i].image);
        if (frame == nullptr) continue;
        auto* item = CCMenuItemSingleImage::create(frame, localizedText(items[i].caption), this, items[i].action, false,
                                                   false, kCaptionFont, kCaptionSize, 0, kPressOffset);
        add(item, CCPoint(width / 8 + i * width / 4, 10 * height / 24));
        // Only the Language entry gets the flag, as a child of the item so it moves and scales
        // with it; its label sits at 62.5% of the flag's height.
        if (i == 0 && item != nullptr) {
            languageFlag_ = CCSprite::createWithSpriteFrame(frameNamed("language.png"));
            if (languageFlag_ != nullptr) {
                languageFlag_->setPosition(kLanguageFlagPos);
                item->addChild(languageFlag_);
                languageLabel_ = createCaptionLabel(localizedText("En").c_str(), kCaptionFont, 30);
                const CCSize flag = languageFlag_->getContentSize();
                languageLabel_->setPosition(CCPoint(flag.width * 0.5f, flag.height * 0.625f));
                languageFlag_->addChild(languageLabel_);
            }
        }
    }

    if (const PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) {
        if (!record->musicOn && music != nullptr) music->showBothImages();
        if (!record->effectsOn && sound != nullptr) sound->showBothImages();
    }
    // On the front layer, so the menu draws above the start layer.
    settingsFrontLayer_->addChild(settingsMenu_);
}

void MainMenuState::buildVersusPanel() {
    addBackground(versusBackLayer_, "Background/multy.jpg", backgroundScaleX_, backgroundScaleY_);
    versusBackMenu_ = CCMenu::create();
    versusBackMenu_->setPosition(CCPointZero);
    // The back button sits at the panel's left edge (x = 50) at 85% of the height.
    if (CCSpriteFrame* frame = frameNamed("btnMultyBack.png")) {
        auto* back = CCMenuItemSingleImage::create(frame, "", this, menuSelector(&MainMenuState::onVersusBackClicked),
                                                   false, true, kCaptionFont, kCaptionSize, 0, kPressOffset);
        if (back != nullptr) {
            back->setPosition(CCPoint(50, 0.85f * designHeight()));
            back->setScale(sidePanelScale());
            versusBackMenu_->addChild(back);
        }
    }
    versusFrontLayer_->addChild(versusBackMenu_);
    // A button that fails to build leaves its slot null; pressing, releasing and leaving all skip
    // null slots.
    for (int kind : {kOnline, kDoublePlay, kGameCenter}) versusButtons_[kind] = createVersusButton(kind);
}

// The container's origin is the bottom centre: the plate spans y from 0 to ph, and the icon sits
// above or across it. The content size set at the end is the hit box pressVersusButton tests, as
// wide as the icon.
CCNode* MainMenuState::createVersusButton(int kind) {
    const float width = designWidth();
    const float height = designHeight();
    CCNode* container = CCNode::create();
    CCSprite* plate = CCSprite::createWithSpriteFrame(frameNamed("btnMulty.png"));
    if (plate == nullptr) return nullptr;

    struct Look {
        const char* icon;
        const char* caption;
        float fontSize;
        float plateScale;
        CCPoint position;
    };
    // The table is indexed by kind, so kDoublePlay, kOnline and kGameCenter must be 0, 1 and 2 in
    // that order.
    const Look looks[] = {
        {"doubleVS.png", "Double Play", 44, 1, CCPoint(width / 4, height / 4)},
        {"onLine.png", "OnLine Game", 44, 1, CCPoint(3 * width / 4, 7 * height / 16)},
        {"gameCenter.png", "GameCenter", 40, 0.5f, CCPoint(7 * width / 8, height / 16)},
    };
    const Look& look = looks[kind];
    plate->setScale(look.plateScale);
    const float pw = plate->getContentSize().width * plate->getScaleX();
    const float ph = plate->getContentSize().height * plate->getScaleY();

    CCSprite* icon = CCSprite::createWithSpriteFrame(frameNamed(look.icon));
    float iw = 0;
    float ih = 0;
    if (icon != nullptr) {
        iw = icon->getContentSize().width * icon->getScaleX();
        ih = icon->getContentSize().height * icon->getScaleY();
        // With ph = 100 and ih = 60, the icon centres are at 124 for double play (slightly into
        // the plate's top), 130 for online (resting on the plate) and 80 for GameCenter (across
        // the plate).
        const float iconY = kind == kDoublePlay ? ph + 0.8f * ih / 2 : kind == kOnline ? ph + ih / 2 : ph / 2 + ih / 2;
        icon->setPosition(CCPoint(0, iconY));
        container->addChild(icon);
    }
    LabelTTF16Bit* caption = createCaptionLabel(localizedText(look.caption).c_str(), kCaptionFont, look.fontSize);
    // Centred on the plate, in the plate's own space: the caption scales with it.
    caption->setPosition(CCPoint(pw / 2 / plate->getScaleX(), ph / 2 / plate->getScaleY()));
    plate->addChild(caption);
    plate->setPosition(CCPoint(0, ph / 2));
    container->addChild(plate);

    container->setPosition(look.position);
    // The hit box stays in unscaled container space; pressVersusButton converts the touch into
    // that space first.
    container->setScale(gArtworkScale);
    versusFrontLayer_->addChild(container);
    container->setContentSize(CCSize(iw, ih + ph));
    return container;
}

// The layer registers with both dispatchers before CCLayer::onEnter; the touch delegate has
// priority 0 and does not swallow.
void MainMenuState::onEnter() {
    CCDirector* director = CCDirector::sharedDirector();
    director->getKeypadDispatcher()->addDelegate(this);
    director->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
    CCLayer::onEnter();
    // A level-up whose screen never came (its result was left first, or the process ended before
    // it) shows here, the first screen the player comes back to.
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Stacking mode opens the level-up over whatever module is already showing.
    if (record != nullptr && record->levelUpsOwed() > 0) showModule(new LevelupUI(), kModuleModeStacking);
}

// Record changes stop reaching the layer once it has left the stage.
void MainMenuState::onExit() {
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->removeDelegate(this);
    CCDirector* director = CCDirector::sharedDirector();
    director->getKeypadDispatcher()->removeDelegate(this);
    director->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

// The top module sees every touch. While a module blocks input, returning false means no
// touchEnded follows; returning true claims the touch, so the release is delivered.
bool MainMenuState::touchBegan(CCTouch* touch, CCEvent* event) {
    forwardTouchToTopModule(touch, event);
    if (inputBlocked_) return false;
    const CCPoint location = touch->getLocation();
    if (panel_ == kStartPanel && startEffect_ != nullptr) {
        startEffect_->handleTouch(location, true);
    } else if (panel_ == kVersusPanel) {
        pressVersusButton(location);
    }
    return true;
}

// This only arrives for touches touchBegan claimed, that is, ones that came while input was
// unblocked.
void MainMenuState::touchEnded(CCTouch* touch, CCEvent*) {
    if (panel_ == kStartPanel && startEffect_ != nullptr) {
        startEffect_->handleTouch(touch->getLocation(), false);
    } else if (panel_ == kVersusPanel) {
        releaseVersusButton();
    }
}

// A press still pending from an earlier touch is shifted back first. Each button whose box, from
// -w/2 to w/2 across and 0 to h up, holds the point is shifted; where boxes overlap, the last one
// hit is kept as pressed.
void MainMenuState::pressVersusButton(const CCPoint& location) {
    if (pressedVersusButton_ != nullptr) pressedVersusButton_->setPosition(pressedVersusButton_->getPosition() + CCPoint(-2, 2));
    for (int kind : {kDoublePlay, kOnline, kGameCenter}) {
        CCNode* button = versusButtons_[kind];
        if (button == nullptr) continue;
        const CCPoint point = button->convertToNodeSpace(location);
        const CCSize size = button->getContentSize();
        if (CCRect(-size.width / 2, 0, size.width, size.height).containsPoint(point)) {
            button->setPosition(button->getPosition() + CCPoint(2, -2));
            pressedVersusButton_ = button;
        }
    }
}

// The button fires on release wherever the finger lifts, once one was pressed; it is matched by
// identity against the slots.
void MainMenuState::releaseVersusButton() {
    CCNode* button = pressedVersusButton_;
    if (button == nullptr) return;
    button->setPosition(button->getPosition() + CCPoint(-2, 2));
    pressedVersusButton_ = nullptr;
    if (button == versusButtons_[kDoublePlay]) {
        onDoublePlayClicked();
    } else if (button == versusButtons_[kOnline]) {
        onOnlineClicked();
    } else if (button == versusButtons_[kGameCenter]) {
        onGameCenterClicked();
    }
}

// The back key does nothing while any module is open; otherwise it backs out of a side panel or
// asks to quit from the start panel.
void MainMenuState::keyBackClicked() {
    if (!gModuleStack.empty()) return;
    if (panel_ == kVersusPanel) {
        onVersusBackClicked(nullptr);
    } else if (panel_ == kSettingsPanel) {
        onSettingsBackClicked(nullptr);
    } else {
        showModule(new AlertViewUI(this, nullptr, kPromptTagQuitGame,
                                   CCPoint(designWidth() / 2, designHeight() / 2), 2,
                                   localizedText("Notice").c_str(), localizedText("Quit Game?").c_str(), 30, "Confirm",
                                   "Cancel"),
                   kModuleModeReplacing);
    }
}

// Null menus are skipped, since leaveFor clears them and a failed build may never set some.
void MainMenuState::setMenusEnabled(bool enabled) {
    for (CCMenu* menu : {storeMenu_, storyMenu_, vsMenu_, settingsButtonMenu_, versusBackMenu_, settingsMenu_}) {
        if (menu != nullptr) menu->setTouchEnabled(enabled);
    }
}

// The flag and the menus change together, so neither hand-made touches nor menu items act under a
// module.
void MainMenuState::enableStateInput() {
    inputBlocked_ = false;
    setMenusEnabled(true);
}

void MainMenuState::disableStateInput() {
    inputBlocked_ = true;
    setMenusEnabled(false);
}

// x is in this layer's space: width/2 centres the prompt on the start panel, width/2 - width on
// settings, and width/2 + width on versus.
void MainMenuState::showNotice(int tag, const char* message, float x) {
    showModule(new AlertViewUI(this, nullptr, tag, CCPoint(x, designHeight() / 2), 1, localizedText("Notice").c_str(),
                               localizedText(message).c_str(), 30, "Confirm", "Cancel"),
               kModuleModeReplacing);
}

// Children go first and the cached pointers are cleared, so nothing later touches removed nodes; a
// null next tears the screen down without replacing it.
void MainMenuState::leaveFor(CCScene* next) {
    removeAllChildrenWithCleanup(true);
    startEffect_ = nullptr;
    creditsPanel_ = nullptr;
    pressedVersusButton_ = nullptr;
    std::fill(std::begin(versusButtons_), std::end(versusButtons_), nullptr);
    storeMenu_ = storyMenu_ = vsMenu_ = settingsButtonMenu_ = versusBackMenu_ = settingsMenu_ = nullptr;
    if (next != nullptr) CCDirector::sharedDirector()->replaceScene(next);
}

void MainMenuState::onStoreClicked(CCObject*) {
    // A player without a role gets the no-role notice, whose Confirm leads to character select.
    if (!playerHasRole()) {
        showNotice(kPromptTagNoRole, "You haven't create role,please create it at first.", designWidth() / 2);
        return;
    }
    showModule(ShopUI::sharedShopUI(), kModuleModeReplacing);
    logEventWithLabel("Enter_Store", "start_cover", 1);
}

void MainMenuState::onStoryClicked(CCObject*) {
    // The next scene is built before leaveFor runs, because it is the argument.
    leaveFor(playerHasRole() ? BigLevelSelectScene::scene() : CharacterSelectLayer::scene());
}

// For example, settings moves the layer by +width, bringing the panel at -width to 0; the space
// background is placed at the x of the incoming panel: -width, +width, or 0 for start.
void MainMenuState::slideTo(Panel panel, float byX, float spaceX) {
    panel_ = panel;
    runAction(CCMoveBy::create(designWidth() / kSlideSpeed, CCPoint(byX, 0)));
    // The star lies on the panel that slides in.
    if (startEffect_ && startEffect_->spaceBackground()) startEffect_->spaceBackground()->setPositionX(spaceX);
    SoundManager::sharedSoundManager()->playEffect(kSoundPanelSlide);
}

void MainMenuState::onSettingsClicked(CCObject*) {
    if (panel_ == kSettingsPanel) return;
    slideTo(kSettingsPanel, designWidth(), -designWidth());
}

void MainMenuState::onSettingsBackClicked(CCObject*) {
    if (panel_ == kStartPanel) return;
    slideTo(kStartPanel, -designWidth(), 0);
}

void MainMenuState::onVersusClicked(CCObject*) {
    if (panel_ == kVersusPanel) return;
    // This drops any stale press so it does not carry into the panel.
    pressedVersusButton_ = nullptr;
    slideTo(kVersusPanel, -designWidth(), designWidth());
    logEventWithLabel("start_vs", "start_cover", 1);
}

void MainMenuState::onVersusBackClicked(CCObject*) {
    if (panel_ == kStartPanel) return;
    slideTo(kStartPanel, designWidth(), 0);
}

void MainMenuState::onSoundToggled(CCObject*) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (record == nullptr) return;
    // The record flips the setting and the value it returns goes to the sound manager.
    SoundManager::sharedSoundManager()->setEffectsOn(record->toggleEffects());
}

void MainMenuState::onMusicToggled(CCObject*) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (record == nullptr) return;
    const bool musicOn = record->toggleMusic();
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->setMusicOn(musicOn);
    // Music is restarted only when switched on.
    if (musicOn) sound->playMusic(kMenuMusic, true);
}

void MainMenuState::onLanguageClicked(CCObject*) {
    // The index is set to 1 on every tap, and the notice is centred on the settings panel.
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->setLanguageIndex(1);
    showNotice(kPromptTagLanguageComingSoon, "the language change will open soon!", designWidth() / 2 - designWidth());
    animateLanguageFlag();
}

void MainMenuState::animateLanguageFlag() {
    if (languageFlag_ == nullptr) return;
    languageFlag_->stopAllActions();
    languageFlag_->setPosition(kLanguageFlagPos - CCPoint(20, 20));
    languageFlag_->setScale(0.1f);
    languageFlag_->runAction(
        CCSpawn::create(CCScaleBy::create(0.5f, 10), CCMoveBy::create(0.5f, CCPoint(20, 20)), nullptr));
}

// Only one credits panel at a time; the settings menu stays off until onEffectFinished gets the
// panel's name. The achievement is reported on every tap that opens a panel.
void MainMenuState::onCreditsClicked(CCObject*) {
    if (creditsPanel_ != nullptr) return;
    settingsMenu_->setTouchEnabled(false);
    creditsPanel_ = GameSettingTeamEffect::create();
    if (creditsPanel_ != nullptr) {
        creditsPanel_->delegate = this;
        settingsFrontLayer_->addChild(creditsPanel_);
    }
    PlayerRecordManager::reportAchievement("grp.seeCredit");
}

// Effects with any other name are ignored.
void MainMenuState::onEffectFinished(const std::string& name) {
    if (name != "MenuSettingTeam") return;
    creditsPanel_ = nullptr;
    if (settingsMenu_ != nullptr) settingsMenu_->setTouchEnabled(true);
}

void MainMenuState::onMemoryClicked(CCObject*) { openURL(SdkGlue::shared(), kMemoryLink); }

void MainMenuState::onFeedbackClicked(CCObject*) { showFeedback(SdkGlue::shared()); }

void MainMenuState::onDoublePlayClicked() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Unlike playerHasRole, this checks only that a record exists and the first run is over; the
    // notice is centred on the versus panel.
    if (record == nullptr || record->firstRun) {
        showNotice(kPromptTagNoRole, "You haven't create role,please create it at first.",
                   designWidth() / 2 + designWidth());
        return;
    }
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    // New players: the flag is cleared before the intro reads it.
    doublePlayRematch = false;
    // The double-play scene is built before the menu is torn down, after the flag is cleared.
    CCScene* next = DoubleGameState::scene();
    leaveFor(next);
    logEventWithLabel("Start_Double_Play", isPadDevice() ? "Pad" : "Phone", 1);
}

void MainMenuState::onOnlineClicked() {
    showNotice(kPromptTagOnlineComingSoon, "OnLine Game come soon,please wait", designWidth() / 2 + designWidth());
}

void MainMenuState::onGameCenterClicked() { showLeaderboard(SdkGlue::shared()); }

// The no-role notice comes from Store or Double Play; the online notice's tag falls to default, so
// Confirm does nothing here.
void MainMenuState::alertConfirmed(void*, int tag) {
    switch (tag) {
        case kPromptTagNoRole:
            leaveFor(CharacterSelectLayer::scene());
            break;
        case kPromptTagLanguageComingSoon:
            closeTopModule(true);
            break;
        case kPromptTagQuitGame:
            // Out the way a closed window goes: the shutdown runs and the profile is saved.
            engine2d::requestApplicationEnd();
            break;
        default:
            break;
    }
}

// Cancel does nothing for any prompt.
void MainMenuState::alertCancelled(void*, int) {}

// Only character changes update the start screen's icon.
void MainMenuState::onRecordChanged(int changeKind) {
    if (changeKind != kRecordCharacterChanged || startEffect_ == nullptr) return;
    if (const PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) startEffect_->setPlayerIcon(record->character);
}

// Acts on release only, and only while no module is open.
void MainMenuState::onRoleTouched(bool began) {
    if (began || !gModuleStack.empty()) return;
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    PlayerEditUI::showPlayerEditUI();
    logEventWithLabel("enter_player_view", "start_cover", 1);
}

}  // namespace Brivel
