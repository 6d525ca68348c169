// The mission board's rewards, the finished board that pays (and the Level Up it opens, in a
// round too), and the notice that drops in from the top edge, on the whole game.

#include "engine/base/CCArray.h"
#include "engine/core/CCScene.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/platform/sdl/EAGLView.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/GameHooks.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/MissionKinds.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/UISheetGroups.h"
#include "game/play/round/MissionFrameDelegate.h"
#include "game/play/round/RoundScreens.h"
#include "game/screens/rewards/LevelupUI.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/screens/result/ResultLayer.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/TalkFrame.h"
#include "game/screens/map/MissionFrame.h"
#include "game/ui/ModuleStack.h"
#include "game/screens/prompts/NotifyAlert.h"
#include "game/screens/common/ScreenTransitions.h"
#include "tests/game/screens/StoryRoadStage.h"
#include "tests/support/SdlEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

using namespace engine2d;
using Brivel::MissionFrame;
using Brivel::MissionInfo;
using Brivel::NotifyAlert;
using roadtest::localized;

namespace {

MissionInfo rewards(float coinBase, float coinDt, float expBase, float expDt) {
    MissionInfo info;
    info.rewardCoinBase = coinBase;
    info.rewardCoinDt = coinDt;
    info.rewardExpBase = expBase;
    info.rewardExpDt = expDt;
    return info;
}

class ClosedCounter : public Brivel::MissionFrameDelegate {
public:
    void onMissionFrameClosed() override { ++closed; }
    int closed = 0;
};

class MissionFrameTest : public roadtest::StoryRoadStage {};

class MissionFrameDeviceTest : public roadtest::StoryRoadStage, public ::testing::WithParamInterface<const char*> {
protected:
    MissionFrameDeviceTest() { options = {"--device", GetParam(), "--online-MissionShowPercent=0"}; }

    // The board's piece showing the sprite frame, or the caption of the text.
    static CCNode* boardPicture(MissionFrame* frame, const char* name) {
        CCSpriteFrame* wanted = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(name);
        return boardChild(frame, [wanted](CCNode* node) {
            auto* sprite = dynamic_cast<CCSprite*>(node);
            return sprite != nullptr && wanted != nullptr && sprite->isFrameDisplayed(wanted);
        });
    }
    static CCNode* boardText(MissionFrame* frame, const std::string& text) {
        return boardChild(frame, [&text](CCNode* node) {
            auto* label = dynamic_cast<CCLabelTTF*>(node);
            return label != nullptr && text == label->getString();
        });
    }
    template <class Match>
    static CCNode* boardChild(MissionFrame* frame, Match match) {
        CCArray* children = frame->board->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
            if (match(child)) return child;
        }
        return nullptr;
    }
};

}  // namespace

TEST(MissionRewards, ShownAndPaidByPlayerLevel) {
    struct Case {
        MissionInfo info;
        int level;
        float factor;
        int coins;
        int exp;
        int paid;
    };
    const Case cases[] = {
        {rewards(100, 10, 50, 5), 25, 1.0f, 120, 60, 120},
        {rewards(100, 10, 50, 5), 25, 1.2f, 120, 60, 144},
        {rewards(100, 10, 50, 5), 9, 1.0f, 100, 50, 100},  // 9 div 10 adds nothing
        {rewards(0, 0, 30, 2.5f), 40, 1.5f, 0, 40, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.info.shownCoins(c.level), c.coins);
        EXPECT_EQ(c.info.shownExp(c.level), c.exp);
        EXPECT_EQ(c.info.paidCoins(c.level, c.factor), c.paid);
    }
}

// A mission pays as it finishes: its board shows what was paid and pays nothing more.
TEST_F(MissionFrameTest, AFinishedMissionPaysAsItFinishesAndItsBoardOnlyShowsIt) {
    giveRole();
    Brivel::showLevelMap();  // the owner: its sheets hold the board's pictures
    run(0.2);
    ASSERT_NE(map(), nullptr);
    Brivel::MissionManager* missions = Brivel::MissionManager::sharedManager();
    const MissionInfo* mission = missions->findMissionInfo(Brivel::missionIdOf(Brivel::kQuickWinMission));
    ASSERT_NE(mission, nullptr);
    ASSERT_TRUE(missions->addActiveMission(*mission));
    const int coins = profile().coins;
    const int paid = mission->paidCoins(profile().level, profile().tuning.missionCoinFactor);
    ASSERT_TRUE(missions->checkMission(Brivel::kQuickWinMission, 0));
    EXPECT_EQ(profile().coins, coins + paid);
    EXPECT_EQ(missions->findActiveMission(mission->missionID), nullptr);

    // As the round opens it.
    ClosedCounter owner;
    ASSERT_EQ(missions->popFinishedMission(), mission->missionID);
    MissionFrame* board = Brivel::RoundScreens::shared().openMissionFrame(map(), 10, mission->missionID, true, &owner);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getParent(), map());
    EXPECT_EQ(board->delegate, &owner);
    ASSERT_NE(board->stamp, nullptr);
    run(1.0);
    EXPECT_FLOAT_EQ(board->boardPos.x, designSize().width / 2);
    writePng("mission-board-complete");

    tap(findText(localized("complete")));
    EXPECT_EQ(owner.closed, 1);
    EXPECT_EQ(profile().coins, coins + paid);
    EXPECT_TRUE(board->getChildren() == nullptr || board->getChildren()->count() == 0);
    board->removeFromParent();
}

TEST_F(MissionFrameTest, ABoardWhoseMissionGainedALevelOpensTheLevelUpBeforeItsOwnerHears) {
    // Over a screen that hosts modules (the main menu), as over the result screen after a round.
    giveRole();
    Brivel::loadUISheetsGroup3();
    ASSERT_NE(Brivel::gCurrentModuleState, nullptr);
    Brivel::MissionManager* missions = Brivel::MissionManager::sharedManager();
    const MissionInfo* mission = missions->findMissionInfo(Brivel::missionIdOf(Brivel::kQuickWinMission));
    ASSERT_NE(mission, nullptr);
    ASSERT_GT(mission->shownExp(profile().level), 0);
    profile().exp = Brivel::PlayerRecord::expForLevel(profile().level) - 1;
    const int level = profile().level;
    ASSERT_TRUE(missions->addActiveMission(*mission));
    ASSERT_TRUE(missions->checkMission(Brivel::kQuickWinMission, 0));
    EXPECT_EQ(profile().level, level + 1);
    EXPECT_EQ(profile().levelUpsOwed(), 1);
    EXPECT_TRUE(Brivel::gModuleStack.empty());

    ClosedCounter owner;
    MissionFrame* board =
        Brivel::RoundScreens::shared().openMissionFrame(runningScene(), 10, mission->missionID, true, &owner);
    ASSERT_NE(board, nullptr);
    run(1.0);
    tap(findText(localized("complete")));
    EXPECT_EQ(owner.closed, 0) << "told once the level-up closes";
    EXPECT_EQ(profile().level, level + 1);
    ASSERT_FALSE(Brivel::gModuleStack.empty());
    auto* levelUp = dynamic_cast<Brivel::LevelupUI*>(Brivel::gModuleStack.back());
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(profile().levelUpsOwed(), 0);
    run(0.5);
    tap(levelUp->confirmButton->getValidNode());
    EXPECT_EQ(owner.closed, 1);
    run(0.5);
    EXPECT_EQ(owner.closed, 1);
    board->removeFromParent();
}

namespace {

// A story round played by a player's finger: the loading board and the talks tapped away, the
// targets the board asks for tapped (the strip dragged towards one out of sight).
class MissionRoundTest : public roadtest::StoryRoadStage, public ::testing::WithParamInterface<bool> {
protected:
    static bool closedByTheBackKey() { return GetParam(); }

    static Brivel::GameWorld* world() { return Brivel::GameWorld::currentWorld(); }
    Brivel::GameLoadingLayer* loadingLayer() const {
        return dynamic_cast<Brivel::GameLoadingLayer*>(
            findNode([](CCNode* node) { return dynamic_cast<Brivel::GameLoadingLayer*>(node) != nullptr; }));
    }
    static bool talking(const Brivel::GameWorld* round) {
        return round->talkFrame != nullptr && isShown(round->talkFrame);
    }
    MissionFrame* finishedBoard() const {
        return static_cast<MissionFrame*>(findNode([](CCNode* node) {
            auto* frame = dynamic_cast<MissionFrame*>(node);
            return frame != nullptr && frame->finished && frame->board != nullptr;
        }));
    }

    // Until the round has ended and its end talk is tapped away; false when it never ended.
    bool winTheRound() {
        const float middle = designSize().width / 2;
        for (int guard = 0; guard < 400; ++guard) {
            Brivel::GameWorld* round = world();
            if (round == nullptr) return false;
            if (loadingLayer() != nullptr) {
                if (loadingLayer()->isAcceptingTaps()) tap(loadingLayer());
            } else if (talking(round)) {
                tap(findTalkBox());
            } else if (round->roundState == Brivel::kRoundEnded) {
                return true;
            } else if (round->roundState == Brivel::kRoundPlaying) {
                std::optional<CCPoint> nearest;  // of the targets' centres, to the window's middle
                for (const Brivel::GameWorld::TargetSlot& slot : round->targetSlots) {
                    for (Brivel::PlacedObject* object : round->placedObjects) {
                        const bool target = slot.count > 0 && object->record->firstTags.count(slot.tag) != 0;
                        if (!target || object->sprite == nullptr) continue;
                        const CCPoint at = centreOf(object->sprite);
                        if (!nearest || std::abs(at.x - middle) < std::abs(nearest->x - middle)) nearest = at;
                    }
                }
                if (nearest && std::abs(nearest->x - middle) < middle) {
                    tap(*nearest);
                } else if (nearest) {
                    const float step = std::clamp(middle - nearest->x, -1.2f * middle, 1.2f * middle);
                    const CCPoint from(middle - step / 2, designSize().height / 2);
                    down(from);
                    move(from + CCPoint(step / 2, 0));
                    up(from + CCPoint(step, 0));
                }
            }
            run(0.25);
        }
        return false;
    }
};

}  // namespace

// The quick-win mission finishes as a round is won and its experience gains a level: its board's
// Complete opens the Level Up over the round, which leaves for the result screen only once the
// Level Up is closed (Confirm, or the back key). The level-up is paid once, by the Level Up the
// board opened.
TEST_P(MissionRoundTest, AMissionThatLevelsUpInARoundShowsItsLevelUpBeforeTheResult) {
    giveRole();
    profile().bigLevel = 1;
    profile().levelIndex = 1;
    Brivel::MissionManager* missions = Brivel::MissionManager::sharedManager();
    const MissionInfo* quickWin = missions->findMissionInfo(Brivel::missionIdOf(Brivel::kQuickWinMission));
    ASSERT_NE(quickWin, nullptr);
    ASSERT_TRUE(missions->addActiveMission(*quickWin));
    const int level = profile().level;
    profile().exp = Brivel::PlayerRecord::expForLevel(level) - 1;  // the mission's experience passes it
    Brivel::showRound(Brivel::RoundType::kStoryRound);
    ASSERT_TRUE(winTheRound());
    EXPECT_TRUE(world()->roundWon);
    EXPECT_EQ(missions->findActiveMission(quickWin->missionID), nullptr) << "the quick win finished";
    EXPECT_EQ(profile().level, level + 1);
    EXPECT_EQ(profile().levelUpsOwed(), 1);

    ASSERT_TRUE(runUntil([this] { return finishedBoard() != nullptr; }, 5.0));
    MissionFrame* board = finishedBoard();
    EXPECT_EQ(board->delegate, world());
    run(1.0);
    const int coins = profile().coins;
    tap(findText(localized("complete")));
    run(1.0);
    auto* levelUp = Brivel::gModuleStack.empty() ? nullptr : dynamic_cast<Brivel::LevelupUI*>(Brivel::gModuleStack.back());
    ASSERT_NE(levelUp, nullptr) << "the Level Up is on top";
    EXPECT_TRUE(isShown(levelUp->panel));
    EXPECT_EQ(Brivel::ResultLayer::sCurrent, nullptr) << "the round waits for the Level Up";
    EXPECT_NE(world(), nullptr);
    EXPECT_EQ(profile().levelUpsOwed(), 0);
    EXPECT_EQ(profile().coins, coins + levelUp->rewardCoins);
    if (closedByTheBackKey()) {
        ASSERT_TRUE(platform::EAGLView::sharedEGLView()->handleEvent(testsupport::keyDown(0, SDLK_ESCAPE)));
    } else {
        writePng("mission-level-up-in-round");
        tap(levelUp->confirmButton->getValidNode());
    }
    ASSERT_TRUE(runUntil([] { return Brivel::ResultLayer::sCurrent != nullptr; }, 5.0)) << "the result follows";
    Brivel::ResultLayer* result = Brivel::ResultLayer::sCurrent;
    ASSERT_TRUE(runUntil([result] { return result->areTouchesArmed(); }, 5.0));
    while (result->isCounting()) frames(1);
    frames(2);
    EXPECT_EQ(profile().level, level + 1);
    EXPECT_EQ(profile().levelUpsOwed(), 0);
    EXPECT_EQ(findNode([](CCNode* node) { return dynamic_cast<Brivel::LevelupUI*>(node) != nullptr; }), nullptr)
        << "no second Level Up";
}

INSTANTIATE_TEST_SUITE_P(Closings, MissionRoundTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& closing) {
                             return closing.param ? "BackKey" : "Confirm";
                         });

TEST_F(MissionFrameTest, ABoardOfAnUnknownMissionIsNotMade) {
    EXPECT_EQ(MissionFrame::create(9999, false), nullptr);
}

TEST_F(MissionFrameTest, TheNoticeDropsWaitsTwoSecondsAndRisesOutOfSight) {
    giveRole();
    // The map's sheets hold the notice's pictures, as a round's do. The boss's talk on arrival
    // keeps the map up, so no round replaces the scene under the notice.
    const Brivel::LevelInfo* level = Brivel::LevelTable::sharedTable()->findLevel(profile().bigLevel);
    ASSERT_NE(level, nullptr);
    profile().levelIndex = static_cast<int>(level->waypoints.size()) - 1;
    Brivel::showLevelMap();
    run(0.2);
    CCNode* notice = Brivel::GameHooks::shared().createMissionNotice("Find 20 objects");
    auto* alert = dynamic_cast<NotifyAlert*>(notice);
    ASSERT_NE(alert, nullptr);
    runningScene()->addChild(alert, 100);
    const float h = designSize().height;
    EXPECT_FLOAT_EQ(alert->getPositionY(), 0.75f * h);

    // Before any round the band is 0 high: the lowest point is H / 4. (An earlier test's round
    // left its band behind.)
    Brivel::kHudBandSize = engine2d::CCSize(0, 0);
    ASSERT_TRUE(runUntil([alert] { return alert->waited > 0; }, 2));
    EXPECT_LE(alert->offset.y, h / 4);
    EXPECT_GT(alert->offset.y, h / 4 - 11);
    writePng("mission-notice");
    run(1.5);
    EXPECT_LT(alert->waited, NotifyAlert::kWaitSeconds);
    ASSERT_TRUE(runUntil([alert, h] { return alert->offset.y >= 0.75f * h; }, 4));
    const float resting = alert->getPositionY();
    run(0.5);
    EXPECT_FLOAT_EQ(alert->getPositionY(), resting);  // stopped, out of sight
    alert->removeFromParent();
}

// Each reward's amount stands beside its icon, clear of it and on the board, from the first level
// on to where both run to three digits.
TEST_P(MissionFrameDeviceTest, EachRewardAmountStandsClearOfItsIcon) {
    giveRole();
    Brivel::loadUISheetsGroup3();  // as the level map and the result screen do
    for (int level : {1, 60}) {
        profile().level = level;
        for (const MissionInfo& mission : Brivel::MissionManager::sharedManager()->templates()) {
            SCOPED_TRACE("mission " + std::to_string(mission.missionID) + " at level " + std::to_string(level));
            MissionFrame* board = MissionFrame::create(mission.missionID, true);  // standing in the middle
            ASSERT_NE(board, nullptr);
            runningScene()->addChild(board, 10);
            frames(1);
            const CCRect paper = boxOf(boardPicture(board, "missionBoard.png"));
            struct Reward {
                const char* icon;
                int amount;
            };
            for (const Reward& reward : {Reward{"gold.png", mission.shownCoins(level)},
                                         Reward{"expText.png", mission.shownExp(level)}}) {
                CCNode* icon = boardPicture(board, reward.icon);
                CCNode* amount = boardText(board, std::to_string(reward.amount));
                ASSERT_TRUE(icon != nullptr && amount != nullptr) << reward.icon;
                EXPECT_FALSE(boxesOverlap(boxOf(icon), boxOf(amount)))
                    << reward.amount << " (x " << boxOf(amount).getMinX() << "-" << boxOf(amount).getMaxX() << ") over "
                    << reward.icon << " (x " << boxOf(icon).getMinX() << "-" << boxOf(icon).getMaxX() << ")";
                EXPECT_TRUE(boxInside(boxOf(amount), paper)) << reward.amount;
            }
            if (mission.missionID == 4) writePng("mission-board-" + std::to_string(level) + "-" + GetParam());
            board->removeFromParent();
        }
    }
}

// The game's missions of one step (a skill raised, a share, a three-star result, a hero bought, a
// big level cleared) are offered on the board with the one step they still need, and that step
// finishes them.
TEST_P(MissionFrameDeviceTest, AnOfferedBoardSaysTheOneStepItsMissionStillNeeds) {
    giveRole();
    Brivel::loadUISheetsGroup3();
    profile().level = 20;
    Brivel::MissionManager* missions = Brivel::MissionManager::sharedManager();
    for (Brivel::MissionKind kind : {Brivel::kSkillUpgradeMission, Brivel::kShareMission, Brivel::kResultScreenMission,
                                     Brivel::kPlayerPanelMission, Brivel::kStageClearMission}) {
        const int id = Brivel::missionIdOf(kind);
        SCOPED_TRACE("mission " + std::to_string(id));
        const MissionInfo* mission = missions->findMissionInfo(id);
        ASSERT_NE(mission, nullptr);
        ASSERT_TRUE(missions->addActiveMission(*mission));
        MissionFrame* board = MissionFrame::create(id, false);
        ASSERT_NE(board, nullptr);
        runningScene()->addChild(board, 10);
        run(1.0);  // slid in to the middle
        ASSERT_FLOAT_EQ(board->boardPos.x, designSize().width / 2);
        const std::string shown = missions->formatDescription(*mission);
        EXPECT_NE(shown.find("(1 more needed)"), std::string::npos) << shown;
        CCNode* text = boardText(board, shown);
        ASSERT_NE(text, nullptr) << shown;
        // The fitted label's box is as high as the board; across, it lies on the paper.
        const CCRect paper = boxOf(boardPicture(board, "missionBoard.png"));
        EXPECT_GE(boxOf(text).getMinX(), paper.getMinX());
        EXPECT_LE(boxOf(text).getMaxX(), paper.getMaxX());
        writePng("mission-board-offered-" + std::to_string(id) + "-" + GetParam());
        board->removeFromParent();

        EXPECT_TRUE(missions->checkMission(kind, 0)) << "the one step finishes it";
        EXPECT_EQ(missions->findActiveMission(id), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, MissionFrameDeviceTest, ::testing::Values("phone", "phone4", "tablet"));
