/*
 * Sets up and runs one round's playfield. The constructor registers the world as current, and init
 * records the field, mode, theme and clock, adds the loading layer and schedules onStartTimer
 * after a short delay. onStartTimer takes the set-up move, sets the round's clock and builds the
 * level: a fresh or restored board in a scroll layer, an optional boss, the theme background and
 * its effect. The loading layer then calls onLoadingFinished, which takes the start move, turns
 * input on, plays music and shows the first talk. tick then drives the clock, the objects and the
 * boss every frame.
 */
#include "game/play/world/GameWorld.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCLayer.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/BigLevels.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/PixelFormatSprite.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UISheetGroups.h"
#include "game/play/backgrounds/IBgEffect.h"
#include "game/play/bosses/BossFactory.h"
#include "game/play/bosses/CCBossEffect.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/world/PlacedObject.h"
#include "game/play/world/PlayGuide.h"
#include "game/play/world/PlayfieldHelpers.h"
#include "game/ui/CCScrollLayer.h"
#include "game/ui/ClipLayer.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/TalkFrame.h"

#include <algorithm>

namespace Brivel {

namespace {

// Set by every constructor and cleared only by the destructor of that same world, so with two
// worlds alive it names the one built last.
GameWorld* gCurrentWorld = nullptr;

constexpr float kStartDelay = 2.0f;

// Per theme 1 to 7: the music name and the background effect's type and count.
struct ThemeInfo {
    const char* music;
    int effectType;
    int effectCount;
};
// Indexed by theme minus one; the strings become music file names in playRoundMusic.
constexpr ThemeInfo kThemeSettings[kBigLevelCount] = {
    {"magic-part", 3, 16}, {"ocean-part", 2, 16}, {"space-part", 0, 1}, {"Egypt-part", 1, 16},
    {"city-part", 4, 16},  {"forest-part", 5, 16}, {"west-part", 6, 16},
};

// Theme 3 gives kThemeSettings[2], "space-part" with effect type 0 and count 1; theme 0 gives
// null, and its round gets neither theme music nor a background effect.
const ThemeInfo* themeInfo(int theme) {
    if (theme < 1 || theme > kBigLevelCount) return nullptr;
    return &kThemeSettings[theme - 1];
}

}  // namespace

GameWorld* GameWorld::create(float width, float height, float cell, int mode, int theme, HudMaker hudMaker) {
    return engine2d::ccCreateWith(
        new GameWorld(), [&](GameWorld* world) { return world->init(width, height, cell, mode, theme, hudMaker); });
}

GameWorld* GameWorld::currentWorld() { return gCurrentWorld; }

GameWorld::GameWorld() {
    if (ObjectLibrary* library = ObjectLibrary::sharedLibrary()) {
        library->chooseActivePacks(LayoutConstants::activePackCount);
    }
    gCurrentWorld = this;
}

GameWorld::~GameWorld() {
    // Forgets which sheets the cache has loaded; no frame has this name.
    engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrameByName("UI2/textureUI.plist");
    if (gCurrentWorld == this) gCurrentWorld = nullptr;
    // The placed objects are the world's; the board's node tree releases their sprites.
    std::set<PlacedObject*, ByCell> objects;
    objects.swap(placedObjects);
    for (PlacedObject* object : objects) delete object;
}

// Objects are ordered, and so counted as equal, by cell alone: inserting a second object with a
// cell already held leaves the set unchanged.
bool GameWorld::ByCell::operator()(const PlacedObject* a, const PlacedObject* b) const { return a->cell < b->cell; }

// A linear scan comparing addresses, not find(): find would call ByCell, which reads the cell
// through a pointer that may already be deleted.
bool GameWorld::holdsObject(const PlacedObject* object) const {
    return std::any_of(placedObjects.begin(), placedObjects.end(),
                       [object](const PlacedObject* placed) { return placed == object; });
}

bool GameWorld::init(float width, float height, float cell, int mode, int themeNumber, HudMaker hudMaker) {
    if (!StateEnableModuleUI::init()) return false;
    UISheetGroups::shared().loadGroup4();
    setCurrentState(nullptr);
    setCurrentState(this);
    if (ObjectLibrary* library = ObjectLibrary::sharedLibrary()) library->currentTheme = themeNumber;

    fieldSize = engine2d::CCSize(width, height);
    // The cell size is truncated: 40.7 becomes 40.
    cellSize = static_cast<int>(cell);
    playMode = mode;
    theme = themeNumber;
    makeHud = hudMaker;
    const PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
    // Without a profile the default tuning's round time is used; initRoundTime sets the clock
    // again at set-up.
    timeLeft = profile != nullptr ? profile->tuning.roundTime : PlayerTuning().roundTime;

    createLoadingLayer();
    bossClockRunning = true;
    bossCalled = false;
    // onStartTimer runs once, kStartDelay seconds after init.
    scheduleOnce(engine2d::scheduleSelector(&GameWorld::onStartTimer), kStartDelay);
    NextGameBuffs::sharedBuffs()->setMode(NextGameBuffs::kModeSingle);
    return true;
}

engine2d::CCSize GameWorld::viewSize() { return gPlayfieldDesignSize; }

// The view minus one HUD band at the bottom and one at the top: a view 640 high with an 80-point
// band gives y 80 and height 480.
engine2d::CCRect GameWorld::textRoom() {
    const engine2d::CCSize view = viewSize();
    const float band = kHudBandSize.height;
    return engine2d::CCRect(0, band, view.width, view.height - 2 * band);
}

engine2d::CCPoint& GameWorld::boardToScreen(engine2d::CCPoint& point) const {
    // Only x shifts: the board scrolls horizontally.
    if (boardScroll != nullptr) point.x += boardScroll->getPosition().x;
    return point;
}

void GameWorld::onEnter() { StateEnableModuleUI::onEnter(); }

void GameWorld::onExit() {
    StateEnableModuleUI::onExit();
    // Whether or not the guide ran when the HUD was registered: a HUD left registered would
    // outlive the round in the profile's list.
    if (hud != nullptr) {
        if (PlayerRecord* profile = PlayerRecord::sharedPlayerRecord()) profile->removeDelegate(hud);
    }
}

void GameWorld::createLoadingLayer() {
    loadingLayer = GameLoadingLayer::create(playMode, theme);
    if (loadingLayer == nullptr) return;
    // z 11 keeps the loading layer above the effect layer (10) and the play layer (1).
    addChild(loadingLayer, 11);
    loadingLayer->delegate = this;
    if (splitScreen) loadingLayer->setSplitScreen(splitScreen, splitSide, splitScale, getPosition().x);
}

void GameWorld::initRoundTime() {
    const PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
    timeLeft = profile != nullptr ? profile->tuning.roundTime : PlayerTuning().roundTime;
    // A versus round always gets 90 seconds and returns before any bonus or bound applies.
    if (playMode == kVersusMode) {
        timeLeft = 90.0f;
        return;
    }
    // The endless round starts at 60 and the coin round at 15; other modes keep the profile's
    // time. An endless round with both time buffs gets 60 + 5 + 10 = 75 before boundClock keeps it
    // within mostClock.
    if (playMode == kEndlessMode) timeLeft = 60.0f;
    if (playMode == kCoinLevelMode) timeLeft = 15.0f;
    applyTimeBonuses();
    boundClock();
}

void GameWorld::applyTimeBonuses() {
    if (playMode == kCoinLevelMode) return;
    PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
    // The mode check comes first, so an endless round never calls takeRebornBonus and leaves the
    // reborn bonus in the profile.
    if (playMode != kEndlessMode && profile != nullptr && profile->takeRebornBonus()) {
        timeLeft += profile->tuning.rebornSeconds;
    }
    const NextGameBuffs* buffs = NextGameBuffs::sharedBuffs();
    if (buffs->isActive(kBuffFiveSeconds)) timeLeft += 5.0f;
    if (buffs->isActive(kBuffTenSeconds)) timeLeft += 10.0f;
}

void GameWorld::createHud() {
    hud = makeHud ? makeHud(this) : nullptr;
    if (hud == nullptr) return;
    playLayer->addChild(hud, 7);
    hud->setRoundStartTime(timeLeft);
    if (!guideActive()) {
        if (PlayerRecord* profile = PlayerRecord::sharedPlayerRecord()) profile->addDelegate(hud);
    }
    hud->pauseHud();
}

void GameWorld::onStartTimer(float) {
    // A second firing, or one after the round has moved past set-up, is refused here and does
    // nothing.
    if (!beginSetUp()) return;
    initRoundTime();
    prepareGuide();
    setupLevel();
    // A set-up that reopened a kept result has said so; the halves of a split screen are one round.
    if (roundState != kRoundEnded && !(splitScreen && splitSide != 0)) {
        engine2d::ccLog(engine2d::LogLevel::Info, "round", "the %s round starts",
                        guideActive() ? "tutorial" : playModeName(playMode));
    }
    if (loadingLayer == nullptr) return;
    // A kept result shows again, a round kept with its clock run out goes to its loss, and one whose
    // resume completes its goal goes to its win: none has a count to wait for.
    const bool nothingToCount = roundState == kRoundEnded || timeLeft <= 0.0f || resumeReachesGoal();
    if (!nothingToCount) {
        loadingLayer->onLevelLoaded(false);
        return;
    }
    // With nothing to count the loading layer goes at once; onLoadingFinished is then called
    // directly, except for a reopened result, which has no round to start.
    loadingLayer->removeFromParentAndCleanup(true);
    loadingLayer = nullptr;
    if (roundState != kRoundEnded) onLoadingFinished();
}

void GameWorld::setupLevel() {
    const engine2d::CCSize view = viewSize();
    if (playMode == kVersusMode) {
        // The versus world clips its content to the view.
        playLayer = ClipLayer::create(engine2d::CCPoint(0.0f, 0.0f), view);
    } else {
        playLayer = engine2d::CCLayer::create();
    }
    addChild(playLayer, 1);
    effectLayer = engine2d::CCLayer::create();
    addChild(effectLayer, 10);

    // A cell size below 1 is read as 1, so the division never is by zero; the grid truncates, so
    // 1000 by 600 with cells of 40 gives 25 by 15.
    const float cell = static_cast<float>(std::max(cellSize, 1));
    gridSize = engine2d::CCSize(static_cast<float>(static_cast<int>(fieldSize.width / cell)),
                                static_cast<float>(static_cast<int>(fieldSize.height / cell)));
    createHud();

    bool freshBoard = true;
    // These modes always build a fresh board; their goal is the guide's step count, or
    // getTargetGoal when the guide has no steps.
    if (playMode == kVersusMode || playMode == kHudOnlyMode || guideActive()) {
        prepareGrid();
        placeObjects();
        targetGoal = GuideStepManager::sharedGuideStepManager()->countSteps();
        if (targetGoal == 0) targetGoal = getTargetGoal();
    } else if (loadSavedRound()) {
        // The set-up reopened a kept result: nothing more is built, and onStartTimer sees
        // kRoundEnded.
        if (roundState == kRoundEnded) return;
        freshBoard = false;
    } else {
        prepareGrid();
        placeObjects();
        targetGoal =
            playMode == kGuidedMode ? GuideStepManager::sharedGuideStepManager()->countSteps() : getTargetGoal();
    }
    if (freshBoard) {
        // A goal above 6 starts with 3 targets; otherwise a random count from 1 to half the goal,
        // at least 1: goal 5 gives 1 or 2, goal 1 gives 1.
        const int first = targetGoal > 6 ? 3 : randomInt(1, std::max(1, targetGoal / 2));
        refillTargetBoard(1, first);
    }
    buildBoard();
    // The restored board is dressed only after buildBoard, once the objects' sprites exist.
    if (!freshBoard) dressRestoredBoard();

    themeBoss = nullptr;
    if (playMode == kBossLevelMode) {
        int zOrder = 5;
        themeBoss = createThemeBoss(theme, this, zOrder);
        if (themeBoss != nullptr) {
            playLayer->addChild(themeBoss, zOrder);
            themeBoss->thrownAsSkill = 0;
            bossClock = 0.0f;
        }
    }

    const std::string picture = getThemeBackgroundPath(theme);
    if (!picture.empty()) {
        if (engine2d::CCSprite* background =
                createSpriteWithPixelFormat(picture.c_str(), LayoutConstants::backgroundFormat)) {
            // The background is stretched on each axis to fill the view exactly; a zero-sized
            // sprite keeps its scale.
            const engine2d::CCSize size = background->getContentSize();
            if (size.width > 0.0f && size.height > 0.0f) {
                background->setScaleX(view.width / size.width);
                background->setScaleY(view.height / size.height);
            }
            background->setPosition(engine2d::CCPoint(view.width * 0.5f, view.height * 0.5f));
            addChild(background, 0);
        }
    }

    // A restored round counts its stars from the clock it started with.
    if (freshBoard) startTime = timeLeft;
    // tick runs every frame from here on, through pauses too; it decides itself whether the clock
    // runs.
    schedule(engine2d::scheduleSelector(&GameWorld::tick));

    backgroundEffect = nullptr;
    if (const ThemeInfo* info = themeInfo(theme)) {
        backgroundEffect = createBgEffect(info->effectType, this, static_cast<int>(view.width),
                                          static_cast<int>(view.height), info->effectCount);
        if (backgroundEffect != nullptr) playLayer->addChild(backgroundEffect, 2);
    }
    // The loading layer lists each filled slot as "name X count"; an empty slot stays an empty
    // string.
    if ((playMode == kStoryMode || playMode == kBossLevelMode || playMode == kEndlessMode) && loadingLayer != nullptr) {
        std::vector<std::string> names(3);
        for (std::size_t i = 0; i < 3; ++i) {
            if (!slotNames[i].empty()) names[i] = formatString("%s X %s", slotNames[i], slotCountTexts[i]);
        }
        loadingLayer->setTargetNames(names);
    }
    bossRound = 0;
}

void GameWorld::buildBoard() {
    const engine2d::CCSize view = viewSize();
    boardScroll = CCScrollLayer::create();
    // The board is as wide as the field and as high as the view, so it scrolls only horizontally.
    boardScroll->setContentSize(engine2d::CCSize(fieldSize.width, view.height));
    boardScroll->setViewSize(view);
    boardScroll->delegate = this;
    playLayer->addChild(boardScroll, 3);

    findSprite = engine2d::CCSprite::create("animation/find.png");
    if (findSprite != nullptr) {
        findSprite->setVisible(false);
        // findSprite sits at z 0, below the objects' sprites at z 1.
        boardScroll->addChild(findSprite, 0);
    }
    // The tutorial's board never scrolls; tick leaves it off as well.
    if (guideActive()) boardScroll->setScrollEnabled(false);
    if (splitScreen) boardScroll->setSplitScreen(true, splitSide, splitScale, getPosition().x);
    if (playMode == kVersusMode) boardScroll->setTouchEnabled(true);
    if (playMode != kGuidedMode) refreshBoardHud(false, 0);

    overlayLayer = engine2d::CCLayer::create();
    playLayer->addChild(overlayLayer, 9);

    for (PlacedObject* object : placedObjects) {
        object->createSprite();
        if (object->sprite != nullptr) boardScroll->addChild(object->sprite, 1);
    }
}

void GameWorld::tick(float dt) {
    // A visible talk outside versus and HUD-only rounds freezes scrolling, the clock, the objects
    // and the boss for that frame.
    if (playMode != kVersusMode && playMode != kHudOnlyMode && talkFrame != nullptr && talkFrame->isVisible()) {
        if (boardScroll != nullptr) boardScroll->setScrollEnabled(false);
        return;
    }
    // Scrolling comes back each frame once the talk is gone, except under the guide.
    if (!guideActive() && boardScroll != nullptr) boardScroll->setScrollEnabled(true);
    if (clockRuns()) {
        tickClock(dt);
        updateObjects(dt);
        updateBoss(dt);
    }
}

void GameWorld::updateObjects(float dt) {
    for (PlacedObject* object : placedObjects) object->update(dt);
}

void GameWorld::onLoadingFinished() {
    // The loading layer removes itself once it has told the world.
    loadingLayer = nullptr;
    // A refused start (the round already past it) leaves input off and plays nothing.
    if (!startPlaying()) return;
    if (hud != nullptr) hud->setTime(timeLeft);
    setKeypadEnabled(true);
    // Touches reach the board only while the world's touch is on.
    setTouchEnabled(true);
    if (hud != nullptr) hud->resumeHud();
    // A restored round first does what it owed as it was kept, as it would have come: it may end,
    // or resume with its clock run out.
    resumeRestoredRound();
    if (!takesPlay()) return;
    playRoundMusic();
    if (playMode != kEndlessMode && playMode != kVersusMode) {
        const TalkInfo* talk = GuideStepManager::sharedGuideStepManager()->takeStepTalk();
        showTalk(talk);
        // A guided round with no talk for its step plays the first board flight at once.
        if (playMode == kGuidedMode && talk == nullptr) playFirstBoardFlight();
    }
}

void GameWorld::playRoundMusic() {
    SoundManager* sound = SoundManager::sharedSoundManager();
    // Boss and coin rounds have fixed tracks; other listed modes play their theme's music, part 1
    // or 2 at even odds ("ocean-part" gives sounds/bgm/ocean-part1.mp3 or ocean-part2.mp3); any
    // other mode plays none.
    if (playMode == kBossLevelMode) {
        sound->playMusic("sounds/bgm/boss-battle.mp3", true);
    } else if (playMode == kCoinLevelMode) {
        sound->playMusic("sounds/bgm/levelcoin.mp3", true);
    } else if (playMode == kStoryMode || playMode == kGuidedMode || playMode == kEndlessMode ||
               playMode == kVersusMode) {
        if (const ThemeInfo* info = themeInfo(theme)) {
            sound->playMusic(formatString("sounds/bgm/%s%d.mp3", info->music, percentChance(50) ? 2 : 1), true);
        }
    }
}

// Only stores the values; buildBoard and getScreenScale read them later.
void GameWorld::setSplitScreen(bool split, float scale, int side, int value) {
    splitScreen = split;
    splitScale = scale;
    splitSide = side;
    splitValue = value;
}

void GameWorld::setScrollSpeedFactor(float factor) { scrollSpeedScale = factor; }

PlacedObject* GameWorld::pickRandomVisibleObject() {
    // The pick covers only cells on screen at the board's current scroll; a cell outside cellGrid
    // yields null.
    const float scroll = boardScroll != nullptr ? boardScroll->getPosition().x : 0.0f;
    const int cell = randomVisibleCell(scroll, cellSize, viewSize().width, columns(), rows());
    if (cell < 0 || cell >= static_cast<int>(cellGrid.size())) return nullptr;
    return cellGrid[static_cast<std::size_t>(cell)];
}

// A set: locking twice, or unlocking an object never locked, changes nothing.
void GameWorld::lockObject(PlacedObject* object) { lockedObjects.insert(object); }

void GameWorld::unlockObject(PlacedObject* object) { lockedObjects.erase(object); }

engine2d::CCSprite* GameWorld::objectSprite(PlacedObject* object) { return object->sprite; }

engine2d::CCSize GameWorld::objectFittedSize(PlacedObject* object) { return object->fittedSize; }

float GameWorld::objectRotation(PlacedObject* object) { return object->rotation; }

}  // namespace Brivel
