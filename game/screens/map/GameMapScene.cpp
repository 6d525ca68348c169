/*
 * Builds the level map for the profile's big level and walks the player's icon along the level
 * table's path, then leads into a round. init looks up the LevelInfo and the path for the
 * profile's level index, and buildMap creates the map layer, the button layer and the icon. Each
 * frame, update steps the icon toward the next path point and followIcon scrolls the map after it.
 * At the last point, onArrived shows a talk; onTalkFinished then opens the mission board or starts
 * the round. Return and Jump cut the walk short. leave clears every node pointer, so nothing uses
 * a removed node afterwards.
 */
#include "game/screens/map/GameMapScene.h"

// Index: creation and the map's pieces; the walk; arrival, talk and mission board; buttons and
// touches. The ambient animations and the waypoints have files of their own.

#include "engine/base/CCArray.h"
#include "engine/base/CCLog.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/GameHooks.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PixelFormatSprite.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/TalkLibrary.h"
#include "game/foundation/UISheetGroups.h"
#include "game/play/backgrounds/IBgEffect.h"
#include "game/screens/map/BigLevelCard.h"
#include "game/screens/map/BigLevelSelectScene.h"
#include "game/screens/common/CurrentProfile.h"
#include "game/screens/common/DesignSize.h"
#include "game/screens/map/GameMapSprites.h"
#include "game/screens/map/MissionFrame.h"
#include "game/screens/common/ScreenTransitions.h"
#include "game/ui/ButtonTable.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/TalkFrame.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "game/ui/UISounds.h"

#include <algorithm>
#include <cmath>

namespace Brivel {

using namespace engine2d;

namespace {

// The pause between arriving without a talk and starting the round; onJumpClicked cancels it.
constexpr float kStartRoundDelay = 2.0f;
constexpr float kMapPointYOffset = 20;
// In toMapPoint, table y -20 to 340 maps onto map y 0 to 320. For example, table y 160 becomes
// (160 + 20) × 0.8888889 = 160.
constexpr float kMapPointYScale = 0.8888889f;
// The icon is a child of the map layer. The talk and the board are children of this layer, above
// the button layer (1) and the map layer (0).
constexpr int kIconZ = 6;
constexpr int kTalkZ = 2;
constexpr int kBoardZ = 3;

// The map's offset on one axis that keeps the icon in the middle of the screen, or the map's
// edge at the screen's edge, as the walk follows it.
float followOffset(float icon, float half, float mapExtent) {
    // Example with half 240 and extent 480: icon x 100 gives p 130, under the half, so 0. Icon x
    // 300 gives p 390, and 390 + 240 > 624, so the result is (480 - 624) / 1.3 ≈ -110.8.
    const float p = icon * GameMapScene::kMapLayerScale;
    const float extent = mapExtent * GameMapScene::kMapLayerScale;
    if (p < half) return 0;
    if (p + half > extent) return (2 * half - extent) / GameMapScene::kMapLayerScale;
    return (half - p) / GameMapScene::kMapLayerScale;
}

}  // namespace

CCScene* GameMapScene::scene() {
    CCScene* scene = CCScene::create();
    // If create fails, the scene is still returned, but with no map in it.
    if (!scene) return nullptr;
    if (GameMapScene* layer = create()) scene->addChild(layer);
    return scene;
}

GameMapScene* GameMapScene::create() {
    return ccCreateWith(new GameMapScene(), [](GameMapScene* layer) { return layer->init(); });
}

CCPoint GameMapScene::toMapPoint(const CCPoint& tablePoint) {
    return CCPoint(tablePoint.x, (tablePoint.y + kMapPointYOffset) * kMapPointYScale);
}

GameMapScene::~GameMapScene() {
    // The walking sound loops, so it is stopped here in case the map goes while it still plays.
    if (SoundManager* sound = SoundManager::sharedSoundManager()) sound->stopEffect(kSoundWalking);
}

bool GameMapScene::init() {
    SoundManager::sharedSoundManager()->stopMusic();
    loadUISheetsGroup3();
    // The map needs a player record. The music stop and the sheet loading above happen even when
    // this fails.
    if (!CCLayer::init() || !PlayerRecord::sharedPlayerRecord()) return false;
    touches.reset(CCArray::create());
    spaceEffect = nullptr;
    walkSeconds = 0;
    pathPointIndex = 0;

    const LevelTable* table = LevelTable::sharedTable();
    levelInfo = table ? table->findLevel(currentProfile().bigLevel) : nullptr;
    // A big level with no record, or whose first path is empty, makes init fail, so create returns
    // null.
    if (!levelInfo || levelInfo->paths.empty() || levelInfo->paths.front().empty()) {
        ccLog(LogLevel::Warning, "level map", "big level %d has no map record with a path", currentProfile().bigLevel);
        return false;
    }
    const int pathCount = static_cast<int>(levelInfo->paths.size());
    // The level index is clamped into 1 to the path count. With 10 paths, index 0 walks path 1 and
    // index 12 walks path 10.
    const int n = std::clamp(currentProfile().levelIndex, 1, pathCount);
    path = &levelInfo->paths[static_cast<std::size_t>(n - 1)];

    // The profile is saved each time a map is built.
    currentProfile().save();
    walking = true;
    buildMap();

    // The looping walk sound lasts until arrival, Return, Jump, the board closing or the
    // destructor stops it.
    SoundManager::sharedSoundManager()->playEffect(kSoundWalking, true);
    // onWalkSecond runs once a second, and update runs every frame to move the icon.
    schedule(scheduleSelector(&GameMapScene::onWalkSecond), 1.0f);
    scheduleUpdate();
    return true;
}

void GameMapScene::buildMap() {
    mapLayer = CCLayer::create();
    mapLayer->setAnchorPoint(CCPoint(0, 0));
    // With the anchor at the origin, the 1.3 scale grows the map up and to the right from its
    // corner.
    mapLayer->setScale(kMapLayerScale);
    addChild(mapLayer, 0);

    const std::string picture = formatString("map/%s_map.jpg", BigLevelCard::storyName(currentProfile().bigLevel));
    mapPicture = createSpriteWithPixelFormat(picture.c_str(), LayoutConstants::backgroundFormat);
    if (!mapPicture) mapPicture = CCSprite::create();
    const CCSize size = mapPicture->getContentSize();
    // m fits the picture into 480 x 320 and keeps its aspect. A 960 x 640 picture gives 0.5, and
    // 1024 x 640 gives min(0.469, 0.5) = 0.469. An empty picture gives 1.
    const float m = size.width > 0 && size.height > 0 ? std::min(kMapWidth / size.width, kMapHeight / size.height) : 1.0f;

    // The ambience is added first but sits above the picture, because of its z order.
    buildAmbience(m);
    mapPicture->setScale(m);
    mapPicture->setAnchorPoint(CCPoint(0, 0));
    mapPicture->setPosition(CCPoint(0, 0));
    mapLayer->addChild(mapPicture, 0);

    buildButtons(m);
    buildWaypoints();

    // The icon is picked by the profile's character number and scaled to 32 points wide.
    playerIcon = mapFrameSprite(formatString("small%d.png", currentProfile().character));
    const float iconWidth = playerIcon->getContentSize().width;
    if (iconWidth > 0) playerIcon->setScale(kIconWidth / iconWidth);
    // The walk starts at path point 0, because init resets pathPointIndex.
    playerIcon->setPosition(toMapPoint((*path)[static_cast<std::size_t>(pathPointIndex)]));
    mapLayer->addChild(playerIcon, kIconZ);

    talkFrame = nullptr;
    missionBoard = nullptr;
    // This places the map right away, so the first frame does not jump from the origin.
    firstScroll();
}

void GameMapScene::buildButtons(float m) {
    buttonLayer = extension::UILayer::create();
    addChild(buttonLayer, 1);
    addButtonTable(buttonLayer, this, m,
                   {{returnButton, "btnMultyBack.png", CCPoint(30, 30), menuSelector(&GameMapScene::onReturnClicked)},
                    {jumpButton, "btnJump.png", CCPoint(designWidth() - 30, 30),
                     menuSelector(&GameMapScene::onJumpClicked)}});
    buildStarCounter(m);
}

void GameMapScene::buildStarCounter(float m) {
    extension::UIImageView* background = extension::UIImageView::create();
    if (!background) return;
    background->loadTexture("map_star_bg.png", extension::kUITextureKindSpriteFrame);
    background->setPosition(CCPoint(designWidth() - 80, designHeight() - 30));
    background->setScale(m * 0.6f);
    buttonLayer->addWidget(background);  // takes the reference create gave

    const CCPoint starAt(-60, 0);
    if (extension::UIImageView* star = extension::UIImageView::create()) {
        star->loadTexture("pic_Level-Completed_star.png", extension::kUITextureKindSpriteFrame);
        star->setPosition(starAt);
        star->setScale(0.5f);
        background->addChild(star);
    }
    // The count sits at a fixed offset from the star, inside the background's local space, so it
    // scales with the background.
    if (UIAdjustLabelAltasHelper* count = UIAdjustLabelAltasHelper::create(starAt + CCPoint(78, -25), 80, 0.6f)) {
        count->setProperty("0", "UI/labelatlas_1.png", 75, 94, "0");
        count->setAnchorPoint(CCPoint(0, 0));
        background->addChild(count);
        // The text is fitted to the helper's maximum width, so large star counts still fit.
        setLabelTextFitted(count, formatString("%d", currentProfile().runStars).c_str(), count->centre, count->maxWidth,
                           count->baseScale);
    }
}

void GameMapScene::firstScroll() {
    const CCPoint p = playerIcon->getPosition();
    const float k = kMapLayerScale;
    CCPoint offset(0, 0);
    // Against the map's own extent, so that the map still covers the screen at its far edge.
    if (k * p.x > designWidth() / 2) offset.x = std::max(designWidth() / 2 - k * p.x, designWidth() - k * kMapWidth);
    if (k * p.y > designHeight() / 2)
        offset.y = std::max(designHeight() / 2 - k * p.y, designHeight() - k * kMapHeight);
    mapLayer->setPosition(offset);
}

// The walk.

void GameMapScene::update(float dt) {
    if (!walking || !path) return;
    const std::size_t last = path->size() - 1;
    // Once the icon is on the last point, there is no next point to walk to, so the walk ends.
    if (static_cast<std::size_t>(pathPointIndex) >= last) {
        advancePathPoint();
        return;
    }
    const CCPoint target = toMapPoint((*path)[static_cast<std::size_t>(pathPointIndex) + 1]);
    const float step = kWalkSpeed * dt;
    const CCPoint at = playerIcon->getPosition();
    const CCPoint to = target - at;
    const float squared = to.x * to.x + to.y * to.y;
    // The icon snaps when it is within two steps. At 30 units a second and dt 1/60, the step is
    // 0.5, so it snaps within 1 unit and does not overshoot or jitter.
    if (squared < 4 * step * step) {
        playerIcon->setPosition(target);
        advancePathPoint();
    } else {
        const float length = std::sqrt(squared);
        // The icon moves one step along the unit direction to the target.
        playerIcon->setPosition(at + CCPoint(to.x / length * step, to.y / length * step));
    }
    followIcon();
}

void GameMapScene::advancePathPoint() {
    // walking is cleared before onArrived, so later frames do not call arrival again.
    if (static_cast<std::size_t>(pathPointIndex) + 1 >= path->size()) {
        SoundManager::sharedSoundManager()->stopEffect(kSoundWalking);
        walking = false;
        onArrived();
        return;
    }
    ++pathPointIndex;
}

void GameMapScene::followIcon() {
    const CCPoint p = playerIcon->getPosition();
    mapLayer->setPosition(
        CCPoint(followOffset(p.x, designWidth() / 2, kMapWidth), followOffset(p.y, designHeight() / 2, kMapHeight)));
}

void GameMapScene::onWalkSecond(float dt) {
    if (!walking) return;
    // walkSeconds adds up only while walking, because the timer keeps running after arrival.
    walkSeconds += dt;
    // The space map's star replays each second of the walk.
    if (spaceEffect) spaceEffect->play();
}

// Arrival, talk and mission board.

void GameMapScene::onArrived() {
    const TalkLibrary* talks = TalkLibrary::sharedLibrary();
    const PlayerRecord& record = currentProfile();
    // A start talk for this big level and level index comes first, and with it no mission is
    // offered. An empty pendingMission makes onTalkFinished start the round directly.
    if (const TalkInfo* start = talks ? talks->findStartTalk(record.bigLevel, record.levelIndex, false) : nullptr) {
        showTalk(start);
        pendingMission = MissionInfo();
        return;
    }
    MissionManager* missions = MissionManager::sharedManager();
    // If there is no start talk, a new mission is picked and a talk near its talk id is shown.
    // Without such a talk, the round starts after the delay and no board opens.
    pendingMission = missions ? missions->pickNewMission() : MissionInfo();
    const TalkInfo* missionTalk =
        pendingMission.missionID != -1 && talks ? talks->pickRandomTalkNear(pendingMission.talkId) : nullptr;
    if (missionTalk) {
        showTalk(missionTalk);
    } else {
        scheduleOnce(scheduleSelector(&GameMapScene::startRoundLater), kStartRoundDelay);
    }
}

void GameMapScene::showTalk(const TalkInfo* talk) {
    TalkFrame* frame = TalkFrame::create(talk, false);
    // If the frame cannot be made, the flow goes on at once to the board or the round.
    if (!frame) {
        onTalkFinished();
        return;
    }
    // The buttons are hidden for the talk and are not shown again here.
    setButtonsShown(false);
    frame->delegate = this;
    addChild(frame, kTalkZ);
    talkFrame = frame;
    talkFrame->showNextLine();
}

void GameMapScene::setButtonsShown(bool shown) {
    for (MyUIButton* button : {returnButton.get(), jumpButton.get()}) {
        if (!button) continue;
        button->setVisible(shown);
        button->setTouchEnabled(shown);
    }
}

void GameMapScene::onTalkFinished() {
    // The frame is only hidden; it stays a child until leave removes it.
    if (talkFrame) talkFrame->setVisible(false);
    if (!showMissionBoard(pendingMission)) startRound();
}

bool GameMapScene::showMissionBoard(const MissionInfo& mission) {
    // An open board counts as shown, so a second call does not stack another board.
    if (missionBoard) return true;
    if (mission.missionID == -1) return false;
    MissionFrame* board = MissionFrame::create(mission.missionID, false);
    if (!board) return false;
    board->delegate = this;
    addChild(board, kBoardZ);
    missionBoard = board;
    return true;
}

void GameMapScene::onMissionFrameClosed() {
    // leave comes first, so the timers and the map's nodes are gone before the round starts.
    leave();
    GameHooks::shared().refreshMissionList();
    SoundManager::sharedSoundManager()->stopEffect(kSoundWalking);
    startRound();
}

void GameMapScene::startRoundLater(float) { startRound(); }

void GameMapScene::startRound() {
    // The waypoint's kind decides the round; with no level info, -1 picks a story round.
    const int kind = levelInfo ? levelInfo->kindAt(currentProfile().levelIndex) : -1;
    if (kind == kBubbleRoundMode) {
        showBonusRound();
    } else {
        showRound(RoundType::kStoryRound);
    }
}

// Buttons and touches.

void GameMapScene::onReturnClicked(CCObject*) {
    SoundManager::sharedSoundManager()->stopEffect(kSoundWalking);
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    walking = false;
    leave();
    // Going back this way drops any pending unlock, so big-level select plays none.
    BigLevelSelectScene::dropPendingUnlock();
    showBigLevelSelect();
}

void GameMapScene::onJumpClicked(CCObject*) {
    SoundManager::sharedSoundManager()->stopEffect(kSoundWalking);
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    walking = false;
    unschedule(scheduleSelector(&GameMapScene::startRoundLater));  // the round starts once
    MissionManager* missions = MissionManager::sharedManager();
    // Jump stops the icon where it is and picks a new mission, even if arrival already picked one.
    pendingMission = missions ? missions->pickNewMission() : MissionInfo();
    if (!showMissionBoard(pendingMission)) startRound();
}

void GameMapScene::onEnter() {
    CCLayer::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

void GameMapScene::onExit() {
    // Only this map: the widget layer, the talk and the board keep their own touches.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

bool GameMapScene::touchBegan(CCTouch* touch, CCEvent*) {
    // A tap moves a visible talk to its next line. Returning true makes this layer also get the
    // move, end and cancel events, which keep the touches array in step.
    if (talkFrame && talkFrame->isVisible()) talkFrame->showNextLine();
    if (touches) touches->addObject(touch);
    return true;
}

void GameMapScene::touchMoved(CCTouch*, CCEvent*) {}

void GameMapScene::touchEnded(CCTouch* touch, CCEvent*) {
    if (touches) touches->removeObject(touch);
}

void GameMapScene::touchCancelled(CCTouch* touch, CCEvent*) {
    if (touches) touches->removeObject(touch);
}

void GameMapScene::leave() {
    walking = false;
    // This stops update, the one-second timer and any pending round start, so none of them touches
    // the removed nodes.
    unscheduleAllSelectors();
    removeAllChildren();
    // removeAllChildren has just taken these nodes down, so their pointers are cleared to keep
    // later code from using them.
    talkFrame = nullptr;
    missionBoard = nullptr;
    playerIcon = nullptr;
    waypointIcons.clear();
    mapLayer = nullptr;
    mapPicture = nullptr;
    buttonLayer = nullptr;
    spaceEffect = nullptr;
}

}  // namespace Brivel
