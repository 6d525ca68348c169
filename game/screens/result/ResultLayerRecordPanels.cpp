// The endless and coin-level result panels: code-built boards over a cover background, each
// ending in a row of five half-size buttons.

#include "engine/core/CCRepeatForever.h"
#include "engine/core/CCRotateBy.h"
#include "engine/core/CCScaleTo.h"
#include "engine/core/CCSpawn.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UILoadingBar.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/extension/gui/UITextureLoader.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCParticleSystemQuad.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/OutsideServices.h"
#include "game/foundation/PixelFormatSprite.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/TipsTable.h"
#include "game/screens/common/DesignSize.h"
#include "game/screens/common/LocalizedText.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/result/ResultLayerLayout.h"
#include "game/screens/result/ResultLayerWidgets.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/ui/ButtonTable.h"
#include "game/ui/LRTuoyuanBy.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"

#include <algorithm>

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// A sound id passed straight to playSoundEffect, played together with the win sound when the
// coin-level panel opens.
constexpr SoundId kSoundCoins = 115;
constexpr CCColor3B kRecordColour{255, 128, 0};

// Falls back to an empty sprite when the frame is not in the cache, so callers can position and
// scale the result without a null check. The fallback draws nothing.
CCSprite* recordPanelSprite(const char* name) {
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(name);
    return frame != nullptr ? CCSprite::createWithSpriteFrame(frame) : CCSprite::create();
}

// Returns null when the plist does not load, and every caller tests for that before adding the
// system. A rate or count of zero or less keeps the plist's own value, as the coin shower's (0, 0)
// does. Positive values override it. Additive blending is switched off on every system made here.
CCParticleSystemQuad* particles(const char* file, const CCPoint& at, float rate, int most) {
    CCParticleSystemQuad* system = CCParticleSystemQuad::create(file);
    if (system == nullptr) return nullptr;
    system->setPosition(at);
    system->setBlendAdditive(false);
    if (rate > 0) system->setEmissionRate(rate);
    if (most > 0) system->setTotalParticles(static_cast<std::uint32_t>(most));
    return system;
}

// Makes a 30-point caption and fits a random tip into the given width, so a long tip shrinks its
// font. With no tips table the text is empty. It returns null only when the label itself can't be
// made.
LabelTTF16Bit* tipText(float width) {
    const TipsTable* tips = TipsTable::sharedTable();
    LabelTTF16Bit* label = createCaptionLabel("", "Arial", 30);
    if (label == nullptr) return nullptr;
    label->setColor(kResultTipColour);
    fitLabelFontToWidth(label, tips != nullptr ? tips->randomTip().c_str() : "", width);
    return label;
}

}  // namespace

// Uses the larger of the two ratios so the picture covers the whole design area and overflows the
// other axis. For example, a 1024x768 picture on a 1136x640 design gets max(1.109, 0.833) = 1.109.
// A zero-sized texture keeps scale 1 and so avoids a division by zero. It is added at z 0, under
// every panel.
void ResultLayer::addCoverBackground() {
    CCSprite* cover = createSpriteWithPixelFormat("Background/spEndframe.jpg", LayoutConstants::backgroundFormat);
    if (cover == nullptr) return;
    const CCSize size = cover->getContentSize();
    if (size.width > 0 && size.height > 0) {
        cover->setScale(std::max(designWidth() / size.width, designHeight() / size.height));
    }
    cover->setPosition(CCPoint(designWidth() / 2, designHeight() / 2));
    addChild(cover, 0);
}

// Puts five buttons 100 points apart, centred on half the design width, through addButtonTable.
// The continue button stands 20 points higher and carries a localized 40-point caption. On the
// endless board it calls onAgainClicked; on the coin-level board it calls onNextClicked.
void ResultLayer::buildButtonRow(UILayer* layer, bool endless) {
    const float half = designWidth() / 2;
    addButtonTable(
        layer, this, 0.5f,
        {{menuButton, "btnMultyBack.png", CCPoint(half - 200, 0), menuSelector(&ResultLayer::onMenuClicked)},
         {storeButton, "btnStore.png", CCPoint(half - 100, 0), menuSelector(&ResultLayer::onStoreClicked)},
         {continueButton, "btn_endless_continue.png", CCPoint(half, 20),
          endless ? menuSelector(&ResultLayer::onAgainClicked) : menuSelector(&ResultLayer::onNextClicked),
          localizedText("continue"), 40},
         {shareButton, "btnShare.png", CCPoint(half + 100, 0), menuSelector(&ResultLayer::onShareClicked)},
         {playerButton, "btnSkillUp.png", CCPoint(half + 200, 0), menuSelector(&ResultLayer::onPlayerClicked)}});
}

// The M_1 frame atlas and both boss armature files are registered first, because
// recordPanelSprite, frameImage and addEndlessCharacter look their frames and armatures up by
// name. The holder is centred 10 points above the middle at half scale. Everything on the board
// therefore lives in the holder's space, offset by the board's own position.
void ResultLayer::buildEndlessPanel(bool newRecord) {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    playSoundEffect(kSoundResultWin);
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesFromPlist("UI/M_1.plist", "UI/M_1.png");
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo("animation/Ani_space_laser.ExportJson");
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo("animation/MoFaJiNengBoss.ExportJson");
    addCoverBackground();

    const float w = designWidth();
    const float h = designHeight();
    CCSprite* holder = CCSprite::create();
    holder->setPosition(CCPoint(w / 2, h / 2 + 10));
    holder->setScale(0.5f);
    addChild(holder, 2);
    // The bubble frame is stretched wider (1.2) and flatter (0.9) than its picture.
    CCSprite* frame = recordPanelSprite("frame_bubble_accounts.png");
    frame->setScaleX(1.2f);
    frame->setScaleY(0.9f);
    holder->addChild(frame, 1);

    UILayer* board = UILayer::create();
    // The sparkle sits at (w, h) in board space, and its rate of 20 and its cap of 50 particles
    // override the plist.
    if (CCParticleSystemQuad* sparkle = particles("ParEffect/update_par.plist", CCPoint(w, h), 20, 50)) {
        board->addChild(sparkle, 3);
    }
    // This is the gold plate's place on the 3.5-inch phone. The 4-inch phone moves it 105 points
    // left and the tablet 50 points lower, all in board space.
    CCPoint goldAt(w, h - 140);
    if (screenDeviceClass() == ScreenDeviceClass::kFourInchPhone) goldAt = CCPoint(w - 105, h - 140);
    if (screenDeviceClass() == ScreenDeviceClass::kTablet) goldAt = CCPoint(w, h - 190);
    if (UIImageView* gold = frameImage("frame_goldResult.png", goldAt)) {
        // The coin icon sits 160 points left of the plate's centre at a fifth of its size, and
        // only when the plate itself was made.
        if (UIImageView* coin = frameImage("gold.png", CCPoint(-160, 3))) {
            coin->setScale(0.2f);
            gold->addChild(coin);
        }
        board->addWidget(gold);
    }
    // The coin counter is a single widget shared with the story panels, which give it their own
    // centre. Here it shows the player's current coins at the endless place.
    if (coinLabel) {
        coinLabel->centre = kResultEndlessCoinsPos();
        setCounterText(coinLabel.get(), formatString("%d", record->coins));
        board->addWidget(coinLabel.get());
    }
    if (CCLabelTTF* caption = CCLabelTTF::create(localizedText("High record:").c_str(), "Arial", 20)) {
        caption->setPosition(kResultEndlessRecordPos());
        board->addChild(caption);
    }
    // Kept in recordLabel and drawn in orange, 80 points right of the caption's place.
    recordLabel = CCLabelTTF::create(formatString("%d", record->endlessRecord).c_str(), "Arial", 25);
    if (recordLabel != nullptr) {
        recordLabel->setColor(kRecordColour);
        recordLabel->setPosition(kResultEndlessRecordPos() + CCPoint(80, 0));
        board->addChild(recordLabel);
    }
    tipLabel = tipText(450);
    if (tipLabel != nullptr) {
        tipLabel->setPosition(kResultEndlessTipPos());
        board->addChild(tipLabel);
    }
    // The large atlas counter shows sExtra. The coin-level panel makes the same counter with the
    // same size arguments.
    if (UIAdjustLabelAltasHelper* count =
            createAtlasCounter(kResultEndlessCountPos(), 200, 0.8f, formatString("%d", sExtra))) {
        board->addWidget(count);
    }
    // The bar's percent is the experience progress times 100, truncated: 0.456 gives 45. The bar
    // is kept in endlessExpBar.
    if (UIImageView* expFrame = frameImage("exp2.png", kResultEndlessExpPos())) {
        expFrame->setScaleX(0.55f);
        expFrame->setScaleY(0.6f);
        if (UILoadingBar* bar = UILoadingBar::create()) {
            bar->loadTexture("UI/exp1.png", kUITextureKindFile);
            bar->setPercent(static_cast<int>(record->getExpProgress() * 100));
            expFrame->addChild(bar);
            endlessExpBar = bar;
        }
        board->addWidget(expFrame);
    }
    // The 4-inch phone moves the board 15 points further right than the other devices.
    const float boardX = screenDeviceClass() == ScreenDeviceClass::kFourInchPhone ? -465.0f : -480.0f;
    board->setPosition(CCPoint(boardX, -326));
    holder->addChild(board, 2);

    // On a new record the random tip gives way to a congratulation fitted to the same 450 width.
    // The badge shrinks from three times its size to its own over 0.3 s. Its star orbits it and
    // turns a full circle every 1.5 s for as long as it lives.
    if (newRecord) {
        if (tipLabel != nullptr) {
            fitLabelFontToWidth(
                tipLabel, localizedText("Congratulation,you have break the record!share to your friends now!").c_str(),
                450);
        }
        CCSprite* badge = recordPanelSprite("Pic_EndlessMode_Achievement.png");
        badge->setPosition(kResultRecordBadgePos);
        badge->setScale(3);
        badge->runAction(CCScaleTo::create(0.3f, 1));
        holder->addChild(badge, 3);
        CCSprite* star = recordPanelSprite("Pic_EndlessMode_Star.png");
        const CCRect orbit(65, 70, 60, 20);  // centre, a, focal distance
        star->runAction(CCRepeatForever::create(
            CCSpawn::createWithTwoActions(LRTuoyuanBy::create(1.5f, orbit), CCRotateBy::create(1.5f, 360))));
        badge->addChild(star);
        // Paper confetti sits in the middle of this layer, not in the holder, at 100 per second up
        // to 30 particles. It is drawn at 1.5 times size and scattered 50 points each way.
        if (CCParticleSystemQuad* paper = particles("ParEffect/update_paper.plist", CCPoint(w / 2, h / 2), 100, 30)) {
            paper->setScale(1.5f);
            paper->setPosVar(CCPoint(50, 50));
            addChild(paper, 3);
        }
    }

    // The shared light ring is centred at half opacity (128 of 255). The buttons and the character
    // go into endlessPanelLayer before the layer is lifted 30 points and added at z 1, under the
    // holder at z 2.
    lightRing->setPosition(CCPoint(w / 2, h / 2));
    lightRing->setOpacity(128);
    endlessPanelLayer->addChild(lightRing);
    buildButtonRow(endlessPanelLayer, true);
    addEndlessCharacter();
    endlessPanelLayer->setPosition(CCPoint(0, 30));
    addChild(endlessPanelLayer, 1);
}

// Characters 4 and 6 show their boss armatures, loaded by buildEndlessPanel, 10 points below the
// character place. Other values from 1 to 11 use their big%d portrait frame. Any other value, or a
// missing frame, shows nothing.
void ResultLayer::addEndlessCharacter() {
    const int character = PlayerRecord::sharedPlayerRecord()->character;
    const CCPoint at = kResultCharacterPos();
    if (character == 4 || character == 6) {
        CCArmature* armature = character == 4 ? CCArmature::create("MoFaJiNengBoss") : CCArmature::create("Ani_space_laser");
        if (armature == nullptr) return;
        armature->getAnimation()->play(character == 4 ? "Ani_magic_boss" : "Ani_space_bossLaser");
        armature->setScale(character == 4 ? 0.15f : 0.2f);
        armature->setPosition(at + CCPoint(0, -10));
        endlessPanelLayer->addChild(armature);
        return;
    }
    if (character < 1 || character > 11) return;
    CCSpriteFrame* frame =
        CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(formatString("big%d.png", character).c_str());
    if (frame == nullptr) return;
    CCSprite* portrait = CCSprite::createWithSpriteFrame(frame);
    portrait->setScale(0.3f);
    // Its top (y + 0.15 of its height) stays on the screen.
    const float top = designHeight() - 0.15f * portrait->getContentSize().height;
    // The height is clamped only when the portrait would rise past the top. For example, on a
    // 640-point design a 3000-point-tall frame gives top 640 - 450 = 190, which is below the
    // phones' 225, so y becomes 190.
    portrait->setPosition(CCPoint(at.x, std::min(at.y, top)));
    endlessPanelLayer->addChild(portrait);
}

// Reports the coin achievement when sExtra is 200 or more, and sends sExtra as the coin-level
// score every time, before anything is built. The frame sits 30 points above the middle at half
// scale. The coin box stands right of centre at z 4, over the frame (z 2) and over the shower and
// lights (z 3).
void ResultLayer::buildCoinLevelPanel() {
    if (sExtra > 199) PlayerRecordManager::reportAchievement("grp.gei200Coin");
    OutsideServices::shared().reportScore(sExtra, "grp.lvlCoin");
    addCoverBackground();
    playSoundEffect(kSoundResultWin);
    playSoundEffect(kSoundCoins);

    const float w = designWidth();
    const float h = designHeight();
    const ScreenDeviceClass device = screenDeviceClass();
    CCSprite* frame = recordPanelSprite("frame_goldResult_2.png");
    frame->setPosition(CCPoint(w / 2, h / 2 + 30));
    frame->setScale(0.5f);
    addChild(frame, 2);
    CCSprite* box = recordPanelSprite("coinBox.png");
    box->setPosition(CCPoint(w / 2 + 120, h / 2 + 10));
    box->setScale(0.5f);
    addChild(box, 4);
    // The coin shower falls from the top centre at the plist's own rate and count.
    if (CCParticleSystemQuad* coins = particles("ParEffect/coin_par.plist", CCPoint(w / 2, h), 0, 0)) {
        addChild(coins, 3);
    }
    CCSprite* title = recordPanelSprite("frame_goldResult_title.png");
    title->setPosition(kResultCoinTitlePos);
    frame->addChild(title);

    UILayer* board = UILayer::create();
    board->setPosition(CCPoint(0, -10));
    // The tip is 400 wide and sits in a node widget inside the paper, nudged 5 points left.
    // Without the paper no tip is made.
    if (UIImageView* paper = frameImage("frame_goldResult.png", kResultCoinFramePos())) {
        tipLabel = tipText(400);
        tipContainer = addNodeWidget(paper, tipLabel);
        if (tipContainer != nullptr) tipContainer->setPosition(CCPoint(-5, 0));
        board->addWidget(paper);
    }
    if (UIAdjustLabelAltasHelper* count =
            createAtlasCounter(kResultCoinCountPos(), 200, 0.8f, formatString("%d", sExtra))) {
        board->addWidget(count);
    }
    frame->addChild(board);

    // The lights are fitted to a 1024x768 design: a 1136x640 design gives min(1.109, 0.833) =
    // 0.833. They then stretch more on the 4-inch phone (1.185 by 1.1) and stand 7 points taller
    // on the tablet (1.12).
    const float s = std::min(w / 1024, h / 768);
    const bool fourInch = device == ScreenDeviceClass::kFourInchPhone;
    const bool phone = device != ScreenDeviceClass::kTablet;
    // The lights stand 10 points left of centre except on the 4-inch phone, and 7 points up on the
    // tablet only.
    const CCPoint lightAt(w / 2 - (fourInch ? 0 : 10), h / 2 + (phone ? 0 : 7));
    // Each light's file, armature and animation all carry the same name.
    for (const char* name : {"Ani_GoldOff_Starlight", "Ani_GoldPoints_GoldLight"}) {
        const std::string file = formatString("animation/%s.ExportJson", name);
        if (CCArmature* light = createPlayingArmature(file.c_str(), name, name)) {
            light->setPosition(lightAt);
            light->setScaleX(s * (fourInch ? 1.185f : 1.0f));
            light->setScaleY(s * (fourInch ? 1.1f : device == ScreenDeviceClass::kTablet ? 1.12f : 1.0f));
            addChild(light, 3);
        }
    }

    // The ring's scale is set back to 1 and its opacity to 77, about 30 percent. The panel layer
    // is lifted 40 points before it is added at z 1.
    lightRing->setPosition(kResultCoinRingPos);
    lightRing->setOpacity(77);
    lightRing->setScale(1);
    coinPanelLayer->addChild(lightRing);
    buildButtonRow(coinPanelLayer, false);
    coinPanelLayer->setPosition(CCPoint(0, 40));
    addChild(coinPanelLayer, 1);
}

}  // namespace Brivel
