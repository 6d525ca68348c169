// The story result panels: the win panel with its star sequence and the loss panel with its
// retry button, both on the widget tree of the result UI file; and the new-skill notice of
// every result.

#include "engine/core/CCCallFunc.h"
#include "engine/core/CCDelayTime.h"
#include "engine/core/CCFadeIn.h"
#include "engine/core/CCMenu.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCMoveBy.h"
#include "engine/core/CCMoveTo.h"
#include "engine/core/CCRepeatForever.h"
#include "engine/core/CCScaleTo.h"
#include "engine/core/CCSequence.h"
#include "engine/core/CCSpawn.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UILabelAtlas.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UILoadingBar.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/extension/gui/UIPanel.h"
#include "engine/extension/gui/UITextureLoader.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCParticleSystemQuad.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/TipsTable.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/platform/AnalyticsBridge.h"
#include "game/platform/RewardPrompts.h"
#include "game/screens/common/DesignSize.h"
#include "game/screens/common/LocalizedText.h"
#include "game/screens/prompts/NotifyAlert.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/result/ResultLayerLayout.h"
#include "game/screens/result/ResultLayerWidgets.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/ui/ButtonTable.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "game/ui/DimLayer.h"
#include "game/ui/GuideHand.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"

#include <algorithm>
#include <cmath>

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

namespace {

constexpr SoundId kSoundLose = 105;
constexpr SoundId kSoundStar1 = 112;
constexpr SoundId kSoundStar2 = 113;
constexpr SoundId kSoundStar3 = 114;
// The time a star takes to grow and fade in, and also the wait given in its place when the star's
// widget is missing.
constexpr float kStarSeconds = 0.3f;
// The buttons rise 100 points in this time, undoing the drop that buildStoryCommon gives them.
constexpr float kButtonSlideSeconds = 0.2f;
constexpr float kTitleReturnSeconds = 0.2f;
constexpr CCBlendFunc kAdditiveBlend{0x0302, 1};  // (source alpha, one)
constexpr const char* kEarFile = "animation/Ani_winning_Ear.ExportJson";
constexpr float kSkillNoticeTextScale = 0.42f;  // nearly its full-size banner's text on the smaller one

// True the first time the flag is asked for; it is set from then on.
bool firstTime(const char* key) {
    // Any stored value other than "1", including none at all, counts as not yet set. The flag is
    // written before the function returns.
    if (getUserDefaultString(key) == "1") return false;
    setUserDefaultString(key, "1");
    return true;
}

// The label is created empty and then fitted, so a long text shrinks to the width instead of
// overflowing it. The colour is applied after fitting.
CCLabelTTF* panelLabel(const std::string& text, float size, float width) {
    CCLabelTTF* label = CCLabelTTF::create("", "Arial", size);
    if (label == nullptr) return nullptr;
    fitLabelFontToWidth(label, text.c_str(), width);
    label->setColor(kPanelTextColor);
    return label;
}

// The notice left to itself rests where a round's HUD band ends, over the panels' titles, stars
// and tips: it comes instead, smaller, to the banner height given (design points) through the
// nearer edge of the window, at its own speed, waits its time and leaves the way it came, where
// it stays out of sight as it would.
void restClearOfThePanel(NotifyAlert* notice, float bannerY) {
    // Stopping the notice's update keeps its own motion from fighting the actions below. The rest
    // height is measured from the layer's middle. For example, with height 640 and banner 231,
    // rest is -89 and hidden is -640. That is a 551-point trip each way, taking 551 / kSpeed
    // seconds.
    notice->unscheduleUpdate();
    notice->setScale(kResultSkillNoticeScale);  // about the layer's middle, where the banner is
    const float h = designHeight();
    const float rest = bannerY - h / 2;
    const float hidden = bannerY < h / 2 ? -h : h;  // the banner wholly below or above the window
    const float seconds = std::abs(hidden - rest) / NotifyAlert::kSpeed;
    notice->setPosition(CCPoint(0, hidden));
    notice->runAction(CCSequence::create(CCMoveTo::create(seconds, CCPoint(0, rest)),
                                         CCDelayTime::create(NotifyAlert::kWaitSeconds),
                                         CCMoveTo::create(seconds, CCPoint(0, hidden)), nullptr));
}

// Endless and coin-level results ignore won; the story results choose by it.
float skillNoticeY(int kind, bool won) {
    switch (kind) {
    case kEndlessResult: return kResultEndlessSkillNoticeY();
    case kCoinLevelResult: return kResultCoinSkillNoticeY();
    default: return won ? kResultWinSkillNoticeY() : kResultFailSkillNoticeY();
    }
}

// Grows to high in 0.2 s and shrinks back to low, forever. The gambling button starts at low, so
// the first step enlarges it.
CCAction* pulse(float low, float high) {
    return CCRepeatForever::create(
        CCSequence::createWithTwoActions(CCScaleTo::create(0.2f, high), CCScaleTo::create(0.2f, low)));
}

}  // namespace

// The common part runs first because it adds the UI file layer and makes panelScale and
// buttonLayer, which both panels use. The shared buttons come last, after the gambling menu
// exists, so its visibility can be set.
void ResultLayer::buildStoryPanel(bool won) {
    buildStoryCommon();
    if (won) {
        buildWinPanel();
    } else {
        buildLossPanel();
    }
    buildStoryButtons();
}

void ResultLayer::buildStoryCommon() {
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kEarFile);
    addChild(uiFileLayer);
    // Fitted to a 960x640 design: 1136x640 gives min(1.183, 1) = 1.
    panelScale = std::min(designWidth() / 960, designHeight() / 640);

    buttonLayer = UILayer::create();
    buttonLayer->setAnchorPoint(CCPointZero);
    buttonLayer->setScale(panelScale);
    // The button layer starts 100 points low and hidden. slideButtonsIn later shows it and raises
    // it by that amount.
    buttonLayer->setPosition(buttonLayer->getPosition() + CCPoint(0, -100));
    buttonLayer->setVisible(false);
    addChild(buttonLayer, 4);

    // The guide's dim is placed at (w, h), doubled in width and stretched in height by 2, 3 on the
    // 4-inch phone or 2.4 on the tablet. It stays hidden in a container with widget z-order 10,
    // above the buttons.
    if (CCSprite* dim = createDimLayer()) {
        dim->setPosition(CCPoint(designWidth(), designHeight()));
        float yFactor = 2.0f;
        if (screenDeviceClass() == ScreenDeviceClass::kFourInchPhone) yFactor = 3.0f;
        if (screenDeviceClass() == ScreenDeviceClass::kTablet) yFactor = 2.4f;
        dim->setScaleX(dim->getScaleX() * 2);
        dim->setScaleY(dim->getScaleY() * yFactor);
        guideDim = UINodeContainer::create();
        guideDim->addNode(dim);
        guideDim->setVisible(false);
        guideDim->setWidgetZOrder(10);
        buttonLayer->addWidget(guideDim);
    }
}

// The rank title is fitted to 80 points at size 20 and the name to 120 points at the given size.
void ResultLayer::buildPanelLabels(UIWidget* panel, const CCPoint& titleAt, const CCPoint& nameAt, float nameSize) {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Kept only once the panel holds it: without the UI file's panel the label is placed nowhere
    // and its autorelease frees it.
    CCLabelTTF* title = panelLabel(record->getOwnRankTitle(), 20, 80);
    if (UINodeContainer* holder = addNodeWidget(panel, title)) {
        holder->setPosition(titleAt);
        rankTitleLabel = title;
    }
    if (UINodeContainer* name = addNodeWidget(panel, panelLabel(record->name, nameSize, 120))) {
        name->setPosition(nameAt);
    }
}

// The tip stands in the tip paper of the UI file, in a box as tall as the paper, so that a long
// text shrinks instead of running off it.
void ResultLayer::buildTip(UIWidget* panel, const CCPoint& at, const char* paperName) {
    // Without the named paper, the box is 200x300 at the given place. With it, the box takes the
    // paper's centre, its width is capped at 200 and 20 points are taken off each size: a 260x180
    // paper gives a 200x160 box.
    CCPoint centre = at;
    tipBox = CCSize(200, 300);
    if (UIWidget* paper = uiFileLayer->getWidgetByName(paperName)) {
        const CCSize size = paper->getContentSize();
        centre = paper->getPosition();
        tipBox = CCSize(std::min(200.0f, size.width - 20), size.height - 20);
    }
    tipContainer = addNodeWidget(panel, CCNode::create());
    if (tipContainer != nullptr) tipContainer->setPosition(centre);
    const TipsTable* tips = TipsTable::sharedTable();
    setStoryTip(tips != nullptr ? tips->randomTip() : std::string());
}

// Each call replaces the previous tip label, so the win and loss panels can overwrite the random
// tip with a share or help message. Nothing happens until buildTip has made the container.
void ResultLayer::setStoryTip(const std::string& text) {
    if (tipContainer == nullptr) return;
    if (tipLabel != nullptr) tipLabel->removeFromParentAndCleanup(true);
    // The lines grow downwards from the box's top.
    tipLabel = createTipLabel(text, 25, tipBox);
    if (tipLabel == nullptr) return;
    tipLabel->setAnchorPoint(CCPoint(0.5f, 1));
    // Half the box height puts the label's top at the top of the box, because the container is
    // centred on the box.
    tipLabel->setPosition(CCPoint(0, tipBox.height / 2));
    tipContainer->getNode()->addChild(tipLabel);
}

// Builds the frame squeezed to 0.55 by 0.6 and fills the bar to the experience progress times 100,
// truncated. It also makes levelLabel showing "Lv:" and the level. The returned bar can be null
// while the frame is still added.
UILoadingBar* ResultLayer::buildExpBar(UIWidget* parent, const CCPoint& at) {
    // A widget's create gives the one reference its parent takes: none is made for no parent.
    if (parent == nullptr) return nullptr;
    UIImageView* frame = frameImage("exp2.png", at);
    if (frame == nullptr) return nullptr;
    frame->setScaleX(0.55f);
    frame->setScaleY(0.6f);
    parent->addChild(frame);
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    UILoadingBar* bar = UILoadingBar::create();
    if (bar != nullptr) {
        bar->loadTexture("UI/exp1.png", kUITextureKindFile);
        bar->setPercent(static_cast<int>(record->getExpProgress() * 100));
        frame->addChild(bar);
    }
    levelLabel = CCLabelTTF::create(formatString("Lv:%d", record->level).c_str(), "Arial", 35);
    if (levelLabel != nullptr) {
        levelLabel->setColor(kPanelTextColor);
        // Left of the bar, beside the coin plate above it.
        if (UINodeContainer* level = addNodeWidget(frame, levelLabel, 1)) {
            // The offset is in the frame's own unscaled space, so the frame's 0.55 horizontal
            // scale also shrinks the gap seen on screen.
            level->setPosition(CCPoint(-frame->getContentSize().width / 2 - 50, 0));
        }
    }
    return bar;
}

// With no btn_gambling frame, no button is made and gamblingMenu is left as it was. Otherwise the
// item pulses between 1.2 and 1.3 times panelScale. The menu is added to the panel at z 5.
void ResultLayer::buildGamblingButton(UIWidget* panel, const CCPoint& at) {
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("btn_gambling.png");
    CCMenuItemSingleImage* item =
        frame != nullptr ? CCMenuItemSingleImage::create(frame, "", this, menuSelector(&ResultLayer::onGamblingClicked),
                                                         false, true, "Arial", 20, 0, CCPoint(2, -2))
                         : nullptr;
    if (item == nullptr) return;
    item->setScale(panelScale * 1.2f);
    item->runAction(pulse(panelScale * 1.2f, panelScale * 1.3f));
    gamblingMenu = CCMenu::create(item, nullptr);
    gamblingMenu->setPosition(at);
    addNodeWidget(panel, gamblingMenu, 5);
}

// sExtra holds stars minus one here, so 0 to 2 map to 1 to 3 stars. Any other value resets sExtra,
// sExp, sCoins and starsShown to 0, and playStarSequence then goes straight to onStarsFinished.
// The three-star achievement and mission check run before that reset, on the raw value.
void ResultLayer::buildWinPanel() {
    if (firstTime(kNotFirstResultKey)) PlayerRecordManager::reportAchievement("grp.fristWin");
    if (sExtra == 2) {
        if (firstTime(kNotFirstGetThreeStarKey)) PlayerRecordManager::reportAchievement("grp.fristTherrStar");
        if (CCNode* notice = progressMissionWithNotice(kResultScreenMission, 0)) addChild(notice, 50);
    }
    // Touch stays disarmed and counting off until onStarsFinished.
    touchArmed = false;
    counting = false;
    starsShown = sExtra + 1;
    if (sExtra < 0 || sExtra > 2) starsShown = sExtra = sExp = sCoins = 0;
    setTag(kWinTag);

    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // The winner's small%d frame is drawn at 0.8 size, moved 5 points left and 110 points down.
    if (auto* character = dynamic_cast<UIImageView*>(uiFileLayer->getWidgetByName("WinCharacter"))) {
        character->loadTexture(formatString("small%d.png", record->character).c_str(), kUITextureKindSpriteFrame);
        character->setScale(0.8f);
        character->setPosition(character->getPosition() + CCPoint(-5, -110));
    }
    buildPanelLabels(winPanel, kResultWinTitlePos, kResultWinNamePos, 30);

    if (UIWidget* ani = uiFileLayer->getWidgetByName("AniPanel")) {
        if (CCSprite* blue = CCSprite::create("background/blue.png")) {
            const CCSize size = blue->getContentSize();
            // The blue backdrop covers twice the design width and twice the height, or 2.2 times
            // the height on the pad profile, at opacity 166 of 255.
            const float tall = isPadProfile() ? 2.2f : 2.0f;
            if (size.width > 0 && size.height > 0) {
                blue->setScaleX(2 * designWidth() / size.width);
                blue->setScaleY(tall * designHeight() / size.height);
            }
            blue->setOpacity(166);
            addNodeWidget(ani, blue);
        }
        if (CCSpriteFrame* glow = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("winLightBg.png")) {
            CCSprite* light = CCSprite::createWithSpriteFrame(glow);
            // The glow is drawn one eighth larger on every device except the 3.5-inch phone.
            const bool larger = screenDeviceClass() != ScreenDeviceClass::kPhone;
            light->setScale(9.6f * (larger ? 1.125f : 1.0f));
            addNodeWidget(ani, light);
        }
        lightRing->setOpacity(51);
        lightRing->setBlendFunc(kAdditiveBlend);
        lightRing->setScale(2.0f);
        addNodeWidget(ani, lightRing);
        static constexpr const char* kDecorations[][2] = {
            {kEarFile, "Ani_winning_Ear"},
            {"animation/Ani_winning_Heart.ExportJson", "Ani_winning_Heart"},
            {"animation/Ani_winning_Tail.ExportJson", "Ani_winning_Tail"},
        };
        for (const auto& decoration : kDecorations) {
            addNodeWidget(ani, createPlayingArmature(decoration[0], decoration[1], decoration[1]));
        }
    }
    buildTip(winPanel, kResultWinTipPos, "winTipPaper");
    playSoundEffect(kSoundResultWin);
    winExpBar = buildExpBar(winPanel, kResultWinExpPos);
    buildGamblingButton(winPanel, kResultWinGamblingPos);

    // Registers the star armature file before the loop creates three of its armatures. Each star
    // gets its burst, its hidden Star1 to Star3 widget and an armature. A missing burst or
    // armature stays empty, and showStar skips it.
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo("animation/ShenLiJieMian.ExportJson");
    for (std::size_t i = 0; i < 3; ++i) {
        CCParticleSystemQuad* burst = CCParticleSystemQuad::create("ParEffect/par_winframe_startBomb.plist");
        if (burst != nullptr) {
            burst->setPosition(CCPointZero);
            burst->setBlendAdditive(false);
            burst->setEmissionRate(700);
            burst->setScale(0.8f);
        }
        // The owning pointers keep each burst alive until showStar attaches it to its star.
        starBursts[i].reset(burst);
        starWidgets[i] = uiFileLayer->getWidgetByName(formatString("Star%d", static_cast<int>(i) + 1).c_str());
        if (starWidgets[i] != nullptr) starWidgets[i]->setVisible(false);
        starArmatures[i].reset(CCArmature::create("ShenLiJieMian"));
    }

    if (winPanel != nullptr) winPanel->setVisible(true);
    if (failPanel != nullptr) failPanel->setVisible(false);
    if (coinLabel && winPanel != nullptr) {
        coinLabel->centre = kResultWinCoinsPos;
        setCounterText(coinLabel.get(), formatString("%d", record->coins));
        winPanel->addChild(coinLabel.get());
    }
    // Without the UI file's panel the stars still play (none shown), so the counting and the
    // buttons that follow them come.
    CCAction* stars = CCSequence::createWithTwoActions(
        CCDelayTime::create(0.5f), CCCallFunc::create(this, callFuncSelector(&ResultLayer::playStarSequence)));
    if (winPanel != nullptr) {
        winPanel->runAction(stars);
    } else {
        runAction(stars);
    }

    // The continue button sits at (w, 140) in the button layer's scaled space. While a guide is
    // active it reads "complete" instead.
    MyUIButton* next = MyUIButton::create(false);
    if (next != nullptr) {
        next->loadNormalTexture("btn_endless_continue.png", kUITextureKindSpriteFrame);
        next->setPosition(CCPoint(designWidth(), 140));
        next->setTouchEnabled(true);
        const bool tutorial = GuideStepManager::sharedGuideStepManager()->isGuideActive();
        next->setText(localizedText(tutorial ? "complete" : "continue").c_str());
        next->setFontSize(35);
        next->addReleaseEvent(this, menuSelector(&ResultLayer::onNextClicked));
        buttonLayer->addWidget(next);
        continueButton.reset(next);
    }
    // When a share prompt is due, its message replaces the random tip.
    if (shouldPromptShare()) setStoryTip(localizedText("You are too much to win,share to friends immediately!"));
}

void ResultLayer::buildLossPanel() {
    if (firstTime(kNotFirstResultKey)) PlayerRecordManager::reportAchievement("grp.fristFail");
    // The loss has no star sequence, so counting starts at once and the buttons slide in at the
    // end of this method.
    counting = true;
    setTag(kLossTag);
    playSoundEffect(kSoundLose);

    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (auto* character = dynamic_cast<UIImageView*>(uiFileLayer->getWidgetByName("LoseCharacter"))) {
        character->loadTexture(formatString("small%d.png", record->character).c_str(), kUITextureKindSpriteFrame);
        character->setScale(0.8f);
        character->setPosition(character->getPosition() + CCPoint(-18, -115));
    }
    buildPanelLabels(failPanel, kResultFailTitlePos, kResultFailNamePos, 40);
    buildTip(failPanel, kResultFailTipPos, "failTipPaper");
    buildGamblingButton(failPanel, kResultFailGamblingPos);

    if (UIWidget* ani = uiFileLayer->getWidgetByName("AniPanel")) {
        // The ear is a child of the girl, placed in her space. The girl is added to the panel only
        // when her own armature was made.
        if (CCArmature* girl = createPlayingArmature("animation/Ani_Miss_Rolegirl.ExportJson", "Ani_Miss_Rolegirl",
                                                     "Ani_Miss_Rolegirl")) {
            if (CCArmature* ear = createPlayingArmature(kEarFile, "Ani_winning_Ear", "Ani_winning_Ear")) {
                ear->setPosition(kResultLossEarPos());
                girl->addChild(ear);
            }
            addNodeWidget(ani, girl);
        }
        addNodeWidget(ani, createPlayingArmature("animation/Ani_Miss_RoleMan.ExportJson", "Ani_Miss_RoleMan",
                                                 "Ani_Miss_RoleMan"));
    }
    addLossWord();
    // The paper jitters 2 points right and back every 0.2 s, and it is made only when the loss
    // panel exists.
    if (UIImageView* paper = failPanel != nullptr ? frameImage("Pic_Miss_Paper.png", kResultPaperPos) : nullptr) {
        paper->runAction(CCRepeatForever::create(CCSequence::createWithTwoActions(
            CCMoveBy::create(0.1f, CCPoint(2, 0)), CCMoveBy::create(0.1f, CCPoint(-2, 0)))));
        failPanel->addChild(paper);
    }
    failExpBar = buildExpBar(failPanel, kResultFailExpPos);

    if (winPanel != nullptr) winPanel->setVisible(false);
    if (failPanel != nullptr) failPanel->setVisible(true);
    if (coinLabel && failPanel != nullptr) {
        coinLabel->centre = kResultFailCoinsPos;
        setCounterText(coinLabel.get(), formatString("%d", record->coins));
        failPanel->addChild(coinLabel.get());
    }

    // The retry button carries the heart icon, a small atlas label and the player's reborn-item
    // count, and it calls onRetryClicked.
    MyUIButton* retry = MyUIButton::create(false);
    if (retry != nullptr) {
        retry->loadNormalTexture("btn_endless_continue.png", kUITextureKindSpriteFrame);
        retry->setPosition(CCPoint(designWidth(), 140));
        retry->setTouchEnabled(true);
        heartIcon = frameImage("Icon_heart.png", CCPoint(-50, 5));
        if (heartIcon != nullptr) {
            heartIcon->setScale(panelScale);
            retry->addChild(heartIcon);
        }
        if (UILabelAtlas* times = UILabelAtlas::create()) {
            times->setProperty(":", "UI/labelatlas_1.png", static_cast<int>(kLabelAtlasCellSize.width),
                               static_cast<int>(kLabelAtlasCellSize.height), "0");
            times->setPosition(CCPoint(-10, -20));
            times->setScale(0.4f);
            retry->addChild(times);
        }
        rebornLabel.reset(createAtlasCounter(CCPoint(60, -20), 60, 0.4f, formatString("%d", record->rebornItems)));
        if (rebornLabel) retry->addChild(rebornLabel.get());
        retry->addReleaseEvent(this, menuSelector(&ResultLayer::onRetryClicked));
        buttonLayer->addWidget(retry);
        continueButton.reset(retry);
    }
    slideButtonsIn();
    // When free coins are offered, the tip becomes a help message that includes the player's level
    // index.
    if (shouldOfferFreeCoins()) {
        setStoryTip(formatString(localizedText("so sad that you are end at the %d,call friend to help you!").c_str(),
                                 record->levelIndex));
    }
}

// The word drops from above the window onto the title's place, where it passes over no text: the
// title makes way while the word is shown and comes back once it has gone. Without the title the
// word comes down in the middle of the screen.
void ResultLayer::addLossWord() {
    CCArmature* word =
        createPlayingArmature("animation/Ani_Miss_Writing.ExportJson", "Ani_Miss_Writing", "Ani_Miss_Writing");
    if (word == nullptr) return;
    word->setScale(panelScale);
    CCPoint at(designWidth() / 2, designHeight() / 2);
    lossTitle = uiFileLayer->getWidgetByName("failTitle");
    if (CCNode* title = lossTitle != nullptr ? lossTitle->getValidNode() : nullptr) {
        // The title's place is taken from its parent's space into this layer's space. The movement
        // signal is connected only when there is a hidden title to bring back.
        at = convertToNodeSpace(title->getParent()->convertToWorldSpace(title->getPosition()));
        lossTitle->setVisible(false);
        word->getAnimation()->MovementEventSignal.connect(this, &ResultLayer::onLossWordMovement);
    }
    word->setPosition(at);
    addChild(word, 3);
}

void ResultLayer::onLossWordMovement(CCArmature*, MovementEventType type, const char*) {
    // Only a completed movement, whether looping or not, returns the title. Once the title is
    // visible, later loops change nothing, so the fade runs once.
    if (type != MovementComplete && type != MovementLoopComplete) return;
    if (lossTitle == nullptr || lossTitle->isVisible()) return;
    lossTitle->setVisible(true);
    lossTitle->getValidNode()->runAction(CCFadeIn::create(kTitleReturnSeconds));
}

void ResultLayer::buildStoryButtons() {
    const float w = designWidth();
    addButtonTable(buttonLayer, this, 1,
                   {{menuButton, "btnMenu.png", CCPoint(80, 80), menuSelector(&ResultLayer::onMenuClicked)},
                    {shareButton, "btnShare.png", CCPoint(w + 200, 80), menuSelector(&ResultLayer::onShareClicked)},
                    {storeButton, "btnStore.png", CCPoint(w - 200, 80), menuSelector(&ResultLayer::onStoreClicked)},
                    {playerButton, "btnSkillUp.png", CCPoint(2 * w - 80, 80),
                     menuSelector(&ResultLayer::onPlayerClicked)}});
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // The gambling button is built on both panels but shown only when the player has at least one
    // spin and the online "Gambling" setting is 1.
    const bool gambling = record->spins >= 1 && getOnlineConfigInt("Gambling", 0) == 1;
    if (gamblingMenu != nullptr) gamblingMenu->setVisible(gambling);
}

// Runs once per result: straight from buildLossPanel on a loss, or from onStarsFinished on a win.
void ResultLayer::slideButtonsIn() {
    if (buttonLayer == nullptr) return;
    buttonLayer->setVisible(true);
    buttonLayer->runAction(CCMoveBy::create(kButtonSlideSeconds, CCPoint(0, 100)));
}

// The index runs from 0 to 2 and picks the burst, the widget, the armature and the place. The star
// grows from a tenth of its size and fades in over kStarSeconds, then calls next. With no widget,
// the same wait still leads to next, so the chain never stops.
void ResultLayer::showStar(int index, CCCallFuncSelector next) {
    const std::size_t i = static_cast<std::size_t>(index);
    UIWidget* star = starWidgets[i];
    if (star != nullptr) {
        if (starBursts[i]) {
            addNodeWidget(star, starBursts[i].get());
        }
        star->setVisible(true);
        star->setScale(0.1f);
        star->setOpacity(0);
        star->runAction(CCSequence::createWithTwoActions(
            CCSpawn::createWithTwoActions(CCScaleTo::create(kStarSeconds, 1.0f), CCFadeIn::create(kStarSeconds)),
            CCCallFunc::create(this, next)));
    } else {
        runAction(CCSequence::createWithTwoActions(CCDelayTime::create(kStarSeconds), CCCallFunc::create(this, next)));
    }
    static CCPoint (*const kPlaces[])() = {kResultStar1Pos, kResultStar2Pos, kResultStar3Pos};
    if (CCArmature* armature = starArmatures[i].get()) {
        armature->setScale(0.3f);
        armature->getAnimation()->play("Animation1", -1, -1, 1);
        // The armature is placed at its star's device position in this layer's space, not on the
        // star widget.
        armature->setPosition(kPlaces[i]());
        addChild(armature);
    }
}

// One star goes straight to the end. Two stars show the second and then end, while three stars
// show the second and then the third. Any other count ends without a star. Each step is timed by
// the previous star's action.
void ResultLayer::playStarSequence() {
    CCCallFuncSelector next = nullptr;
    switch (starsShown) {
        case 1:
            next = callFuncSelector(&ResultLayer::onStarsFinished);
            break;
        case 2:
            next = callFuncSelector(&ResultLayer::showSecondStar);
            break;
        case 3:
            next = callFuncSelector(&ResultLayer::showSecondOfThreeStars);
            break;
        default:
            onStarsFinished();
            return;
    }
    playSoundEffect(kSoundStar1);
    showStar(0, next);
}

void ResultLayer::showSecondStar() { showStar(1, callFuncSelector(&ResultLayer::onStarsFinished)); }

void ResultLayer::showSecondOfThreeStars() {
    playSoundEffect(kSoundStar2);
    showStar(1, callFuncSelector(&ResultLayer::showThirdStar));
}

void ResultLayer::showThirdStar() {
    playSoundEffect(kSoundStar3);
    showStar(2, callFuncSelector(&ResultLayer::onStarsFinished));
}

// Counting, the finished-mission display and the button slide all begin together. Touch is armed
// only after the slide has started.
void ResultLayer::onStarsFinished() {
    counting = true;
    showFinishedMission();
    slideButtonsIn();
    touchArmed = true;
}

// The notice enters at z 5 toward the banner height chosen for this result's kind. When the player
// button exists, a pointing hand is added on it at (50, 50).
void ResultLayer::showNewSkillNotice() {
    if (NotifyAlert* notice = NotifyAlert::create(localizedText("new skill enable!"))) {
        notice->setTextScale(kSkillNoticeTextScale);
        restClearOfThePanel(notice, skillNoticeY(sKind, sWon));
        addChild(notice, 5);
    }
    if (!playerButton) return;
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("XingShou.png");
    if (frame == nullptr) return;
    CCSprite* hand = CCSprite::createWithSpriteFrame(frame);
    pointGuideHand(hand, CCPoint(50, 50));
    addNodeWidget(playerButton.get(), hand);
}

}  // namespace Brivel
