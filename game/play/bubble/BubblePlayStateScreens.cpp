// The bubble round's two screens: the turn-the-phone screen and the playfield with its coin
// plate, pause button, clock bar, target frames, count and item buttons.

#include "engine/base/CCLog.h"
#include "engine/core/CCCallFunc.h"
#include "engine/core/CCDelayTime.h"
#include "engine/core/CCRepeatForever.h"
#include "engine/core/CCRotateBy.h"
#include "engine/core/CCSequence.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UILoadingBar.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PixelFormatSprite.h"
#include "game/foundation/SoundManager.h"
#include "game/play/backgrounds/OceanBgEffect.h"
#include "game/play/bubble/BubblePlayState.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/round/BoardSounds.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"

#include <algorithm>

namespace Brivel {

using engine2d::CCPoint;
using engine2d::CCSize;
using engine2d::CCSprite;
using engine2d::extension::CCArmature;
using engine2d::extension::CCArmatureDataManager;

namespace {

// How long the turn-phone screen stays up before showPlayfield is called.
constexpr float kTurnPhoneSeconds = 2.0f;
// Every target frame is scaled to this width. The frames are also placed 50 points apart, so
// neighbours touch.
constexpr float kTargetFrameWidth = 50.0f;
constexpr int kBubbleBackgroundCount = 10;

// Falls back to an empty sprite and logs a warning when the frame is not cached. Callers use the
// result without a null check.
CCSprite* frameSprite(const char* name) {
    if (engine2d::CCSpriteFrame* frame = engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(name)) {
        return CCSprite::createWithSpriteFrame(frame);
    }
    engine2d::ccLog(engine2d::LogLevel::Warning, "bubble", "no sprite frame '%s'", name);
    return CCSprite::create();
}

// Returns null when the armature cannot be created, and in that case plays nothing.
CCArmature* playingScreenArmature(const char* name, const char* movement) {
    CCArmature* armature = CCArmature::create(name);
    if (armature) armature->getAnimation()->play(movement);
    return armature;
}

}  // namespace

void BubblePlayState::buildTurnPhoneScreen() {
    const CCSize s = portraitSize;
    CCSprite* back = createSpriteWithPixelFormat("Background/common.jpg", LayoutConstants::backgroundFormat);
    if (!back) back = CCSprite::create();
    const CCSize picture = back->getContentSize();
    // Cover scaling: the larger ratio fills the screen and crops the rest. For a 640x1136 screen
    // and a 320x480 picture, the scale is max(2, 2.37) = 2.37. The same factor sizes the loading
    // sprite, the spinner and the tips.
    const float scale = picture.width > 0 && picture.height > 0
                            ? std::max(s.width / picture.width, s.height / picture.height)
                            : 1.0f;
    back->setScale(scale);
    back->setAnchorPoint(CCPoint(0, 0));
    back->setPosition(CCPoint(0, 0));
    addChild(back);

    CCSprite* loading = frameSprite("pic_loading.png");
    loading->setPosition(CCPoint(s.width - 150, 30));
    loading->setScale(scale);
    addChild(loading);
    CCArmatureDataManager* armatures = CCArmatureDataManager::sharedArmatureDataManager();
    armatures->addArmatureFileInfo("animation/ani_common_Loading.ExportJson");
    if (CCArmature* spinner = playingScreenArmature("ani_common_Loading", "ani_common_Loading")) {
        spinner->setPosition(loading->getPosition() + CCPoint(80, 0));
        spinner->setScale(scale);
        addChild(spinner);
    }

    CCSprite* tips = frameSprite("scrollScreenTips.png");
    tips->setPosition(CCPoint(s.width * 0.5f, s.height * 0.5f));
    tips->setScale(scale * 0.5f);
    // The tips image rocks 90 degrees one way and back, once per second, for as long as the screen
    // is shown.
    tips->runAction(engine2d::CCRepeatForever::create(engine2d::CCSequence::create(
        engine2d::CCRotateBy::create(0.5f, 90.0f), engine2d::CCRotateBy::create(0.5f, -90.0f), nullptr)));
    addChild(tips);

    armatures->addArmatureFileInfo("animation/Ani8_5.png", "animation/Ani8_5.plist", "animation/Ani_title.ExportJson");
    armatures->addArmatureFileInfo("animation/Ani8_2.png", "animation/Ani8_2.plist", "animation/Ani_Fire.ExportJson");
    CCArmature* title = playingScreenArmature("Ani_title", "Ani_title_play");
    CCArmature* fire = playingScreenArmature("Ani_Fire", "Ani_Fire_play");
    const float titleY = s.height * 0.5f + 150;
    if (title) {
        title->setScale(gArtworkScale);
        title->setPosition(CCPoint(s.width * 0.5f, titleY));
    }
    if (fire) {
        fire->setScale(gArtworkScale);
        // Without a title, t is zero, so the fire is placed from the screen centre and titleY
        // alone.
        const CCSize t = title ? title->getContentSize() * gArtworkScale : CCSize();
        const CCSize f = fire->getContentSize() * gArtworkScale;
        // The fire sits at the title's right edge, pulled in by an eighth of its own width, and at
        // the title's bottom edge, raised by 0.9 of its own height.
        fire->setPosition(CCPoint(s.width * 0.5f + t.width * 0.5f - f.width * 0.125f,
                                  titleY - t.height * 0.5f + f.height * 0.9f));
        // Fire is added before the title at the same z order, so the title draws over it.
        addChild(fire);
    }
    if (title) addChild(title);

    CCSprite* plate = frameSprite("frame_goldResult.png");
    plate->setPosition(CCPoint(s.width * 0.5f, s.height * 0.5f - 140));
    plate->setScale(scale);
    const std::string text = LocaleTable::sharedLocaleTable()->localize("please overturn your phone");
    if (engine2d::CCLabelTTF* label = engine2d::CCLabelTTF::create(text.c_str(), "", 30)) {
        const CCSize box = plate->getContentSize();
        // The label is centred in the plate's own unscaled coordinates, so it scales along with
        // the plate.
        label->setPosition(CCPoint(box.width / 2, box.height / 2));
        plate->addChild(label);
    }
    addChild(plate);

    scheduleOnce(engine2d::scheduleSelector(&BubblePlayState::showPlayfield), kTurnPhoneSeconds);
}

// Builds the playfield in draw order: the background at z 0, the ocean effect at z 2, the bottom
// frame at z 3, and the coin plate, pause menu, target frames and item buttons at z 4. The count
// then starts the round.
void BubblePlayState::buildPlayfield() {
    const CCSize s = portraitSize;
    SoundManager::sharedSoundManager()->playMusic("sounds/bgm/levelespecially.mp3", true);

    background = CCSprite::create("Background/bub_bg.png");
    if (!background) background = CCSprite::create();
    background->setAnchorPoint(CCPoint(0, 0));
    background->setPosition(CCPoint(0, 0));
    const CCSize picture = background->getContentSize();
    float b = 1.0f;
    if (picture.width > 0 && picture.height > 0) {
        // b is the cover scale. On a four-inch phone the background is instead stretched to fit
        // each axis exactly, but b is still passed on to size the coin plate.
        b = std::max(s.width / picture.width, s.height / picture.height);
        if (engine2d::isFourInchPhone()) {
            background->setScaleX(s.width / picture.width);
            background->setScaleY(s.height / picture.height);
        } else {
            background->setScale(b);
        }
    }
    addChild(background, 0);

    oceanEffect = OceanBgEffect::create(this, static_cast<int>(s.width), static_cast<int>(s.height),
                                        kBubbleBackgroundCount);
    if (oceanEffect) {
        addChild(oceanEffect, 2);
        oceanEffect->play();
    }
    buildCoinPlate(b);

    CCMenuItemSingleImage* pause = CCMenuItemSingleImage::create(
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("pause.png"), "", this,
        engine2d::menuSelector(&BubblePlayState::onPausePressed), false, true, "Arial", 44, 0, CCPoint(2, -2));
    if (pause) {
        pause->setScale(0.5f);
        pause->setPosition(CCPoint(s.width - 30, s.height - 30));
        pauseMenu = BVMenu::create(pause, nullptr);
        if (pauseMenu) {
            pauseMenu->setPosition(CCPoint(0, 0));
            // The pause menu starts disabled.
            pauseMenu->setEnabled(false);
            addChild(pauseMenu, 4);
        }
    }

    buildBottomFrame();
    for (int i = 0; i < kTargetCount; ++i) {
        CCSprite* frame = frameSprite("bub_item_frame.png");
        // Frames sit left to right at x = 30, 80, 130 and so on, 30 below the top.
        frame->setPosition(CCPoint(30.0f + 50.0f * static_cast<float>(i), s.height - 30));
        const float width = frame->getContentSize().width;
        if (width > 0) frame->setScale(kTargetFrameWidth / width);
        addChild(frame, 4);
        targetFrames[static_cast<std::size_t>(i)] = frame;
    }
    buildCount();
    createItemButton(kEyeItem, CCPoint(25, 20));
    createItemButton(kBroomItem, CCPoint(105, 20));
    // Where the level map's Jump was: a tap still meant for it, or one on the count, uses nothing.
    setItemButtonsEnabled(false);
}

// coinPlate is where flyCoinsToPlate aims the coin trail. The gold light starts hidden until
// onCoinsArrived shows it, and its movement events go to onArmatureMovement.
void BubblePlayState::buildCoinPlate(float b) {
    const CCSize s = portraitSize;
    coinPlate = frameSprite("bubleCoinBg.png");
    coinPlate->setPosition(CCPoint(s.width * 0.5f + 60, s.height - 30));
    coinPlate->setScale(b);
    addChild(coinPlate, 4);

    goldIcon = frameSprite("gold.png");
    goldIcon->setPosition(CCPoint(25, 30));
    goldIcon->setScale(0.5f);
    coinPlate->addChild(goldIcon);
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo("animation/Ani_common_GoldLight.ExportJson");
    goldLight = CCArmature::create("Ani_common_GoldLight");
    if (goldLight) {
        goldLight->setScale(2.0f);
        goldLight->setPosition(CCPoint(50, 55));
        goldLight->setVisible(false);
        goldLight->getAnimation()->MovementEventSignal.connect(this, &BubblePlayState::onArmatureMovement);
        goldIcon->addChild(goldLight);
    }

    // The coin label's position is in the plate's coordinates, 70 right of and 20 below the gold
    // icon.
    coinLabel = UIAdjustLabelAltasHelper::create(goldIcon->getPosition() + CCPoint(70, -20), 70, 0.4f);
    if (!coinLabel) return;
    coinLabel->setProperty("", "UI/labelatlas_1.png", 75, 94, "0");
    showCoins();
    engine2d::extension::UILayer* layer = engine2d::extension::UILayer::create();
    if (!layer) return;
    // The label is a GUI widget, so it is held in a UILayer that is added to the plate.
    layer->addWidget(coinLabel);
    coinPlate->addChild(layer);
}

void BubblePlayState::buildBottomFrame() {
    const CCSize s = portraitSize;
    bottomFrame = frameSprite("bub_buttom_frame.png");
    bottomFrame->setAnchorPoint(CCPoint(0, 0));
    bottomFrame->setPosition(CCPoint(0, 0));
    const CCSize frame = bottomFrame->getContentSize();
    // Unlike the background, the bottom frame uses the smaller ratio, so it fits entirely on
    // screen. The clock and bar below are placed in the frame's unscaled coordinates and scale
    // with it.
    if (frame.width > 0 && frame.height > 0) bottomFrame->setScale(std::min(s.width / frame.width, s.height / frame.height));
    addChild(bottomFrame, 3);

    CCSprite* clock = frameSprite("bub_clock.png");
    clock->setPosition(CCPoint(380, 40));
    bottomFrame->addChild(clock, 2);
    CCSprite* barFrame = frameSprite("bub_process_frame.png");
    barFrame->setPosition(CCPoint(515, 35));
    bottomFrame->addChild(barFrame, 1);

    engine2d::extension::UILayer* layer = engine2d::extension::UILayer::create();
    timeBar = engine2d::extension::UILoadingBar::create();
    // If either the layer or the bar fails to be created, the bar frame shows no bar and timeBar
    // may stay set without being on screen.
    if (!layer || !timeBar) return;
    timeBar->loadTexture("UI/bub_process.png");
    timeBar->setScale(0.95f);
    timeBar->setPosition(CCPoint(120, 22));
    // The time bar starts full.
    timeBar->setPercent(100);
    layer->addWidget(timeBar);
    barFrame->addChild(layer);
}

void BubblePlayState::buildCount() {
    const CCSize s = portraitSize;
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo("animation/Ani_common321.ExportJson");
    countArmature = CCArmature::create("Ani_common321");
    if (countArmature) {
        countArmature->setScale(gArtworkScale);
        countArmature->setPosition(CCPoint(s.width * 0.5f, s.height * 0.5f));
        countArmature->getAnimation()->MovementEventSignal.connect(this, &BubblePlayState::onArmatureMovement);
        countArmature->getAnimation()->play("Ani_common321_Begin");
        addChild(countArmature, 2);
    } else {
        // Without the count the round starts as its end would.
        engine2d::ccLog(engine2d::LogLevel::Warning, "bubble", "no count armature");
        // A zero delay calls startWithoutCount on the next scheduler tick, after the rest of the
        // playfield has been built.
        scheduleOnce(engine2d::scheduleSelector(&BubblePlayState::startWithoutCount), 0.0f);
    }
    // Builds a new call action for each of the three count sounds in the sequence.
    const auto sound = [this] {
        return engine2d::CCCallFunc::create(
            this, static_cast<engine2d::CCCallFuncSelector>(&BubblePlayState::playCountSound));
    };
    // The three count sounds, kCountSoundGap apart, play whether or not the count armature exists.
    runAction(engine2d::CCSequence::create(sound(), engine2d::CCDelayTime::create(kCountSoundGap), sound(),
                                           engine2d::CCDelayTime::create(kCountSoundGap), sound(), nullptr));
}

}  // namespace Brivel
