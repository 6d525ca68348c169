/*
 * Runs a three-reel slot machine over the result screen. init builds the board, lamps, menu,
 * clipped reels and count labels in that order, because later parts are placed from the board
 * size. It may also open a one-time guide talk that keeps the menu disabled until a touch advances
 * it. onStart spends a spin, draws a prize, plans each reel's stop and schedules update, which
 * steps the lit lamps and the reels until every reel is stopped. finishSpin then pays out when all
 * three reels match, with a scrolling prize text and an award animation, and onClose tears
 * everything down and hands input back to the parent ResultLayer.
 */
#include "game/screens/GamBingLayer.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCMenu.h"
#include "engine/core/CCNodeRGBA.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/GuideManager.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UserDefaultCounters.h"
#include "game/screens/GamblingPrizes.h"
#include "game/screens/NotifyAlert.h"
#include "game/screens/ResultLayer.h"
#include "game/ui/BVScrollLabelTTF.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "game/ui/ClipLayer.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"

#include <algorithm>
#include <cmath>

using engine2d::CCPoint;
using engine2d::CCSize;
using engine2d::CCSprite;

namespace Brivel {

namespace {

constexpr const char* kSpinMusic = "sounds/gamble_win.mp3";
constexpr SoundId kWinSound = 602;
constexpr const char* kAwardArmature = "Ani_Casino_Award";
// The lit lamps move one row once more than this much time has passed.
constexpr float kLampSeconds = 0.1f;
constexpr float kPrizeScrollSpeed = 50.0f;  // points a second
// The widest the spin and coin counts may be drawn; their font is fitted to it.
constexpr float kCountWidth = 45.0f;

CCSprite* scaledFrameSprite(const char* frame, float scale) {
    CCSprite* sprite = CCSprite::createWithSpriteFrame(
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(frame));
    if (sprite) sprite->setScale(scale);
    return sprite;
}

std::string localized(const std::string& text) {
    const LocaleTable* table = LocaleTable::sharedLocaleTable();
    // The text itself is shown when no locale table exists.
    return table ? table->localize(text) : text;
}

CCMenuItemSingleImage* button(const char* frame, const std::string& caption, GamBingLayer* target,
                              engine2d::CCMenuHandlerSelector selector, float scale, const CCPoint& at) {
    engine2d::CCSpriteFrame* picture = engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(frame);
    // Null when the frame is not in the cache; callers skip null items.
    if (!picture) return nullptr;
    CCMenuItemSingleImage* item =
        CCMenuItemSingleImage::create(picture, caption, target, selector, false, true, "Arial", 44, 0, CCPoint(2, -2));
    if (!item) return nullptr;
    item->setScale(scale);
    item->setPosition(at);
    return item;
}

}  // namespace

GamBingLayer* GamBingLayer::create() {
    return engine2d::ccCreateWith(new GamBingLayer(), [](GamBingLayer* layer) { return layer->init(); });
}

GamBingLayer::~GamBingLayer() = default;

bool GamBingLayer::init() {
    if (!CCLayer::init()) return false;
    talkShown = false;
    // The board comes first because the buttons, reels and prize label are placed from boardSize.
    // buildLabels runs after buildButtons because its refreshCounts greys the start button.
    buildBoard();
    buildButtons();
    buildReels();
    buildLabels();

    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // The guide talk is tried only once per profile: the flag is set even when showTalk shows
    // nothing.
    if (record && !record->gamblingGuideShown) {
        talkLayer = engine2d::CCLayer::create();
        addChild(talkLayer, 5);
        GuideManager* guide = GuideManager::sharedGuideManager();
        if (guide->showTalk(1, 102, 1, talkLayer)) {
            guide->advanceTalk();
            talkShown = true;
            // The menu stays disabled until a touch advances the talk in touchBegan.
            if (menu) menu->setEnabled(false);
        }
        record->gamblingGuideShown = true;
    }

    const float s = gArtworkScale;
    const CCSize design = gDesignSize;
    // Preloaded at start-up only when the online switch allowed gambling.
    awardArmature = engine2d::extension::CCArmature::create(kAwardArmature);
    if (awardArmature) {
        awardArmature->setScale(s);
        awardArmature->setPosition(CCPoint(design.width / 2, design.height / 2));
        awardArmature->setVisible(false);
        addChild(awardArmature, 3);
        // Each completed movement hides the animation again; see onAwardMovement.
        awardArmature->getAnimation()->MovementEventSignal.connect(this, &GamBingLayer::onAwardMovement);
    }

    prizeLabel = BVScrollLabelTTF::create("", "Arial", 40);
    if (prizeLabel) {
        // Placed 150 scaled points above the board's bottom edge.
        prizeLabel->setPosition(CCPoint(design.width / 2, (design.height - boardSize.height) / 2 + 150 * s));
        prizeLabel->setScale(0.5f);
        addChild(prizeLabel, 10);
    }
    // The texture-space width of the visible prize text. The label is drawn at half scale, so this
    // is twice 75% of the board: a 600-point board gives 900.
    prizeScrollWidth = std::floor(boardSize.width * 0.75f * 2);
    // Runs every frame for the layer's life, scrolling the prize text.
    schedule(static_cast<engine2d::CCScheduleSelector>(&GamBingLayer::scrollPrizeText));
    return true;
}

void GamBingLayer::buildBoard() {
    const float s = gArtworkScale;
    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    if (CCSprite* scroll = scaledFrameSprite("gambingScroll.png", s)) {
        scroll->setPosition(CCPoint(w / 2, h / 2));
        addChild(scroll, 0);
    }
    if (CCSprite* board = scaledFrameSprite("gambingBoard.png", s)) {
        board->setPosition(CCPoint(w / 2, h / 2));
        addChild(board, 2);
        // boardSize is the scaled size of the board picture; the other builders place their parts
        // from it.
        boardSize = CCSize(board->getContentSize().width * s, board->getContentSize().height * s);
    }
    const float bw = boardSize.width;
    const float bh = boardSize.height;
    for (int k = 0; k < 5; ++k) {
        // Five rows of unlit lamps, one on each side, stepping down by a sixth of the board height
        // from 70 scaled points below its top.
        const float y = (h + bh) / 2 - bh / 6 * static_cast<float>(k) - 70 * s;
        for (const float x : {(w - bw) / 2 + 30 * s, (w + bw) / 2 - 30 * s}) {
            if (CCSprite* lamp = scaledFrameSprite("gambingLightOff.png", s)) {
                lamp->setPosition(CCPoint(x, y));
                addChild(lamp, 3);
            }
        }
    }
    // The lit lamps start hidden; placeLamps shows and moves them during a spin.
    for (CCSprite*& lamp : litLamps) {
        lamp = scaledFrameSprite("gambingLightOn.png", s);
        if (!lamp) continue;
        lamp->setVisible(false);
        addChild(lamp, 3);
    }
    lampTime = 0.0f;
    lampStep = 1;
    spinning = false;
}

void GamBingLayer::buildButtons() {
    const float s = gArtworkScale;
    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    const float bw = boardSize.width;
    const float bh = boardSize.height;
    CCMenuItemSingleImage* close =
        button("btnClose.png", "", this, menuSelector(&GamBingLayer::onClose), s,
               CCPoint((w - bw) / 2 + 30 * s, (h + bh) / 2 - 40 * s));
    CCMenuItemSingleImage* convert =
        button("btnGamblingConvert.png", localized("Convert"), this, menuSelector(&GamBingLayer::onConvert), s,
               CCPoint(w / 2, (h + bh) / 2 - 80 * s));
    startButton = button("btnGamblingConfirm.png", localized("Start"), this, menuSelector(&GamBingLayer::onStart), s,
                         CCPoint(w / 2, (h - bh) / 2 + 50 * s));
    // A plain label, not a menu item, placed above and to the left of the convert button.
    if (engine2d::CCLabelTTF* cost = engine2d::CCLabelTTF::create("50", "Arial", 30)) {
        cost->setScale(0.5f);
        cost->setPosition(CCPoint(w / 2 - 40 * s, (h + bh) / 2 - 30 * s));
        addChild(cost, 4);
    }
    menu = engine2d::CCMenu::create();
    // Missing items are skipped; the menu sits at the origin so that item positions are layer
    // coordinates.
    for (CCMenuItemSingleImage* item : {close, startButton, convert}) {
        if (item) menu->addChild(item);
    }
    menu->setPosition(CCPoint(0, 0));
    addChild(menu, 4);
}

void GamBingLayer::buildReels() {
    const float s = gArtworkScale;
    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    const float bw = boardSize.width;
    const float bh = boardSize.height;
    // The window fills the board between the prize text and the convert button.
    const CCPoint origin((w - bw) / 2, (h - bh) / 2 + 165 * s);
    // Kept at least 1 point high so a small board still gives a valid clip window.
    const CCSize window(bw, std::max(bh - 275 * s, 1.0f));
    reelWindow = ClipLayer::create(origin, window);
    // The board picture has no window cut out of it: the reels go over it.
    addChild(reelWindow, 3);
    // The symbols settle on the middle of the window.
    const float line = origin.y + window.height / 2;
    // The reels sit 160 scaled points in from each board edge and at the centre.
    const std::array<float, 3> xs = {(w - bw) / 2 + 160 * s, w / 2, (w + bw) / 2 - 160 * s};
    for (int i = 0; i < 3; ++i) {
        auto reel = std::make_unique<GamblingReel>();
        reel->build(i, reelWindow, xs[static_cast<std::size_t>(i)], s, 90 * s, line);
        reels[static_cast<std::size_t>(i)] = std::move(reel);
    }
}

void GamBingLayer::buildLabels() {
    spinsLabel = createCaptionLabel("", "Arial", 18);
    coinsLabel = createCaptionLabel("", "Arial", 18);
    CCPoint spinsAt(285, 257);
    CCPoint coinsAt(163, 256);
    // Fixed design positions per device class: pad, four-inch phone, or the default layout.
    if (engine2d::isPadDevice()) {
        spinsAt = CCPoint(290, 290);
        coinsAt = CCPoint(153, 290);
    } else if (engine2d::isFourInchPhone()) {
        spinsAt = CCPoint(328, 257);
        coinsAt = CCPoint(206, 256);
    }
    if (spinsLabel) {
        spinsLabel->setPosition(spinsAt);
        addChild(spinsLabel, 4);
    }
    if (coinsLabel) {
        coinsLabel->setPosition(coinsAt);
        addChild(coinsLabel, 4);
    }
    refreshCounts();
}

void GamBingLayer::refreshCounts() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (!record) return;
    if (startButton) {
        // The start button's image is greyed while no spins are left.
        const engine2d::CCColor3B colour = record->spins > 0 ? engine2d::CCColor3B{255, 255, 255}
                                                             : engine2d::CCColor3B{120, 120, 120};
        if (auto* image = dynamic_cast<engine2d::CCNodeRGBA*>(startButton->getNormalImage())) image->setColor(colour);
        startButton->pressEnabled = false;
    }
    if (spinsLabel) fitLabelFontToWidth(spinsLabel, formatString("%d", record->spins).c_str(), kCountWidth);
    if (coinsLabel) fitLabelFontToWidth(coinsLabel, formatString("%d", record->coins).c_str(), kCountWidth);
}

void GamBingLayer::onEnter() {
    // Touches are registered here and removed in onExit, so the layer handles them only while it
    // is in the scene.
    engine2d::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
    CCLayer::onEnter();
}

void GamBingLayer::onExit() {
    // Music from a spin that is still running is stopped when the layer leaves.
    SoundManager::sharedSoundManager()->stopMusic();
    engine2d::CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

bool GamBingLayer::touchBegan(engine2d::CCTouch*, engine2d::CCEvent*) {
    // Every touch is claimed; the first one that advances the talk removes it and enables the
    // menu.
    if (talkShown && GuideManager::sharedGuideManager()->advanceTalk()) {
        talkShown = false;
        if (talkLayer) talkLayer->removeFromParentAndCleanup(true);
        talkLayer = nullptr;
        if (menu) menu->setEnabled(true);
    }
    return true;
}

void GamBingLayer::onClose(engine2d::CCObject*) {
    // The layer lives until this handler returns: the menu that called it goes with the children.
    retain();
    autorelease();
    unscheduleAllSelectors();
    removeAllChildrenWithCleanup(true);
    // The children are gone, so every pointer to them is cleared and the reels are released; later
    // callbacks then find nothing to touch.
    menu = nullptr;
    startButton = nullptr;
    prizeLabel = nullptr;
    spinsLabel = coinsLabel = nullptr;
    awardArmature = nullptr;
    talkLayer = nullptr;
    reelWindow = nullptr;
    for (auto& reel : reels) reel.reset();
    litLamps = {};
    spinning = false;
    // The parent result screen gets input back and shows its finished mission before this layer
    // removes itself.
    if (auto* result = dynamic_cast<ResultLayer*>(getParent())) {
        result->enableStateInput();
        result->showFinishedMission();
    }
    removeFromParentAndCleanup(true);
}

void GamBingLayer::onConvert(engine2d::CCObject*) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Coins must exceed kConvertPrice, so a player holding exactly the price cannot convert. Each
    // conversion is saved at once.
    if (!record || record->coins <= kConvertPrice) return;
    record->addCoins(-kConvertPrice);
    record->spins += 1;
    record->save();
    refreshCounts();
}

void GamBingLayer::onStart(engine2d::CCObject*) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Ignored while spinning or with no spins left.
    if (!record || record->spins <= 0 || spinning) return;
    record->spins -= 1;
    refreshCounts();
    for (const auto& reel : reels) {
        if (!reel || reel->state != GamblingReel::kStopped) return;
    }
    spinning = true;
    lampStep = 1;
    scheduleUpdate();
    if (prizeLabel) prizeLabel->setString("");
    SoundManager::sharedSoundManager()->playMusic(kSpinMusic, true);

    // Random timings for the reels: a and e go to every reel, while the spin lengths grow from d
    // by c times 0, 1 and 3.
    const float a = randomFloat(0.1f, 0.2f);
    const float c = randomFloat(0.1f, 0.2f);
    const float d = randomFloat(0.4f, 0.5f);
    const float e = randomFloat(0.1f, 0.2f);
    // The prize is drawn from the running count of plays before the reels start, and the stops are
    // planned to show it.
    pendingPrize = drawGamblingPrize(incrementUserDefaultInt("playGamblingTimes"));
    const std::array<int, 3> stops = planGamblingStops(pendingPrize);
    for (int i = 0; i < 3; ++i) {
        // With d 0.45 and c 0.15 the spins last 0.45, 0.6 and 0.9 and start 0, 0.3 and 0.6 later,
        // so the reels stop left to right.
        const float spin = d + c * static_cast<float>(i * (i + 1) / 2);
        reels[static_cast<std::size_t>(i)]->start(0.3f * static_cast<float>(i), a, spin, e,
                                                  stops[static_cast<std::size_t>(i)]);
    }
}

void GamBingLayer::placeLamps(int step) {
    const float s = gArtworkScale;
    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    // The step counts up from the board's bottom edge in sixths of its height, less 70 scaled
    // points; lamp 0 goes on the right and lamp 1 on the left.
    const float y = (h - boardSize.height) / 2 + boardSize.height / 6 * static_cast<float>(step) - 70 * s;
    if (litLamps[0]) {
        litLamps[0]->setVisible(true);
        litLamps[0]->setPosition(CCPoint((w + boardSize.width) / 2 - 30 * s, y));
    }
    if (litLamps[1]) {
        litLamps[1]->setVisible(true);
        litLamps[1]->setPosition(CCPoint((w - boardSize.width) / 2 + 30 * s, y));
    }
}

void GamBingLayer::update(float dt) {
    lampTime += dt;
    if (lampTime > kLampSeconds) {
        // lampStep 1 only marks the start of a spin; the lit rows cycle from 2 to 6.
        lampStep = lampStep >= 6 ? 2 : lampStep + 1;
        placeLamps(lampStep);
        // Any time beyond the threshold is dropped.
        lampTime = 0.0f;
    }
    bool stopped = true;
    for (const auto& reel : reels) {
        if (!reel) continue;
        reel->update(dt);
        // A missing reel counts as stopped.
        stopped = stopped && reel->state == GamblingReel::kStopped;
    }
    // finishSpin also unschedules update, so it runs once per spin.
    if (stopped) finishSpin();
}

void GamBingLayer::finishSpin() {
    spinning = false;
    unscheduleUpdate();
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    // Every finished spin counts toward missions, won or not.
    countSpin();
    const int left = reels[0]->shownSymbol();
    // A win needs the same non-negative symbol on all three reels; that symbol picks the prize
    // paid and its text.
    const bool equal = left >= 0 && left == reels[1]->shownSymbol() && left == reels[2]->shownSymbol();
    pendingPrize = -1;
    if (!equal) return;
    SoundManager::sharedSoundManager()->playEffect(kWinSound);
    applyGamblingPrize(left);
    refreshCounts();
    if (prizeLabel) {
        prizeLabel->setString(localized(gamblingPrizeText(left)).c_str());
        const engine2d::CCRect rect = prizeLabel->getTextureRect();
        // The text is shown from its start, cut to prizeScrollWidth texture units.
        prizeLabel->setTextureRect(engine2d::CCRect(0, rect.origin.y, prizeScrollWidth, rect.size.height));
    }
    if (awardArmature) {
        awardArmature->setVisible(true);
        awardArmature->getAnimation()->play(kAwardArmature, -1, -1, -1, 10000);
    }
}

void GamBingLayer::countSpin() {
    const int spins = incrementUserDefaultInt("turnGamblingTimes");
    MissionManager* missions = MissionManager::sharedManager();
    // Mission 5's title is shown as a notice only when mission 4's check passes for the new spin
    // total.
    if (!missions || !missions->checkMission(4, spins)) return;
    const MissionInfo* mission = missions->findMissionInfo(5);
    if (!mission) return;
    if (NotifyAlert* notice = NotifyAlert::create(mission->getTitle())) addChild(notice, 10);
}

void GamBingLayer::scrollPrizeText(float dt) {
    if (!prizeLabel || !prizeLabel->getTexture()) return;
    const float textureWidth = prizeLabel->getTexture()->getContentSize().width;
    if (textureWidth <= 0.0f) return;
    engine2d::CCRect rect = prizeLabel->getTextureRect();
    // Moves the visible slice 50 units a second and wraps it by the texture width: width 400, x
    // 390 and dt 0.4 give 410, wrapped to 10.
    rect.origin.x = std::fmod(rect.origin.x + kPrizeScrollSpeed * dt, textureWidth);
    prizeLabel->setTextureRect(rect);
}

void GamBingLayer::onAwardMovement(engine2d::extension::CCArmature*, engine2d::extension::MovementEventType type,
                                   const char*) {
    // Any completed or looped pass of the award animation stops and hides it.
    if (type != engine2d::extension::MovementComplete && type != engine2d::extension::MovementLoopComplete) return;
    if (!awardArmature) return;
    awardArmature->getAnimation()->stop();
    awardArmature->setVisible(false);
}

}  // namespace Brivel
