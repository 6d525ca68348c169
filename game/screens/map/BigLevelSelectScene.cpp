/*
 * Runs the big-level select screen: a horizontal strip of cards -3 to 8, half a design width
 * apart, which the player drags or swipes to centre a card and taps to enter. init builds the
 * background, return button, cards and level label. It then opens the tutorial prompt, plays a
 * pending unlock, or centres the profile's big level. update drives snapStep, which slides the
 * strip toward currentCard and cross-fades two rotating backgrounds through animateTransition, and
 * the touch handlers choose the next card and restart snapping. The flags inputEnabled, snapping
 * and dragging decide which of these paths run. Every exit goes through leave, which drops all
 * children before the next scene replaces this one.
 */
#include "game/screens/map/BigLevelSelectScene.h"

// Index: creation and the screen's pieces; prompts and the unlock sequence; the strip's motion;
// touches; leaving.

#include "engine/base/CCLog.h"
#include "engine/core/CCCallFunc.h"
#include "engine/core/CCDelayTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFadeIn.h"
#include "engine/core/CCFadeOut.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCMoveBy.h"
#include "engine/core/CCRotateBy.h"
#include "engine/core/CCScaleTo.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSequence.h"
#include "engine/core/CCSpawn.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/gui/UIButton.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/graphics/BWSprite.h"
#include "engine/graphics/CCSprite.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/BigLevels.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UISheetGroups.h"
#include "game/platform/SdkGlue.h"
#include "game/platform/ShareBridge.h"
#include "game/play/round/SavedRounds.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/common/CurrentProfile.h"
#include "game/screens/common/DesignSize.h"
#include "game/screens/common/LocalizedText.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/common/ScreenTransitions.h"
#include "game/screens/common/SpriteFrameNamed.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/UISounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Brivel {

using namespace engine2d;

namespace {

constexpr SoundId kSoundCardMove = 50;
constexpr SoundId kSoundFutureCard = 51;
constexpr SoundId kSoundLockedCard = 52;
constexpr SoundId kSoundEnter = 53;
constexpr SoundId kSoundUnlock = 118;
constexpr const char* kLinkCardAddress = "https://www.example.com/brivel/memory";
constexpr const char* kLockArmatureFile = "animation/Ani_SelectOff_Lock.ExportJson";
constexpr const char* kLockArmature = "Ani_SelectOff_Lock";
constexpr engine2d::CCColor3B kReturnPressedColour{30, 30, 30};
const CCPoint kLockPos(200, 200);
// Each background is scaled to 1.3 times the design width rather than just filling it.
constexpr float kBackgroundOverscan = 1.3f;
// The strip's line of cards sits this far above the screen's vertical centre.
constexpr float kStripRaise = 25;
// One value paces every part of the unlock: the strip's slide, the background turn, the card's
// growth, and the pause before entering.
constexpr float kUnlockSeconds = 1.0f;

// File-scope flags outlive any one instance of the screen: playUnlockNext sets them before this
// screen is built, and the next init reads them.
bool gPendingBigLevelUnlock = false;
bool gPendingCardOpened = false;  // the pending unlock's card was locked before the clear

float halfWidth() { return designWidth() / 2; }

// A sprite of the cached frame; without the frame an empty sprite, with one log line, so the
// screen keeps its shape.
CCSprite* bigLevelSelectSprite(const std::string& name) {
    // The frame cache has to be loaded first; init loads the UI sheets before building any piece.
    if (CCSpriteFrame* frame = frameNamed(name)) return CCSprite::createWithSpriteFrame(frame);
    ccLog(LogLevel::Warning, "big-level select", "no sprite frame '%s'", name.c_str());
    return CCSprite::create();
}

bool isStoryCard(int index) { return index >= 1 && index <= 7; }

// The play mode of the waypoint at the level index of a big level; the story mode when the
// level table has no such waypoint.
int waypointKind(int bigLevel, int levelIndex) {
    const LevelTable* table = LevelTable::sharedTable();
    const LevelInfo* info = table ? table->findLevel(bigLevel) : nullptr;
    const int kind = info ? info->kindAt(levelIndex) : -1;
    // A level table with no such big level, or a kind below 0, counts as story mode.
    return kind < 0 ? kStoryMode : kind;
}

}  // namespace

CCScene* BigLevelSelectScene::scene() {
    CCScene* scene = CCScene::create();
    if (!scene) return nullptr;
    // If the layer fails to build, the scene is still returned, empty.
    if (BigLevelSelectScene* layer = create()) scene->addChild(layer);
    return scene;
}

BigLevelSelectScene* BigLevelSelectScene::create() {
    return ccCreateWith(new BigLevelSelectScene(), [](BigLevelSelectScene* layer) { return layer->init(); });
}

void BigLevelSelectScene::playUnlockNext(UnlockedCard card) {
    gPendingBigLevelUnlock = true;
    // Only an unlock that really opened a card asks buildCards to show that card locked at first.
    gPendingCardOpened = card == UnlockedCard::kOpenedByTheClear;
}

void BigLevelSelectScene::dropPendingUnlock() {
    gPendingBigLevelUnlock = false;
    gPendingCardOpened = false;
}

bool BigLevelSelectScene::isUnlockPending() { return gPendingBigLevelUnlock; }

bool BigLevelSelectScene::init() {
    // Loaded before any sprite is built, since every piece of the screen looks up cached frames.
    loadUISheetsGroup2();
    if (!CCLayer::init() || !PlayerRecord::sharedPlayerRecord()) return false;
    // The profile's big level is clamped to -3..8, so card() is only ever asked for a card that
    // exists.
    currentCard = std::clamp(currentProfile().bigLevel, BigLevelCard::kFirstIndex, BigLevelCard::kLastIndex);
    buildBackground();
    buildReturnButton();
    buildCards();
    buildLevelLabel();
    if (isStoryCard(currentCard)) updateLevelLabel();

    scheduleUpdate();
    // Clearing and then setting the current state registers this layer afresh as the state.
    setCurrentState(nullptr);
    setCurrentState(this);
    enableStateInput();
    // Snapping starts on; moveToCard and the unlock sequence turn it off again when they place the
    // strip directly.
    snapping = true;

    // Only one of the three openings runs: a tutorial offer, taken once, wins over a pending
    // unlock, and the pending unlock wins over plain centring.
    if (currentProfile().takeTutorialOffer()) {
        showTutorialPrompt();
    } else if (gPendingBigLevelUnlock) {
        playPendingUnlock();
    } else {
        // An out-of-range big level makes moveToCard return at once, which leaves the strip to the
        // snap that update runs.
        moveToCard(currentProfile().bigLevel);
    }
    return true;
}

void BigLevelSelectScene::buildBackground() {
    // Two identical backgrounds are stacked: the back shows the current card and the front, which
    // starts transparent, fades in over it during a transition.
    for (CCSprite** slot : {&backgroundBack, &backgroundFront}) {
        CCSprite* background = bigLevelSelectSprite("cardBg_1.png");
        const float w = background->getContentSize().width;
        if (w > 0) background->setScale(designWidth() / w * kBackgroundOverscan);
        background->setPosition(CCPoint(designWidth() / 2, designHeight() / 2));
        *slot = background;
    }
    backgroundFront->setOpacity(0);
    addChild(backgroundBack, 0);
    addChild(backgroundFront, 1);

    bottomFrame = bigLevelSelectSprite("buttomFrame.png");
    const CCSize size = bottomFrame->getContentSize();
    // The bottom frame keeps its aspect: its scale is the smaller of the two fit ratios, or 1 when
    // the frame is empty.
    const float b =
        size.width > 0 && size.height > 0 ? std::min(designWidth() / size.width, designHeight() / size.height) : 1.0f;
    bottomFrame->setScale(b);
    // Placed at half its scaled size, so its lower-left corner meets the screen's lower-left
    // corner.
    bottomFrame->setPosition(CCPoint(size.width * 0.5f * b, size.height * 0.5f * b));
    addChild(bottomFrame, 2);
}

void BigLevelSelectScene::buildReturnButton() {
    extension::UIButton* button = extension::UIButton::create();
    extension::UILayer* layer = extension::UILayer::create();
    // Without both widgets the screen has no return button, and returnButton stays empty for
    // setReturnTouch.
    if (!button || !layer) {
        if (button) button->release();
        return;
    }
    button->loadNormalTexture("btn_return_on.png", extension::kUITextureKindSpriteFrame);
    button->loadPressedTexture("btn_return_off.png", extension::kUITextureKindSpriteFrame);
    button->setTouchEnabled(true);
    button->addReleaseEvent(this, menuSelector(&BigLevelSelectScene::onReturnClicked));
    button->addPushDownEvent(this, menuSelector(&BigLevelSelectScene::onReturnPressed));
    // The pill stands 14 in from the bar's left end and 5 above its foot.
    const CCSize frame = button->getContentSize();
    button->setPosition(CCPoint(14 + frame.width * 0.5f, 5 + frame.height * 0.5f));

    returnCaption = LabelTTF16Bit::create();
    if (returnCaption) {
        returnCaption->setFontName("Arial");
        returnCaption->setFontSize(40);
        returnCaption->setString(localizedText("Menu").c_str());
        if (extension::UINodeContainer* container = extension::UINodeContainer::create()) {
            container->addNode(returnCaption);
            button->addChild(container);  // takes the reference create gave
        }
    }
    layer->addWidget(button);  // takes the reference create gave
    // Kept so that setReturnTouch can switch the button on and off during prompts and the unlock.
    returnButton.reset(button);
    bottomFrame->addChild(layer);
}

void BigLevelSelectScene::buildCards() {
    strip = CCNode::create();
    strip->setPosition(CCPoint(0, designHeight() / 2 + kStripRaise));
    const PlayerRecord& record = currentProfile();
    const int openCount = record.getOpenBigLevelCount();
    cards.reserve(BigLevelCard::kLastIndex - BigLevelCard::kFirstIndex + 1);
    // Cards are added in index order from -3, so card i sits at i half-widths along the strip and
    // carries i as its node tag.
    for (int i = BigLevelCard::kFirstIndex; i <= BigLevelCard::kLastIndex; ++i) {
        // Only story cards 1-7 read a crown, and only when the profile holds that many; the others
        // get kNoMedal.
        const int medal = isStoryCard(i) && static_cast<std::size_t>(i) <= record.crowns.size()
                              ? record.crowns[static_cast<std::size_t>(i - 1)]
                              : BigLevelCard::kNoMedal;
        const BigLevelCard::Kind kind = BigLevelCard::kindOf(i);
        const char* baseFrame = kind == BigLevelCard::kAdvertisement ? "extra_%d.png"
                                : kind == BigLevelCard::kEndless     ? "endless_%d.png"
                                                                     : "story_%d.png";
        // The card the pending unlock opens shows locked until its sequence breaks the lock.
        const bool unlocking = gPendingCardOpened && i == record.bigLevel;
        // A card is locked when it lies beyond the open count or is the one the pending unlock is
        // about to open; the last card, 8, is never locked.
        cards.emplace_back((i > openCount || unlocking) && i != BigLevelCard::kLastIndex, i, medal, kind,
                           formatString(baseFrame, 1));
        BigLevelCard& added = cards.back();
        added.base->isGray = true;
        added.base->setScale(BigLevelCard::kScale);
        added.base->setPosition(CCPoint(static_cast<float>(i) * halfWidth(), 0));
        strip->addChild(added.base, 0, i);
    }
    addChild(strip, 3);
    // The current card is coloured and enlarged from the start, while every other card stays grey
    // at kScale.
    card(currentCard).setFocus(currentCard, card(currentCard).medalValue, true);
    card(currentCard).base->setScale(BigLevelCard::kFocusedScale);
}

void BigLevelSelectScene::buildLevelLabel() {
    // Phones drop the label 90 below the centre instead of 100.
    const float drop = engine2d::isPhoneDevice() ? 90.0f : 100.0f;
    const CCPoint at(designWidth() / 2, designHeight() / 2 - drop);
    levelLabelBackground = bigLevelSelectSprite("levelLabelBg.png");
    levelLabelBackground->setScale(bottomFrame->getScale());
    levelLabelBackground->setPosition(at);
    levelLabelBackground->setVisible(false);
    addChild(levelLabelBackground, 3);
    levelLabel = createCaptionLabel("", "Arial", 15);
    if (levelLabel) {
        levelLabel->setPosition(at);
        levelLabel->setVisible(false);
        addChild(levelLabel, 4);
    }
}

void BigLevelSelectScene::updateLevelLabel() {
    const PlayerRecord& record = currentProfile();
    // The label shows only on the profile's own big level, and only once the profile is past the
    // first level.
    const bool shown = record.bigLevel == currentCard && record.isPastFirstLevel();
    if (shown && levelLabel) {
        levelLabel->setString(formatString(localizedText("Current Level:%d").c_str(), record.levelIndex).c_str());
    }
    setLevelLabelShown(shown);
}

void BigLevelSelectScene::setLevelLabelShown(bool shown) {
    if (levelLabelBackground) levelLabelBackground->setVisible(shown);
    if (levelLabel) levelLabel->setVisible(shown);
}

// Prompts and the unlock sequence.

void BigLevelSelectScene::showTutorialPrompt() {
    // Replacing mode; its confirm and cancel come back through alertConfirmed and alertCancelled
    // under this tag.
    showModule(
        new AlertViewUI(this, nullptr, kPromptTagEnterTutorial, CCPoint(designWidth() / 2, designHeight() / 2), 2,
                        localizedText("Notice").c_str(),
                        localizedText("Should you want to enter the tutorial stage?").c_str(), 30, "Confirm", "Cancel"),
        kModuleModeReplacing);
}

void BigLevelSelectScene::showProgressPrompt() {
    showModule(new AlertViewUI(this, nullptr, kPromptTagSavedProgress, CCPoint(designWidth() / 2, designHeight() / 2),
                               2, localizedText("Notice").c_str(),
                               localizedText("There is a record,New Story will cause loss of current progress").c_str(),
                               25, "Load  & Continue", "New Story"),
               kModuleModeReplacing);
}

void BigLevelSelectScene::playPendingUnlock() {
    const int g = currentProfile().bigLevel;
    // Cleared on every branch, so that the next visit does not unlock again.
    dropPendingUnlock();
    // The big level is fitted to 1..kBigLevelCount, and one past the last wraps to card 1; for
    // example, kBigLevelCount + 1 plays the unlock on card 1.
    playUnlockSequence(g == kBigLevelCount + 1 ? 1 : std::clamp(g, 1, kBigLevelCount));
}

void BigLevelSelectScene::alertConfirmed(void*, int tag) {
    // Other prompts' tags are ignored, so input stays as it was for them.
    if (tag != kPromptTagEnterTutorial && tag != kPromptTagSavedProgress) return;
    inputEnabled = false;
    snapping = false;
    if (tag == kPromptTagEnterTutorial) {
        moveToCard(0);
        enterCard(0);
    } else {
        // "Load & Continue" is the confirm button, so this enters the profile's own big level,
        // whichever card is centred.
        enterCard(currentProfile().bigLevel);
    }
}

void BigLevelSelectScene::alertCancelled(void*, int tag) {
    if (tag != kPromptTagEnterTutorial && tag != kPromptTagSavedProgress) return;
    inputEnabled = false;
    snapping = false;
    PlayerRecord& record = currentProfile();
    // Cancelling the tutorial offer just centres the profile's big level and gives input back.
    if (tag == kPromptTagEnterTutorial) {
        moveToCard(record.bigLevel);
        inputEnabled = true;
        return;
    }
    // "New Story": the centred story card becomes the profile's big level, the run restarts, and
    // any saved round of its first waypoint's kind is dropped before entering.
    if (isStoryCard(currentCard)) record.enterBigLevel(currentCard);
    record.restartRun();
    const int kind = waypointKind(record.bigLevel, 1);
    SavedRounds::dropWaiting(kind);
    enterCard(record.bigLevel);
}

void BigLevelSelectScene::playUnlockSequence(int index) {
    setReturnTouch(false);
    snapping = false;
    inputEnabled = false;
    // Input, snapping and the return button all stay off until onUnlockTurned enters the card, so
    // no touch can move the strip mid-sequence.
    currentCard = index;
    BigLevelCard& unlocked = card(index);

    // The strip starts one half-width right of centred and slides left by one half-width. Example:
    // with a half-width of 480, card 3 stands at 1440, the strip starts at 960 - 1440 = -480, and
    // it ends at -960, where card 3 sits at 480.
    strip->setPosition(CCPoint(designWidth() - unlocked.base->getPositionX(), strip->getPositionY()));
    strip->runAction(CCMoveBy::create(kUnlockSeconds, CCPoint(-halfWidth(), 0)));
    // onUnlockTurned is called only after the back background has finished its half turn and fade.
    backgroundBack->runAction(CCSequence::create(
        CCSpawn::create(CCRotateBy::create(kUnlockSeconds, 180), CCFadeOut::create(kUnlockSeconds), nullptr),
        CCCallFunc::create(this, callFuncSelector(&BigLevelSelectScene::onUnlockTurned)), nullptr));
    // The front background takes the unlocked card's picture and turns the opposite way while
    // fading in.
    showBackgroundFrame(backgroundFront, index);
    backgroundFront->runAction(
        CCSpawn::create(CCRotateBy::create(kUnlockSeconds, -180), CCFadeIn::create(kUnlockSeconds), nullptr));
    unlocked.base->runAction(CCScaleTo::create(kUnlockSeconds, BigLevelCard::kFocusedScale));

    focusCard(index, false);
    setLevelLabelShown(false);
}

void BigLevelSelectScene::onUnlockTurned() {
    BigLevelCard& unlocked = card(currentCard);
    // A card the clear did not open is not locked, so it skips the lock animation and only gets
    // its focus and the delayed entry.
    if (unlocked.locked) {
        extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kLockArmatureFile);
        SoundManager::sharedSoundManager()->playEffect(kSoundUnlock);
        if (extension::CCArmature* lock = extension::CCArmature::create(kLockArmature)) {
            lock->getAnimation()->play(kLockArmature);
            lock->setPosition(kLockPos);
            unlocked.base->addChild(lock, 3);
        }
        // Marked open before the focus below, so setFocus swaps in the open artwork.
        unlocked.markOpen();
    }
    focusCard(currentCard, true);
    // Entry waits one more unlock period so the lock animation can be seen.
    runAction(CCSequence::create(CCDelayTime::create(kUnlockSeconds),
                                 CCCallFunc::create(this, callFuncSelector(&BigLevelSelectScene::enterCurrentCard)),
                                 nullptr));
}

void BigLevelSelectScene::enterCurrentCard() { enterCard(currentCard); }

// The strip's motion.

void BigLevelSelectScene::focusCard(int index, bool focused) {
    card(index).setFocus(index, card(index).medalValue, focused);
}

void BigLevelSelectScene::showBackgroundFrame(CCSprite* background, int index) {
    if (CCSpriteFrame* frame = frameNamed(formatString("cardBg_%d.png", index))) background->setDisplayFrame(frame);
}

void BigLevelSelectScene::moveToCard(int index) {
    // An index outside -3..8 is ignored: the strip and the focus stay as they are.
    if (index < BigLevelCard::kFirstIndex || index > BigLevelCard::kLastIndex) return;
    // Centred wherever the strip stands: the prompt may open while the strip snaps.
    strip->setPositionX(static_cast<float>(static_cast<int>(halfWidth() - card(index).base->getPositionX())));
    snapping = false;
    card(currentCard).base->setScale(BigLevelCard::kScale);
    focusCard(currentCard, false);
    card(index).base->setScale(BigLevelCard::kFocusedScale);
    focusCard(index, true);
    currentCard = index;
}

void BigLevelSelectScene::animateTransition(float t, int toward, int j) {
    backgroundBack->setRotation(t * 180);
    // t runs from 0 to 1 over a move: the back background turns and fades out as the front turns
    // back from 180 and fades in.
    backgroundBack->setOpacity(static_cast<std::uint8_t>(static_cast<int>((1 - t) * 255)));
    backgroundFront->setRotation((1 - t) * 180);
    backgroundFront->setOpacity(static_cast<std::uint8_t>(static_cast<int>(t * 255)));
    // The arriving card grows toward 1.2 times kScale as t rises, while card j shrinks from 1.2
    // times back toward kScale.
    const float grow = BigLevelCard::kScale * (1 + 0.2f * t);
    const float shrink = BigLevelCard::kScale * (1 + 0.2f * (1 - t));
    // Toward 1 means the strip moves right, so the growing card is the one on j's left; otherwise
    // it is the one on j's right.
    const int growing = toward == 1 ? j - 1 : j + 1;
    const int lowest = toward == 1 ? growing : j;
    // The bound keeps both growing and j within -3..8; for example, j = 8 moving left would need
    // card 9, and it returns here.
    if (lowest < BigLevelCard::kFirstIndex || lowest > 7) return;
    card(growing).base->setScale(grow);
    card(j).base->setScale(shrink);
}

void BigLevelSelectScene::update(float dt) {
    // A finger on the strip, or a strip already at rest, stops the snap.
    if (dragging || !snapping || !strip) return;
    snapStep(dt);
}

void BigLevelSelectScene::snapStep(float dt) {
    // off is how far the strip stands from where currentCard is centred: card i is centred at x =
    // -(i - 1) half-widths, so off is 0 there.
    const float off = strip->getPositionX() + static_cast<float>(currentCard - 1) * halfWidth();
    const float t = 1 - std::fabs(off) / halfWidth();
    if (t != 0) animateTransition(t, off < 0 ? 1 : 0, off < 0 ? currentCard + 1 : currentCard - 1);
    // Within one frame's snap distance (900 × dt, for example 15 at 60 frames a second) the strip
    // lands exactly on the card.
    if (std::fabs(off) < 900 * dt) {
        setLevelLabelShown(true);
        // Lands at whole coordinates: both parts are truncated to ints before the sum.
        strip->setPositionX(static_cast<float>(static_cast<int>(-off) + static_cast<int>(strip->getPositionX())));
        snapping = false;
        // Landing on either end card, -3 or 8, opens a full-screen advertisement.
        if (currentCard == BigLevelCard::kLastIndex || currentCard == BigLevelCard::kFirstIndex) {
            showFullScreenAd(SdkGlue::shared());
        }
        focusCard(currentCard, true);
        // The level label comes back only on an unlocked story card; updateLevelLabel then decides
        // whether it shows.
        if (isStoryCard(currentCard) && !card(currentCard).locked) {
            updateLevelLabel();
        } else {
            setLevelLabelShown(false);
        }
        return;
    }
    // The step is a fixed speed times frame time, truncated to whole units, and moves toward off =
    // 0.
    const int step = static_cast<int>(kSnapSpeedFactor * designWidth() * dt);
    strip->setPositionX(strip->getPositionX() + static_cast<float>(off < 0 ? step : -step));
}

// Touches.

void BigLevelSelectScene::onEnter() {
    CCLayer::onEnter();
    CCDirector* director = CCDirector::sharedDirector();
    director->getKeypadDispatcher()->addDelegate(this);
    // Touches are claimed with priority 0 and not swallowed, so the return button's layer still
    // gets them.
    director->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

void BigLevelSelectScene::onExit() {
    CCDirector* director = CCDirector::sharedDirector();
    director->getKeypadDispatcher()->removeDelegate(this);
    // Only this screen: the widget layer and whatever else listens keep their own touches.
    director->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

bool BigLevelSelectScene::touchBegan(CCTouch* touch, CCEvent*) {
    if (!inputEnabled || !strip) return false;
    dragging = true;
    // View coordinates: x grows to the right, so the drag's direction and the swipe's distance are
    // measured from here.
    lastTouchX = touchStartX = touch->getLocationInView().x;
    // A touch that starts on the centre card's area shows it pressed until the touch ends.
    if (LayoutConstants::centreCardRect.containsPoint(touch->getLocation())) card(currentCard).setPressed(true);
    return true;
}

void BigLevelSelectScene::touchMoved(CCTouch* touch, CCEvent*) {
    if (!inputEnabled || !dragging || !strip) return;
    const float x = touch->getLocationInView().x;
    // Same offset as in snapStep, but t here is the fraction of a half-width already covered
    // instead of the fraction left.
    const float off = strip->getPositionX() + static_cast<float>(currentCard - 1) * halfWidth();
    const float t = std::fabs(off) / halfWidth();
    if (t != 0) animateTransition(t, x - lastTouchX >= 0 ? 1 : 0, currentCard);
    // The strip follows half the finger's motion, truncated to whole units each move.
    strip->setPositionX(
        static_cast<float>(static_cast<int>((x - lastTouchX) * 0.5f) + static_cast<int>(strip->getPositionX())));
    lastTouchX = x;
}

void BigLevelSelectScene::touchEnded(CCTouch* touch, CCEvent*) {
    if (!inputEnabled || !strip) return;
    focusCard(currentCard, true);
    card(currentCard).setPressed(false);
    dragging = false;
    // Positive when the finger moved left, which steps to the card on the right, and negative when
    // it moved right.
    const int d = static_cast<int>(touchStartX - touch->getLocationInView().x);
    // Only a swipe of at least kSwipeDistance changes the card; the target is clamped at -3 and 8,
    // so a swipe past an end snaps back to that end.
    if (d >= kSwipeDistance || d <= -kSwipeDistance) {
        focusCard(currentCard, false);
        // The back background keeps the card being left and the front gets the next one, for the
        // cross-fade during the snap.
        showBackgroundFrame(backgroundBack, currentCard);
        currentCard = d > 0 ? std::min(currentCard + 1, BigLevelCard::kLastIndex)
                            : std::max(currentCard - 1, BigLevelCard::kFirstIndex);
        showBackgroundFrame(backgroundFront, currentCard);
        snapping = true;
        setLevelLabelShown(false);
        SoundManager::sharedSoundManager()->playEffect(kSoundCardMove);
    } else if (LayoutConstants::centreCardRect.containsPoint(touch->getLocation())) {
        onCardTapped();
    } else {
        snapping = true;
    }
}

void BigLevelSelectScene::touchCancelled(CCTouch*, CCEvent*) {}

void BigLevelSelectScene::onCardTapped() {
    SoundManager& sound = *SoundManager::sharedSoundManager();
    // The right-hand end (8) and the left-hand end (-3) only play a sound.
    if (currentCard > 7 || currentCard == BigLevelCard::kFirstIndex) {
        sound.playEffect(kSoundFutureCard);
        return;
    }
    // The link card stays on this screen and opens its address through the SDK.
    if (currentCard == -2) {
        sound.playEffect(kSoundEnter);
        openURL(SdkGlue::shared(), kLinkCardAddress);
        return;
    }
    // Locked cards only play a sound, and input stays on.
    if (card(currentCard).locked) {
        sound.playEffect(kSoundLockedCard);
        return;
    }
    sound.playEffect(kSoundEnter);
    if (isStoryCard(currentCard)) {
        // Decided by the profile's big level, whichever card was tapped.
        const PlayerRecord& record = currentProfile();
        // Progress exists when the profile is past its first level or a saved round waits for its
        // current waypoint's kind; the prompt then chooses between resume and new story.
        if (record.isPastFirstLevel() ||
            SavedRounds::isWaiting(waypointKind(record.bigLevel, record.levelIndex))) {
            showProgressPrompt();
            return;
        }
    }
    enterCard(currentCard);
    // Input stays off after entering, even when enterCard returns without leaving.
    inputEnabled = false;
}

// Leaving.

void BigLevelSelectScene::setReturnTouch(bool enabled) {
    if (returnButton) returnButton->setTouchEnabled(enabled);
}

void BigLevelSelectScene::enableStateInput() {
    inputEnabled = true;
    setReturnTouch(true);
}

void BigLevelSelectScene::disableStateInput() {
    inputEnabled = false;
    setReturnTouch(false);
}

void BigLevelSelectScene::onReturnPressed(CCObject*) {
    if (returnCaption) returnCaption->setColor(kReturnPressedColour);
}

// Input, the button and snapping are all stopped before leave, so no later touch or update reaches
// the emptied layer.
void BigLevelSelectScene::onReturnClicked(CCObject*) {
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    inputEnabled = false;
    setReturnTouch(false);
    snapping = false;
    leave();
    showMainMenu();
}

// The back key leaves with no sound and without changing the input flags itself; leave switches
// input off.
void BigLevelSelectScene::keyBackClicked() {
    leave();
    showMainMenu();
}

void BigLevelSelectScene::enterCard(int index) {
    // Tutorial (0) and endless (-1) go straight to their rounds, with no level map.
    if (index == 0 || index == -1) {
        leave();
        showRound(index == 0 ? RoundType::kTutorialRound : RoundType::kEndlessRound);
        return;
    }
    // Cards that are neither these nor story cards do nothing and don't leave the screen.
    if (!isStoryCard(index)) return;
    PlayerRecord& record = currentProfile();
    record.enterBigLevel(index);
    // The waypoint kind is read after enterBigLevel, at the level index the profile now holds.
    const int kind = waypointKind(index, record.levelIndex);
    leave();
    if (SavedRounds::isWaiting(kind)) {
        showRound(RoundType::kStoryRound);  // the world resumes the saved round, or shows the kept result
    } else {
        showLevelMap();
    }
}

void BigLevelSelectScene::leave() {
    inputEnabled = false;
    // Every node made by this screen hangs under this layer, so removing the children frees them
    // all; the stored pointers are cleared below to match.
    removeAllChildren();
    cards.clear();
    strip = nullptr;
    backgroundBack = backgroundFront = bottomFrame = levelLabelBackground = nullptr;
    returnCaption = levelLabel = nullptr;
}

}  // namespace Brivel
