/*
 * Runs the opening of a round in three stages. init adds the theme background, mode-dependent
 * loading content and the ready-count board, with this layer as the board's delegate.
 * onLevelLoaded(false) removes the loading content, or only the loading picture under the boss
 * intro, opens taps and shows a blinking prompt. The first accepted tap starts the board's count
 * and plays the count sound three times. When the board reports its end, the layer tells its
 * delegate and removes itself.
 */
#include "game/play/loading/GameLoadingLayer.h"

#include "engine/base/CCLog.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCBlink.h"
#include "engine/core/CCCallFunc.h"
#include "engine/core/CCDelayTime.h"
#include "engine/core/CCRepeatForever.h"
#include "engine/core/CCSequence.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/BigLevels.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PixelFormatSprite.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/TipsTable.h"
#include "game/play/bosses/BossScheduler.h"
#include "game/play/effects/EffectArt.h"
#include "game/play/loading/GameBossLoadingEffect.h"
#include "game/play/loading/GameLoadingDelegate.h"
#include "game/play/loading/GameLoadingEffect.h"
#include "game/play/loading/GameReadyCountEffect.h"
#include "game/play/round/BoardSounds.h"
#include "game/play/round/ThemeNames.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"

#include <cstddef>

namespace Brivel {

namespace {

using engine2d::CCPoint;
using engine2d::CCSize;
using engine2d::extension::CCArmature;

constexpr const char* kTapPromptKey = "Touch any where to be continued";
constexpr int kBackgroundZOrder = 0;
constexpr int kBackgroundTag = 0;
constexpr int kReadyCountZOrder = 3;
constexpr int kBossContentZOrder = 3;
constexpr int kContentZOrder = 4;
constexpr int kLoadingPictureTag = 1;  // the loading picture under the boss intro
constexpr float kTipFontSize = 18.0f;
constexpr float kTipWidth = 350.0f;
constexpr float kPromptFontSize = 28.0f;
constexpr float kPromptBlinkSeconds = 0.8f;
constexpr SoundId kSoundClick = 0;

// Registers the image, frame list and export file, creates the armature at the artwork scale and
// starts the movement; it logs and returns null when the armature can't be created.
CCArmature* loadPlayingArmature(const char* image, const char* plist, const char* exportFile, const char* name,
                                const char* movement) {
    engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(image, plist,
                                                                                                exportFile);
    CCArmature* armature = CCArmature::create(name);
    if (!armature) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "loading", "no armature '%s'", name);
        return nullptr;
    }
    armature->setScale(gArtworkScale);
    armature->getAnimation()->play(movement);
    return armature;
}

}  // namespace

GameLoadingLayer* GameLoadingLayer::create(int mode, int theme) {
    return engine2d::ccCreateWith(new GameLoadingLayer(),
                                  [&](GameLoadingLayer* layer) { return layer->init(mode, theme); });
}

bool GameLoadingLayer::init(int mode, int theme) {
    if (!CCTouchLayer::init()) return false;
    // mode_ and theme_ must be stored first: addLoadingContent switches on mode_ and addBackground
    // reads theme_.
    theme_ = theme;
    mode_ = mode;
    readyCount_ = nullptr;
    loadingContent_ = nullptr;
    tapCount_ = 0;
    acceptingTaps_ = false;
    addLoadingContent();
    addBackground();
    readyCount_ = GameReadyCountEffect::create(mode);
    if (readyCount_) {
        // The board reports its effects to this layer through onEffectFinished; it shares z-order
        // 3 with the boss content.
        readyCount_->delegate = this;
        addChild(readyCount_, kReadyCountZOrder);
    }
    // The count sound is registered here so playCountSound can play it by id after the first tap.
    SoundManager::sharedSoundManager()->registerEffect(std::string("sounds/") + "GameStart321" + ".wav", kSoundCount);
    return true;
}

void GameLoadingLayer::addLoadingContent() {
    // Story and endless modes get the title content at z-order 4, the boss level gets the boss
    // intro at 3, and any other mode gets only the loading indicator at 4.
    switch (mode_) {
    case kStoryMode:
    case kEndlessMode:
        loadingContent_ = createTitleContent();
        if (loadingContent_) addChild(loadingContent_, kContentZOrder);
        break;
    case kBossLevelMode:
        loadingContent_ = createBossContent();
        if (loadingContent_) addChild(loadingContent_, kBossContentZOrder);
        break;
    default:
        loadingContent_ = GameLoadingEffect::create();
        if (loadingContent_) addChild(loadingContent_, kContentZOrder);
        break;
    }
}

engine2d::CCNode* GameLoadingLayer::createTitleContent() const {
    engine2d::CCNode* content = engine2d::CCNode::create();
    const CCSize& playfield = gPlayfieldDesignSize;
    CCArmature* title = loadPlayingArmature("animation/Ani8_5.png", "animation/Ani8_5.plist",
                                            "animation/Ani_title.ExportJson", "Ani_title", "Ani_title_play");
    // titleSize stays default-constructed when the title is missing, and the fire and tip are then
    // placed from it.
    CCSize titleSize;
    if (title) {
        title->setPosition(CCPoint(playfield.width * 0.5f, playfield.height * 0.5f));
        titleSize = scaledSizeOf(title);
    }
    CCArmature* fire = loadPlayingArmature("animation/Ani8_2.png", "animation/Ani8_2.plist",
                                           "animation/Ani_Fire.ExportJson", "Ani_Fire", "Ani_Fire_play");
    if (fire) {
        // At the right end of the title, near its bottom.
        const CCSize fireSize = scaledSizeOf(fire);
        // Example: playfield 960 by 640, title 400 by 200, fire 80 by 60: the fire goes to x 480 +
        // 200 - 10 = 670, y 320 - 100 + 54 = 274.
        fire->setPosition(CCPoint(playfield.width * 0.5f + titleSize.width * 0.5f - fireSize.width * 0.125f,
                                  playfield.height * 0.5f - titleSize.height * 0.5f + fireSize.height * 0.9f));
        content->addChild(fire);
    }
    if (title) content->addChild(title);

    const TipsTable* tips = TipsTable::sharedTable();
    // With no tips table the tip is empty, but the label is still added.
    const std::string tip = tips ? tips->randomTip() : std::string();
    if (LabelTTF16Bit* label = createCaptionLabel("", "Arial", kTipFontSize)) {
        fitLabelFontToWidth(label, tip.c_str(), kTipWidth);
        // Hung under the title, above the ground the theme pictures decorate (the Fairy Tale's
        // toadstools reach up to 28% of the height).
        const float tipHeight = scaledSizeOf(label).height;
        // The tip's centre sits half its height below the title's bottom edge, y 320 - 100 - h/2
        // in the example above.
        label->setPosition(CCPoint(playfield.width * 0.5f,
                                   playfield.height * 0.5f - titleSize.height * 0.5f - tipHeight * 0.5f));
        content->addChild(label);
    }
    if (GameLoadingEffect* loading = GameLoadingEffect::create()) content->addChild(loading);
    return content;
}

engine2d::CCNode* GameLoadingLayer::createBossContent() const {
    engine2d::CCNode* content = engine2d::CCNode::create();
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Without a player record the intro uses character 0 and big level 1. A big level outside 1 to
    // kBigLevelCount also falls back to 1, so 0 picks the first level's boss.
    const int character = record ? record->character : 0;
    const int bigLevel = record ? record->bigLevel : 1;
    const int boss = BossScheduler::themeBossOf(bigLevel >= 1 && bigLevel <= kBigLevelCount ? bigLevel : 1);
    if (GameBossLoadingEffect* intro = GameBossLoadingEffect::create(character, boss, true)) content->addChild(intro);
    // The loading indicator is tagged so onLevelLoaded can remove it alone and keep the intro.
    if (GameLoadingEffect* loading = GameLoadingEffect::create()) content->addChild(loading, 0, kLoadingPictureTag);
    return content;
}

void GameLoadingLayer::addBackground() {
    const std::string path = getThemeBackgroundPath(theme_);
    engine2d::CCSprite* background = createSpriteWithPixelFormat(path.c_str(), LayoutConstants::backgroundFormat);
    if (!background) return;
    const CCSize& playfield = gPlayfieldDesignSize;
    const CCSize picture = background->getContentSize();
    // Stretched to fill the playfield exactly.
    if (picture.width > 0.0f && picture.height > 0.0f) {
        // Example: a 480 by 320 picture on a 960 by 640 playfield gets scale 2 by 2; a zero-sized
        // picture keeps its scale, avoiding a division by zero.
        background->setScaleX(playfield.width / picture.width);
        background->setScaleY(playfield.height / picture.height);
    }
    background->setPosition(CCPoint(playfield.width * 0.5f, playfield.height * 0.5f));
    addChild(background, kBackgroundZOrder, kBackgroundTag);
}

void GameLoadingLayer::setTargetNames(const std::vector<std::string>& names) {
    if (!readyCount_) return;
    // Missing entries become empty strings and entries past the third are ignored, so {"a"} gives
    // "a", "", "".
    auto nameAt = [&names](std::size_t index) { return index < names.size() ? names[index] : std::string(); };
    readyCount_->setTargetNames(nameAt(0), nameAt(1), nameAt(2));
}

void GameLoadingLayer::setSplitScreen(bool split, int side, float scale, float worldX) {
    splitScreen_ = split;
    splitSide_ = side;
    splitScale_ = scale;
    worldX_ = worldX;
}

void GameLoadingLayer::onLevelLoaded(bool flag) {
    if (flag) return;
    if (loadingContent_) {
        if (mode_ == kBossLevelMode) {
            // The boss intro stays until the layer goes.
            loadingContent_->removeChildByTag(kLoadingPictureTag, true);
        } else {
            // Other modes drop the whole content and clear the pointer, so a second call finds
            // nothing to remove.
            loadingContent_->removeFromParentAndCleanup(true);
            loadingContent_ = nullptr;
        }
    }
    acceptingTaps_ = true;
    showTapPrompt();
}

void GameLoadingLayer::showTapPrompt() {
    // The prompt is only created while none is shown. It is centred across at the bottom, with its
    // centre half its height up, and blinks once every 0.8 seconds forever.
    if (tapPrompt_) return;
    const std::string text = LocaleTable::sharedLocaleTable()->localize(kTapPromptKey);
    LabelTTF16Bit* prompt = createCaptionLabel(text.c_str(), "Arial", kPromptFontSize);
    if (!prompt) return;
    const CCSize size = scaledSizeOf(prompt);
    prompt->setPosition(CCPoint(gPlayfieldDesignSize.width * 0.5f, size.height * 0.5f));
    addChild(prompt);
    prompt->runAction(engine2d::CCRepeatForever::create(engine2d::CCBlink::create(kPromptBlinkSeconds, 1)));
    tapPrompt_ = prompt;
}

bool GameLoadingLayer::touchBegan(engine2d::CCTouch* /*touch*/, engine2d::CCEvent* /*event*/) {
    // Claimed without being swallowed, wherever it lands: on the two-player screen one tap
    // starts both players' counts on the same frame, so neither gets a head start.
    if (!acceptingTaps_) return true;
    // Post-increment: only the tap that finds the count at 0 goes on; every later tap is only
    // counted.
    if (tapCount_++ != 0) return true;
    SoundManager::sharedSoundManager()->playEffect(kSoundClick);
    if (tapPrompt_) {
        tapPrompt_->removeFromParentAndCleanup(true);
        tapPrompt_ = nullptr;
    }
    if (!readyCount_) return true;
    readyCount_->startCount();
    // The sequence plays the count sound, waits kCountSoundGap, plays it, waits again and plays it
    // a third time, so three sounds span two gaps.
    const auto countSound = static_cast<engine2d::CCCallFuncSelector>(&GameLoadingLayer::playCountSound);
    runAction(engine2d::CCSequence::create(
        engine2d::CCCallFunc::create(this, countSound), engine2d::CCDelayTime::create(kCountSoundGap),
        engine2d::CCCallFunc::create(this, countSound), engine2d::CCDelayTime::create(kCountSoundGap),
        engine2d::CCCallFunc::create(this, countSound), nullptr));
    return true;
}

// Moves and ends need no handling; the tap is acted on when it begins.
void GameLoadingLayer::touchMoved(engine2d::CCTouch* /*touch*/, engine2d::CCEvent* /*event*/) {}

void GameLoadingLayer::touchEnded(engine2d::CCTouch* /*touch*/, engine2d::CCEvent* /*event*/) {}

void GameLoadingLayer::playCountSound() { SoundManager::sharedSoundManager()->playEffect(kSoundCount); }

void GameLoadingLayer::onEffectFinished(const std::string& name) {
    // Only the board's end report finishes loading; other effect names are ignored.
    if (name != GameReadyCountEffect::kBoundenceReport) return;
    // The delegate may drop the world's hold on the layer.
    const engine2d::CCScopedHold<GameLoadingLayer> hold(this);
    if (delegate) delegate->onLoadingFinished();
    // The layer removes itself after the delegate has been told, while the hold still keeps it
    // alive.
    removeFromParentAndCleanup(true);
}

}  // namespace Brivel
