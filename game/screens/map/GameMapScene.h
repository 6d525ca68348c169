#pragma once

#include "engine/base/CCRetained.h"
#include "engine/core/CCLayer.h"
#include "game/foundation/MissionInfo.h"
#include "game/foundation/TalkFrameDelegate.h"
#include "game/play/round/MissionFrameDelegate.h"

#include <vector>

namespace engine2d {
class CCArray;
class CCScene;
class CCSprite;
namespace extension {
class CCArmature;
class UILayer;
}  // namespace extension
}  // namespace engine2d

namespace Brivel {

class IBgEffect;
class MissionFrame;
class MyUIButton;
class TalkFrame;
struct LevelInfo;
struct TalkInfo;

// The level map of the profile's big level: the theme's map picture with its ambient
// animations, the waypoints drawn by kind and state, the player's icon walking the path to the
// current waypoint, and the star counter. On arrival it shows the level's start talk or offers
// a new mission (talk, then mission board), then starts the waypoint's round. Return goes back
// to big-level select; Jump skips the walk. The map lies in a fixed 480 x 320 space, scaled
// 1.3 and scrolled to follow the icon. Main thread only.
class GameMapScene : public engine2d::CCLayer, public MissionFrameDelegate, public TalkFrameDelegate {
public:
    static constexpr float kMapWidth = 480;
    static constexpr float kMapHeight = 320;
    static constexpr float kMapLayerScale = 1.3f;
    static constexpr float kWalkSpeed = 30;  // map units a second
    static constexpr float kWaypointWidth = 10;  // map units
    static constexpr float kIconWidth = 32;  // points, before the map's scale
    static constexpr int kSoundWalking = 402;

    // A new scene holding a new map.
    static engine2d::CCScene* scene();
    // Autoreleased; null when init fails (no profile, or no record of its big level).
    static GameMapScene* create();
    // A point of the level table in map coordinates.
    static engine2d::CCPoint toMapPoint(const engine2d::CCPoint& tablePoint);

    ~GameMapScene() override;
    bool init() override;
    void update(float dt) override;
    // A targeted delegate at priority 0 that does not swallow; onExit removes this map, and only it.
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchMoved(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchEnded(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchCancelled(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void onTalkFinished() override;
    void onMissionFrameClosed() override;

    void onReturnClicked(engine2d::CCObject* sender);
    void onJumpClicked(engine2d::CCObject* sender);
    // The round of the current waypoint: the bubble round for its kind, else a story round.
    void startRound();

    TalkFrame* talkFrame = nullptr;
    MissionFrame* missionBoard = nullptr;
    MissionInfo pendingMission;  // missionID -1 when none
    engine2d::CCSprite* playerIcon = nullptr;
    std::vector<engine2d::CCSprite*> waypointIcons;
    engine2d::CCLayer* mapLayer = nullptr;
    engine2d::CCSprite* mapPicture = nullptr;
    engine2d::extension::UILayer* buttonLayer = nullptr;
    engine2d::CCRetained<MyUIButton> returnButton;
    engine2d::CCRetained<MyUIButton> jumpButton;
    int pathPointIndex = 0;
    const LevelInfo* levelInfo = nullptr;  // the level table's
    bool walking = false;
    float walkSeconds = 0.0f;
    const std::vector<engine2d::CCPoint>* path = nullptr;  // the level table's, table coordinates
    IBgEffect* spaceEffect = nullptr;  // child of the map layer, or null
    engine2d::CCRetained<engine2d::CCArray> touches;

private:
    void buildMap();
    void buildAmbience(float m);  // by the level table's theme number
    void buildButtons(float m);
    void buildStarCounter(float m);
    void buildWaypoints();
    void addBossExtras(engine2d::CCSprite* icon, float iconScale);
    void firstScroll();
    void onWalkSecond(float dt);
    void advancePathPoint();
    void followIcon();
    void onArrived();
    void showTalk(const TalkInfo* talk);
    // Opens the board for the mission unless one is open or the id is -1; whether one is open.
    bool showMissionBoard(const MissionInfo& mission);
    void startRoundLater(float dt);
    void toggleFlip(engine2d::CCNode* node);
    void setButtonsShown(bool shown);
    // Takes the map down before the scene goes.
    void leave();
};

}  // namespace Brivel
