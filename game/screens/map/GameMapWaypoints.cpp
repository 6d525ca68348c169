// The level map's waypoints: one icon per waypoint of the big level, its picture chosen by kind
// and state (done before the level index, current at it), with the armatures that mark bosses,
// coin levels and the current waypoint.

#include "engine/core/CCMoveBy.h"
#include "engine/core/CCRepeatForever.h"
#include "engine/core/CCRotateBy.h"
#include "engine/core/CCSequence.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/LevelInfo.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/StringFormat.h"
#include "game/screens/map/GameMapScene.h"
#include "game/screens/map/GameMapSprites.h"

#include <array>

namespace Brivel {

using namespace engine2d;

namespace {

// The boss character of big levels 1-7 (the level record's boss index).
constexpr std::array<int, 7> kThemeBosses = {4, 3, 6, 1, 2, 5, 7};

// These files are registered once per build, before the loop creates any armature by name.
// addMarker registers nothing itself, so a marker whose armature comes from none of these files is
// created null and silently skipped.
constexpr const char* kWaypointFiles[] = {
    "animation/Ani_DiTuAnNiu_Gold.ExportJson",
    "animation/DiTuAnNiu.ExportJson",
    "animation/Ani_Waypoints_Ongoing.ExportJson",
    "animation/Ani_Waypoints_Ordinary.ExportJson",
};
// Marker offsets are in the icon's own unscaled coordinates, because every marker is a child of
// the icon and scales with it.
const CCPoint kMarkerPos(14, 12);
const CCPoint kCoinMarkerPos(12, 53);
const CCPoint kBossStarPos(15, 40);
constexpr float kCoinMarkerScale = 0.4f;
// Applied inside the icon, so on screen it is multiplied again by the icon's scale.
constexpr float kBossLightScale = 3.0f;
constexpr float kBossLightTurnSeconds = 5;
// Each half of the bob takes this long, so one up-and-down cycle lasts two seconds and rises ten
// icon-space points.
constexpr float kBossBobSeconds = 1;
constexpr float kBossBobHeight = 10;

// Adds nothing when the name is unknown to the armature manager, so every caller works without
// checking.
void addMarker(CCSprite* icon, const char* armature, const char* movement, const CCPoint& at, float scale, int z) {
    if (extension::CCArmature* marker = extension::CCArmature::create(armature)) {
        marker->getAnimation()->play(movement, -1, -1, -1, extension::kTweenEasingNone);
        marker->setScale(scale);
        marker->setPosition(at);
        icon->addChild(marker, z);
    }
}

// A 1-based index into the table; for example, bossIndex 3 reads kThemeBosses[2], which is 6, so
// the portrait frame is "small6.png". Anything outside 1-7 gives 0, and that frame name then goes
// through the same empty-sprite fallback as any missing frame.
int themeBoss(int bossIndex) {
    return bossIndex >= 1 && bossIndex <= 7 ? kThemeBosses[static_cast<std::size_t>(bossIndex - 1)] : 0;
}

}  // namespace

void GameMapScene::buildWaypoints() {
    for (const char* file : kWaypointFiles) {
        extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    }
    // Waypoint i is compared with this index. With levelIndex 2, waypoints 0 and 1 are done, 2 is
    // current, and the rest are still ahead.
    const int current = PlayerRecord::sharedPlayerRecord()->levelIndex;
    for (std::size_t i = 0; i < levelInfo->waypoints.size(); ++i) {
        // A waypoint with no kind entry gets -1, which falls to the default case and is not drawn.
        const int kind = i < levelInfo->kinds.size() ? levelInfo->kinds[i] : -1;
        const bool done = static_cast<int>(i) < current;
        const bool isCurrent = static_cast<int>(i) == current;
        const char* picture = nullptr;
        // The z order stacks overlapping icons: boss at 4 over coin, bubble-round and guided at 3,
        // over story at 2.
        int z = 3;
        switch (kind) {
        case kBossLevelMode:
            // The boss picture is the same whether or not the level is done.
            picture = "boss_waypoints.png";
            z = 4;
            break;
        case kStoryMode:
            picture = done ? "finished_waypoints.png" : "basic_waypoints.png";
            z = 2;
            break;
        case kCoinLevelMode: picture = done ? "finished_waypoints.png" : "coin_waypoints.png"; break;
        case kBubbleRoundMode:
        case kGuidedMode: picture = done ? "finished_waypoints.png" : "story_waypoints.png"; break;
        // Skipped waypoints are never pushed to waypointIcons, so after a skip an entry's index no
        // longer matches its waypoint index.
        default: continue;  // the table gives no other kinds
        }
        CCSprite* icon = mapFrameSprite(picture);
        const float width = icon->getContentSize().width;
        // Makes every icon kWaypointWidth wide on the map. An empty fallback sprite has width 0
        // and keeps scale 1 rather than dividing by zero.
        const float scale = width > 0 ? kWaypointWidth / width : 1.0f;
        icon->setScale(scale);
        icon->setPosition(toMapPoint(levelInfo->waypoints[i]));
        mapLayer->addChild(icon, z);
        waypointIcons.push_back(icon);

        // Boss extras go on every boss icon. A story icon gets its marker only while current, and
        // coin, bubble-round and guided icons keep theirs until done.
        if (kind == kBossLevelMode) {
            addBossExtras(icon, scale);
        } else if (kind == kStoryMode && isCurrent) {
            addMarker(icon, "Ani_Waypoints_Ongoing", "Ani_Waypoints_Ongoing", kMarkerPos, 1, 0);
        } else if (kind == kCoinLevelMode && !done) {
            // Three armatures are layered at one point and z over a coin icon.
            addMarker(icon, "MapbuttonGold", "Ani_Mapbutton_Gold", kCoinMarkerPos, kCoinMarkerScale, 5);
            addMarker(icon, "DiTuAnNiu", "Ani_Mapbutton_Light", kCoinMarkerPos, kCoinMarkerScale, 5);
            addMarker(icon, "DiTuAnNiu", "Ani_Mapbutton_Star", kCoinMarkerPos, kCoinMarkerScale, 5);
        } else if ((kind == kBubbleRoundMode || kind == kGuidedMode) && !done) {
            addMarker(icon, "Ani_Waypoints_Ordinary", "Ani_Waypoints_Ordinary", kMarkerPos, 1, 0);
        }
    }
}

void GameMapScene::addBossExtras(CCSprite* icon, float iconScale) {
    // Uses the unscaled content size, because children are positioned in the icon's own space.
    const CCPoint centre(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
    CCSprite* light = mapFrameSprite("pic_common_BossLight.png");
    light->setScale(kBossLightScale);
    light->setPosition(centre);
    // One full turn every five seconds, repeated forever.
    light->runAction(CCRepeatForever::create(CCRotateBy::create(kBossLightTurnSeconds, 360)));
    icon->addChild(light, 1);

    // The portrait is drawn at twice the icon's size on the map, so it is scaled against the
    // icon it sits in.
    CCSprite* boss = mapFrameSprite(formatString("small%d.png", themeBoss(levelInfo->bossIndex)));
    const float bossWidth = boss->getContentSize().width;
    // Dividing by iconScale cancels the icon's own scale. On screen the width is bossWidth ×
    // (2·kWaypointWidth / bossWidth / iconScale) × iconScale = 2·kWaypointWidth. A zero-width
    // fallback keeps scale 1.
    if (bossWidth > 0) boss->setScale(2 * kWaypointWidth / bossWidth / iconScale);
    // Centred on the icon's top edge.
    boss->setPosition(CCPoint(centre.x, icon->getContentSize().height));
    boss->runAction(CCRepeatForever::create(
        CCSequence::create(CCMoveBy::create(kBossBobSeconds, CCPoint(0, kBossBobHeight)),
                           CCMoveBy::create(kBossBobSeconds, CCPoint(0, -kBossBobHeight)), nullptr)));
    icon->addChild(boss, 6);

    addMarker(icon, "DiTuAnNiu", "Ani_Mapbutton_Star", kBossStarPos, 1, 6);
}

}  // namespace Brivel
