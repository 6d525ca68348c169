/*
 * Builds the bubble round's result layer once, in init. It adds lights and a bubble frame, and
 * parents to the frame a panel of coins, best bonus score, a tip, the round's score and the
 * experience bar. A separate button layer holds the three buttons and the player's character. The
 * numbers are read from the current profile while the layer is built and are not refreshed
 * afterwards. Each button handler plays the button sound, then either moves to another screen or
 * shares the score.
 */
#include "game/screens/result/SpecialResultUI.h"

#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UILabel.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UILoadingBar.h"
#include "engine/extension/gui/UIRootWidget.h"
#include "engine/extension/gui/UITextureLoader.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/TipsTable.h"
#include "game/platform/ShareBridge.h"
#include "game/screens/common/CurrentProfile.h"
#include "game/screens/common/LocalizedText.h"
#include "game/screens/result/ResultLayerWidgets.h"
#include "game/screens/rewards/RewardModulePieces.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/screens/common/ScreenTransitions.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "game/ui/UISounds.h"

#include <algorithm>
#include <string>

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

namespace {

constexpr std::size_t kTipBytes = 60;
constexpr float kTipFontSize = 30;
const CCSize kTipRoom(440, 80);  // two lines across the panel's sheet, above the score
constexpr int kLaserCharacter = 6;  // the space boss
constexpr int kMagicCharacter = 4;  // the magic boss

// The coin plate's place in the result frame on each device.
CCPoint coinPlatePoint(float w, float h) {
    // Only the four-inch phone and the tablet move the plate; the plain phone, and any class not
    // listed, fall through to the common point below, which is 20 higher than the tablet's.
    switch (screenDeviceClass()) {
    case ScreenDeviceClass::kFourInchPhone: return CCPoint(w / 2 - 35, h / 2 - 120);
    case ScreenDeviceClass::kTablet: return CCPoint(w / 2 + 10, h / 2 - 140);
    case ScreenDeviceClass::kPhone: break;
    }
    return CCPoint(w / 2 + 10, h / 2 - 120);
}

// Common setup for the result buttons: a sprite-frame picture at half scale, enabled for touch,
// calling the listener on release; null when creation fails.
MyUIButton* resultButton(const char* picture, const CCPoint& at, CCObject* target, CCMenuHandlerSelector listener) {
    MyUIButton* button = MyUIButton::create(false);
    if (button == nullptr) return nullptr;
    button->addReleaseEvent(target, listener);
    button->loadNormalTexture(picture, kUITextureKindSpriteFrame);
    button->setScale(0.5f);
    button->setPosition(at);
    button->setTouchEnabled(true);
    return button;
}

}  // namespace

SpecialResultUI::SpecialResultUI(int roundScore) { init(roundScore); }

int SpecialResultUI::expPercent(int exp, int level) {
    // Truncated toward zero; e.g. 30 experience at a level needing 120 gives 25.
    return static_cast<int>(100.0 * exp / PlayerRecord::expForLevel(std::max(level, 1)));
}

bool SpecialResultUI::init(int roundScore) {
    if (!CCLayer::init()) return false;
    score = roundScore;
    // Counted as soon as the result is built, before any button is pressed.
    currentProfile().countPacedRound();
    // The sheet and both boss armatures are loaded here so that addCharacter can create whichever
    // boss the profile uses.
    CCArmatureDataManager* armatures = CCArmatureDataManager::sharedArmatureDataManager();
    armatures->addSpriteFrameFromFile("UI/M_1.plist", "UI/M_1.png");
    armatures->addArmatureFileInfo("animation/Ani_space_laser.ExportJson");
    armatures->addArmatureFileInfo("animation/MoFaJiNengBoss.ExportJson");

    // Laid out in portrait: the round's width is the design height.
    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    // Every x below comes from h and every y from w, as the portrait note says; the light, turned
    // upside down, hangs from the top edge.
    CCSprite* light = rewardFrameSprite("charSel_Light.png");
    light->setRotation(180);
    light->setPosition(CCPoint(h / 2, w));
    addChild(light, 1);
    CCSprite* backLight = rewardFrameSprite("backGroundLight.png");
    backLight->setScale(2);
    backLight->setPosition(CCPoint(h / 2, w / 2 + 100));
    addChild(backLight, 1);
    // The frame draws above the lights (z 1) and above the button layer (z 2) added later; the
    // panel built next is its child, so the panel takes its half scale.
    CCSprite* frame = rewardFrameSprite("frame_bubble_accounts.png");
    frame->setScale(0.5f);
    frame->setPosition(CCPoint(h / 2, w / 2));
    addChild(frame, 3);
    buildPanel(frame);
    buildButtons();
    return true;
}

void SpecialResultUI::buildPanel(CCNode* frame) {
    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    // The values shown are read once here; later changes to the profile do not update these
    // labels.
    const PlayerRecord& record = currentProfile();
    UILayer* layer = UILayer::create();
    if (layer == nullptr) return;
    // The gold coin is made only when the plate exists and sits at (-160, 3) relative to the
    // plate.
    if (UIImageView* plate = frameImage("frame_goldResult.png", coinPlatePoint(w, h))) {
        if (UIImageView* gold = frameImage("gold.png", CCPoint(-160, 3))) {
            gold->setScale(0.2f);
            plate->addChild(gold);
        }
        layer->addWidget(plate);
    }
    // Kept in coinsLabel; the best-record and score counters are added but not held.
    coinsLabel = createAtlasCounter(kSpecialResultCoinsPos, 100, 0.2f, formatString("%d", record.coins));
    if (coinsLabel) layer->addWidget(coinsLabel);
    if (UILabel* recordLabel = UILabel::create()) {
        recordLabel->setText(localizedText("High record:").c_str());
        recordLabel->setFontSize(20);
        recordLabel->setPosition(kSpecialResultRecordLabelPos);
        layer->addWidget(recordLabel);
    }
    if (UIAdjustLabelAltasHelper* best =
            createAtlasCounter(kSpecialResultRecordPos, 40, 0.2f, formatString("%d", record.bonusRecord))) {
        layer->addWidget(best);
    }
    const TipsTable* tips = TipsTable::sharedTable();
    // With no tips table the tip text is empty, and the label is still made.
    const std::string tipText = tips ? tips->randomTipShorterThan(kTipBytes, TipsFor::kBubbleRound) : std::string();
    if (LabelTTF16Bit* tip = createTipLabel(tipText, kTipFontSize, kTipRoom)) {
        tip->setPosition(kSpecialResultTextPos);
        // The tip label is a plain node, so it enters the widget tree through a container on the
        // layer's root widget.
        addNodeWidget(layer->getRootWidget(), tip);
        tipLabel = tip;
    }
    if (UIAdjustLabelAltasHelper* points =
            createAtlasCounter(kSpecialResultScorePos(), 200, 0.8f, formatString("%d", score))) {
        layer->addWidget(points);
    }
    // The bar is a child of the frame image, so it takes that image's 0.55 by 0.6 scale; its
    // percent comes from expPercent.
    if (UIImageView* expFrame = frameImage("exp2.png", kSpecialResultExpBarPos())) {
        expFrame->setScaleX(0.55f);
        expFrame->setScaleY(0.6f);
        expBar = UILoadingBar::create();
        if (expBar) {
            expBar->loadTexture("UI/exp1.png", kUITextureKindFile);
            expBar->setPercent(expPercent(record.exp, record.level));
            expFrame->addChild(expBar);
        }
        layer->addWidget(expFrame);
    }
    // The whole panel is shifted 80 down inside the frame, which applies the frame's half scale to
    // the shift.
    layer->setPosition(CCPoint(0, -80));
    frame->addChild(layer);
}

void SpecialResultUI::buildButtons() {
    const float h = gDesignSize.height;
    UILayer* layer = UILayer::create();
    if (layer == nullptr) return;
    // Back and share sit 120 to either side of the middle, with continue 40 higher between them.
    backButton = resultButton("btnMultyBack.png", CCPoint(h / 2 - 120, 0), this,
                              menuSelector(&SpecialResultUI::onBackClicked));
    if (backButton) layer->addWidget(backButton);
    continueButton = resultButton("btn_endless_continue.png", CCPoint(h / 2, 40), this,
                                  menuSelector(&SpecialResultUI::onContinueClicked));
    if (continueButton) {
        continueButton->setText(localizedText("continue").c_str());
        continueButton->setFontSize(40);
        layer->addWidget(continueButton);
    }
    shareButton = resultButton("btnShare.png", CCPoint(h / 2 + 120, 0), this,
                               menuSelector(&SpecialResultUI::onShareClicked));
    if (shareButton) layer->addWidget(shareButton);
    // The character joins this layer, so like the buttons it draws under the frame.
    addCharacter(layer);
    layer->setPosition(CCPoint(0, 40));
    addChild(layer, 2);
}

void SpecialResultUI::addCharacter(CCNode* layer) {
    const int id = currentProfile().character;
    // Ids 4 and 6 also lie within 1 to 11, but they take the boss armature branch first.
    if (id == kLaserCharacter || id == kMagicCharacter) {
        const bool laser = id == kLaserCharacter;
        CCArmature* armature = CCArmature::create(laser ? "Ani_space_laser" : "MoFaJiNengBoss");
        // If the armature is not created, or the id is outside 1 to 11, character stays null and
        // nothing is added.
        if (armature == nullptr) return;
        armature->getAnimation()->play(laser ? "Ani_space_bossLaser" : "Ani_magic_boss", -1, -1, 1);
        armature->setScale(0.2f);
        character = armature;
    } else if (id >= 1 && id <= 11) {
        // Other ids show the sprite frame named after the id, e.g. id 3 gives "big3.png".
        CCSprite* portrait = rewardFrameSprite(formatString("big%d.png", id));
        portrait->setScale(0.4f);
        character = portrait;
    } else {
        return;
    }
    character->setPosition(kSpecialResultCharacterPos());
    layer->addChild(character);
}

void SpecialResultUI::onEnter() { CCLayer::onEnter(); }

void SpecialResultUI::onExit() { CCLayer::onExit(); }

// Accepts every touch that begins; the move and end handlers do nothing.
bool SpecialResultUI::touchBegan(CCTouch*, CCEvent*) { return true; }

void SpecialResultUI::touchMoved(CCTouch*, CCEvent*) {}

void SpecialResultUI::touchEnded(CCTouch*, CCEvent*) {}

void SpecialResultUI::setWidgetsEnabled(bool) {}

void SpecialResultUI::onBackClicked(CCObject*) {
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    // Back closes the top module before opening the big-level select; continue opens the level map
    // without closing anything.
    closeTopModule(true);
    showBigLevelSelect();
}

void SpecialResultUI::onContinueClicked(CCObject*) {
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    showLevelMap();
}

void SpecialResultUI::onShareClicked(CCObject*) {
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    // The share text carries the round's score, along with the store link and a fixed picture.
    shareGame(formatString("我在泡泡关卡获得%d分，小伙伴们，来挑战我吧", score).c_str(), LayoutConstants::storeUrl.c_str(),
              "Background/lmq2.jpg", 2);
}

}  // namespace Brivel
