/*
 * Builds and runs the slot-machine layer: the board, its lamps, the buttons, three reels in a
 * clipped window, counters on plates, a scrolling prize strip and an award animation. init must
 * call buildBoard first, because every later builder places things through boardSize. Start spends
 * a spin, draws and pays the prize and saves, all before the reels move. It holds shownCoins at
 * the old coin count, so the counter does not show the win early. While spinning, update advances
 * the lamps and reels each frame and calls finishSpin once all reels rest; that releases the coin
 * count and shows the prize. A guide talk can block the menu until a touch advances it, and Close
 * hands input back to a ResultLayer parent.
 */
#include "game/screens/slotmachine/GamBingLayer.h"

#include "engine/base/CCRetained.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCMenu.h"
#include "engine/core/CCNodeRGBA.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/GuideManager.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/MissionKinds.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/screens/slotmachine/GamblingPrizes.h"
#include "game/screens/prompts/NotifyAlert.h"
#include "game/screens/result/ResultLayer.h"
#include "game/ui/BVScrollLabelTTF.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "game/ui/ClipLayer.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"

#include <algorithm>
#include <cmath>
#include <utility>

using engine2d::CCPoint;
using engine2d::CCRect;
using engine2d::CCSize;
using engine2d::CCSprite;

namespace Brivel {

namespace {

// Looped for the length of a spin.
constexpr const char* kSpinMusic = "sounds/gamble_win.mp3";
constexpr SoundId kWinSound = 602;
// Used both as the armature's name and as the animation that finishSpin plays.
constexpr const char* kAwardArmature = "Ani_Casino_Award";
// The lit lamps move one row each time more than this many seconds have built up.
constexpr float kLampSeconds = 0.1f;
constexpr float kPrizeScrollSpeed = 50.0f;  // points a second
// The board's layout in its own unscaled units (640 x 460), origin at its lower left corner.
// The counters ride on plates across the board's top edge, the price tag above Convert; the
// prize text runs in a strip between the reels and Start.
constexpr float kCountPlateY = 458.0f;
constexpr float kCoinsPlateX = 170.0f;
constexpr float kSpinsPlateX = 470.0f;
constexpr float kPriceTagY = 452.0f;
constexpr float kPlateTextPad = 8.0f;  // between a plate's text and its rounded end
constexpr float kConvertY = 385.0f;
// The reel window is 178 board units tall, from here to kReelWindowTop, scaled by the artwork
// scale.
constexpr float kReelWindowBottom = 160.0f;
constexpr float kReelWindowTop = 338.0f;
constexpr float kPrizeStripY = 124.0f;
constexpr float kPrizeStripPad = 4.0f;   // between the prize text and the strip's border
constexpr float kPrizeGap = 80.0f;       // texture pixels between the end of a scrolling text and its start
constexpr float kCaptionFontSize = 36.0f;
constexpr float kCountWidth = 45.0f;  // a counter's width without its plate

// Returns null when the sprite cannot be made, so every caller checks before use.
CCSprite* scaledFrameSprite(const char* frame, float scale) {
    CCSprite* sprite = CCSprite::createWithSpriteFrame(
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(frame));
    if (sprite) sprite->setScale(scale);
    return sprite;
}

std::string localized(const std::string& text) {
    const LocaleTable* table = LocaleTable::sharedLocaleTable();
    // Without a locale table the text is shown as given.
    return table ? table->localize(text) : text;
}

// A plate of the board: its frame at the board point, scaled like the board.
CCSprite* boardPlate(const char* frame, const CCPoint& at, float scale) {
    CCSprite* plate = scaledFrameSprite(frame, scale);
    if (plate) plate->setPosition(at);
    return plate;
}

// Where a plate's text goes and how wide it may run: right of the plate's icon, which fills the
// plate's height at its left end.
CCPoint plateTextCentre(const CCSprite* plate) {
    // The const_cast is there because boundingBox is not a const member.
    const CCRect box = const_cast<CCSprite*>(plate)->boundingBox();
    // The icon is a square as tall as the plate, so the text spans from minX + height to maxX. For
    // a 100 by 30 box, the centre is minX + 65.
    return CCPoint(box.getMinX() + (box.size.height + box.size.width) / 2, box.getMidY());
}
float plateTextWidth(const CCSprite* plate, float scale) {
    const CCRect box = const_cast<CCSprite*>(plate)->boundingBox();
    // This is the plate width less the icon square and a scaled pad at each end. For a 100 by 30
    // plate at scale 1, that gives 100 - 30 - 16 = 54.
    return box.size.width - box.size.height - 2 * kPlateTextPad * scale;
}

CCMenuItemSingleImage* button(const char* frame, const std::string& caption, GamBingLayer* target,
                              engine2d::CCMenuHandlerSelector selector, float scale, const CCPoint& at) {
    engine2d::CCSpriteFrame* picture = engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(frame);
    // A missing frame gives no button; the menu code skips nulls.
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
    // ccCreateWith runs init on the new layer.
    return engine2d::ccCreateWith(new GamBingLayer(), [](GamBingLayer* layer) { return layer->init(); });
}

GamBingLayer::~GamBingLayer() = default;

bool GamBingLayer::init() {
    if (!CCLayer::init()) return false;
    // The board, buttons, reels and labels are built in this order. The buttons, reels and labels
    // read boardSize, and refreshCounts at the end of buildLabels reads startButton.
    talkShown = false;
    buildBoard();
    buildButtons();
    buildReels();
    buildLabels();

    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // The guide talk shows only when the record hands out the gambling guide. While it shows, the
    // menu is disabled, so the first touches go to the talk.
    if (record && record->takeGamblingGuide()) {
        talkLayer = engine2d::CCLayer::create();
        addChild(talkLayer, 5);
        GuideManager* guide = GuideManager::sharedGuideManager();
        if (guide->showTalk(1, 102, 1, talkLayer)) {
            guide->advanceTalk();
            talkShown = true;
            if (menu) menu->setEnabled(false);
        }
    }

    const float s = gArtworkScale;
    const CCSize design = gDesignSize;
    // Preloaded at start-up only when the online switch allowed gambling.
    awardArmature = engine2d::extension::CCArmature::create(kAwardArmature);
    if (awardArmature) {
        // The armature is hidden at the screen centre; onAwardMovement hides it again after each
        // play.
        awardArmature->setScale(s);
        awardArmature->setPosition(CCPoint(design.width / 2, design.height / 2));
        awardArmature->setVisible(false);
        addChild(awardArmature, 3);
        awardArmature->getAnimation()->MovementEventSignal.connect(this, &GamBingLayer::onAwardMovement);
    }

    // This width is in the label's texture units. At the label's 0.5 scale, a 600-point board
    // gives 900, which shows as 450 points, three quarters of the board.
    prizeScrollWidth = std::floor(boardSize.width * 0.75f * 2);
    prizeStrip = scaledFrameSprite("gambingPrizeBar.png", s);
    if (prizeStrip) {
        // Dividing by s turns the board width back into board units, so this is the board's
        // horizontal centre.
        prizeStrip->setPosition(onBoard(boardSize.width / s / 2, kPrizeStripY));
        addChild(prizeStrip, 9);
    }
    prizeLabel = BVScrollLabelTTF::create("", "Arial", 40);
    if (prizeLabel) {
        prizeLabel->setPosition(onBoard(boardSize.width / s / 2, kPrizeStripY));
        prizeLabel->setScale(0.5f);
        addChild(prizeLabel, 10);
    }
    // The prize text scrolls for the layer's whole life. update, by contrast, is scheduled only
    // while a spin runs.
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
        // boardSize is set only when the board sprite exists, and onBoard and every later layout
        // step depend on it.
        boardSize = CCSize(board->getContentSize().width * s, board->getContentSize().height * s);
    }
    const float bw = boardSize.width;
    const float bh = boardSize.height;
    // Ten unlit lamps are placed, five rows per side, 30 scaled points inside each edge. Row k
    // sits k sixths of the board's height below the top, less 70 scaled points.
    for (int k = 0; k < 5; ++k) {
        const float y = (h + bh) / 2 - bh / 6 * static_cast<float>(k) - 70 * s;
        for (const float x : {(w - bw) / 2 + 30 * s, (w + bw) / 2 - 30 * s}) {
            if (CCSprite* lamp = scaledFrameSprite("gambingLightOff.png", s)) {
                lamp->setPosition(CCPoint(x, y));
                addChild(lamp, 3);
            }
        }
    }
    // Two lit lamps stay hidden until placeLamps first moves them onto a row.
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
               onBoard(bw / s / 2, kConvertY));
    startButton = button("btnGamblingConfirm.png", localized("Start"), this, menuSelector(&GamBingLayer::onStart), s,
                         CCPoint(w / 2, (h - bh) / 2 + 50 * s));
    // The price of a spin, on its tag above Convert.
    priceTag = boardPlate("gambingPriceTag.png", onBoard(bw / s / 2, kPriceTagY), s);
    if (priceTag) addChild(priceTag, 4);
    const std::string price = formatString("%d", kConvertPrice);
    costLabel = engine2d::CCLabelTTF::create(price.c_str(), "Arial", 30);
    if (costLabel) {
        costLabel->setScale(0.5f);
        // Without the tag sprite, the cost label goes at the tag's board point and is not fitted.
        costLabel->setPosition(priceTag ? plateTextCentre(priceTag) : onBoard(bw / s / 2, kPriceTagY));
        if (priceTag) fitLabelFontToWidth(costLabel, price.c_str(), plateTextWidth(priceTag, s));
        addChild(costLabel, 5);
    }
    menu = engine2d::CCMenu::create();
    for (CCMenuItemSingleImage* item : {close, startButton, convert}) {
        if (item) menu->addChild(item);
    }
    // At origin zero, the item positions above read as layer coordinates.
    menu->setPosition(CCPoint(0, 0));
    addChild(menu, 4);
}

void GamBingLayer::buildReels() {
    const float s = gArtworkScale;
    const float w = gDesignSize.width;
    const float bw = boardSize.width;
    // The window fills the board between the prize strip and the convert button.
    const CCPoint origin = onBoard(0, kReelWindowBottom);
    const CCSize window(bw, (kReelWindowTop - kReelWindowBottom) * s);
    reelWindow = ClipLayer::create(origin, window);
    // The board picture has no window cut out of it: the reels go over it.
    addChild(reelWindow, 3);
    // The symbols settle on the middle of the window.
    const float line = origin.y + window.height / 2;
    // The reel centres are 160 scaled points in from each board edge, plus the screen centre.
    const std::array<float, 3> xs = {(w - bw) / 2 + 160 * s, w / 2, (w + bw) / 2 - 160 * s};
    for (int i = 0; i < 3; ++i) {
        reels[static_cast<std::size_t>(i)].build(i, reelWindow, xs[static_cast<std::size_t>(i)], s, 90 * s, line);
    }
}

void GamBingLayer::buildLabels() {
    const float s = gArtworkScale;
    // The counters sit on plates across the board's top edge: coins left of Convert's price,
    // spins right of it.
    coinsPlate = boardPlate("gambingCoinsPlate.png", onBoard(kCoinsPlateX, kCountPlateY), s);
    spinsPlate = boardPlate("gambingSpinsPlate.png", onBoard(kSpinsPlateX, kCountPlateY), s);
    for (CCSprite* plate : {coinsPlate, spinsPlate}) {
        if (plate) addChild(plate, 4);
    }
    // These start at half size; refreshCounts then resets them to full size and fits them to their
    // plates.
    spinsLabel = createCaptionLabel("", "Arial", kCaptionFontSize / 2);
    coinsLabel = createCaptionLabel("", "Arial", kCaptionFontSize / 2);
    if (spinsLabel) {
        spinsLabel->setPosition(spinsPlate ? plateTextCentre(spinsPlate) : onBoard(kSpinsPlateX, kCountPlateY));
        addChild(spinsLabel, 5);
    }
    if (coinsLabel) {
        coinsLabel->setPosition(coinsPlate ? plateTextCentre(coinsPlate) : onBoard(kCoinsPlateX, kCountPlateY));
        addChild(coinsLabel, 5);
    }
    refreshCounts();
}

CCPoint GamBingLayer::onBoard(float x, float y) const {
    const float s = gArtworkScale;
    // The board is centred in the design size, so its lower left is offset by half the leftover
    // space. With a 960-wide design and a 640-wide board at scale 1, onBoard(320, y).x is 160 +
    // 320 = 480.
    return CCPoint((gDesignSize.width - boardSize.width) / 2 + x * s, (gDesignSize.height - boardSize.height) / 2 + y * s);
}

void GamBingLayer::refreshCounts() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (!record) return;
    if (startButton) {
        // The Start image greys out when no spins are left.
        const engine2d::CCColor3B colour = record->spins > 0 ? engine2d::CCColor3B{255, 255, 255}
                                                             : engine2d::CCColor3B{120, 120, 120};
        if (auto* image = dynamic_cast<engine2d::CCNodeRGBA*>(startButton->getNormalImage())) image->setColor(colour);
        startButton->pressEnabled = false;
    }
    const float s = gArtworkScale;
    const std::pair<LabelTTF16Bit*, CCSprite*> counters[] = {{spinsLabel, spinsPlate}, {coinsLabel, coinsPlate}};
    for (const auto& [label, plate] : counters) {
        if (!label) continue;
        // A count that has shrunk takes the full size again.
        label->setFontSize(kCaptionFontSize);
        // While a spin runs, shownCoins holds the pre-prize count. At -1, the record's coins show,
        // and those already include any prize.
        const int value = label == spinsLabel ? record->spins : shownCoins >= 0 ? shownCoins : record->coins;
        // Without a plate, a counter may run kCountWidth points wide.
        fitLabelFontToWidth(label, formatString("%d", value).c_str(), plate ? plateTextWidth(plate, s) : kCountWidth);
    }
}

void GamBingLayer::onEnter() {
    // The third argument to addTargetedDelegate is swallowsTouches, so with false, touches still
    // reach the menu. onExit removes this registration.
    engine2d::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
    CCLayer::onEnter();
}

void GamBingLayer::onExit() {
    // The spin music is stopped here too, so it cannot outlive the layer.
    SoundManager::sharedSoundManager()->stopMusic();
    engine2d::CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

bool GamBingLayer::touchBegan(engine2d::CCTouch*, engine2d::CCEvent*) {
    // Every touch tries to advance the talk. Once advanceTalk reports true, the talk layer goes
    // and the menu works again.
    if (talkShown && GuideManager::sharedGuideManager()->advanceTalk()) {
        talkShown = false;
        if (talkLayer) talkLayer->removeFromParentAndCleanup(true);
        talkLayer = nullptr;
        if (menu) menu->setEnabled(true);
    }
    // Claiming every touch keeps the rest of the touch's events coming to this layer.
    return true;
}

void GamBingLayer::onClose(engine2d::CCObject*) {
    const engine2d::CCScopedHold hold(this);  // the layer leaves the result screen below
    // This stops both scrollPrizeText and update before the layer leaves.
    unscheduleAllSelectors();
    spinning = false;
    // If the parent is not a ResultLayer, the layer is simply removed.
    if (auto* result = dynamic_cast<ResultLayer*>(getParent())) {
        result->enableStateInput();
        result->showFinishedMission();
    }
    removeFromParentAndCleanup(true);
}

void GamBingLayer::onConvert(engine2d::CCObject*) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // The machine converts only while a coin would be left.
    if (!record || record->coins <= kConvertPrice || !record->spendCoins(kConvertPrice)) return;
    record->addSpins(1);
    record->save();
    refreshCounts();
}

void GamBingLayer::onStart(engine2d::CCObject*) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (!record || spinning) return;
    // A spin is spent only on a machine that can turn: every reel at rest.
    const bool ready = std::all_of(reels.begin(), reels.end(),
                                   [](const GamblingReel& reel) { return reel.state == GamblingReel::kStopped; });
    if (!ready || !record->takeSpin()) return;
    // The spin is spent and its prize paid in this one step, and saved: the reels only show it.
    const int coinsBefore = record->coins;
    // The prize is drawn from the count stored under kPlayGamblingTimesKey and paid before any
    // reel turns.
    pendingPrize = drawGamblingPrize(record->countOnSave(kPlayGamblingTimesKey));
    applyGamblingPrize(pendingPrize);
    // The mission count is taken before the save, so it is saved in the same step.
    countSpin();
    record->save();
    // Set before refreshCounts, so the coin counter keeps the old total while the reels turn.
    shownCoins = coinsBefore;
    refreshCounts();
    spinning = true;
    lampStep = 1;
    scheduleUpdate();
    // Any previous prize text is cleared.
    showPrizeText("");
    SoundManager::sharedSoundManager()->playMusic(kSpinMusic, true);

    const float a = randomFloat(0.1f, 0.2f);
    const float c = randomFloat(0.1f, 0.2f);
    const float d = randomFloat(0.4f, 0.5f);
    const float e = randomFloat(0.1f, 0.2f);
    const std::array<int, 3> stops = planGamblingStops(pendingPrize);
    for (int i = 0; i < 3; ++i) {
        // The third argument is d plus c times 0, 1 or 3 for the three reels. With d = 0.45 and c
        // = 0.15, that is 0.45, 0.6 and 0.9. The first argument grows by 0.3 per reel.
        const float spin = d + c * static_cast<float>(i * (i + 1) / 2);
        reels[static_cast<std::size_t>(i)].start(0.3f * static_cast<float>(i), a, spin, e,
                                                 stops[static_cast<std::size_t>(i)]);
    }
}

void GamBingLayer::placeLamps(int step) {
    const float s = gArtworkScale;
    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    // Steps count sixths up from the board's bottom. Steps 2 to 6 match the unlit rows k = 4 down
    // to 0; step 6 is the top row.
    const float y = (h - boardSize.height) / 2 + boardSize.height / 6 * static_cast<float>(step) - 70 * s;
    if (litLamps[0]) {
        litLamps[0]->setVisible(true);
        // Lamp 0 always goes on the right edge and lamp 1 on the left.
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
        // After a restart at 1, the steps cycle through 2 to 6. Resetting lampTime to zero drops
        // any leftover time.
        lampStep = lampStep >= 6 ? 2 : lampStep + 1;
        placeLamps(lampStep);
        lampTime = 0.0f;
    }
    bool stopped = true;
    for (GamblingReel& reel : reels) {
        reel.update(dt);
        stopped = stopped && reel.state == GamblingReel::kStopped;
    }
    // finishSpin unschedules update, so it runs once per spin.
    if (stopped) finishSpin();
}

void GamBingLayer::finishSpin() {
    spinning = false;
    unscheduleUpdate();
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    // The prize is taken and reset to -1, so a stale prize cannot be shown again.
    const int prize = std::exchange(pendingPrize, -1);
    shownCoins = -1;
    refreshCounts();
    // A negative prize, or kGamblingNoPrize and above, ends quietly without sound, text or
    // animation.
    if (prize < 0 || prize >= kGamblingNoPrize) return;
    SoundManager::sharedSoundManager()->playEffect(kWinSound);
    showPrizeText(localized(gamblingPrizeText(prize)));
    if (awardArmature) {
        awardArmature->setVisible(true);
        awardArmature->getAnimation()->play(kAwardArmature, -1, -1, -1, 10000);
    }
}

void GamBingLayer::countSpin() {
    // The value stored under kTurnGamblingTimesKey is checked against the spins mission. A notice
    // shows only when checkMission reports true and the mission's info is found.
    const int spins = PlayerRecord::sharedPlayerRecord()->countOnSave(kTurnGamblingTimesKey);
    MissionManager* missions = MissionManager::sharedManager();
    if (!missions || !missions->checkMission(kGamblingSpinsMission, spins)) return;
    const MissionInfo* mission = missions->findMissionInfo(missionIdOf(kGamblingSpinsMission));
    if (!mission) return;
    if (NotifyAlert* notice = NotifyAlert::create(mission->getTitle())) addChild(notice, 10);
}

void GamBingLayer::showPrizeText(const std::string& text) {
    if (!prizeLabel) return;
    // Clearing the dimensions first makes the content width the text's natural width.
    prizeLabel->setDimensions(CCSize(0, 0));
    prizeLabel->setString(text.c_str());
    const float natural = prizeLabel->getContentSize().width;
    prizeScrolls = natural > prizeScrollWidth;
    if (prizeScrolls) {
        // Laid out wider than the text, the room after its end, so that its end and its start
        // never meet in the window.
        prizeLabel->setHorizontalAlignment(engine2d::kCCTextAlignmentLeft);
        // For example, a 1200-wide text gets dimensions of 1280, and the texture rect is cut to
        // the 900-wide window.
        prizeLabel->setDimensions(CCSize(natural + kPrizeGap, 0));
        const engine2d::CCRect rect = prizeLabel->getTextureRect();
        prizeLabel->setTextureRect(engine2d::CCRect(0, rect.origin.y, prizeScrollWidth, rect.size.height));
    }
    // As tall as the strip allows.
    float scale = 0.5f;
    const float height = prizeLabel->getContentSize().height;
    if (prizeStrip && height > 0) {
        const float room = prizeStrip->boundingBox().size.height - 2 * kPrizeStripPad * gArtworkScale;
        // The scale never goes above 0.5. It shrinks only when the text is taller than the strip
        // less its padding.
        scale = std::min(scale, room / height);
    }
    prizeLabel->setScale(scale);
}

void GamBingLayer::scrollPrizeText(float dt) {
    // A text that fits its window stands still.
    if (!prizeScrolls || !prizeLabel || !prizeLabel->getTexture()) return;
    const float textureWidth = prizeLabel->getTexture()->getContentSize().width;
    if (textureWidth <= 0.0f) return;
    engine2d::CCRect rect = prizeLabel->getTextureRect();
    // The texture rect's origin moves 50 texture pixels a second and wraps at the texture width.
    // With a 1280-wide texture, an origin of 1270 plus 25 becomes 15.
    rect.origin.x = std::fmod(rect.origin.x + kPrizeScrollSpeed * dt, textureWidth);
    prizeLabel->setTextureRect(rect);
}

void GamBingLayer::onAwardMovement(engine2d::extension::CCArmature*, engine2d::extension::MovementEventType type,
                                   const char*) {
    // Both the end of a single play and the end of a loop hide the animation until the next win.
    if (type != engine2d::extension::MovementComplete && type != engine2d::extension::MovementLoopComplete) return;
    if (!awardArmature) return;
    awardArmature->getAnimation()->stop();
    awardArmature->setVisible(false);
}

}  // namespace Brivel
